#pragma once
// A stand-in for the OpenGL 1.1 calls the game makes. The test binaries link
// it instead of libGL (orbitraid_use_gl, src/CMakeLists.txt); every call is
// recorded so a test can check the exact quads, texture binds, draw calls and
// state changes of a frame.

#include <array>
#include <string>
#include <vector>

namespace orbitraid::testing {

struct GlCall {
    std::string name;
    std::vector<double> args;
};

struct GlVertex {
    float u = 0, v = 0;        // texture coordinate given before the vertex
    float x = 0, y = 0, z = 0;
};

struct GlQuad {
    unsigned texture = 0;  // bound when glBegin was called
    std::vector<GlVertex> vertices;
};

struct GlTriangle {
    unsigned texture = 0;  // bound when glDrawArrays was called
    std::array<GlVertex, 3> vertices;
};

class GlRecording {
public:
    // Forgets the calls and resets the tracked state to a fresh context's.
    static void Reset();
    static const std::vector<GlCall>& Calls();
    // The calls with this name, in order.
    static std::vector<GlCall> CallsNamed(const std::string& name);
    // Every glBegin(GL_QUADS) .. glEnd with its vertices.
    static std::vector<GlQuad> Quads();
    // Every triangle of a glDrawArrays(GL_TRIANGLES), in order, read from
    // the client arrays (GL_FLOAT ones; z is 0 from a two-component array).
    static std::vector<GlTriangle> Triangles();
    static unsigned BoundTexture();
    static bool IsEnabled(unsigned capability);
    static std::array<float, 4> ClearColor();
    // Turn recording off for speed (benchmarks); state is still tracked.
    static void SetRecording(bool on);
};

}  // namespace orbitraid::testing
