// The program's main(): Qt takes its own arguments (-platform, -style...),
// the rest joined with single blanks is the command line WinMain parses.
#include "platform/first_frame/first_frame.h"
#include "platform/owl/application.h"
#include "platform/start/start_options.h"

#include <QApplication>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (const auto status = AnswerBeforeQtStarts(argc, argv))
        return *status;
    QApplication app(argc, argv);
    ReportFirstFrameWhenAsked();
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            joined += ' ';
        joined += argv[i];
    }
    std::vector<char> cmdLine(joined.begin(), joined.end());
    cmdLine.push_back('\0');
    static const char instance = 0; // any non-null handle will do
    return WinMain(&instance, nullptr, cmdLine.data(), SW_SHOWNORMAL);
}
