// Whether Qt has a display to show the window on, decided before Qt starts.
#include "platform/start/display_check.h"

#include <gtest/gtest.h>
#include <map>

namespace {

TEST(DisplayCheck, AnyDisplayOrChosenPlatformLetsQtStart) {
    using Env = std::map<std::string, std::string>;
    using Args = std::vector<std::string>;
    const struct {
        Env env;
        Args args;
        bool hasDisplay;
    } cases[] = {
        {{}, {"COM1"}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, {"COM1"}, false},
        {{{"DISPLAY", ":0"}}, {"COM1"}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {"COM1"}, true},
        {{}, {"-platform", "vnc", "COM1"}, true},
        {{}, {"COM1", "--platform", "vnc"}, true},
        {{}, {"-display", "host:0", "COM1"}, true},
        // An option without its value names nothing; a port is not an option.
        {{}, {"COM1", "-platform"}, false},
        {{}, {"vnc"}, false},
    };
    for (const auto& c : cases) {
        const EnvironmentLookup lookup = [&](const char* name) -> const char* {
            const auto found = c.env.find(name);
            return found == c.env.end() ? nullptr : found->second.c_str();
        };
        std::string args;
        for (const std::string& arg : c.args)
            args += arg + ' ';
        EXPECT_EQ(HasDisplay(c.args, lookup), c.hasDisplay) << args << c.env.size() << " vars";
    }
}

} // namespace
