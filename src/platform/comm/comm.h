#pragma once
// The comm driver: serial ports COM1 to COM9 and printer ports LPT1 to LPT3,
// called the way the program calls its communications driver, over termios.
//
// A port name is resolved through the system profile, section [devices]
// (COM1=/dev/ttyUSB0). Without an entry COMn is /dev/ttyS(n-1) and LPTn is
// /dev/usb/lp(n-1). A printer port may also name a plain file, which receives
// what is printed. The device "sim" (optionally followed by arguments for the
// simulator, "sim --baud 9600") runs the bundled TNC simulator on a
// pseudo-terminal of its own.
//
// Everything runs on the thread of the Qt event loop; nothing here blocks the
// user interface, except CloseComm's bounded wait for queued bytes to go out.
#include "platform/wintypes.h"

// OpenComm results.
constexpr int IE_BADID = -1;     // not a port name
constexpr int IE_OPEN = -2;      // already open (here or in another program)
constexpr int IE_NOPEN = -3;     // the device could not be opened (permissions)
constexpr int IE_MEMORY = -4;    // queue sizes that cannot be allocated
constexpr int IE_DEFAULT = -5;   // invalid line settings
constexpr int IE_HARDWARE = -10; // no such device, or not a device of that kind
constexpr int IE_BYTESIZE = -11;
constexpr int IE_BAUDRATE = -12;

// Error flags returned (and cleared) by GetCommError.
constexpr int CE_RXOVER = 0x0001;   // receive buffer overflowed
constexpr int CE_OVERRUN = 0x0002;  // hardware overrun
constexpr int CE_RXPARITY = 0x0004; // parity error
constexpr int CE_FRAME = 0x0008;    // framing error
constexpr int CE_BREAK = 0x0010;    // break received
constexpr int CE_CTSTO = 0x0020;
constexpr int CE_DSRTO = 0x0040;
constexpr int CE_RLSDTO = 0x0080;
constexpr int CE_TXFULL = 0x0100; // a write did not fit into the transmit queue
constexpr int CE_PTO = 0x0200;
constexpr int CE_IOE = 0x0400; // the device went away: hung up, unplugged, I/O error
constexpr int CE_DNS = 0x0800;
constexpr int CE_OOP = 0x1000;
constexpr int CE_MODE = 0x8000; // not an open port

constexpr BYTE NOPARITY = 0;
constexpr BYTE ODDPARITY = 1;
constexpr BYTE EVENPARITY = 2;
constexpr BYTE MARKPARITY = 3;
constexpr BYTE SPACEPARITY = 4;

constexpr BYTE ONESTOPBIT = 0;
constexpr BYTE ONE5STOPBITS = 1;
constexpr BYTE TWOSTOPBITS = 2;

// Device control block: the line settings of a port.
struct DCB {
    BYTE Id;       // the port id (set by the caller before SetCommState)
    UINT BaudRate; // 110 to 115200
    BYTE ByteSize; // 5 to 8
    BYTE Parity;   // NOPARITY ... SPACEPARITY
    BYTE StopBits; // ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS
    UINT RlsTimeout;
    UINT CtsTimeout;
    UINT DsrTimeout;
    UINT fBinary : 1;
    UINT fRtsDisable : 1;
    UINT fParity : 1;
    UINT fOutxCtsFlow : 1; // hardware flow control (RTS/CTS)
    UINT fOutxDsrFlow : 1;
    UINT fDtrDisable : 1;
    UINT fOutX : 1; // XON/XOFF: stop sending on XOFF received
    UINT fInX : 1;  // XON/XOFF: send XOFF when our input fills up
    UINT fPeChar : 1;
    UINT fNull : 1;
    UINT fChEvt : 1;
    UINT fDtrflow : 1;
    UINT fRtsflow : 1; // hardware flow control (RTS/CTS)
    char XonChar;
    char XoffChar;
    UINT XonLim;
    UINT XoffLim;
    char PeChar;
    char EofChar;
    char EvtChar;
    UINT TxDelay;
};

// Queue status, filled in by GetCommError when asked for.
struct COMSTAT {
    BYTE status;   // CSTF_XOFFHOLD while an XOFF received holds the transmit queue
    UINT cbInQue;  // bytes waiting to be read
    UINT cbOutQue; // bytes waiting in the transmit queue
};

constexpr BYTE CSTF_XOFFHOLD = 0x08;

// Opens a port by name ("COM1", "lpt2:"; case does not matter) with a receive
// and a transmit queue of the given sizes (at most 65535 each). Returns the
// port id (>= 0) or a negative IE_* code; CommLastErrorText then says why.
int OpenComm(LPCSTR name, UINT cbInQueue, UINT cbOutQueue);

// Sends what is still queued (waiting at most about a second), stops the
// simulator of a "sim" port, releases the port. 0, or -1 for an unknown id.
int CloseComm(int id);

// Fills dcb from a definition of the form "COM1:9600,n,8,1": baud rate (or
// its two-digit short form, 96 for 9600), parity letter n/o/e/m/s, data bits
// 5 to 8, stop bits (1, 1.5, 2), and optionally a flow letter x (XON/XOFF) or
// p (hardware). The rate is required; omitted later fields are n,8,1.
// Returns 0, or -1 when the text does not parse: dcb is then all zero, which
// SetCommState refuses, so the port keeps the settings it has.
int BuildCommDCB(LPCSTR def, DCB* dcb);

// Sets the line of port dcb->Id. Returns 0 or a negative IE_* code
// (IE_BADID, IE_BAUDRATE, IE_BYTESIZE, IE_DEFAULT, IE_HARDWARE).
int SetCommState(const DCB* dcb);
// The settings last set on the port. Returns 0, or -1 for an unknown id.
int GetCommState(int id, DCB* dcb);

// Reads what is waiting, at most cb bytes; never blocks. 0 when nothing is
// waiting. While a notification pass runs, at most the receive queue size is
// handed out in total; after that 0, until EnableCommNotification is called
// again. -1 once when the device went away (hang-up, unplugged): nothing was
// read, GetCommError reports CE_IOE, notification stops for good; the next
// OpenComm tries the device again.
int ReadComm(int id, void* buf, int cb);

// Appends to the transmit queue, which drains as the device takes bytes.
// Returns cb, or when not all of it fits, the negative of what was taken
// (-1 when nothing was: 0 would read as success) and CE_TXFULL is set.
// -1 for an unknown id or a port whose device went away.
int WriteComm(int id, const void* buf, int cb);

// Sends one byte at once, ahead of anything waiting in the transmit queue.
// 0, or -1 when the previous such byte has not gone out yet or the port is
// not usable.
int TransmitCommChar(int id, char ch);

// Queue 0 discards the bytes not yet sent, queue 1 what was received and not
// yet read. 0, or -1 for an unknown id or queue.
int FlushComm(int id, int queue);

// Returns and clears the error flags (CE_*): line errors counted by the
// device since the last call, CE_TXFULL, CE_IOE. CE_MODE for an unknown id.
// stat may be null.
int GetCommError(int id, COMSTAT* stat);

// Sends WM_COMMNOTIFY (wParam id, lParam CN_RECEIVE) to hwnd through the Qt
// event loop when received bytes are waiting; a null hwnd switches it off.
// Each notification is sent once: another follows after the next call with a
// window (or when the handler has read everything that was waiting).
// cbWriteNotify and cbOutQueue are accepted as the program passes them (1 and
// -1: notify for any received byte, never for the transmit queue). Returns
// FALSE for an unknown id, a port whose device went away, or when there is no
// Qt application to deliver through.
BOOL EnableCommNotification(int id, HWND hwnd, int cbWriteNotify, int cbOutQueue);

// A sentence naming the device and the reason the last failed OpenComm
// failed, with a hint where one helps, e.g. "/dev/ttyUSB0: Permission denied
// - add your user to the group 'dialout' and log in again". Empty before any
// failure. Valid until the next OpenComm.
const char* CommLastErrorText();

// Why the line of an open port went away (it hung up, its USB adapter was
// pulled out), naming the device as configured and what it led to, e.g.
// "/dev/serial/by-id/usb-FTDI_TNC-if00-port0 (/dev/ttyUSB0): the line hung
// up". Empty (returns 0) while the line is up or for an unknown id. Copies at
// most size-1 bytes and a NUL; returns the number copied.
int GetCommFailure(int id, LPSTR buffer, int size);

// The device a port name stands for, as the system profile maps it right now
// ("/dev/ttyUSB0"; "sim" for the bundled simulator), so that the user can be
// shown which device is in use. Copies at most size-1 bytes and a NUL;
// returns the number copied, 0 (buffer empty) for a name that is not a port.
int GetCommDevice(LPCSTR name, LPSTR buffer, int size);
