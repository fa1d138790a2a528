// The full-screen presenter: the display taken in exclusive mode and switched to
// width x height at 32 bits per pixel. Each frame goes into the back buffer of a flip
// chain, which is then flipped. Frames are drawn only while the program is the
// active one; the cursor is hidden over the window.
#include "display/ddraw/common_ddraw.h"
#include "display/presenter.h"
#include "platform/platform.h"

static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (presenter_exit_or_key(message, wparam)) return 0;
    if (message == WM_ACTIVATEAPP) {
        presenter.app_active = wparam;
        return 0;
    }
    if (message == WM_SETCURSOR) {
        SetCursor(nullptr);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// The primary surface with a flip chain: two back buffers, else one. A primary
// without back buffers is the last resort; it has nothing to flip to, so the
// back-buffer query that follows fails on it.
static int create_flip_chain() {
    static const DWORD back_buffers[] = {2, 1};
    for (DWORD count : back_buffers) {
        DDSURFACEDESC chain = {};
        chain.dwSize = sizeof chain;
        chain.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        chain.dwBackBufferCount = count;
        chain.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VIDEOMEMORY;
        if (presenter.ddraw->CreateSurface(&chain, &presenter.primary_surface, nullptr) == DD_OK) return 1;
    }
    DDSURFACEDESC plain = {};
    plain.dwSize = sizeof plain;
    plain.dwFlags = DDSD_CAPS;
    plain.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY;
    return presenter.ddraw->CreateSurface(&plain, &presenter.primary_surface, nullptr) == DD_OK;
}

static int open_display(const char* title, int32_t width, int32_t height) {
    presenter.frame_width = width;
    presenter.frame_height = height;
    if (!presenter_load_ddraw()) return 0;
    presenter_register_class(title, 0, nullptr, window_proc);
    presenter.window_handle =
        CreateWindowExA(0, title, title, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (presenter.ddraw->SetCooperativeLevel(presenter.window_handle, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE) != DD_OK)
        return 0;
    if (presenter.ddraw->SetDisplayMode(width, height, 32) != DD_OK) return 0;
    if (!create_flip_chain()) return 0;
    DDSCAPS back_buffer = {DDSCAPS_BACKBUFFER};
    if (presenter.primary_surface->GetAttachedSurface(&back_buffer, &presenter.lock_surface) != DD_OK) return 0;
    return surface_is_xrgb32(presenter.lock_surface);
}

int presenter_open(const char* title, int32_t width, int32_t height) {
    if (open_display(title, width, height)) return 1;
    // The program ends next: put the display mode back and leave nothing behind.
    presenter_close();
    return 0;
}

int presenter_present(const uint32_t* frame) {
    presenter_pump_messages();
    if (presenter.app_active) {
        // Restoring the primary restores its whole flip chain.
        presenter.primary_surface->Restore();
        if (!presenter_upload(frame)) return 0;
        presenter.primary_surface->Flip(nullptr, DDFLIP_WAIT);
    }
    platform_sleep_ms(1);
    return 1;
}

void presenter_close() {
    // The back-buffer query counted a reference of its own.
    if (presenter.lock_surface) presenter.lock_surface->Release();
    presenter_release();
}
