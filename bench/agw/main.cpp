// The upload on the air: a message from the compose window through tnc-sim's
// AGW front end and direwolf, over 1200-baud AFSK, to a BBS on a second
// direwolf station, both joined by audio-relay with no sound hardware. It
// prints the upload's throughput as a share of what the link can carry at
// best (link_budget.h), beside a baseline from the same run: a bare AGW client
// handing the engine the same text at once, in frames of the same size.
//
//   agw_bench [KILOBYTES]   (default 4)
#include "compose_window.h"
#include "direct_upload.h"
#include "link_budget.h"
#include "program_upload.h"

#include "support/command_output.h"
#include "support/direwolf_pair.h"
#include "support/temp_config.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// Starts with the BBS's send command, so that the message is taken as it is.
std::string Message(std::size_t bytes, const std::string& to) {
    std::string text = "S " + to;
    for (int i = 1; text.size() < bytes; ++i)
        text += "\r\nLine " + std::to_string(i) + " of the message, " +
                std::string(static_cast<std::size_t>(i % 60), '.');
    return text;
}

// A configuration folder whose COM1 is tnc-sim in front of station A.
std::string MakeConfig(const DirewolfPair& pair) {
    std::string root = (std::filesystem::temp_directory_path() / "corvel-agw-bench-XXXXXX");
    if (!mkdtemp(root.data()))
        std::exit(1);
    std::filesystem::create_directories(root + "/corvel31");
    const std::string state = root + "/corvel31/tnc-sim.state";
    WriteWholeFile(state, "MYCALL " + pair.a.call + "\n");
    WriteWholeFile(root + "/corvel31/system.ini",
                   "[devices]\nCOM1=sim --monitor-interval 0 --state " + state +
                       " --agw localhost:" + std::to_string(pair.a.agwPort) +
                       "\n[ports]\nCOM1:=9600,n,8,1,x\n");
    // The compose window works on Msg.txt in the current folder.
    WriteWholeFile(root + "/Msg.txt", "");
    if (chdir(root.c_str()) != 0)
        std::exit(1);
    return root;
}

int TncParameter(const std::string& root, const char* name) {
    return std::atoi(CommandOutput(std::string(TNC_SIM_PATH) + " --state " + root +
                                   "/corvel31/tnc-sim.state --get " + name)
                         .c_str());
}

// I frames station A put on the air since its output was that long, and how
// many of them were sent again (a sequence number seen before: the link is
// new for each upload, and 128 numbers outlast it).
struct Frames {
    int sent = 0;
    int again = 0;
};

Frames FramesSent(const DirewolfPair& pair, std::size_t since) {
    const std::string output = pair.a.output->Text().substr(since);
    const std::string frame = pair.a.call + ">" + pair.b.call + ":(I cmd, n(s)=";
    Frames frames;
    std::set<int> numbers;
    for (std::size_t at = output.find(frame); at != std::string::npos;
         at = output.find(frame, at + 1)) {
        ++frames.sent;
        if (!numbers.insert(std::atoi(output.c_str() + at + frame.size())).second)
            ++frames.again;
    }
    return frames;
}

void Report(const char* who, const std::string& wire, double seconds, Frames frames,
            const LinkBudget& budget, double baseline) {
    if (seconds <= 0) {
        std::printf("%-34s the BBS never stored the message\n", who);
        return;
    }
    const double rate = static_cast<double>(wire.size()) / seconds;
    std::printf("%-34s %7.1f s %8.1f B/s %9.3f %10s %8d %6d\n", who, seconds, rate,
                rate / budget.PayloadRate(),
                baseline > 0 ? std::to_string(rate / baseline).substr(0, 5).c_str() : "-",
                frames.sent, frames.again);
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as it comes
    const std::size_t kb = argc > 1 ? static_cast<std::size_t>(std::atoi(argv[1])) : 4;
    DirewolfPair pair("N0AAA", "N0BBB");
    const std::string root = MakeConfig(pair);
    const std::string message = Message(kb * 1024, pair.a.call);
    const std::string wire = UploadWireOf(message);

    // The front end sends frames of up to PACLEN and keeps twice MAXFRAME
    // with the engine; the engine sends at most EMAXFRAME at a time.
    const int paclen = TncParameter(root, "PACLEN");
    const int window = std::min(DirewolfPair::Air::EMaxFrame, 2 * TncParameter(root, "MAXFRAME"));
    const LinkBudget budget{.bitRate = DirewolfPair::Air::Baud,
                            .keyUpS =
                                (DirewolfPair::Air::TxDelay + DirewolfPair::Air::TxTail) / 100.0,
                            .frameData = paclen == 0 ? 256 : paclen,
                            .window = window,
                            .frameOverhead = 20, // flag, two calls, control (modulo 128), PID, FCS
                            .answerBytes = 19};  // flag, two calls, control, FCS
    std::printf("%zu KB message, %zu bytes over the link\n", kb, wire.size());
    std::printf("best case: %s\n\n", budget.Explain().c_str());
    std::printf("%-34s %9s %12s %9s %10s %8s %6s\n", "sender", "time", "throughput", "x best",
                "x baseline", "I frames", "resent");

    std::size_t mark = pair.a.output->Text().size();
    const double direct = DirectUpload(pair, wire, budget.frameData);
    Report("AGW client, all at once (baseline)", wire, direct, FramesSent(pair, mark), budget, 0);
    const double baseline = direct > 0 ? static_cast<double>(wire.size()) / direct : 0;

    mark = pair.a.output->Text().size();
    const double program = ProgramUpload(pair, message, root);
    Report("corvel31 through tnc-sim --agw", wire, program, FramesSent(pair, mark), budget,
           baseline);
    std::printf("\nframes needed at %d bytes each: %zu\n", budget.frameData,
                (wire.size() + static_cast<std::size_t>(budget.frameData) - 1) /
                    static_cast<std::size_t>(budget.frameData));
    std::filesystem::remove_all(root);
    return direct > 0 && program > 0 ? 0 : 1;
}
