// The Digipeater dialog through the whole program: for a stored state and
// what the user does, the exact bytes the TNC receives; then what the record
// and the profile written at exit hold.
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "platform/owl/dialog_loader.h"
#include "settings/parmdata.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Control ids of the DIGIDLG template, as the Click, Type and Look actions address them.
constexpr int EVERY = 431, AFTER = 432, BTIME = 433, HID = 434, MDIGI = 435, MID = 436, BTEXT = 437,
              DFROM_ALL = 438, DFROM_NONE = 439, DFROM_YES = 440, DFROM_NO = 441, YES_LIST = 442,
              NO_LIST = 443, OFF = 444;

// The box expected whenever OK finds a beacon time that is not a number from 0 to 250.
const std::string BeaconTimeBox = "Unable to change parameter: Beacon time parameter is out of "
                                  "bounds,\nplease enter a number from 0 to 250";

// One stored state, the user's actions, and all that OK is expected to produce.
struct Case {
    const char* name;
    std::string profile; // [Corvel31] entries over the defaults (beacon off, Dfrom All)
    std::vector<ControlAction> actions;
    // The exact bytes the TNC receives while the dialog runs. Each command is prefixed with "\x03"
    // and ended with "\r".
    std::string wire;
    // True when OK is refused and the dialog is still up afterwards. UseDialog reports this
    // through its open flag.
    bool staysOpen = false;
    // Texts of the boxes shown, in order, compared with BoxTexts().
    std::vector<std::string> boxes = {};
};

// Makes gtest print a failing case by its name instead of dumping the structure's bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Commands go out in a fixed order whatever order the controls were touched in: Mid, Beacon,
// Btext, Dfrom, Hid, Mdigi (see the last case). In "MidGoesOut..." Mid is already sent when the
// bad beacon time stops OK, so the wire holds it while the dialog stays open. A Dfrom of All or
// None carries a trailing blank. Editing the list of a Dfrom choice that is not selected sends
// nothing.
const Case Cases[] = {
    {"UnchangedSendsNothing", "", {}, ""},
    {"OffToEveryThirty",
     "",
     {Click(EVERY), Type(BTIME, "30")},
     "\x03"
     "Beacon Every 30\r"},
    {"EveryToAfter",
     "Every=1\nBeaconOff=0\nBtime=30\n",
     {Click(AFTER)},
     "\x03"
     "Beacon After 30\r"},
    {"EveryToOff",
     "Every=1\nBeaconOff=0\nBtime=30\n",
     {Click(OFF)},
     "\x03"
     "Beacon Every 0\r"},
    {"AfterToOff",
     "After=1\nBeaconOff=0\nBtime=30\n",
     {Click(OFF)},
     "\x03"
     "Beacon Every 0\r"},
    // The beacon stays off: the TNC gets the control-C alone.
    {"OffKeptNewTime", "Btime=30\n", {Type(BTIME, "60")}, "\x03"},
    {"EveryZeroIsOff",
     "",
     {Click(EVERY)},
     "\x03"
     "Beacon Every 0\r"},
    {"BeaconTime251Rejected", "", {Type(BTIME, "251")}, "", true, {BeaconTimeBox}},
    {"MidGoesOutBeforeTheBeaconTimeIsRejected",
     "",
     {Type(MID, "10"), Type(BTIME, "x")},
     "\x03 Mid 10\r",
     true,
     {BeaconTimeBox}},
    {"BtextBlanksAreOff",
     "",
     {Type(BTEXT, "   ")},
     "\x03"
     "Btext OFF\r"},
    {"BtextEditedBackIsSent",
     "",
     {Type(BTEXT, "CQ"), Type(BTEXT, "NONE")},
     "\x03"
     "Btext NONE\r"},
    {"DfromNoneKeepsItsBlank",
     "",
     {Click(DFROM_NONE)},
     "\x03"
     "Dfrom None \r"},
    {"DfromNoneToAllKeepsItsBlank",
     "DfromAll=0\nDfromNone=1\n",
     {Click(DFROM_ALL)},
     "\x03"
     "Dfrom All \r"},
    {"DfromAllKeptYesListEdited", "", {Type(YES_LIST, "W2JUP")}, ""},
    {"DfromYesKeptListChanged",
     "DfromAll=0\nDfromYes=1\nDfromYesText=N0CALL\n",
     {Type(YES_LIST, "W2JUP,KA2DEW")},
     "\x03"
     "Dfrom Yes W2JUP,KA2DEW\r"},
    {"DfromNoChosenWithItsList",
     "",
     {Click(DFROM_NO), Type(NO_LIST, "N0BBS")},
     "\x03"
     "Dfrom No N0BBS\r"},
    {"DfromNoKeptOtherListEdited",
     "DfromAll=0\nDfromNo=1\nDfromNoText=N0BBS\n",
     {Type(YES_LIST, "W2JUP")},
     ""},
    {"HidOn", "", {Click(HID)}, "\x03 Hid ON\r"},
    // A profile naming no beacon mode shows none: the new time is kept, and
    // no command can carry it.
    {"NoModeShownSendsNoBeacon", "BeaconOff=0\n", {Type(BTIME, "20")}, ""},
    {"EverythingInItsOrder",
     "",
     {Click(MDIGI), Click(HID), Click(DFROM_YES), Type(YES_LIST, "W2JUP"), Type(BTEXT, "QRV"),
      Click(AFTER), Type(BTIME, "15"), Type(MID, "250")},
     "\x03 Mid 250\r"
     "\x03"
     "Beacon After 15\r"
     "\x03"
     "Btext QRV\r"
     "\x03"
     "Dfrom Yes W2JUP\r"
     "\x03 Hid ON\r"
     "\x03 Mdigi ON\r"},
};

// Each Case runs as its own test, in a fresh ProgramRun with its own profile.
class Digipeater : public ::testing::TestWithParam<Case> {};

TEST_P(Digipeater, SendsExactly) {
    const Case& c = GetParam();
    ProgramRun run;
    // An empty profile leaves the defaults in force. Otherwise the entries are written under the
    // section header.
    if (!c.profile.empty())
        run.config.write("corvel31.ini", "[Corvel31]\n" + c.profile);
    run.Run("COM1", [&] {
        // One byte of 0x11 is expected on the wire once the port is open. Reading it here leaves
        // only the dialog's bytes for the comparison below.
        ASSERT_EQ(run.WireBytes(1), "\x11");
        std::vector<ControlAction> actions = c.actions;
        // OK is appended so that every case ends by confirming. Cases whose OK is refused are the
        // ones expected to stay open.
        actions.push_back(Click(IDOK));
        bool open = false;
        // UseDialog returns the wire bytes and sets open when the dialog outlived the actions.
        EXPECT_EQ(run.UseDialog(CM_Digipeater, "DIGIDLG", actions, &open), c.wire);
        EXPECT_EQ(open, c.staysOpen);
        EXPECT_EQ(run.BoxTexts(), c.boxes);
    });
}

// Each test is named after its Case name, so a failure reads as e.g.
// Cases/Digipeater.SendsExactly/EveryToOff.
INSTANTIATE_TEST_SUITE_P(Cases, Digipeater, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DigipeaterRecord, KeepsWhatOkStoredAndTheProfileToo) {
    ProgramRun run;
    run.Run("COM1", [&] {
        run.WireBytes(1);
        // Blanks typed into Btext are stored as "OFF". The Yes list typed before switching to No
        // is still kept. No beacon mode is clicked, so BeaconOff stays 1 even though Btime
        // changes.
        run.UseDialog(CM_Digipeater, "DIGIDLG",
                      {Type(BTIME, "60"), Type(BTEXT, "  "), Type(YES_LIST, "W2JUP,KA2DEW"),
                       Click(DFROM_NO), Type(NO_LIST, "N0BBS"), Click(MDIGI), Click(IDOK)});
        const auto& d = tncparms.digipeater;
        EXPECT_STREQ(d.Btime, "60");
        EXPECT_STREQ(d.Btext, "OFF");
        EXPECT_STREQ(d.DfromYesText, "W2JUP,KA2DEW");
        EXPECT_STREQ(d.DfromNoText, "N0BBS");
        EXPECT_EQ((std::vector<int>{d.DfromAll, d.DfromNone, d.DfromYes, d.DfromNo}),
                  (std::vector<int>{0, 0, 0, 1}));
        EXPECT_EQ(d.BeaconOff, 1);
    });
    // The same values are read back from the profile written when the program exits.
    EXPECT_EQ(run.ProfileEntry("Btime"), "60");
    EXPECT_EQ(run.ProfileEntry("Btext"), "OFF");
    EXPECT_EQ(run.ProfileEntry("DfromYesText"), "W2JUP,KA2DEW");
    EXPECT_EQ(run.ProfileEntry("DfromNoText"), "N0BBS");
    EXPECT_EQ(run.ProfileEntry("DfromAll"), "0");
    EXPECT_EQ(run.ProfileEntry("DfromNo"), "1");
    EXPECT_EQ(run.ProfileEntry("Mdigi"), "1");
}

// The dialog shows the record: the texts as stored, one button of each group
// (of two flags set by hand, the later button), and fields that take no more
// than is kept.
TEST(DigipeaterRecord, OpensWithTheStoredSettings) {
    ProgramRun run;
    // DfromNo and DfromYes are both set; the expected checks show DFROM_YES chosen. No DfromNoText
    // is given, yet the No list is expected to show "OFF".
    run.config.write("corvel31.ini", "[Corvel31]\nAfter=1\nBeaconOff=0\nBtime=45\nMid=7\nHid=1\n"
                                     "Btext=QRV\nDfromAll=0\nDfromNo=1\nDfromYes=1\n"
                                     "DfromYesText=W2JUP\n");
    std::map<int, QString> texts;
    std::map<int, int> lengths;
    std::map<int, bool> checks;
    run.Run("COM1", [&] {
        // The dialog is only looked at, never confirmed. Each field's text and length limit is
        // recorded, along with the state of every checkable button.
        run.UseDialog(CM_Digipeater, "DIGIDLG", {Look([&](QWidget* dialog) {
                          for (auto* field : dialog->findChildren<QLineEdit*>()) {
                              texts[ControlId(field)] = field->text();
                              lengths[ControlId(field)] = field->maxLength();
                          }
                          for (auto* button : dialog->findChildren<QAbstractButton*>())
                              if (button->isCheckable())
                                  checks[ControlId(button)] = button->isChecked();
                      })});
    });
    EXPECT_EQ(
        texts,
        (std::map<int, QString>{
            {BTIME, "45"}, {MID, "7"}, {BTEXT, "QRV"}, {YES_LIST, "W2JUP"}, {NO_LIST, "OFF"}}));
    // The length limits expected: 3 characters for the numeric fields, which is enough for 250,
    // and 119 and 123 for the texts.
    EXPECT_EQ(lengths, (std::map<int, int>{
                           {BTIME, 3}, {MID, 3}, {BTEXT, 119}, {YES_LIST, 123}, {NO_LIST, 123}}));
    // Only checkable buttons are recorded, so OK and Cancel are absent. Every radio group and
    // check box appears here with its expected state.
    EXPECT_EQ(checks, (std::map<int, bool>{{EVERY, false},
                                           {AFTER, true},
                                           {OFF, false},
                                           {HID, true},
                                           {MDIGI, false},
                                           {DFROM_ALL, false},
                                           {DFROM_NONE, false},
                                           {DFROM_YES, true},
                                           {DFROM_NO, false}}));
}

} // namespace
