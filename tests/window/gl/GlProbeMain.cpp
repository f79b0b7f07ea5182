// Runs the texture and HUD text checks against a real OpenGL context in an
// SDL window. With "--screenshot FILE" it instead draws sample HUD lines over
// a coloured background and saves the frame, for a person to look at.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <stdexcept>

#include "GlWindow.h"
#include "platform/sdl/HudText.h"

namespace {

int SaveSampleScreen(const char* path) {
    using orbitraid::testing::GlWindow;
    GlWindow::SetGameState();
    glClearColor(0, 0, 0.2f, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    orbitraid::HudText text;
    text.Draw("ORBITRAID - Push Return to start", 30, 110);
    text.Draw("Money: 12345  Population: 678", 0, 0);
    text.Draw(" !\"#$%&'()*+,-./0123456789:;<=>?", 0, 160);
    text.Draw("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", 0, 176);
    text.Draw("`abcdefghijklmnopqrstuvwxyz{|}~\x7f", 0, 192);
    text.Draw("Oil has been fond at (12, 7)", 0, 224);
    GlWindow::SaveFrame(path);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    try {
        const orbitraid::testing::GlWindow window;
        if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) return SaveSampleScreen(argv[2]);
        return RUN_ALL_TESTS();
    } catch (const std::exception& error) {
        std::cerr << "gl probe: " << error.what() << "\n";
        return 1;
    }
}
