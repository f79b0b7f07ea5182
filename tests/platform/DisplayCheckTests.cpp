/*
 * Hands the display check made-up environments and compares what it derives from them: whether a
 * display is missing, which drivers to try, and which X screen is named. An environment holds the
 * X display, the Wayland display and an explicitly chosen driver, in that order. An explicit
 * driver overrides both displays and is enough without either.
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
    // Empty strings count as unset. With both displays named, the list is comma-separated with x11
    // first.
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

TEST(DisplayCheckTest, NamedScreenIsTheNumberAfterTheDisplaysDot) {
    // Only a dot after the last colon counts, so the dots of a host name and the colons of [::1]
    // do not mislead it. Nothing after the dot, a non-number or one too large for an int gives
    // screen 0.
    const struct {
        const char* display;
        int screen;
    } cases[] = {
        {nullptr, 0},          {"", 0},
        {":1", 0},             {":1.0", 0},
        {":1.1", 1},           {"host:10.2", 2},
        {"unix:0.3", 3},       {"tcp/host.example:1.12", 12},
        {"[::1]:0.1", 1},      {"host.example:0", 0},
        {":1.", 0},            {":1.x", 0},
        {":1.99999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NamedScreen(DisplayEnvironment{c.display, nullptr, nullptr}), c.screen)
            << (c.display != nullptr ? c.display : "unset");
    }
}

}  // namespace
}  // namespace orbitraid
