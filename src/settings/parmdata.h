#pragma once
// The settings record: every persistent setting of the program, and a few
// values that live for one run, in one plain record with one global instance.
// It is static storage, all zero until the profile is loaded; parts read and
// assign its fields directly. Integers and flags are 16 bits, texts are
// fixed-size arrays holding NUL-terminated strings.
#include "platform/wintypes.h"
#include <cstdint>

// The most connect strings the record holds, and the size of each.
constexpr int MaxConnectStrings = 30;
constexpr int ConnectStringSize = 30;

class Tnc_Parameters {
public:
    // The program's own environment.
    class Corvel_Parms {
    public:
        std::int16_t Reset; // unused, kept for the record's layout
        std::int16_t FontSaved;
        char Tnc[25];
        char InitFileName[80];
        std::int16_t SaveSettingsOnExit;
        char ComEnvironment[64];
        char FlowType;
        std::int16_t WakeUp;
        char InitializeTnc[16];
        std::int16_t MainAttrx;
        std::int16_t MainAttry;
        std::int16_t MainAttrh;
        std::int16_t MainAttrw;
        std::int16_t UpLoadAttrx;
        std::int16_t UpLoadAttry;
        std::int16_t UpLoadAttrh;
        std::int16_t UpLoadAttrw;
        char LogFileName[80];
        char DefPrinterPort[20];
        std::int16_t CaptureToDisk;
        char RestartTime[64];
        std::int16_t FilterNull;
        std::int16_t UploadType;
    };

    class Monitor_Parms {
    public:
        std::int16_t Monitor;
        std::int16_t MonitorConnected;
        std::int16_t Timestamp;
        std::int16_t Datestamp;
        std::int16_t Mproto;
        std::int16_t Passall;
        std::int16_t Mxmit;
        std::int16_t Whynot;
        std::int16_t Mbx;
        std::int16_t Mdmon;
        std::int16_t Constamp;
        std::int16_t Cbell;
        std::int16_t Headerln;
        std::int16_t Mrpt;
    };

    class Call_Signs {
    public:
        char MyCall[35];
        char MyMail[35];
        char MyAlias[35];
        char HomeBBS[35];
    };

    class Tnc_Timing {
    public:
        char Txdelay[35];
        char Frack[35];
        char Axdelay[35];
        char Axhang[35];
        char Check[35];
        char Dwait[35];
        char Resptime[35];
    };

    class Packet_Format {
    public:
        char Paclen[30];
        char Maxframe[30];
        char Acrdisp[30];
        std::int16_t Bitconv;
        std::int16_t Acrpack;
        std::int16_t Alfpack;
        std::int16_t Ilfpack;
    };

    class Link {
    public:
        char Users[30];
        char Retry[30];
        std::int16_t Conperm;
        std::int16_t Relink;
        std::int16_t Fulldup;
        std::int16_t Ackprior;
        std::int16_t Xmitok;
        std::int16_t Lite;
        std::int16_t Ax2512v2;
    };

    class Digipeater {
    public:
        std::int16_t Every;
        std::int16_t After;
        std::int16_t BeaconOff;
        std::int16_t Hid;
        std::int16_t Mdigi;
        std::int16_t DfromAll;
        std::int16_t DfromNone;
        std::int16_t DfromYes;
        std::int16_t DfromNo;
        char Btime[8];
        char Mid[8];
        char Btext[128];
        char DfromYesText[128];
        char DfromNoText[128];
    };

    class Mailbox {
    public:
        std::int16_t Cmsg;
        std::int16_t Mmsg;
        std::int16_t Maildrop;
        std::int16_t Kilonfwd;
        std::int16_t Thirdparty;
        char Ctext[128];
        char Mtext[128];
        char Mdprompt[90];
    };

    class Display {
    public:
        std::int16_t Alfdisp;
        std::int16_t Bbsmsgs;
        std::int16_t Echo;
        std::int16_t Trace;
        char Acrdisp[8];
        char Casedisp[8];
    };

    // The TNC's serial line settings, which are also the port's.
    class Communications {
    public:
        std::int16_t Tbaud;
        std::int16_t Awlen;
        std::int16_t Parity; // 0 none, 1 odd, 3 even
        std::int16_t Restarttnc;
    };

    class Misc_Parms {
    public:
        std::int16_t DoRestart;
        std::int16_t UserLevel;
        std::int16_t FilterOn;
    };

    class Connect_Strings {
    public:
        std::int16_t numStrings;
        char Strings[MaxConnectStrings][ConnectStringSize];
    };

    std::int16_t nlines; // unused, kept for the record's layout
    Corvel_Parms corvelparms;
    Monitor_Parms monitorparms;
    Call_Signs callsigns;
    Tnc_Timing timing;
    Packet_Format packetformat;
    Link link;
    Digipeater digipeater;
    Mailbox mailbox;
    Display display;
    Communications communications;
    Misc_Parms miscparms;
    LOGFONT logfont;
    RECT rect; // unused, kept for the record's layout
    Connect_Strings connectstrings;
};

extern Tnc_Parameters tncparms;
