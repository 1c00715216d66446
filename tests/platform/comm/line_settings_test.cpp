// Line settings: the definition string, the device control block, and what
// reaches the terminal device.
#include "comm_fixture.h"
#include "platform/comm/line_settings.h"

#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One definition string and the fields BuildCommDCB is expected to derive from it.
struct Definition {
    const char* text;
    UINT baud;
    BYTE byteSize;
    BYTE parity;
    BYTE stopBits;
    bool xonXoff;
    bool hardware;
};

TEST(BuildCommDcbTest, DefinitionsParse) {
    const Definition cases[] = {
        {"COM1:9600,n,8,1", 9600, 8, NOPARITY, ONESTOPBIT, false, false},
        {"COM2:4800,o,7,1", 4800, 7, ODDPARITY, ONESTOPBIT, false, false},
        {"com4:96,E,7,2", 9600, 7, EVENPARITY, TWOSTOPBITS, false, false},
        {"COM1:115200,m,8,1.5", 115200, 8, MARKPARITY, ONE5STOPBITS, false, false},
        {"COM1:110,s,5,1", 110, 5, SPACEPARITY, ONESTOPBIT, false, false},
        {"COM1:1200,n,8,1,x", 1200, 8, NOPARITY, ONESTOPBIT, true, false},
        {"COM1: 19200 , n , 8 , 1 , p", 19200, 8, NOPARITY, ONESTOPBIT, false, true},
        {"COM1:2400", 2400, 8, NOPARITY, ONESTOPBIT, false, false},
        {"57600,e,8,1", 57600, 8, EVENPARITY, ONESTOPBIT, false, false},
    };
    for (const auto& c : cases) {
        DCB dcb;
        std::memset(&dcb, 0x5a, sizeof dcb); // whatever the caller's stack held
        ASSERT_EQ(BuildCommDCB(c.text, &dcb), 0) << c.text;
        EXPECT_EQ(dcb.BaudRate, c.baud) << c.text;
        EXPECT_EQ(dcb.ByteSize, c.byteSize) << c.text;
        EXPECT_EQ(dcb.Parity, c.parity) << c.text;
        EXPECT_EQ(dcb.StopBits, c.stopBits) << c.text;
        // Software flow control counts only when set in both directions, hardware only with both
        // CTS and RTS.
        EXPECT_EQ(dcb.fOutX && dcb.fInX, c.xonXoff) << c.text;
        EXPECT_EQ(dcb.fOutxCtsFlow && dcb.fRtsflow, c.hardware) << c.text;
        // None of the other flow or character-replacement bits may survive the 0x5a fill.
        EXPECT_EQ(dcb.fOutxDsrFlow | dcb.fDtrflow | dcb.fPeChar | dcb.fNull, 0u) << c.text;
        EXPECT_EQ(dcb.XonChar, 0x11);
        EXPECT_EQ(dcb.XoffChar, 0x13);
    }
}

// A definition that does not parse leaves nothing SetCommState would take,
// so the port keeps the settings it has.
TEST(BuildCommDcbTest, BadDefinitionsFail) {
    // Unknown speed, parity, size, stop bits or flow letter, an extra field, a port number out of
    // range, a negative speed and an empty string.
    for (const char* text :
         {"COM1:Error", "COM1:9601,n,8,1", "COM1:9600,q,8,1", "COM1:9600,n,9,1", "COM1:9600,n,8,3",
          "COM1:9600,n,8,1,z", "COM1:9600,n,8,1,x,1", "COM12:9600,n,8,1", "COM1:-9600,n,8,1", ""}) {
        DCB dcb;
        EXPECT_EQ(BuildCommDCB(text, &dcb), -1) << text;
        // dcb is not cleared first, so a failed parse must itself set BaudRate to 0; SetCommState
        // later refuses exactly that.
        EXPECT_EQ(dcb.BaudRate, 0u) << text;
    }
    EXPECT_EQ(BuildCommDCB(nullptr, nullptr), -1);
}

// Parity and data bits never show on a pseudo-terminal (the kernel keeps it
// at eight bits, no parity), so they are checked on the termios built.
TEST(LineSettingsTest, FramingMapsToTermios) {
    struct Case {
        const char* def;
        tcflag_t size, parity;
        bool twoStops;
    } cases[] = {
        {"9600,n,8,1", CS8, 0, false},
        {"9600,e,7,1", CS7, PARENB, false},
        {"9600,o,7,2", CS7, PARENB | PARODD, true},
        {"9600,m,6,1", CS6, PARENB | PARODD | CMSPAR, false},
        {"9600,s,5,1.5", CS5, PARENB | CMSPAR, true},
    };
    for (const auto& c : cases) {
        DCB dcb;
        ASSERT_EQ(BuildCommDCB(c.def, &dcb), 0);
        termios tio{};
        // Canonical mode and echo start on, so the check below shows DcbToTermios clears them.
        tio.c_lflag = ICANON | ECHO;
        ASSERT_EQ(DcbToTermios(dcb, tio, true), 0) << c.def;
        EXPECT_EQ(tio.c_cflag & CSIZE, c.size) << c.def;
        EXPECT_EQ(tio.c_cflag & (PARENB | PARODD | CMSPAR), c.parity) << c.def;
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStops) << c.def;
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u) << "raw: " << c.def;
        // With canonical mode off, VMIN 1 makes a read return as soon as one byte is there.
        EXPECT_EQ(tio.c_cc[VMIN], 1) << c.def;
    }
}

class SetCommStateTest : public PtyPortTest {
protected:
    // Opens the slave a second time to read what the kernel holds, not what the driver recorded.
    termios lineSettings() {
        int fd = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio{};
        EXPECT_EQ(tcgetattr(fd, &tio), 0);
        ::close(fd);
        return tio;
    }
};

TEST_F(SetCommStateTest, SettingsReachTheLine) {
    struct Case {
        const char* def;
        bool xon;
        speed_t speed;
        bool twoStops, ixon, ixoff, crtscts;
    } cases[] = {
        {"COM1:9600,n,8,1", false, B9600, false, false, false, false},
        {"COM1:110,n,8,2", false, B110, true, false, false, false},
        {"COM1:115200,e,7,1", true, B115200, false, true, true, false},
        // Framing alone changed: a pty cannot hold it (and says so when the
        // speed stays), yet the port takes it, as the line would.
        {"COM1:4800,n,8,1", false, B4800, false, false, false, false},
        {"COM1:4800,e,8,1", false, B4800, false, false, false, false},
        {"COM1:4800,o,7,1", false, B4800, false, false, false, false},
        {"COM1:1200,n,8,1,p", false, B1200, false, false, false, true},
        {"COM1:38400,n,8,1", true, B38400, false, true, true, false},
    };
    open();
    for (const auto& c : cases) {
        DCB dcb;
        ASSERT_EQ(BuildCommDCB(c.def, &dcb), 0);
        // Id ties the block to the opened port; a foreign Id is refused with IE_BADID.
        dcb.Id = static_cast<BYTE>(id);
        // Flow control is taken from the case, not the string: 115200,e,7,1 has no ",x" yet gets
        // IXON and IXOFF.
        dcb.fOutX = dcb.fInX = c.xon;
        ASSERT_EQ(SetCommState(&dcb), 0) << c.def;
        termios tio = lineSettings();
        EXPECT_EQ(cfgetospeed(&tio), c.speed) << c.def;
        EXPECT_EQ(cfgetispeed(&tio), c.speed) << c.def;
        EXPECT_EQ((tio.c_cflag & CSTOPB) != 0, c.twoStops) << c.def;
        EXPECT_EQ((tio.c_iflag & IXON) != 0, c.ixon) << c.def;
        EXPECT_EQ((tio.c_iflag & IXOFF) != 0, c.ixoff) << c.def;
        EXPECT_EQ((tio.c_cflag & CRTSCTS) != 0, c.crtscts) << c.def;
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u) << c.def;

        // GetCommState returns the driver's record, which still holds the parity and size the pty
        // itself drops.
        DCB back{};
        ASSERT_EQ(GetCommState(id, &back), 0);
        EXPECT_EQ(back.Id, id);
        EXPECT_EQ(back.BaudRate, dcb.BaudRate);
        EXPECT_EQ(back.Parity, dcb.Parity);
        EXPECT_EQ(back.ByteSize, dcb.ByteSize);
        EXPECT_EQ(back.fOutX, dcb.fOutX);
    }
}

TEST_F(SetCommStateTest, TheLineStartsWithItsPortsEntry) {
    // The [ports] key is the port name with its colon; opening applies that entry to the line.
    SetDevices(config, "COM1=" + pty.slavePath() + "\n[ports]\nCOM1:=4800,n,8,2,x\n");
    open();
    termios tio = lineSettings();
    EXPECT_EQ(cfgetospeed(&tio), B4800);
    EXPECT_TRUE(tio.c_cflag & CSTOPB);
    EXPECT_TRUE(tio.c_iflag & IXON);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u);
}

TEST_F(SetCommStateTest, BadSettingsAreRefusedAndChangeNothing) {
    open();
    DCB good;
    // The known-good state every spoiled copy below starts from.
    BuildCommDCB("COM1:2400,n,8,1", &good);
    good.Id = static_cast<BYTE>(id);
    ASSERT_EQ(SetCommState(&good), 0);
    struct Case {
        void (*spoil)(DCB&);
        int code;
    } cases[] = {
        {[](DCB& d) { d.BaudRate = 14400; }, IE_BAUDRATE},
        {[](DCB& d) { d.BaudRate = 0; }, IE_BAUDRATE},
        {[](DCB& d) { d.ByteSize = 9; }, IE_BYTESIZE},
        {[](DCB& d) { d.Parity = 5; }, IE_DEFAULT},
        {[](DCB& d) { d.StopBits = 3; }, IE_DEFAULT},
        {[](DCB& d) { d.Id = 77; }, IE_BADID},
    };
    for (const auto& c : cases) {
        DCB bad = good;
        c.spoil(bad);
        EXPECT_EQ(SetCommState(&bad), c.code);
    }
    // Every refusal left the line at the 2400 set before.
    termios tio = lineSettings();
    EXPECT_EQ(cfgetospeed(&tio), B2400);
    DCB failed;
    // A definition that fails to parse leaves BaudRate 0, so SetCommState refuses it as a bad
    // speed.
    BuildCommDCB("COM1:Error", &failed);
    failed.Id = static_cast<BYTE>(id);
    EXPECT_EQ(SetCommState(&failed), IE_BAUDRATE);
}

} // namespace
