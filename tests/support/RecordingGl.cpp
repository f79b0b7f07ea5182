/*
 * Defines the GL entry points so that each logs its arguments and updates just enough state to
 * rebuild quads and triangles, which GlRecording then hands to a test. All of them share the
 * single GlState that State() returns. Quads grow vertex by vertex between glBegin and glEnd,
 * while triangles are built at once in glDrawArrays. A texture bind or texture coordinate
 * therefore counts only for what is drawn after it, and client arrays must still be alive when
 * glDrawArrays reads them.
 */
#include "RecordingGl.h"

#include <GL/gl.h>

#include <cstddef>
#include <cstring>
#include <set>

namespace orbitraid::testing {

namespace {

// A client array as glVertexPointer or glTexCoordPointer gave it; only
// GL_FLOAT arrays are read.
struct ClientArray {
    bool enabled = false;
    int size = 0;
    unsigned type = 0;
    int stride = 0;
    const void* pointer = nullptr;

    // Component c of vertex n, or fallback when the array is off or shorter.
    float Component(int n, int c, float fallback) const {
        // A fresh array has type 0, so its null pointer is never read. Asking a two-component
        // array for z (c = 2) also ends here.
        if (!enabled || type != GL_FLOAT || c >= size) return fallback;
        // Stride 0 means tightly packed. With size 2 the step is 8 bytes, so component 1 of vertex
        // 3 lies at byte 3 * 8 + 4 = 28.
        const int step = stride != 0 ? stride : size * static_cast<int>(sizeof(float));
        const auto* vertex = static_cast<const unsigned char*>(pointer) + static_cast<std::ptrdiff_t>(n) * step;
        float value = 0;
        // Copied bytewise because a caller's stride need not keep the floats aligned.
        std::memcpy(&value, vertex + c * static_cast<int>(sizeof(float)), sizeof value);
        return value;
    }
};

struct GlState {
    std::vector<GlCall> calls;
    std::vector<GlQuad> quads;
    std::vector<GlTriangle> triangles;
    bool recording = true;
    // True only from a recorded glBegin(GL_QUADS) to the next glEnd.
    bool inQuad = false;
    // Only u and v are ever set here; they carry over from vertex to vertex until the next
    // glTexCoord2f.
    GlVertex pending;
    unsigned boundTexture = 0;
    std::set<unsigned> enabled;
    std::array<float, 4> clearColor{0, 0, 0, 0};
    ClientArray vertexArray;
    ClientArray texCoordArray;
};

// The real GL keeps its state in the current context; this stand-in keeps it here.
GlState& State() {
    static GlState state;
    return state;
}

ClientArray* ClientArrayOf(GLenum array) {
    if (array == GL_VERTEX_ARRAY) return &State().vertexArray;
    if (array == GL_TEXTURE_COORD_ARRAY) return &State().texCoordArray;
    return nullptr;
}

// Keeps the address, not the data, and leaves the enabled flag alone, since that belongs to the
// client state calls.
void SetClientArray(ClientArray& array, GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    array.size = size;
    array.type = type;
    array.stride = stride;
    array.pointer = pointer;
}

// The arguments become a vector only when recording: long headless runs
// switch it off and then pay for nothing but the call.
template <typename... Args>
void Record(const char* name, Args... args) {
    if (State().recording) State().calls.push_back(GlCall{name, {static_cast<double>(args)...}});
}

}  // namespace

// The recording switch survives, so a run that turned it off stays unrecorded after a reset.
void GlRecording::Reset() {
    const bool recording = State().recording;
    State() = GlState{};
    State().recording = recording;
}

// Refers to the live list: the next recorded call or a Reset changes it, so copy it to compare two
// moments.
const std::vector<GlCall>& GlRecording::Calls() { return State().calls; }

std::vector<GlCall> GlRecording::CallsNamed(const std::string& name) {
    std::vector<GlCall> named;
    for (const GlCall& call : State().calls) {
        if (call.name == name) named.push_back(call);
    }
    return named;
}

std::vector<GlQuad> GlRecording::Quads() { return State().quads; }

std::vector<GlTriangle> GlRecording::Triangles() { return State().triangles; }

unsigned GlRecording::BoundTexture() { return State().boundTexture; }

bool GlRecording::IsEnabled(unsigned capability) { return State().enabled.count(capability) > 0; }

std::array<float, 4> GlRecording::ClearColor() { return State().clearColor; }

// Keeps what is already recorded. A quad begun before switching off still collects its vertices up
// to glEnd.
void GlRecording::SetRecording(bool on) { State().recording = on; }

}  // namespace orbitraid::testing

using orbitraid::testing::GlCall;
using orbitraid::testing::ClientArrayOf;
using orbitraid::testing::GlQuad;
using orbitraid::testing::GlState;
using orbitraid::testing::GlTriangle;
using orbitraid::testing::GlVertex;
using orbitraid::testing::SetClientArray;
using orbitraid::testing::Record;
using orbitraid::testing::State;

extern "C" {

// One call makes one GlQuad however many vertices follow, so eight vertices give one entry of
// eight, not two of four.
void glBegin(GLenum mode) {
    Record("glBegin", mode);
    if (mode == GL_QUADS && State().recording) {
        State().inQuad = true;
        State().quads.push_back(GlQuad{State().boundTexture, {}});
    }
}

void glEnd() {
    Record("glEnd");
    State().inQuad = false;
}

void glTexCoord2f(GLfloat s, GLfloat t) {
    Record("glTexCoord2f", s, t);
    State().pending.u = s;
    State().pending.v = t;
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z) {
    Record("glVertex3f", x, y, z);
    // Without an open quad the list may be empty, and back() would then be invalid.
    if (!State().inQuad) return;
    auto vertex = State().pending;
    vertex.x = x;
    vertex.y = y;
    vertex.z = z;
    State().quads.back().vertices.push_back(vertex);
}

void glBindTexture(GLenum target, GLuint texture) {
    Record("glBindTexture", target, texture);
    if (target == GL_TEXTURE_2D) State().boundTexture = texture;
}

void glClear(GLbitfield mask) { Record("glClear", mask); }

void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    Record("glClearColor", r, g, b, a);
    State().clearColor = {r, g, b, a};
}

void glViewport(GLint x, GLint y, GLsizei w, GLsizei h) { Record("glViewport", x, y, w, h); }

void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f) {
    Record("glOrtho", l, r, b, t, n, f);
}

void glEnable(GLenum cap) {
    Record("glEnable", cap);
    State().enabled.insert(cap);
}

void glDisable(GLenum cap) {
    Record("glDisable", cap);
    State().enabled.erase(cap);
}

void glBlendFunc(GLenum s, GLenum d) {
    Record("glBlendFunc", s, d);
}

void glEnableClientState(GLenum array) {
    Record("glEnableClientState", array);
    if (auto* client = ClientArrayOf(array)) client->enabled = true;
}

void glDisableClientState(GLenum array) {
    Record("glDisableClientState", array);
    if (auto* client = ClientArrayOf(array)) client->enabled = false;
}

// The log gets three arguments; the address is left out.
void glVertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    Record("glVertexPointer", size, type, stride);
    SetClientArray(State().vertexArray, size, type, stride, pointer);
}

void glTexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    Record("glTexCoordPointer", size, type, stride);
    SetClientArray(State().texCoordArray, size, type, stride, pointer);
}

// Triangles from the arrays as they are now; a texture coordinate array that
// is off gives every vertex the last glTexCoord2f.
void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    Record("glDrawArrays", mode, first, count);
    GlState& state = State();
    if (!state.recording || !state.vertexArray.enabled) return;
    const auto vertexAt = [&](GLint k) {
        return GlVertex{state.texCoordArray.Component(k, 0, state.pending.u),
                        state.texCoordArray.Component(k, 1, state.pending.v), state.vertexArray.Component(k, 0, 0),
                        state.vertexArray.Component(k, 1, 0), state.vertexArray.Component(k, 2, 0)};
    };
    if (mode != GL_TRIANGLES) return;
    // A leftover vertex or two is dropped: first 0 and count 7 give triangles at 0 and 3, and n =
    // 6 stops because 8 is not below 7.
    for (GLint n = first; n + 2 < first + count; n += 3) {
        state.triangles.push_back(GlTriangle{state.boundTexture, {vertexAt(n), vertexAt(n + 1), vertexAt(n + 2)}});
    }
}

}  // extern "C"
