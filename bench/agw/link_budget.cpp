/*
 * Works out the best text rate from the link's parameters, and writes out how it got there as one
 * line.
 */
#include "link_budget.h"

#include <cstdio>

double LinkBudget::PayloadRate() const {
    // With a window of 4, 256 + 20 bytes and 1200 bit/s: 4 * 276 * 8 / 1200 = 7.36 s on the air,
    // plus key-up.
    const double windowS = keyUpS + window * (frameData + frameOverhead) * 8 / bitRate;
    const double answerS = keyUpS + answerBytes * 8 / bitRate;
    return window * frameData / (windowS + answerS);
}

std::string LinkBudget::Explain() const {
    char text[512];
    std::snprintf(text, sizeof text,
                  "%d frames x (%d + %d bytes) at %.0f bit/s + %.2f s key-up, then an RR of %d "
                  "bytes + %.2f s key-up: %.1f bytes/s of text (the bare channel: %.1f)",
                  window, frameData, frameOverhead, bitRate, keyUpS, answerBytes, keyUpS,
                  PayloadRate(), bitRate / 8);
    return text;
}
