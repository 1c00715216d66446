/*
 * Keeps BBS messages in an append-only text file. store reads the whole file to find the last
 * number. It then formats one record as a header line, an optional Subject line and one "| " line
 * per text line, and appends that record with a single write. load parses the file back line by
 * line.
 */
#include "message_store.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int kFirstNumber = 101;

// Returns the text between the first from and the next to after it, or to the end of the line when
// to is empty or absent; returns empty when from is absent.
std::string between(const std::string& s, const std::string& from, const std::string& to) {
    auto a = s.find(from);
    if (a == std::string::npos)
        return {};
    a += from.size();
    auto b = to.empty() ? std::string::npos : s.find(to, a);
    return s.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

MessageStore::Message parseHeader(const std::string& line) {
    MessageStore::Message m;
    // If the line has no number after "Msg", number stays 0.
    std::sscanf(line.c_str(), "Msg %d", &m.number);
    m.bbs = between(line, " stored by ", " on ");
    m.when = between(line, " on ", ", from ");
    m.from = between(line, ", from ", " to ");
    auto to = line.rfind(" to ");
    if (to != std::string::npos)
        m.to = line.substr(to + 4);
    return m;
}

std::string format(const MessageStore::Message& m) {
    std::string text = "Msg " + std::to_string(m.number) + " stored by " + m.bbs + " on " + m.when +
                       ", from " + m.from + " to " + m.to + "\n";
    if (!m.subject.empty())
        text += "Subject: " + m.subject + "\n";
    for (const auto& line : m.lines)
        text += "| " + line + "\n";
    return text;
}

} // namespace

std::string MessageStore::PathBeside(const std::string& statePath) {
    constexpr std::string_view suffix = ".state";
    std::string base = statePath;
    // Only a trailing .state is removed, and not when it is the whole name: "tnc.state" gives
    // "tnc.messages", while ".state" gives ".state.messages".
    if (base.size() > suffix.size() && base.ends_with(suffix))
        base.resize(base.size() - suffix.size());
    return base + ".messages";
}

std::vector<MessageStore::Message> MessageStore::load() const {
    std::vector<Message> messages;
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Lines before the first header are skipped, and unrecognized lines inside a record are
        // ignored.
        if (line.starts_with("Msg "))
            messages.push_back(parseHeader(line));
        else if (messages.empty())
            continue;
        else if (line.starts_with("Subject: "))
            messages.back().subject = line.substr(9);
        else if (line.starts_with("| ") || line == "|")
            messages.back().lines.push_back(line.size() > 2 ? line.substr(2) : "");
    }
    return messages;
}

std::optional<MessageStore::Message> MessageStore::last() const {
    auto all = load();
    if (all.empty())
        return std::nullopt;
    return all.back();
}

int MessageStore::store(Message message, std::string& error) {
    auto previous = last();
    // Numbers continue from the last record in the file, starting at 101 for an empty or missing
    // file.
    message.number = previous ? previous->number + 1 : kFirstNumber;
    std::string text = format(message);
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + path_ + ": " + std::strerror(errno);
        return 0;
    }
    // One write per message, so a reader never sees half a record.
    ssize_t n = ::write(fd, text.data(), text.size());
    int err = errno;
    ::close(fd);
    // A short write counts as a failure; since there is no errno to report, it is given as ENOSPC.
    if (n != static_cast<ssize_t>(text.size())) {
        error = "cannot write " + path_ + ": " + std::strerror(n < 0 ? err : ENOSPC);
        return 0;
    }
    return message.number;
}
