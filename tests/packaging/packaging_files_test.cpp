// What a desktop and man(1) read of the installed files: the menu entry as
// desktop-file-validate judges it, the manual pages as groff formats them.
#include "support/process_run.h"
#include "support/temp_config.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

namespace {

TEST(Packaging, DesktopEntryIsValidAndStartsTheProgramWithItsIcon) {
    const ProcessOutput check =
        RunProcess({DESKTOP_FILE_VALIDATE, DESKTOP_FILE}, EnvironmentEntries({"PATH"}));
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.out + check.err, "");
    const std::string entry = ReadWholeFile(DESKTOP_FILE);
    for (const char* line : {"\nExec=corvel31 COM1\n", "\nIcon=corvel31\n",
                             "\nCategories=Network;HamRadio;\n", "\nTerminal=false\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
}

TEST(Packaging, ManualPagesFormatWithoutWarnings) {
    for (const char* page : {"corvel31.1", "tnc-sim.1"}) {
        const std::string path = std::string(MANUAL_FOLDER) + "/" + page;
        const ProcessOutput format =
            RunProcess({GROFF, "-man", "-ww", "-z", "-Tutf8", path}, EnvironmentEntries({"PATH"}));
        EXPECT_EQ(format.exitCode, 0) << page;
        EXPECT_EQ(format.err, "") << page;
        EXPECT_NE(ReadWholeFile(path).find("\"Corvel/3.1 " CORVEL_VERSION "\""), std::string::npos)
            << page << " carries another version";
    }
}

// Every option --help lists is in the manual, written as roff writes a
// dash (\-), so that the two never drift apart.
TEST(Packaging, ManualNamesEveryOptionOfTheHelp) {
    const std::string help =
        RunProcess({CORVEL31_PATH, "--help"}, EnvironmentEntries({"PATH"})).out;
    const std::string manual = ReadWholeFile(std::string(MANUAL_FOLDER) + "/corvel31.1");
    const std::regex option("(^|[ ,])(--?[a-z][a-z-]*)");
    std::set<std::string> options;
    for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it)
        options.insert((*it)[2]);
    EXPECT_TRUE(options.count("--list-ports")) << help;
    for (const std::string& name : options)
        EXPECT_NE(manual.find(std::regex_replace(name, std::regex("-"), "\\-")), std::string::npos)
            << name << " is not in corvel31.1";
}

} // namespace
