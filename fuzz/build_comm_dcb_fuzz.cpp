// BuildCommDCB on any definition text ("COM1:9600,n,8,1,x" and everything
// else): it either fills the block with settings the line can take, which
// map to termios and read back the same when written out again, or fails
// and leaves the block all zero.
#include "platform/comm/comm.h"
#include "platform/comm/line_settings.h"
#include "support/fuzz_setup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <termios.h>

namespace {

constexpr UINT Rates[] = {110, 150, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

bool AllZero(const DCB& dcb) {
    return dcb.Id == 0 && dcb.BaudRate == 0 && dcb.ByteSize == 0 && dcb.Parity == 0 &&
           dcb.StopBits == 0 && dcb.fBinary == 0 && dcb.fOutX == 0 && dcb.fInX == 0 &&
           dcb.fOutxCtsFlow == 0 && dcb.fRtsflow == 0 && dcb.XonChar == 0 && dcb.XoffChar == 0;
}

bool SameLine(const DCB& a, const DCB& b) {
    return a.BaudRate == b.BaudRate && a.ByteSize == b.ByteSize && a.Parity == b.Parity &&
           a.StopBits == b.StopBits && a.fOutX == b.fOutX && a.fInX == b.fInX &&
           a.fOutxCtsFlow == b.fOutxCtsFlow && a.fRtsflow == b.fRtsflow;
}

// The block written out as a definition, the way a user writes [ports].
std::string Definition(const DCB& dcb) {
    static constexpr char Parity[] = "noems";
    static constexpr const char* Stop[] = {"1", "1.5", "2"};
    char text[64];
    std::snprintf(text, sizeof text, "COM2:%u,%c,%u,%s%s", dcb.BaudRate, Parity[dcb.Parity],
                  dcb.ByteSize, Stop[dcb.StopBits],
                  dcb.fOutX          ? ",x"
                  : dcb.fOutxCtsFlow ? ",p"
                                     : "");
    return text;
}

void CheckBuilt(const DCB& dcb) {
    FUZZ_CHECK(std::find(std::begin(Rates), std::end(Rates), dcb.BaudRate) != std::end(Rates));
    FUZZ_CHECK(dcb.ByteSize >= 5 && dcb.ByteSize <= 8);
    FUZZ_CHECK(dcb.Parity <= SPACEPARITY);
    FUZZ_CHECK(dcb.StopBits <= TWOSTOPBITS);
    FUZZ_CHECK(dcb.fOutX == dcb.fInX && dcb.fOutxCtsFlow == dcb.fRtsflow);
    FUZZ_CHECK(!(dcb.fOutX && dcb.fOutxCtsFlow));

    termios tio{};
    FUZZ_CHECK(DcbToTermios(dcb, tio, true) == 0);
    FUZZ_CHECK(cfgetospeed(&tio) == cfgetispeed(&tio) && cfgetospeed(&tio) != B0);
    FUZZ_CHECK(((tio.c_iflag & IXON) != 0) == (dcb.fOutX != 0));
    FUZZ_CHECK(((tio.c_cflag & CRTSCTS) != 0) == (dcb.fOutxCtsFlow != 0));
    FUZZ_CHECK(((tio.c_cflag & PARENB) != 0) == (dcb.Parity != NOPARITY));

    DCB again{};
    FUZZ_CHECK(BuildCommDCB(Definition(dcb).c_str(), &again) == 0 && SameLine(dcb, again));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::string definition(bytes, strnlen(bytes, size));
    DCB dcb;
    std::memset(&dcb, 0xA5, sizeof dcb); // whatever the caller's block held
    const int result = BuildCommDCB(definition.c_str(), &dcb);
    FUZZ_CHECK(result == 0 || result == -1);
    if (result == 0)
        CheckBuilt(dcb);
    else
        FUZZ_CHECK(AllZero(dcb));
    return 0;
}
