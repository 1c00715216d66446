// The blocks that belong to the program rather than to the TNC: environment,
// log font, connect strings and line settings. A TNC reset leaves them alone.
#include "settings/parmdata.h"
#include "settings/profile.h"
#include "settings/profile_entries.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr char FontSection[] = "font";
constexpr char StringsSection[] = "strings";

// "ConnectString" followed by the decimal index.
struct ConnectStringKey {
    explicit ConnectStringKey(int index) {
        std::snprintf(text, sizeof text, "ConnectString%d", index);
    }
    char text[24];
};

// A hand-edited count can never index past the record's strings.
int HeldConnectStrings(int count) {
    return std::clamp(count, 0, MaxConnectStrings);
}
} // namespace

// "UserLevel", "Filter", "FilterNull" and "CaptureToDisk" are read but never
// written: they count only when added to the file by hand.
void GetProfileEnviron(LPCSTR lpszfilename) {
    Tnc_Parameters::Corvel_Parms& c = tncparms.corvelparms;
    const ProfileReader in(lpszfilename);
    in.Text<19>("Tnc", "PK88", c.Tnc);
    c.SaveSettingsOnExit = in.Int("SaveSettings", 1);
    c.WakeUp = in.Int("WakeUp", 0);
    tncparms.miscparms.UserLevel = in.Int("UserLevel", 2);
    tncparms.miscparms.FilterOn = in.Int("Filter", 1);
    c.FilterNull = in.Int("FilterNull", 1);
    c.FontSaved = in.Int("FontSaved", 0);
    c.MainAttrx = in.Int("MainAttrX", -1);
    c.MainAttry = in.Int("MainAttrY", 0);
    c.MainAttrw = in.Int("MainAttrW", 0);
    c.MainAttrh = in.Int("MainAttrH", 0);
    c.UpLoadAttrx = in.Int("UpLoadAttrX", 20);
    c.UpLoadAttry = in.Int("UpLoadAttrY", 20);
    c.UpLoadAttrw = in.Int("UpLoadAttrW", 560);
    c.UpLoadAttrh = in.Int("UpLoadAttrH", 200);
    c.CaptureToDisk = in.Int("CaptureToDisk", 0);
    in.Text<79>("LogFileName", "log.txt", c.LogFileName);
    c.UploadType = in.Int("UploadType", 0);
}

void WriteProfileEnviron(LPCSTR lpszfilename) {
    const Tnc_Parameters::Corvel_Parms& c = tncparms.corvelparms;
    const ProfileWriter out(lpszfilename);
    out.OneChar("SaveSettings", c.SaveSettingsOnExit);
    out.OneChar("FontSaved", c.FontSaved);
    out.OneChar("WakeUp", c.WakeUp);
    out.Decimal("MainAttrX", c.MainAttrx);
    out.Decimal("MainAttrY", c.MainAttry);
    out.Decimal("MainAttrH", c.MainAttrh);
    out.Decimal("MainAttrW", c.MainAttrw);
    out.Decimal("UpLoadAttrX", c.UpLoadAttrx);
    out.Decimal("UpLoadAttrY", c.UpLoadAttry);
    out.Decimal("UpLoadAttrH", c.UpLoadAttrh);
    out.Decimal("UpLoadAttrW", c.UpLoadAttrw);
    out.Text("Tnc", c.Tnc);
    out.Decimal("UploadType", c.UploadType);
    out.Text("LogFileName", c.LogFileName);
}

// Read only once a font has been chosen; until then the log keeps the
// system's font and logfont stays as it was.
void GetProfileLogFont(LPCSTR lpszfilename) {
    if (tncparms.corvelparms.FontSaved == 0)
        return;
    LOGFONT& f = tncparms.logfont;
    const ProfileReader in(lpszfilename, FontSection);
    f.lfHeight = in.Int("lfHeight", 0);
    f.lfWidth = in.Int("lfWidth", 0);
    f.lfEscapement = in.Int("lfEscapement", 0);
    f.lfWeight = in.Int("lfWeight", 0);
    f.lfItalic = in.Byte("lfItalic");
    f.lfCharSet = in.Byte("lfCharSet");
    f.lfOutPrecision = in.Byte("lfOutPrecision");
    f.lfClipPrecision = in.Byte("lfClipPrecision");
    f.lfQuality = in.Byte("lfQuality");
    f.lfPitchAndFamily = in.Byte("lfPitchAndFamily");
    in.Text<31>("lfFaceName", " ", f.lfFaceName);
}

// Written at every full save, whether or not a font was ever chosen.
void WriteProfileLogFont(LPCSTR lpszfilename) {
    const LOGFONT& f = tncparms.logfont;
    const ProfileWriter out(lpszfilename, FontSection);
    out.Decimal("lfHeight", f.lfHeight);
    out.Decimal("lfWidth", f.lfWidth);
    out.Decimal("lfEscapement", f.lfEscapement);
    out.Decimal("lfWeight", f.lfWeight);
    out.Decimal("lfItalic", f.lfItalic);
    out.Decimal("lfCharSet", f.lfCharSet);
    out.Decimal("lfOutPrecision", f.lfOutPrecision);
    out.Decimal("lfClipPrecision", f.lfClipPrecision);
    out.Decimal("lfQuality", f.lfQuality);
    out.Decimal("lfPitchAndFamily", f.lfPitchAndFamily);
    out.Text("lfFaceName", f.lfFaceName);
}

// Entries past the count stay in the file but are invisible to the program.
void GetProfileConnectStrings(LPCSTR lpszfilename) {
    Tnc_Parameters::Connect_Strings& s = tncparms.connectstrings;
    const ProfileReader in(lpszfilename, StringsSection);
    s.numStrings = static_cast<std::int16_t>(HeldConnectStrings(in.Int("numStrings", 0)));
    for (int i = 0; i < s.numStrings; ++i)
        in.Text<28>(ConnectStringKey(i).text, "", s.Strings[i]);
}

void WriteProfileConnectStrings(LPCSTR lpszfilename) {
    const Tnc_Parameters::Connect_Strings& s = tncparms.connectstrings;
    const ProfileWriter out(lpszfilename, StringsSection);
    const int count = HeldConnectStrings(s.numStrings);
    out.Decimal("numStrings", count);
    for (int i = 0; i < count; ++i)
        out.Text(ConnectStringKey(i).text, s.Strings[i]);
}

void GetProfileCommunications(LPCSTR lpszfilename) {
    Tnc_Parameters::Communications& c = tncparms.communications;
    const ProfileReader in(lpszfilename);
    c.Restarttnc = in.Int("Restarttnc", 1);
    // A rate that does not fit (a hand-edited 115200) is not known, never another rate.
    c.Tbaud = in.Exact("Tbaud", -1);
    c.Awlen = in.Int("Awlen", -1);
    c.Parity = in.Int("Parity", -1);
}

void WriteProfileCommunications(LPCSTR lpszfilename) {
    const Tnc_Parameters::Communications& c = tncparms.communications;
    const ProfileWriter out(lpszfilename);
    out.Decimal("Restarttnc", c.Restarttnc);
    out.Decimal("Tbaud", c.Tbaud);
    out.Decimal("Awlen", c.Awlen);
    out.Decimal("Parity", c.Parity);
}
