// The TNC parameter blocks. Their defaults are what the TNC holds after its
// RESET command, so a TNC reset reloads them from a profile without keys.
#include "settings/parmdata.h"
#include "settings/profile.h"
#include "settings/profile_entries.h"

// Fills the monitor block from the Corvel section; each key absent from the file, or every key
// when the file name is null, takes the default beside it.
void GetProfileMonitor(LPCSTR lpszfilename) {
    Tnc_Parameters::Monitor_Parms& m = tncparms.monitorparms;
    const ProfileReader in(lpszfilename);
    // Int pins an out-of-range hand-edited value to the 16-bit limits rather than rejecting it, so
    // 99999 becomes 32767.
    m.Monitor = in.Int("Monitor", 4);
    m.MonitorConnected = in.Int("MCon", 0);
    m.Timestamp = in.Int("Mstamp", 0);
    m.Datestamp = in.Int("Daystamp", 0);
    m.Mproto = in.Int("Mproto", 0);
    m.Passall = in.Int("Passall", 0);
    m.Mxmit = in.Int("Mxmit", 0);
    m.Whynot = in.Int("Whynot", 0);
    m.Mbx = in.Int("Mbx", 0);
    m.Mdmon = in.Int("Mdmon", 0);
    m.Constamp = in.Int("Constamp", 0);
    m.Cbell = in.Int("Cbell", 0);
    m.Headerln = in.Int("Headerln", 1);
    m.Mrpt = in.Int("Mrpt", 1);
}

// Writes the monitor block under the same keys GetProfileMonitor reads, so a save followed by a
// load keeps values that fit in one digit.
void WriteProfileMonitor(LPCSTR lpszfilename) {
    const Tnc_Parameters::Monitor_Parms& m = tncparms.monitorparms;
    const ProfileWriter out(lpszfilename);
    // OneChar writes '0' plus the low byte: a Monitor of 4 is stored as "4", which Int later reads
    // back as 4.
    out.OneChar("Monitor", m.Monitor);
    out.OneChar("MCon", m.MonitorConnected);
    out.OneChar("Mstamp", m.Timestamp);
    out.OneChar("Daystamp", m.Datestamp);
    out.OneChar("Mproto", m.Mproto);
    out.OneChar("Passall", m.Passall);
    out.OneChar("Mxmit", m.Mxmit);
    out.OneChar("Whynot", m.Whynot);
    out.OneChar("Mbx", m.Mbx);
    out.OneChar("Mdmon", m.Mdmon);
    out.OneChar("Constamp", m.Constamp);
    out.OneChar("Cbell", m.Cbell);
    out.OneChar("Headerln", m.Headerln);
    out.OneChar("Mrpt", m.Mrpt);
}

// Call signs are held as text; a key missing from the file, or a null file name, leaves each field
// at its default text.
void GetProfileCallsigns(LPCSTR lpszfilename) {
    Tnc_Parameters::Call_Signs& c = tncparms.callsigns;
    const ProfileReader in(lpszfilename);
    // Text<19> keeps at most 19 characters plus the NUL, and its static_assert rejects a field
    // shorter than 20 bytes; a longer hand-edited value is cut.
    in.Text<19>("MyCall", "PK88", c.MyCall);
    in.Text<19>("MyMail", "none", c.MyMail);
    in.Text<19>("MyAlias", "none", c.MyAlias);
    in.Text<19>("HomeBBS", "none", c.HomeBBS);
}

// Writes each field's text up to its first NUL, or the whole field if it holds none.
void WriteProfileCallsigns(LPCSTR lpszfilename) {
    const Tnc_Parameters::Call_Signs& c = tncparms.callsigns;
    const ProfileWriter out(lpszfilename);
    out.Text("MyCall", c.MyCall);
    out.Text("MyMail", c.MyMail);
    out.Text("MyAlias", c.MyAlias);
    out.Text("HomeBBS", c.HomeBBS);
}

// Timing values are kept as the text the user typed, not as numbers, so they go back to the file
// unchanged and are never range-checked here.
void GetProfileTiming(LPCSTR lpszfilename) {
    Tnc_Parameters::Tnc_Timing& t = tncparms.timing;
    const ProfileReader in(lpszfilename);
    in.Text<19>("Txdelay", "30", t.Txdelay);
    in.Text<19>("Frack", "5", t.Frack);
    in.Text<19>("Axdelay", "0", t.Axdelay);
    in.Text<19>("Axhang", "0", t.Axhang);
    in.Text<19>("Check", "30", t.Check);
    in.Text<19>("Dwait", "16", t.Dwait);
    in.Text<19>("Resptime", "0", t.Resptime);
}

void WriteProfileTiming(LPCSTR lpszfilename) {
    const Tnc_Parameters::Tnc_Timing& t = tncparms.timing;
    const ProfileWriter out(lpszfilename);
    out.Text("Txdelay", t.Txdelay);
    out.Text("Frack", t.Frack);
    out.Text("Axdelay", t.Axdelay);
    out.Text("Axhang", t.Axhang);
    out.Text("Check", t.Check);
    out.Text("Dwait", t.Dwait);
    out.Text("Resptime", t.Resptime);
}

// "Acrdisp" is also the display block's key: both read the one entry, and the
// display block, written later, decides what it holds.
void GetProfileFormat(LPCSTR lpszfilename) {
    Tnc_Parameters::Packet_Format& p = tncparms.packetformat;
    const ProfileReader in(lpszfilename);
    // Paclen and Maxframe are text like the timing values, while the four pack flags below are
    // integers.
    in.Text<19>("Paclen", "128", p.Paclen);
    in.Text<19>("Maxframe", "4", p.Maxframe);
    // Up to 19 characters of the shared entry land here; the display block keeps only 6 of the
    // same text.
    in.Text<19>("Acrdisp", "0", p.Acrdisp);
    p.Bitconv = in.Int("Bitconv", 0);
    p.Acrpack = in.Int("Acrpack", 1);
    p.Alfpack = in.Int("Alfpack", 0);
    p.Ilfpack = in.Int("Ilfpack", 1);
}

void WriteProfileFormat(LPCSTR lpszfilename) {
    const Tnc_Parameters::Packet_Format& p = tncparms.packetformat;
    const ProfileWriter out(lpszfilename);
    out.Text("Paclen", p.Paclen);
    out.Text("Maxframe", p.Maxframe);
    out.Text("Acrdisp", p.Acrdisp);
    // Decimal writes the signed value in full, so -1 goes out as "-1" and Int reads it back
    // unchanged.
    out.Decimal("Bitconv", p.Bitconv);
    out.Decimal("Acrpack", p.Acrpack);
    out.Decimal("Alfpack", p.Alfpack);
    out.Decimal("Ilfpack", p.Ilfpack);
}

// Users and Retry are text; the remaining link flags are 16-bit integers written back in decimal.
void GetProfileLink(LPCSTR lpszfilename) {
    Tnc_Parameters::Link& l = tncparms.link;
    const ProfileReader in(lpszfilename);
    in.Text<19>("Users", "1", l.Users);
    in.Text<19>("Retry", "10", l.Retry);
    l.Conperm = in.Int("Conperm", 0);
    l.Relink = in.Int("Relink", 0);
    l.Fulldup = in.Int("Fulldup", 0);
    l.Ackprior = in.Int("Ackprior", 0);
    l.Xmitok = in.Int("Xmitok", 1);
    l.Lite = in.Int("Lite", 0);
    l.Ax2512v2 = in.Int("Ax2512v2", 1);
}

void WriteProfileLink(LPCSTR lpszfilename) {
    const Tnc_Parameters::Link& l = tncparms.link;
    const ProfileWriter out(lpszfilename);
    out.Text("Users", l.Users);
    out.Text("Retry", l.Retry);
    out.Decimal("Conperm", l.Conperm);
    out.Decimal("Relink", l.Relink);
    out.Decimal("Fulldup", l.Fulldup);
    out.Decimal("Ackprior", l.Ackprior);
    out.Decimal("Xmitok", l.Xmitok);
    out.Decimal("Lite", l.Lite);
    out.Decimal("Ax2512v2", l.Ax2512v2);
}

// The digipeater block mixes integer flags with two short text fields (Btime and Mid, up to 6
// characters) and three longer texts of up to 126.
void GetProfileDigipeater(LPCSTR lpszfilename) {
    Tnc_Parameters::Digipeater& d = tncparms.digipeater;
    const ProfileReader in(lpszfilename);
    d.Every = in.Int("Every", 0);
    d.After = in.Int("After", 0);
    d.BeaconOff = in.Int("BeaconOff", 1);
    d.Hid = in.Int("Hid", 0);
    d.Mdigi = in.Int("Mdigi", 0);
    d.DfromAll = in.Int("DfromAll", 1);
    d.DfromNone = in.Int("DfromNone", 0);
    d.DfromYes = in.Int("DfromYes", 0);
    d.DfromNo = in.Int("DfromNo", 0);
    in.Text<6>("Btime", "0", d.Btime);
    in.Text<6>("Mid", "0", d.Mid);
    // A 126-character limit needs a field of at least 127 bytes, which the template checks at
    // compile time.
    in.Text<126>("Btext", "NONE", d.Btext);
    in.Text<126>("DfromYesText", "OFF", d.DfromYesText);
    in.Text<126>("DfromNoText", "OFF", d.DfromNoText);
}

void WriteProfileDigipeater(LPCSTR lpszfilename) {
    const Tnc_Parameters::Digipeater& d = tncparms.digipeater;
    const ProfileWriter out(lpszfilename);
    out.Decimal("Every", d.Every);
    out.Decimal("After", d.After);
    out.Decimal("BeaconOff", d.BeaconOff);
    out.Decimal("Hid", d.Hid);
    out.Decimal("Mdigi", d.Mdigi);
    out.Decimal("DfromAll", d.DfromAll);
    out.Decimal("DfromNone", d.DfromNone);
    out.Decimal("DfromYes", d.DfromYes);
    out.Decimal("DfromNo", d.DfromNo);
    out.Text("Btime", d.Btime);
    out.Text("Mid", d.Mid);
    out.Text("Btext", d.Btext);
    out.Text("DfromYesText", d.DfromYesText);
    out.Text("DfromNoText", d.DfromNoText);
}

// The mailbox texts are the longest entries in the section: Ctext and Mtext up to 124 characters,
// Mdprompt up to 84.
void GetProfileMailbox(LPCSTR lpszfilename) {
    Tnc_Parameters::Mailbox& m = tncparms.mailbox;
    const ProfileReader in(lpszfilename);
    m.Cmsg = in.Int("Cmsg", 0);
    m.Mmsg = in.Int("Mmsg", 0);
    m.Maildrop = in.Int("Maildrop", 0);
    m.Kilonfwd = in.Int("Kilonfwd", 1);
    m.Thirdparty = in.Int("Thirdparty", 0);
    in.Text<124>("Ctext", "OFF", m.Ctext);
    // Both prompt defaults are shorter than their limits, so a missing key yields the whole
    // default text.
    in.Text<124>("Mtext", "Welcome to my AEA PK-88 maildrop. Type H for help.", m.Mtext);
    in.Text<84>("Mdprompt", "Subject:/Enter message, ^Z (CTRL-Z) or /EX to end", m.Mdprompt);
}

void WriteProfileMailbox(LPCSTR lpszfilename) {
    const Tnc_Parameters::Mailbox& m = tncparms.mailbox;
    const ProfileWriter out(lpszfilename);
    out.Decimal("Cmsg", m.Cmsg);
    out.Decimal("Mmsg", m.Mmsg);
    out.Decimal("Maildrop", m.Maildrop);
    out.Decimal("Kilonfwd", m.Kilonfwd);
    out.Decimal("Thirdparty", m.Thirdparty);
    out.Text("Ctext", m.Ctext);
    out.Text("Mtext", m.Mtext);
    out.Text("Mdprompt", m.Mdprompt);
}

void GetProfileDisplay(LPCSTR lpszfilename) {
    Tnc_Parameters::Display& d = tncparms.display;
    const ProfileReader in(lpszfilename);
    in.Text<6>("Casedisp", "0", d.Casedisp);
    // The limit of 6 here is below the format block's 19 for the same key, so a value longer than
    // 6 characters is cut when read into this field.
    in.Text<6>("Acrdisp", "0", d.Acrdisp);
    d.Alfdisp = in.Int("Alfdisp", 1);
    d.Echo = in.Int("Echo", 1);
    d.Bbsmsgs = in.Int("Bbsmsgs", 0);
    d.Trace = in.Int("Trace", 0);
}

// Casedisp and Acrdisp go out as text, and the other display flags as signed decimals.
void WriteProfileDisplay(LPCSTR lpszfilename) {
    const Tnc_Parameters::Display& d = tncparms.display;
    const ProfileWriter out(lpszfilename);
    out.Text("Casedisp", d.Casedisp);
    out.Text("Acrdisp", d.Acrdisp);
    out.Decimal("Alfdisp", d.Alfdisp);
    out.Decimal("Echo", d.Echo);
    out.Decimal("Bbsmsgs", d.Bbsmsgs);
    out.Decimal("Trace", d.Trace);
}
