// The simulated TNC in command mode, driven over a pseudo-terminal.
#include "sim_fixture.h"
#include "support/temp_config.h"

#include <gtest/gtest.h>

namespace {

class CommandMode : public SimFixture {};

TEST_F(CommandMode, SignsOnWithThreeCarriageReturnsXonBannerAndPrompt) {
    // start() reads the exact sign-on bytes, leaving nothing before them.
    start();
    // Any byte left after the sign-on would arrive within these 100 ms, so an empty result shows
    // that the sign-on ends at the prompt.
    EXPECT_EQ(collect(100), "");
}

TEST_F(CommandMode, SignsOnCompleteWhenPacedAtABaudRate) {
    start({"--baud", "9600"});
    // With output paced at 9600 baud, the first command's answer still comes whole, with no
    // sign-on bytes before it.
    EXPECT_EQ(command("MYCALL"), "MYCALL\r\nMYCALL PK88\r\ncmd:");
}

TEST_F(CommandMode, ParameterChangeAnswersWasAndNowAndIsKept) {
    start();
    // Input is upper-cased and the SSID loses its leading zero: n0call-05 becomes N0CALL-5.
    EXPECT_EQ(command("MYCALL n0call-05"),
              "MYCALL n0call-05\r\nMYCALL was PK88\r\nMYCALL now N0CALL-5\r\ncmd:");
    EXPECT_EQ(get("MYCALL"), "N0CALL-5");
    // get resolves abbreviations the same way commands do, so my names MYCALL.
    EXPECT_EQ(get("my"), "N0CALL-5");
}

TEST_F(CommandMode, TakesTheLinesTheTerminalProgramSends) {
    start();
    // Control-C first, a leading blank, mixed case, CR alone.
    send("\x03");
    send(" Txdelay 40\r");
    // The echo keeps the line as typed, with its leading blank and mixed case, while the answer
    // names the parameter in full.
    EXPECT_EQ(expect("cmd:"), " Txdelay 40\r\nTXDELAY was 30\r\nTXDELAY now 40\r\ncmd:");
    // The Monitor Options dialog ends its commands in CR LF.
    send("\x03MON 2\r\n");
    // The LF after the CR starts no empty command: there is one prompt here, and the collect below
    // finds nothing extra.
    EXPECT_EQ(expect("cmd:"), "MON 2\r\nMONITOR was 4\r\nMONITOR now 2\r\ncmd:");
    // The clock command, digits separated by blanks, CR LF.
    send("DAYTIME 93 03 07 09 05\r\n");
    // A valid DAYTIME answers with only its echo and the prompt, with no was or now lines.
    EXPECT_EQ(expect("cmd:"), "DAYTIME 93 03 07 09 05\r\ncmd:");
    EXPECT_EQ(collect(100), "");
    EXPECT_EQ(get("TXDELAY"), "40");
    EXPECT_EQ(get("M"), "2");
}

TEST_F(CommandMode, LineEndsOfEveryKindAndCommandsArrivingTogetherOrInPieces) {
    start();
    // Three different line ends, LF, CR LF and CR, arrive in one write; each command still gets
    // its own answer and prompt.
    send("TX 41\nFRACK 6\r\nDWAIT 7\r");
    std::string got = expect("DWAIT now 7\r\ncmd:");
    EXPECT_NE(got.find("TXDELAY now 41\r\ncmd:"), std::string::npos) << Printable(got);
    EXPECT_NE(got.find("FRACK now 6\r\ncmd:"), std::string::npos) << Printable(got);

    send("MAXF");
    // expect returns once MAXF is echoed and before the rest is sent, so the command is built from
    // three separate writes.
    expect("MAXF"); // the echo shows the first piece was read on its own
    send("RAME 7");
    expect("RAME 7");
    send("\r");
    EXPECT_EQ(expect("cmd:"), "\r\nMAXFRAME was 4\r\nMAXFRAME now 7\r\ncmd:");
    // The values 41, 6, 7 and 7 are read back through abbreviations and joined.
    EXPECT_EQ(get("TX") + get("FR") + get("DW") + get("MAX"), "41677");
}

struct Refusal {
    std::string line;
    const char* answer;
};

TEST_F(CommandMode, RefusesBadValuesWithTheTncsErrorsAndKeepsTheOldValue) {
    // MAXFRAME $8 is hexadecimal 8 and out of range, while 7 is accepted in the test above; a
    // 300-character line is refused as a whole.
    const Refusal cases[] = {
        {"TXDELAY 121", "?range"},
        {"TXDELAY abc", "?bad"},
        {"TXDELAY -1", "?bad"},
        {"TXDELAY 1 2", "?too many"},
        {"FRACK 0", "?range"},
        {"FRACK 99999999999", "?range"},
        {"MAXFRAME $8", "?range"},
        {"TBAUD 1000", "?range"},
        {"ECHO MAYBE", "?bad"},
        {"MYCALL TOOLONG1", "?callsign"},
        {"MYCALL N0CALL-16", "?callsign"},
        {"MYCALL N0/CALL", "?callsign"},
        {"DFROM SOME", "?need ALL/NONE/YES/NO"},
        {"DFROM YES", "?not enough"},
        {"BEACON EVERY", "?not enough"},
        {"UNPROTO CQ VIA", "?not enough"},
        {"UNPROTO CQ THRU RELAY", "?bad"},
        {"UNPROTO CQ V A,B,C,D,E,F,G,H,I", "?too many"},
        {"UNPROTO CQ V RELAY,N0/X", "?callsign"},
        {"C W2JUP V RELAY N0/X", "?callsign"},
        {"BTEXT " + std::string(121, 'x'), "?too long"},
        {"MDPROMPT " + std::string(81, 'x'), "?too long"},
        {"DAYTIME", "?clock not set"},
        {"DAYTIME 9313071200", "?bad"},
        {"DAYTIME 930307", "?bad"},
        {"XYZZY", "?What?"},
        {"RESE", "?What?"},
        {"D", "?not connected"},
        {"CONVERSE NOW", "?too many"},
        {std::string(300, 'A'), "?too long"},
    };
    start();
    for (const auto& c : cases) {
        // Only the end of each answer is compared, because the echo before it differs from line to
        // line.
        std::string got = command(c.line);
        std::string wanted = std::string(c.answer) + "\r\ncmd:";
        EXPECT_TRUE(got.ends_with(wanted)) << c.line << " gave " << Printable(got);
    }
    // No refused line changed a value, so the defaults TXDELAY 30, MYCALL PK88 and DFROM ALL
    // remain.
    EXPECT_EQ(get("TXDELAY"), "30");
    EXPECT_EQ(get("MYCALL"), "PK88");
    EXPECT_EQ(get("DFROM"), "ALL");
}

struct Setting {
    std::string line;
    const char* name;
    const char* value;
};

TEST_F(CommandMode, AcceptsAbbreviationsHexOnOffWordsAndTheProgramsCommandWords) {
    // $28 is hexadecimal for 40, YES and NO read as ON and OFF, % empties MYALIAS, OFF empties
    // BTEXT, and trailing blanks are dropped.
    const Setting cases[] = {
        {"TX $28", "TXDELAY", "40"},
        {" Ax OFF", "AX25L2V2", "OFF"},
        {" 8Bitconv ON", "8BITCONV", "ON"},
        {" Mdmon YES", "MDMON", "ON"},
        {"ECHO NO", "ECHO", "OFF"},
        {"ECHO ON", "ECHO", "ON"},
        {"MCON 3", "MCON", "3"},
        {"Beacon Every 30", "BEACON", "EVERY 30"},
        {"Beacon After 20", "B", "AFTER 20"},
        {"Dfrom Yes W1AW,k2xy", "DFROM", "YES W1AW,K2XY"},
        {"Dfrom All ", "DFROM", "ALL"},
        {"Btext Hello, world  ", "BTEXT", "Hello, world"},
        {"Btext OFF", "BT", ""},
        {"MYALIAS relay", "MYALIAS", "RELAY"},
        {"MYALIAS %", "MYALIAS", ""},
        {"MBX ALL", "MBX", "ALL"},
        {"TBaud 4800", "TBAUD", "4800"},
        {"Parity 0", "PAR", "0"},
        {"3rdparty ON", "3RDPARTY", "ON"},
    };
    start();
    for (const auto& c : cases) {
        std::string got = command(c.line);
        // A '?' anywhere in the answer would mean the line was refused.
        EXPECT_EQ(got.find('?'), std::string::npos) << c.line << " gave " << Printable(got);
        EXPECT_EQ(get(c.name), c.value) << c.line;
    }
}

TEST_F(CommandMode, ShowsValuesAndAddsTheSerialPortNoticeForLineSettings) {
    start();
    // A parameter named alone shows its value; an empty one, such as MYMAIL, shows only its name.
    EXPECT_EQ(command("MDPROMPT"),
              "MDPROMPT\r\nMDPROMPT Subject:/Enter message, ^Z (CTRL-Z) or /EX to end\r\ncmd:");
    EXPECT_EQ(command("MYMAIL"), "MYMAIL\r\nMYMAIL\r\ncmd:");
    // AWLEN is a serial-line setting, so changing it adds a notice that it takes effect on the
    // next RESTART.
    EXPECT_EQ(command("AW 8"), "AW 8\r\nAWLEN was 7\r\nAWLEN now 8\r\n"
                               "Serial port configuration will change on next RESTART\r\ncmd:");
}

TEST_F(CommandMode, EchoesEditsAndFollowsEchoAlfdispAcrdisp) {
    start();
    // Delete and backspace echo BS SP BS; the line is what remains.
    EXPECT_EQ(command("TXDX\x7f"
                      "ELAX\bY"),
              "TXDX\b \bELAX\b \bY\r\nTXDELAY 30\r\ncmd:");

    command("ECHO OFF");
    // With ECHO OFF the typed TX is not echoed, only the CR LF that ends it.
    EXPECT_EQ(command("TX"), "\r\nTXDELAY 30\r\ncmd:");
    command("ECHO ON");

    command("ACRDISP 10");
    // ACRDISP 10 inserts CR LF every ten characters counted from the start of the line, so the
    // first piece is MDPROMPT S.
    EXPECT_EQ(command("MDP"), "MDP\r\nMDPROMPT S\r\nubject:/En\r\nter messag\r\ne, ^Z (CTR\r\n"
                              "L-Z) or /E\r\nX to end\r\ncmd:");
    command("ACRDISP 0");

    command("ALFDISP OFF");
    // ALFDISP OFF sends a bare CR wherever CR LF went before.
    EXPECT_EQ(command("TX"), "TX\rTXDELAY 30\rcmd:");
}

TEST_F(CommandMode, XoffHoldsAllOutputAndXonReleasesAllOfIt) {
    start();
    std::string full = command("DISPLAY");
    // The listing is long enough that any part lost while output is held would show in the
    // comparison.
    ASSERT_GT(full.size(), 500u);

    send("\x13");
    send("DISPLAY\r");
    // While XOFF holds, even the echo of the typed command stays back.
    EXPECT_EQ(collect(300), "");
    send("\x11");
    // After XON the held output comes out whole and matches the earlier answer, ending at its last
    // line, MDMON OFF.
    EXPECT_EQ(expect("MDMON OFF\r\ncmd:"), full);
}

TEST_F(CommandMode, RestartKeepsParametersResetRestoresDefaults) {
    start();
    command("TXDELAY 50");
    command("DAYTIME 9303070905");

    send("RESTART\r");
    // RESTART signs on again with three CR LF pairs, an XON and the banner, keeping the parameters
    // set before it.
    EXPECT_EQ(expect("cmd:", 5000), "RESTART\r\n\r\n\r\n\r\n\x11"
                                    "AEA PK-88 Packet Controller\r\n"
                                    "AX.25 Level 2 Version 2.0\r\n"
                                    "Copyright (C) 1986-1991 by Advanced Electronic "
                                    "Applications, Inc.\r\nRelease 23.AUG.91 *\r\n\r\ncmd:");
    EXPECT_EQ(get("TXDELAY"), "50");

    // RESET clears an XOFF hold too: the TNC starts afresh, as the program
    // expects after it sent XOFF, "RESET" and the autobaud character.
    send("\x13RESET\r");
    expect(kSignOn);
    // The autobaud character follows RESET; the next command then answers in the usual form.
    send("*");
    EXPECT_EQ(command("TX"), "TX\r\nTXDELAY 30\r\ncmd:");
    EXPECT_EQ(get("TXDELAY"), "30");
    EXPECT_EQ(get("DAYTIME"), "?clock not set");
    // RESET also writes the defaults to the state file in the configuration folder.
    EXPECT_NE(config_.read("tnc-sim.state").find("\nTXDELAY 30\n"), std::string::npos);
}

TEST_F(CommandMode, ParametersSurviveAPowerCycle) {
    start();
    command("FRACK 9");
    // Ending the running simulator and dropping its unread output, then starting again, models
    // switching the TNC off and on with the same state file.
    sim_.reset();
    pending_.clear();
    start();
    EXPECT_EQ(command("FR"), "FR\r\nFRACK 9\r\ncmd:");
}

TEST_F(CommandMode, DaytimeSetsTheClockShownByCommandAndGet) {
    start();
    EXPECT_EQ(get("DAYTIME"), "?clock not set");
    command("DAYTIME 930307 0905");
    EXPECT_TRUE(command("DA").starts_with("DA\r\nDAYTIME 93-Mar-07 09:05:0"));
    EXPECT_TRUE(get("DAYTIME").starts_with("93-Mar-07 09:05:0")) << get("DAYTIME");
}

TEST_F(CommandMode, StateFileIsPlainTextAndBadLinesKeepDefaults) {
    // The comment line and the unknown name are skipped, FRACK 99 is out of range and keeps the
    // default 5, and the valid lines load with the call upper-cased.
    config_.write("tnc-sim.state", "# hand edited\nTXDELAY 77\nBOGUS 1\nFRACK 99\nMYCALL w1aw\n");
    EXPECT_EQ(get("TXDELAY"), "77");
    EXPECT_EQ(get("FRACK"), "5");
    EXPECT_EQ(get("MYCALL"), "W1AW");

    start();
    command("CHECK 60");
    std::string state = config_.read("tnc-sim.state");
    // After a change, the state file holds values that the hand-edited file never set, such as
    // MONITOR 4.
    EXPECT_NE(state.find("\nCHECK 60\n"), std::string::npos) << state;
    EXPECT_NE(state.find("\nTXDELAY 77\n"), std::string::npos) << state;
    EXPECT_NE(state.find("\nMONITOR 4\n"), std::string::npos) << state;
}

TEST(TncSimCommandLine, GetOfAnUnknownNameFailsAndHelpNamesTheStations) {
    TempConfig config;
    int code = 0;
    // --get of an unknown name exits with a nonzero code; --help exits with 0 and names the
    // options and the stations.
    RunSimToEnd({"--state", config.path("x.state"), "--get", "NOSUCH"}, &code);
    EXPECT_NE(code, 0);
    std::string help = RunSimToEnd({"--help"}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(help.find("--line PATH"), std::string::npos);
    EXPECT_NE(help.find("W2JUP"), std::string::npos);
    EXPECT_NE(help.find("N0BBS"), std::string::npos);
}

TEST(TncSimCommandLine, DefaultStateFileIsInTheConfigurationFolder) {
    TempConfig config; // sets XDG_CONFIG_HOME for the child too
    config.write("tnc-sim.state", "PACLEN 64\n");
    // Without --state, the simulator reads tnc-sim.state from corvel31 under XDG_CONFIG_HOME; PACL
    // abbreviates PACLEN, and the value is printed with a trailing newline.
    EXPECT_EQ(RunSimToEnd({"--get", "PACL"}), "64\n");
}

} // namespace
