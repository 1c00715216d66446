// Loading and saving the whole record, in the order the blocks depend on.
#include "settings/profile.h"
#include "platform/profile/profile.h"
#include "settings/parmdata.h"
#include "settings/profile_entries.h"

#include <cstring>
#include <string>

namespace {
// The profile's name, never read past the end of its field.
std::string ProfileName() {
    const char* name = tncparms.corvelparms.InitFileName;
    return std::string(name, strnlen(name, sizeof tncparms.corvelparms.InitFileName));
}

// The environment comes first: the log font reader needs FontSaved.
void LoadProgramBlocks(LPCSTR file) {
    GetProfileEnviron(file);
    GetProfileLogFont(file);
    GetProfileConnectStrings(file);
    GetProfileCommunications(file);
}

void LoadTncBlocks(LPCSTR file) {
    GetProfileMonitor(file);
    GetProfileCallsigns(file);
    GetProfileTiming(file);
    GetProfileFormat(file);
    GetProfileLink(file);
    GetProfileDigipeater(file);
    GetProfileMailbox(file);
    GetProfileDisplay(file);
}

// The display block follows the packet format block, so the shared "Acrdisp"
// entry ends up holding the display's value.
void SaveAllBlocks(LPCSTR file) {
    WriteProfileEnviron(file);
    WriteProfileMonitor(file);
    WriteProfileCallsigns(file);
    WriteProfileTiming(file);
    WriteProfileFormat(file);
    WriteProfileLink(file);
    WriteProfileDigipeater(file);
    WriteProfileMailbox(file);
    WriteProfileDisplay(file);
    WriteProfileCommunications(file);
    WriteProfileLogFont(file);
    WriteProfileConnectStrings(file);
}
} // namespace

void GetCorvelProfile(int reset) {
    const std::string name = ProfileName();
    // A reset reads from no file at all: every TNC block gets its defaults.
    const LPCSTR source = reset == 0 ? name.c_str() : nullptr;
    if (reset == 0)
        LoadProgramBlocks(source);
    LoadTncBlocks(source);
    GetProfileComport();
}

// With saving off, only the switch itself is recorded, so the next run starts
// with saving off and the settings of the last full save.
void WriteCorvelProfile() {
    const std::string name = ProfileName();
    if (tncparms.corvelparms.SaveSettingsOnExit != 0)
        SaveAllBlocks(name.c_str());
    else
        WritePrivateProfileString(CorvelSection, "SaveSettings", "0", name.c_str());
    // The platform says on standard error when the file cannot be saved.
    WritePrivateProfileString(nullptr, nullptr, nullptr, name.c_str());
}
