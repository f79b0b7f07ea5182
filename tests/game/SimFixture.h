#pragma once
// Whole headless matches for the tests: the committed golden map made the
// current directory's "map" (the game reads it by that bare name), and the
// recording GL told to keep no record, so thousands of frames stay quick.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RecordingGl.h"

namespace orbitraid::testing {

inline std::filesystem::path GoldenDir() { return std::filesystem::path(ORBITRAID_TEST_DATA).parent_path() / "golden"; }

class InGoldenFolder {
public:
    InGoldenFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(GoldenDir()); }
    ~InGoldenFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    InGoldenFolder(const InGoldenFolder&) = delete;
    InGoldenFolder& operator=(const InGoldenFolder&) = delete;

private:
    std::filesystem::path previous_;
};

class SimTest : public ::testing::Test {
protected:
    SimTest() {
        GlRecording::Reset();
        GlRecording::SetRecording(false);
    }
    ~SimTest() override {
        GlRecording::SetRecording(true);
        GlRecording::Reset();
    }

    InGoldenFolder folder_;
};

}  // namespace orbitraid::testing
