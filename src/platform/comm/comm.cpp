/*
 * Holds the public comm entry points over a table of open Port objects keyed by id. OpenComm
 * validates the name and queue sizes, refuses a name already in the table, opens the device, and
 * takes a fresh id. It then gives a serial port its profile line settings, or sets a printer port
 * raw, before registering the port. The other calls look the id up and forward to the Port. Failed
 * opens leave their text in one shared string, which CommLastErrorText returns.
 */
#include "platform/comm/comm.h"
#include "platform/comm/device_open.h"
#include "platform/comm/port_name.h"
#include "platform/comm/port_table.h"
#include "platform/profile/profile.h"
#include "util/bounded_copy.h"

#include <string>

namespace {

constexpr UINT kMaxQueue = 65535;

// A function-local static, built on first use; one text is shared by all ports and overwritten by
// each refusal.
std::string& LastError() {
    static std::string text;
    return text;
}

int Refuse(const OpenFailure& failure) {
    LastError() = failure.text;
    return failure.code;
}

// A serial port starts with the line settings of its [ports] entry in the
// system profile, as the program's platform always did; a definition that
// does not parse gives way to 9600,n,8,1.
void SetInitialState(Port& port, const PortName& name, int id) {
    // The key keeps its colon so the definition passed on reads like "COM1:9600,n,8,1", and
    // BuildCommDCB checks the name once more.
    std::string key = name.text() + ":";
    char settings[64];
    GetProfileString("ports", key.c_str(), "9600,n,8,1", settings, sizeof settings);
    DCB dcb;
    if (BuildCommDCB((key + settings).c_str(), &dcb) != 0)
        BuildCommDCB("9600,n,8,1", &dcb);
    // Set after BuildCommDCB because that call zeroes the block, Id included.
    dcb.Id = static_cast<BYTE>(id);
    port.setState(dcb);
}

} // namespace

int OpenComm(LPCSTR name, UINT cbInQueue, UINT cbOutQueue) {
    auto port = ParsePortName(name);
    if (!port)
        return Refuse({IE_BADID, std::string(name ? name : "(no name)") +
                                     ": not a port name (COM1 to COM9, LPT1 to LPT3)"});
    // Queue sizes are checked before anything is opened, so an oversized request never touches the
    // device.
    if (cbInQueue > kMaxQueue || cbOutQueue > kMaxQueue)
        return Refuse({IE_MEMORY, port->text() + ": queues are at most 65535 bytes"});
    DeviceSpec spec = ResolveDevice(*port);
    // The table check comes before OpenDevice, so the message names the path this program already
    // holds; a hold by another program is caught by the device lock instead.
    if (Port* open = FindPortNamed(port->text()))
        return Refuse({IE_OPEN, open->path() + ": " + port->text() + " is already open"});
    OpenFailure failure;
    auto device = OpenDevice(*port, spec, failure);
    if (!device)
        return Refuse(failure);
    int id = NextPortId();
    auto opened =
        std::make_shared<Port>(id, port->text(), std::move(*device), cbInQueue, cbOutQueue);
    // Only serial ports get line settings; a printer port, whether device or file, is just set
    // raw.
    if (port->kind == PortKind::Serial)
        SetInitialState(*opened, *port, id);
    else
        opened->makeRaw();
    return AddPort(std::move(opened));
}

int CloseComm(int id) {
    Port* port = FindPort(id);
    if (!port)
        return -1;
    port->close();
    RemovePort(id);
    return 0;
}

int SetCommState(const DCB* dcb) {
    Port* port = dcb ? FindPort(dcb->Id) : nullptr;
    return port ? port->setState(*dcb) : IE_BADID;
}

int GetCommState(int id, DCB* dcb) {
    Port* port = FindPort(id);
    if (!port || !dcb)
        return -1;
    *dcb = port->state();
    return 0;
}

int ReadComm(int id, void* buf, int cb) {
    Port* port = FindPort(id);
    return port && buf ? port->read(static_cast<char*>(buf), cb) : -1;
}

int WriteComm(int id, const void* buf, int cb) {
    Port* port = FindPort(id);
    return port && buf ? port->write(static_cast<const char*>(buf), cb) : -1;
}

int TransmitCommChar(int id, char ch) {
    Port* port = FindPort(id);
    return port ? port->transmitChar(ch) : -1;
}

int FlushComm(int id, int queue) {
    Port* port = FindPort(id);
    if (!port || (queue != 0 && queue != 1))
        return -1;
    if (queue == 0)
        port->flushTransmit();
    else
        port->flushReceive();
    return 0;
}

int GetCommError(int id, COMSTAT* stat) {
    Port* port = FindPort(id);
    return port ? port->takeErrors(stat) : CE_MODE;
}

BOOL EnableCommNotification(int id, HWND hwnd, int /*cbWriteNotify*/, int /*cbOutQueue*/) {
    Port* port = FindPort(id);
    return port ? port->enableNotification(hwnd) : FALSE;
}

const char* CommLastErrorText() {
    return LastError().c_str();
}

int GetCommFailure(int id, LPSTR buffer, int size) {
    Port* port = FindPort(id);
    return BoundedCopy(buffer, size, port ? port->failure() : std::string());
}

int GetCommDevice(LPCSTR name, LPSTR buffer, int size) {
    const auto port = ParsePortName(name);
    if (!port)
        return BoundedCopy(buffer, size, "");
    const DeviceSpec spec = ResolveDevice(*port);
    return BoundedCopy(buffer, size, spec.simulator ? std::string("sim") : spec.path);
}
