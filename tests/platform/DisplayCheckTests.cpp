/*
 * Feeds hand-made display settings to MissingDisplay and DriversToTry, so the results do not
 * depend on the machine that runs the tests. The first tells whether there is nowhere to show a
 * window, the second which video drivers to try.
 */
#include <gtest/gtest.h>

#include "platform/sdl/DisplayCheck.h"

namespace orbitraid {
namespace {

struct DisplayCase {
    const char* name;
    DisplayEnvironment environment;
    bool missing;
    const char* drivers;
};

TEST(DisplayCheckTest, DriversComeFromTheDisplaysTheEnvironmentNames) {
    // A driver named outright is used alone, even beside an X display. Otherwise the displays
    // decide, with x11 listed before wayland.
    const DisplayCase cases[] = {
        {"nothing set", {nullptr, nullptr, nullptr}, true, ""},
        {"all empty", {"", "", ""}, true, ""},
        {"X", {":1", nullptr, nullptr}, false, "x11"},
        {"Wayland", {nullptr, "wayland-0", nullptr}, false, "wayland"},
        {"both", {":0", "wayland-0", nullptr}, false, "x11,wayland"},
        {"explicit driver without a display", {nullptr, nullptr, "offscreen"}, false, "offscreen"},
        {"explicit driver wins", {":0", nullptr, "wayland"}, false, "wayland"},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(MissingDisplay(c.environment).has_value(), c.missing) << c.name;
        EXPECT_EQ(DriversToTry(c.environment), c.drivers) << c.name;
    }
}

TEST(DisplayCheckTest, MissingDisplayNamesWhatToSet) {
    const auto reason = MissingDisplay(DisplayEnvironment{});
    ASSERT_TRUE(reason.has_value());
    EXPECT_NE(reason->find("DISPLAY"), std::string::npos);
}

}  // namespace
}  // namespace orbitraid
