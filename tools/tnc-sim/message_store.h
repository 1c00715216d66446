#pragma once
#include <optional>
#include <string>
#include <vector>

// Messages the simulated BBS has taken, kept in a plain text file beside the
// state file so that a test (or a curious user) can see what arrived:
//
//   Msg 101 stored by N0BBS on 25-Jan-02 13:45:00, from PK88 to W2JUP
//   Subject: Hello
//   | first line of the text
//   | second line
class MessageStore {
public:
    struct Message {
        int number = 0;
        std::string bbs, from, to, subject, when;
        std::vector<std::string> lines;
    };

    explicit MessageStore(std::string path) : path_(std::move(path)) {}

    // "<state file without .state>.messages"
    static std::string PathBeside(const std::string& statePath);

    const std::string& path() const { return path_; }
    std::vector<Message> load() const;
    std::optional<Message> last() const;
    // Numbers the message, appends it and returns its number (0 on failure,
    // with the reason in error).
    int store(Message message, std::string& error);

private:
    std::string path_;
};
