#pragma once
// Reads and answers every message box and counts beeps while it lives.
#include "platform/msgbox/msgbox.h"
#include <deque>
#include <vector>

class BoxRecorder {
public:
    BoxRecorder() {
        SetMessageBoxHandler([this](const MessageBoxCall& call) {
            calls.push_back(call);
            if (answers.empty())
                return IDOK;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        SetBeepHandler([this](UINT) { ++beeps; });
    }
    ~BoxRecorder() {
        SetMessageBoxHandler({});
        SetBeepHandler({});
    }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    std::vector<MessageBoxCall> calls;
    std::deque<int> answers; // IDOK once they run out
    int beeps = 0;
};
