#pragma once
// Whole headless matches for the tests: played on the committed golden map,
// with the recording GL told to keep no record, so thousands of frames stay
// quick.

#include <gtest/gtest.h>

#include <filesystem>

#include "RecordingGl.h"

namespace orbitraid::testing {

// The golden matches' checksum files, and the data folder they are played
// from: its file "map" is their map.
inline std::filesystem::path GoldenDir() { return ORBITRAID_GOLDEN_DIR; }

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
};

}  // namespace orbitraid::testing
