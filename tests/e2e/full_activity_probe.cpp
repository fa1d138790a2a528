// Checks the full-screen presenter's activity rule against a real X server on which
// nothing gives the window focus unless this program does: frames presented before
// the window first has focus, and while it has lost focus, must not reach the
// screen, yet presenter_present still returns 1.
// Exit status 0 when the rule holds, 1 with a line on standard error when not.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "display/sdl/common_sdl.h"
#include "display/presenter.h"

static const int32_t WIDTH = 320;
static const int32_t HEIGHT = 200;
static const uint32_t RED = 0x00ff0000;
static const uint32_t GREEN = 0x0000ff00;
static const uint32_t BLUE = 0x000000ff;

static Display* display;
static Window window;

static int ignore_x_error(Display*, XErrorEvent*) { return 0; }

// The colour at the middle of the window as 0x00RRGGBB, or 0xffffffff when the
// window cannot be read (unmapped, or gone).
static uint32_t centre_colour() {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 0xffffffff;
    if (attributes.map_state != IsViewable) return 0xffffffff;
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xffffffff;
    uint32_t pixel = (uint32_t)XGetPixel(image, 0, 0) & 0x00ffffff;
    XDestroyImage(image);
    return pixel;
}

static void fill(std::vector<uint32_t>& frame, uint32_t colour) {
    for (uint32_t& pixel : frame) pixel = colour;
}

// Presents the frame for about ms milliseconds; 0 if any call said 0.
static int present_for(const std::vector<uint32_t>& frame, int ms) {
    uint32_t until = SDL_GetTicks() + (uint32_t)ms;
    while (SDL_GetTicks() < until)
        if (!presenter_present(frame.data())) return 0;
    return 1;
}

// Presents the frame until done() holds, for at most five seconds (focus events
// take their time on a busy machine). Returns 0 on a failed present or a timeout.
static int present_until(const std::vector<uint32_t>& frame, int (*done)()) {
    uint32_t until = SDL_GetTicks() + 5000;
    while (!done()) {
        if (SDL_GetTicks() > until || !presenter_present(frame.data())) return 0;
    }
    return 1;
}

static int shows_green() { return centre_colour() == GREEN; }
static int inactive() { return !presenter.active; }

static int fail(const char* why) {
    std::fprintf(stderr, "full_activity_probe: %s\n", why);
    return 1;
}

// SDL focuses a window itself when it finds no window manager. Marking the display
// as managed (the check window a window manager publishes) leaves focus to us.
static void claim_window_manager() {
    Window root = DefaultRootWindow(display);
    Window check = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    Atom mark = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(display, root, mark, XA_WINDOW, 32, PropModeReplace, (unsigned char*)&check, 1);
    XChangeProperty(display, check, mark, XA_WINDOW, 32, PropModeReplace, (unsigned char*)&check, 1);
    XSync(display, False);
}

static int find_x_window() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(presenter.window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    window = info.info.x11.window;
    return 1;
}

int main() {
    display = XOpenDisplay(nullptr);
    if (!display) return fail("no display");
    XSetErrorHandler(ignore_x_error);
    claim_window_manager();
    // A full-screen window that lost focus would otherwise be minimised, and a frame
    // drawn into it could not be seen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!presenter_open("activity probe", WIDTH, HEIGHT)) return fail("presenter_open failed");
    if (!find_x_window()) return fail("no X window");
    std::vector<uint32_t> frame(WIDTH * HEIGHT);

    fill(frame, RED);
    if (!present_for(frame, 500)) return fail("present returned 0 before focus");
    if (presenter.active) return fail("the window had focus before it was given");
    if (centre_colour() == RED) return fail("a frame was drawn before the first focus");

    XSetInputFocus(display, window, RevertToNone, CurrentTime);
    XSync(display, False);
    fill(frame, GREEN);
    if (!present_until(frame, shows_green)) return fail("no frame drawn after focus");

    // Green until the loss of focus has arrived, so that only frames presented
    // after it are blue.
    XSetInputFocus(display, None, RevertToNone, CurrentTime);
    XSync(display, False);
    if (!present_until(frame, inactive)) return fail("focus was never lost");
    fill(frame, BLUE);
    if (!present_for(frame, 500)) return fail("present returned 0 after focus was lost");
    if (centre_colour() != GREEN) return fail("a frame was drawn after focus was lost");

    presenter_close();
    presenter_close();
    XCloseDisplay(display);
    return 0;
}
