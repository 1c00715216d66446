#pragma once
// A print server of the test's own: cupsd run by whoever runs the test (root
// or an ordinary user) in a temporary folder, listening only on a socket
// there, which CUPS_SERVER points the program at. Its one queue, the default
// destination, prints into a file through a driver that passes plain text
// on unchanged, so the file holds exactly the bytes of the document.
//
// While it lives, HOME is the folder and LPDEST and PRINTER are unset, so
// that no lpoptions or environment of the user's picks another destination.
#include <string>
#include <sys/types.h>
#include <vector>

class PrivateCupsd {
public:
    enum class Queue { Default, None };
    // quietSeconds: how long the server lets a request be quiet before it
    // drops the connection (0: its default, 15 minutes).
    explicit PrivateCupsd(Queue queue = Queue::Default, int quietSeconds = 0);
    ~PrivateCupsd();
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;

    static constexpr char QueueName[] = "corvel-text";

    const std::string& folder() const { return folder_; }
    std::string socketPath() const { return folder_ + "/cupsd.sock"; }
    // What the queue has printed so far ("" before anything).
    std::string printed() const;

    struct Job {
        int id;
        std::string dest, title, format;
        bool completed; // printed and done
        bool ended;     // completed, cancelled or aborted
    };
    // Every job the server knows, in the order they came.
    std::vector<Job> jobs() const;

    // Runs a CUPS administration tool of /usr/sbin (lpadmin, cupsreject) against this
    // server; its exit code.
    int Tool(std::vector<std::string> argv) const;
    // Ends the server (it takes no connection any more), or holds it
    // stopped (it takes nothing, answers nothing) until Resume.
    void Stop();
    void Pause();
    void Resume();

private:
    void WriteConfiguration(int quietSeconds) const;
    void StartServer();
    void AddQueue() const;
    bool Answers() const;

    std::string folder_;
    pid_t server_ = -1;
    bool paused_ = false;
    struct SavedVariable {
        const char* name;
        bool had;
        std::string value;
    };
    std::vector<SavedVariable> saved_;
};
