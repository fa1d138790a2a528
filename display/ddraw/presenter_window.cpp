// The windowed presenter: a centred, resizable window at the normal cooperative
// level. Each frame goes into an offscreen surface of the picture's size times the
// desktop's scale (1 on an unscaled desktop), which is then stretched over the
// window's client area on the primary surface, clipped to the visible part of the
// window.
#include "display/ddraw/common_ddraw.h"
#include "display/presenter.h"
#include "platform/platform.h"

// Stretches the offscreen surface over the client area, in screen coordinates.
static void blit_to_window() {
    if (!presenter.primary_surface) return;
    RECT source = {0, 0, presenter.frame_width * presenter.pixel_scale, presenter.frame_height * presenter.pixel_scale};
    POINT origin = {0, 0};
    ClientToScreen(presenter.window_handle, &origin);
    RECT client;
    GetClientRect(presenter.window_handle, &client);
    OffsetRect(&client, origin.x, origin.y);
    presenter.primary_surface->Blt(&client, presenter.offscreen_surface, &source, DDBLT_WAIT, nullptr);
}

static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (presenter_exit_or_key(message, wparam)) return 0;
    if (message == WM_PAINT) blit_to_window();
    return DefWindowProcA(window, message, wparam, lparam);
}

// The desktop's scale as a whole factor: its DPI over 96, rounded to nearest (1 at
// 96 DPI, 2 at 192; 125 % gives 1, 150 % and 175 % give 2). The programs declare
// themselves DPI-aware (assets/intro.manifest), so sizes are in the screen's pixels.
static int32_t desktop_scale() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    int32_t scale = (dpi + 48) / 96;
    return scale < 1 ? 1 : scale;
}

// Creates the window with a client area of width x height times the desktop's scale,
// so that it covers what it covers on an unscaled desktop, centred on the screen, and
// shows it. The offscreen surface holds the picture at that scale, so that the window
// at its first size shows every pixel sharp.
static void create_window(const char* title, int32_t width, int32_t height) {
    presenter.pixel_scale = desktop_scale();
    RECT outer = {0, 0, width * presenter.pixel_scale, height * presenter.pixel_scale};
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    int outer_width = outer.right - outer.left;
    int outer_height = outer.bottom - outer.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - outer_width) >> 1;
    int y = (GetSystemMetrics(SM_CYSCREEN) - outer_height) >> 1;
    presenter.window_handle = CreateWindowExA(0, title, title, WS_OVERLAPPEDWINDOW, x, y, outer_width, outer_height,
                                              nullptr, nullptr, nullptr, nullptr);
    ShowWindow(presenter.window_handle, SW_SHOWNORMAL);
}

// The primary surface with a clipper bound to the window, and the offscreen surface
// in the display's own pixel format, which must be the frame's.
static int create_surfaces() {
    DDSURFACEDESC primary = {};
    primary.dwSize = sizeof primary;
    primary.dwFlags = DDSD_CAPS;
    primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
    if (presenter.ddraw->CreateSurface(&primary, &presenter.primary_surface, nullptr) != DD_OK) return 0;
    if (!presenter_create_offscreen()) return 0;

    if (presenter.ddraw->CreateClipper(0, &presenter.clipper, nullptr) != DD_OK) return 0;
    if (presenter.clipper->SetHWnd(0, presenter.window_handle) != DD_OK) return 0;
    return presenter.primary_surface->SetClipper(presenter.clipper) == DD_OK;
}

static int open_display(const char* title, int32_t width, int32_t height) {
    presenter.frame_width = width;
    presenter.frame_height = height;
    if (!presenter_load_ddraw()) return 0;
    presenter_register_class(title, CS_HREDRAW | CS_VREDRAW, LoadCursorA(nullptr, IDC_ARROW), window_proc);
    create_window(title, width, height);
    if (presenter.ddraw->SetCooperativeLevel(presenter.window_handle, DDSCL_NORMAL) != DD_OK) return 0;
    if (!create_surfaces()) return 0;
    presenter.lock_surface = presenter.offscreen_surface;
    return 1;
}

int presenter_open(const char* title, int32_t width, int32_t height) {
    if (open_display(title, width, height)) return 1;
    // The program ends next; leave nothing of DirectDraw behind.
    presenter_release();
    return 0;
}

int presenter_present(const uint32_t* frame) {
    presenter_pump_messages();
    // Every frame, lost or not: after a display change the next frame draws normally.
    if (presenter.primary_surface) presenter.primary_surface->Restore();
    if (presenter.offscreen_surface) presenter.offscreen_surface->Restore();
    if (!presenter_upload(frame)) return 0;
    blit_to_window();
    platform_sleep_ms(1);
    return 1;
}

void presenter_close() { presenter_release(); }
