#pragma once
// What a 1200-baud AX.25 link can carry at best, from its parameters: the
// yardstick the measured upload is held against.
#include <string>

struct LinkBudget {
    double bitRate;    // bits a second on the air
    double keyUpS;     // TXDELAY + TXTAIL: the flags around every transmission
    int frameData;     // bytes of text in a full I frame (the TNC's PACLEN)
    int window;        // I frames in one transmission before the answer
    int frameOverhead; // bytes around the text of an I frame
    int answerBytes;   // the receiver's RR frame, whole

    // Bytes of text a second, with every transmission full and no wait for
    // the channel: one window of I frames, then the receiver's RR, each
    // transmission with its flags before and after.
    double PayloadRate() const;
    // How PayloadRate() came about, for the report.
    std::string Explain() const;
};
