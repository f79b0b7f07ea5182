#include "GameWindow.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace orbitraid::e2e {

namespace {

// The 8-bit value of one colour channel of a TrueColor pixel.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long maximum = mask >> shift;
    return static_cast<std::uint8_t>((value * 255UL + maximum / 2) / maximum);
}

constexpr auto FOCUS_POLL = std::chrono::milliseconds(10);
constexpr int COUNTER_POLL_MS = 100;
constexpr unsigned REPEATS_PAST = 4;

// An X error comes of a window gone between two requests (the game closed,
// its damage objects freed with it); where that matters, the request's
// result says so ("the window is gone"). Xlib's default handler would end
// the whole test program instead.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Every connection of the program goes through here: the frame counter
// runs on a thread of its own, with its own connection.
Display* OpenDisplay() {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        XSetErrorHandler(IgnoreXError);
    });
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) throw std::runtime_error("cannot open the display");
    return display;
}

bool IsMapped(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

bool HasTitle(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || name == nullptr) return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

void CollectNamed(Display* display, Window parent, const std::string& title, std::vector<unsigned long>& found) {
    Window root = 0, ignored = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &ignored, &children, &count)) return;
    for (unsigned i = 0; i < count; ++i) {
        if (HasTitle(display, children[i], title) && IsMapped(display, children[i])) found.push_back(children[i]);
        CollectNamed(display, children[i], title, found);
    }
    if (children != nullptr) XFree(children);
}

struct ImageDeleter {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

}  // namespace

struct GameWindow::Connection {
    Display* display = nullptr;
    Window window = 0;
    int damageEvent = 0;
    Damage damage = 0;

    void SendKey(const std::string& key, bool down);
    void DropPendingEvents();
    bool NextDamage(Clock::time_point deadline);
};

GameWindow::GameWindow(unsigned long windowId) : x_(std::make_unique<Connection>()) {
    x_->display = OpenDisplay();
    x_->window = windowId;
    int ignored = 0;
    int major = 0, minor = 0;
    if (!XTestQueryExtension(x_->display, &ignored, &ignored, &major, &minor)) {
        throw std::runtime_error("the display has no XTEST extension");
    }
    if (!XDamageQueryExtension(x_->display, &x_->damageEvent, &ignored)) {
        throw std::runtime_error("the display has no DAMAGE extension");
    }
    x_->damage = XDamageCreate(x_->display, x_->window, XDamageReportNonEmpty);
    XSync(x_->display, False);
}

GameWindow::~GameWindow() {
    XDamageDestroy(x_->display, x_->damage);
    XCloseDisplay(x_->display);
}

RgbaImage GameWindow::Grab() {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x_->display, x_->window, &attributes)) throw std::runtime_error("the window is gone");
    const std::unique_ptr<XImage, ImageDeleter> image(
        XGetImage(x_->display, x_->window, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
    if (!image) throw std::runtime_error("cannot read the window's picture");
    const Visual* visual = attributes.visual;
    RgbaImage picture(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            picture.At(x, y) = {Channel(pixel, visual->red_mask), Channel(pixel, visual->green_mask),
                                Channel(pixel, visual->blue_mask)};
        }
    }
    return picture;
}

void GameWindow::MovePointer(int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    XTranslateCoordinates(x_->display, x_->window, DefaultRootWindow(x_->display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(x_->display, -1, rootX, rootY, CurrentTime);
    XSync(x_->display, False);
}

void GameWindow::MovePointerOnScreen(int x, int y) {
    XTestFakeMotionEvent(x_->display, -1, x, y, CurrentTime);
    XSync(x_->display, False);
}

void GameWindow::ClickTimes(int xButton, int times, std::chrono::milliseconds pause) {
    for (int i = 0; i < times; ++i) {
        if (i > 0) std::this_thread::sleep_for(pause);
        Click(xButton);
    }
}

void GameWindow::Press(const std::string& key) {
    KeyDown(key);
    KeyUp(key);
}

namespace {

void FocusAndWait(Display* display, Window window, Clock::time_point deadline) {
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    for (;;) {
        XSync(display, False);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        if (focus == window) return;
        if (Clock::now() >= deadline) throw TimedOut("the keyboard focus did not move to window " + std::to_string(window));
        std::this_thread::sleep_for(FOCUS_POLL);
    }
}

}  // namespace

void GameWindow::Focus(Clock::time_point deadline) { FocusAndWait(x_->display, x_->window, deadline); }

void GameWindow::FocusRoot(Clock::time_point deadline) {
    FocusAndWait(x_->display, DefaultRootWindow(x_->display), deadline);
}

void GameWindow::RequestClose() {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = x_->window;
    event.xclient.message_type = XInternAtom(x_->display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x_->display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(x_->display, x_->window, False, NoEventMask, &event);
    XSync(x_->display, False);
}

std::chrono::milliseconds GameWindow::PastRepeat() {
    unsigned delay = 0, interval = 0;
    if (!XkbGetAutoRepeatRate(x_->display, XkbUseCoreKbd, &delay, &interval)) {
        throw std::runtime_error("the display does not tell its auto-repeat rate");
    }
    return std::chrono::milliseconds(delay + REPEATS_PAST * interval);
}

std::vector<unsigned long> GameWindow::VisibleWindows(const std::string& title) {
    Display* display = OpenDisplay();
    std::vector<unsigned long> found;
    CollectNamed(display, DefaultRootWindow(display), title, found);
    XCloseDisplay(display);
    return found;
}

void GameWindow::Click(int xButton) {
    XTestFakeButtonEvent(x_->display, static_cast<unsigned>(xButton), True, CurrentTime);
    XTestFakeButtonEvent(x_->display, static_cast<unsigned>(xButton), False, CurrentTime);
    XSync(x_->display, False);
}

void GameWindow::KeyDown(const std::string& key) { x_->SendKey(key, true); }

void GameWindow::KeyUp(const std::string& key) { x_->SendKey(key, false); }

void GameWindow::Connection::SendKey(const std::string& key, bool down) {
    const KeySym symbol = XStringToKeysym(key.c_str());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
    if (code == 0) throw std::runtime_error("no key named " + key);
    XTestFakeKeyEvent(display, code, down ? True : False, CurrentTime);
    XSync(display, False);
}

void GameWindow::Connection::DropPendingEvents() {
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent stale;
        XNextEvent(display, &stale);
    }
}

// One damage report: a frame shown since the last report was taken.
bool GameWindow::Connection::NextDamage(Clock::time_point deadline) {
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                XDamageSubtract(display, damage, None, None);
                return true;
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left));
    }
}

void GameWindow::AwaitFrames(int frames, Clock::time_point deadline) {
    // Frames shown before everything sent so far was handled do not count:
    // their damage is taken away and their reports dropped. A report comes
    // only when the window goes from undamaged to damaged, so the damage is
    // taken away once more after the drop, or a frame whose report was
    // dropped would keep every later one from being reported. That frame
    // does not count: the wait is then a frame longer, never shorter.
    XDamageSubtract(x_->display, x_->damage, None, None);
    x_->DropPendingEvents();
    XDamageSubtract(x_->display, x_->damage, None, None);
    for (int shown = 0; shown < frames; ++shown) {
        if (!x_->NextDamage(deadline)) {
            throw TimedOut("the game showed " + std::to_string(shown) + " of " + std::to_string(frames) +
                           " frames in the time allowed");
        }
    }
}

void GameWindow::CountFrames(const std::function<void(long)>& shown, std::stop_token stop) {
    // Every damage the game's swap makes, one report each (in one or more
    // parts, the last of which says there are no more).
    const Damage every = XDamageCreate(x_->display, x_->window, XDamageReportRawRectangles);
    XSync(x_->display, False);
    long count = 0;
    while (!stop.stop_requested()) {
        if (XPending(x_->display) == 0) {
            pollfd descriptor{ConnectionNumber(x_->display), POLLIN, 0};
            poll(&descriptor, 1, COUNTER_POLL_MS);
            continue;
        }
        XEvent event;
        XNextEvent(x_->display, &event);
        if (event.type != x_->damageEvent + XDamageNotify) continue;
        const auto& report = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (report.damage != every || report.more) continue;
        shown(++count);
    }
    XDamageDestroy(x_->display, every);
}

}  // namespace orbitraid::e2e
