/*
 * Talks to the window manager over one Xlib connection, opened in the constructor and closed in
 * the destructor. Questions are answered by reading window properties or asking the X server
 * directly, and atoms come back as their names. Requests go out as client messages to the root
 * window, and none of them reports whether the manager complied. A caller that needs the outcome
 * has to read it back afterwards, for example with State after Maximize or ClientArea after
 * Resize.
 */
#include "WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace orbitraid::e2e {

namespace {

// _NET_MOVERESIZE_WINDOW's flags: the width and the height are given, the
// place and the gravity are left as they are.
constexpr long MOVE_RESIZE_WIDTH = 1L << 10;
constexpr long MOVE_RESIZE_HEIGHT = 1L << 11;
// _NET_WM_STATE's actions.
constexpr long STATE_REMOVE = 0;
constexpr long STATE_ADD = 1;
// The source of an activation: a pager or a task bar, which the manager obeys.
constexpr long SOURCE_PAGER = 2;

// A property of 32-bit items (longs in Xlib's hands), empty when unset.
std::vector<unsigned long> Longs(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // Offset and length count 32-bit units, so at most 1024 items are read and a longer list is
    // cut there. A property of another type than asked for yields no items.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32) {
            // Xlib hands over format 32 as an array of C longs, 8 bytes each on 64-bit Linux, so
            // reading it as 32-bit integers would split every item in two.
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

// Atoms without a name are skipped, so the result can be shorter than the input.
std::vector<std::string> AtomNames(Display* display, const std::vector<unsigned long>& atoms) {
    std::vector<std::string> names;
    for (const unsigned long atom : atoms) {
        char* name = XGetAtomName(display, atom);
        if (name == nullptr) continue;
        names.emplace_back(name);
        XFree(name);
    }
    return names;
}

}  // namespace

struct WindowManager::Connection {
    Display* display = nullptr;

    // A client message carries five longs, so `data` must hold no more than that; those not given
    // stay 0 from the memset.
    void SendToRoot(Window window, const char* message, const std::vector<long>& data) {
        XEvent event;
        std::memset(&event, 0, sizeof event);
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, message, False);
        event.xclient.format = 32;
        std::copy(data.begin(), data.end(), event.xclient.data.l);
        // The two masks address the event to whoever listens for substructure changes on the root,
        // which is how the window manager receives requests about other clients' windows.
        XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
        // Waits until the X server has handled the event, not until the manager has acted on it.
        XSync(display, False);
    }
};

std::string Describe(const ScreenArea& area) {
    return std::to_string(area.x) + " " + std::to_string(area.y) + " " + std::to_string(area.width) + " " +
           std::to_string(area.height);
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

WindowManager::WindowManager() : x_(std::make_unique<Connection>()) {
    x_->display = XOpenDisplay(nullptr);
    if (x_->display == nullptr) throw std::runtime_error("cannot open the display DISPLAY names");
}

WindowManager::~WindowManager() { XCloseDisplay(x_->display); }

ScreenArea WindowManager::ClientArea(unsigned long window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x_->display, window, &attributes)) throw std::runtime_error("no such window");
    int x = 0, y = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, which may be the manager's frame;
    // translating the window's own corner 0,0 gives its place on the screen.
    XTranslateCoordinates(x_->display, window, DefaultRootWindow(x_->display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

unsigned long WindowManager::Parent(unsigned long window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x_->display, window, &root, &parent, &children, &count)) throw std::runtime_error("no such window");
    if (children != nullptr) XFree(children);
    return parent;
}

unsigned long WindowManager::Root() { return DefaultRootWindow(x_->display); }

FrameExtents WindowManager::Extents(unsigned long window) {
    const auto values = Longs(x_->display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // Unless exactly four values are there, all sides read 0, the same as for a window without a
    // frame.
    if (values.size() != 4) return {};
    return {static_cast<long>(values[0]), static_cast<long>(values[1]), static_cast<long>(values[2]),
            static_cast<long>(values[3])};
}

std::vector<std::string> WindowManager::AllowedActions(unsigned long window) {
    return AtomNames(x_->display, Longs(x_->display, window, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM));
}

std::vector<std::string> WindowManager::State(unsigned long window) {
    return AtomNames(x_->display, Longs(x_->display, window, "_NET_WM_STATE", XA_ATOM));
}

unsigned long WindowManager::Active() {
    const auto values = Longs(x_->display, Root(), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return values.empty() ? 0 : values[0];
}

void WindowManager::Activate(unsigned long window) {
    x_->SendToRoot(window, "_NET_ACTIVE_WINDOW", {SOURCE_PAGER, CurrentTime, 0});
}

void WindowManager::Resize(unsigned long window, int width, int height) {
    // The flags add up to 1024 + 2048 = 3072; with the bits for x and y unset, the two zeros after
    // them are not taken as a position.
    x_->SendToRoot(window, "_NET_MOVERESIZE_WINDOW", {MOVE_RESIZE_WIDTH | MOVE_RESIZE_HEIGHT, 0, 0, width, height});
}

void WindowManager::Maximize(unsigned long window, bool on) {
    // One message names both directions, so height and width change together.
    x_->SendToRoot(window, "_NET_WM_STATE",
                   {on ? STATE_ADD : STATE_REMOVE,
                    static_cast<long>(XInternAtom(x_->display, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                    static_cast<long>(XInternAtom(x_->display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 0});
}

}  // namespace orbitraid::e2e
