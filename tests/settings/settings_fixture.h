#pragma once
// A fresh configuration folder and a cleared record naming corvel31.ini and
// COM1, as the main window finds them after the command line "COM1".
#include "link/comport_globals.h"
#include "settings/parmdata.h"
#include "settings/profile.h"
#include "support/temp_config.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

inline void ClearRecord() {
    std::memset(&tncparms, 0, sizeof tncparms);
}

inline void UseProfile(const std::string& name) {
    std::snprintf(tncparms.corvelparms.InitFileName, sizeof tncparms.corvelparms.InitFileName, "%s",
                  name.c_str());
}

inline void UsePort(const char* port) {
    std::snprintf(TncComPort, sizeof TncComPort, "%s", port);
}

// The lines of one section of an INI text, from its header to the next one.
inline std::string SectionText(const std::string& ini, const std::string& name) {
    size_t start = ini.find("[" + name + "]");
    if (start == std::string::npos)
        return {};
    size_t end = ini.find("\n[", start);
    return ini.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
}

class SettingsTest : public testing::Test {
protected:
    SettingsTest() {
        ClearRecord();
        UseProfile("corvel31.ini");
        UsePort("COM1");
    }

    // The record as a fresh start would load it from the same profile.
    void Reload() {
        const std::string name = tncparms.corvelparms.InitFileName;
        ClearRecord();
        UseProfile(name);
        GetCorvelProfile(0);
    }

    TempConfig cfg;
};
