/*
 * Builds, once, a table of every field of the global record tncparms, each with its name, kind,
 * how the profile stores it, its address, its byte size and, for texts, the most characters a read
 * stores. Build lists the fields in record order and then appends one entry per connect string;
 * RecordFields keeps the table in a function-local static, and Field finds an entry by name in it.
 * Render, SetInt and SetText read and write through each entry's address according to its kind, so
 * entries hold no copies and always see the record's current contents, including after a memset of
 * the whole record.
 */
#include "record_fields.h"
#include "settings/parmdata.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {
using Kind = RecordField::Kind;
using Stored = RecordField::Stored;

// The size comes from the referenced field itself; limit stays 0 because it only matters for
// texts.
RecordField Int(std::string name, std::int16_t& v, Stored s) {
    return {std::move(name), Kind::Int, s, &v, sizeof v, 0};
}
RecordField Byte(std::string name, BYTE& v, Stored s) {
    return {std::move(name), Kind::Byte, s, &v, sizeof v, 0};
}
// N is the array length deduced from the reference; the default limit N - 1 leaves room for the
// terminator, so an array of 20 gets 19 unless a row gives its own limit.
template <std::size_t N>
RecordField Text(std::string name, char (&v)[N], Stored s, std::size_t limit = N - 1) {
    return {std::move(name), Kind::Text, s, v, N, limit};
}

std::vector<RecordField> Build() {
    // The short aliases and the Stored constants below keep each table row on one line.
    Tnc_Parameters& t = tncparms;
    auto& c = t.corvelparms;
    auto& m = t.monitorparms;
    auto& p = t.packetformat;
    auto& l = t.link;
    auto& d = t.digipeater;
    auto& x = t.mailbox;
    auto& s = t.display;
    auto& f = t.logfont;
    const Stored No = Stored::No, RO = Stored::ReadOnly, One = Stored::OneChar,
                 Dec = Stored::Decimal, Txt = Stored::Text;
    // Rows follow the record's order; FlowType is built in place because no helper makes a Char
    // entry, and its size is 1.
    std::vector<RecordField> v = {
        Int("nlines", t.nlines, No),
        Int("corvelparms.Reset", c.Reset, No),
        Int("corvelparms.FontSaved", c.FontSaved, One),
        Text("corvelparms.Tnc", c.Tnc, Txt, 19),
        Text("corvelparms.InitFileName", c.InitFileName, No),
        Int("corvelparms.SaveSettingsOnExit", c.SaveSettingsOnExit, One),
        Text("corvelparms.ComEnvironment", c.ComEnvironment, No),
        {"corvelparms.FlowType", Kind::Char, No, &c.FlowType, 1, 0},
        Int("corvelparms.WakeUp", c.WakeUp, One),
        Text("corvelparms.InitializeTnc", c.InitializeTnc, No),
        Int("corvelparms.MainAttrx", c.MainAttrx, Dec),
        Int("corvelparms.MainAttry", c.MainAttry, Dec),
        Int("corvelparms.MainAttrh", c.MainAttrh, Dec),
        Int("corvelparms.MainAttrw", c.MainAttrw, Dec),
        Int("corvelparms.UpLoadAttrx", c.UpLoadAttrx, Dec),
        Int("corvelparms.UpLoadAttry", c.UpLoadAttry, Dec),
        Int("corvelparms.UpLoadAttrh", c.UpLoadAttrh, Dec),
        Int("corvelparms.UpLoadAttrw", c.UpLoadAttrw, Dec),
        Text("corvelparms.LogFileName", c.LogFileName, Txt, 79),
        Text("corvelparms.DefPrinterPort", c.DefPrinterPort, No),
        Int("corvelparms.CaptureToDisk", c.CaptureToDisk, RO),
        Text("corvelparms.RestartTime", c.RestartTime, No),
        Int("corvelparms.FilterNull", c.FilterNull, RO),
        Int("corvelparms.UploadType", c.UploadType, Dec),
        Int("monitorparms.Monitor", m.Monitor, One),
        Int("monitorparms.MonitorConnected", m.MonitorConnected, One),
        Int("monitorparms.Timestamp", m.Timestamp, One),
        Int("monitorparms.Datestamp", m.Datestamp, One),
        Int("monitorparms.Mproto", m.Mproto, One),
        Int("monitorparms.Passall", m.Passall, One),
        Int("monitorparms.Mxmit", m.Mxmit, One),
        Int("monitorparms.Whynot", m.Whynot, One),
        Int("monitorparms.Mbx", m.Mbx, One),
        Int("monitorparms.Mdmon", m.Mdmon, One),
        Int("monitorparms.Constamp", m.Constamp, One),
        Int("monitorparms.Cbell", m.Cbell, One),
        Int("monitorparms.Headerln", m.Headerln, One),
        Int("monitorparms.Mrpt", m.Mrpt, One),
        Text("callsigns.MyCall", t.callsigns.MyCall, Txt, 19),
        Text("callsigns.MyMail", t.callsigns.MyMail, Txt, 19),
        Text("callsigns.MyAlias", t.callsigns.MyAlias, Txt, 19),
        Text("callsigns.HomeBBS", t.callsigns.HomeBBS, Txt, 19),
        Text("timing.Txdelay", t.timing.Txdelay, Txt, 19),
        Text("timing.Frack", t.timing.Frack, Txt, 19),
        Text("timing.Axdelay", t.timing.Axdelay, Txt, 19),
        Text("timing.Axhang", t.timing.Axhang, Txt, 19),
        Text("timing.Check", t.timing.Check, Txt, 19),
        Text("timing.Dwait", t.timing.Dwait, Txt, 19),
        Text("timing.Resptime", t.timing.Resptime, Txt, 19),
        Text("packetformat.Paclen", p.Paclen, Txt, 19),
        Text("packetformat.Maxframe", p.Maxframe, Txt, 19),
        Text("packetformat.Acrdisp", p.Acrdisp, Txt, 19),
        Int("packetformat.Bitconv", p.Bitconv, Dec),
        Int("packetformat.Acrpack", p.Acrpack, Dec),
        Int("packetformat.Alfpack", p.Alfpack, Dec),
        Int("packetformat.Ilfpack", p.Ilfpack, Dec),
        Text("link.Users", l.Users, Txt, 19),
        Text("link.Retry", l.Retry, Txt, 19),
        Int("link.Conperm", l.Conperm, Dec),
        Int("link.Relink", l.Relink, Dec),
        Int("link.Fulldup", l.Fulldup, Dec),
        Int("link.Ackprior", l.Ackprior, Dec),
        Int("link.Xmitok", l.Xmitok, Dec),
        Int("link.Lite", l.Lite, Dec),
        Int("link.Ax2512v2", l.Ax2512v2, Dec),
        Int("digipeater.Every", d.Every, Dec),
        Int("digipeater.After", d.After, Dec),
        Int("digipeater.BeaconOff", d.BeaconOff, Dec),
        Int("digipeater.Hid", d.Hid, Dec),
        Int("digipeater.Mdigi", d.Mdigi, Dec),
        Int("digipeater.DfromAll", d.DfromAll, Dec),
        Int("digipeater.DfromNone", d.DfromNone, Dec),
        Int("digipeater.DfromYes", d.DfromYes, Dec),
        Int("digipeater.DfromNo", d.DfromNo, Dec),
        Text("digipeater.Btime", d.Btime, Txt, 6),
        Text("digipeater.Mid", d.Mid, Txt, 6),
        Text("digipeater.Btext", d.Btext, Txt, 126),
        Text("digipeater.DfromYesText", d.DfromYesText, Txt, 126),
        Text("digipeater.DfromNoText", d.DfromNoText, Txt, 126),
        Int("mailbox.Cmsg", x.Cmsg, Dec),
        Int("mailbox.Mmsg", x.Mmsg, Dec),
        Int("mailbox.Maildrop", x.Maildrop, Dec),
        Int("mailbox.Kilonfwd", x.Kilonfwd, Dec),
        Int("mailbox.Thirdparty", x.Thirdparty, Dec),
        Text("mailbox.Ctext", x.Ctext, Txt, 124),
        Text("mailbox.Mtext", x.Mtext, Txt, 124),
        Text("mailbox.Mdprompt", x.Mdprompt, Txt, 84),
        Int("display.Alfdisp", s.Alfdisp, Dec),
        Int("display.Bbsmsgs", s.Bbsmsgs, Dec),
        Int("display.Echo", s.Echo, Dec),
        Int("display.Trace", s.Trace, Dec),
        Text("display.Acrdisp", s.Acrdisp, Txt, 6),
        Text("display.Casedisp", s.Casedisp, Txt, 6),
        Int("communications.Tbaud", t.communications.Tbaud, Dec),
        Int("communications.Awlen", t.communications.Awlen, Dec),
        Int("communications.Parity", t.communications.Parity, Dec),
        Int("communications.Restarttnc", t.communications.Restarttnc, Dec),
        Int("miscparms.DoRestart", t.miscparms.DoRestart, No),
        Int("miscparms.UserLevel", t.miscparms.UserLevel, RO),
        Int("miscparms.FilterOn", t.miscparms.FilterOn, RO),
        Int("logfont.lfHeight", f.lfHeight, Dec),
        Int("logfont.lfWidth", f.lfWidth, Dec),
        Int("logfont.lfEscapement", f.lfEscapement, Dec),
        Int("logfont.lfOrientation", f.lfOrientation, No),
        Int("logfont.lfWeight", f.lfWeight, Dec),
        Byte("logfont.lfItalic", f.lfItalic, Dec),
        Byte("logfont.lfUnderline", f.lfUnderline, No),
        Byte("logfont.lfStrikeOut", f.lfStrikeOut, No),
        Byte("logfont.lfCharSet", f.lfCharSet, Dec),
        Byte("logfont.lfOutPrecision", f.lfOutPrecision, Dec),
        Byte("logfont.lfClipPrecision", f.lfClipPrecision, Dec),
        Byte("logfont.lfQuality", f.lfQuality, Dec),
        Byte("logfont.lfPitchAndFamily", f.lfPitchAndFamily, Dec),
        Text("logfont.lfFaceName", f.lfFaceName, Txt, 31),
        Int("rect.left", t.rect.left, No),
        Int("rect.top", t.rect.top, No),
        Int("rect.right", t.rect.right, No),
        Int("rect.bottom", t.rect.bottom, No),
        Int("connectstrings.numStrings", t.connectstrings.numStrings, Dec),
    };
    // Connect strings are named by index, e.g. "connectstrings.Strings[0]", and each gets a limit
    // of 28.
    for (int i = 0; i < MaxConnectStrings; ++i)
        v.push_back(Text("connectstrings.Strings[" + std::to_string(i) + "]",
                         t.connectstrings.Strings[i], Txt, 28));
    return v;
}
} // namespace

std::string RecordField::Render() const {
    switch (kind) {
    case Kind::Int:
        // Signed 16-bit values print in decimal with their sign, e.g. -13 gives "-13".
        return std::to_string(*static_cast<const std::int16_t*>(data));
    case Kind::Byte:
        // std::to_string takes an integer type here, so the byte comes out as a decimal number,
        // not as a character.
        return std::to_string(*static_cast<const BYTE*>(data));
    case Kind::Char: {
        char ch = *static_cast<const char*>(data);
        // A NUL char renders as the empty string rather than as a one-byte string holding NUL.
        return ch ? std::string(1, ch) : std::string();
    }
    case Kind::Text:
        // strnlen is bounded by the array size, so an array with no terminator renders all its
        // bytes without reading past the end.
        return std::string(static_cast<const char*>(data),
                           strnlen(static_cast<const char*>(data), size));
    }
    // Reached only when kind holds a value outside the four enumerators.
    return {};
}

// The value is narrowed by a cast with no range check, so the caller must pass a number that fits
// the field.
void RecordField::SetInt(int value) const {
    if (kind == Kind::Int)
        *static_cast<std::int16_t*>(data) = static_cast<std::int16_t>(value);
    else if (kind == Kind::Byte)
        *static_cast<BYTE*>(data) = static_cast<BYTE>(value);
    else
        throw std::logic_error(name + " is not a number");
}

// The check is against the array size, not the read limit, so a text longer than limit but shorter
// than the array is accepted; with an array of 20, up to 19 characters fit.
void RecordField::SetText(const std::string& text) const {
    if (kind != Kind::Text || text.size() >= size)
        throw std::logic_error(name + ": text does not fit");
    // Copies size + 1 bytes so the terminator goes in too; bytes after it keep whatever they held.
    std::memcpy(data, text.c_str(), text.size() + 1);
}

const std::vector<RecordField>& RecordFields() {
    // Built on the first call only; later calls return the same vector, so references into it stay
    // valid.
    static const std::vector<RecordField> fields = Build();
    return fields;
}

// A linear search where the first match wins; an unknown name throws, so a misspelt name fails the
// test instead of touching the wrong field.
const RecordField& Field(const std::string& name) {
    for (const RecordField& f : RecordFields())
        if (f.name == name)
            return f;
    throw std::logic_error("no field " + name);
}
