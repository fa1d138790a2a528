/*
 * DirectDraw plumbing shared by the windowed and the full-screen presenter, all of it working on
 * the one global PresenterState. A presenter calls presenter_load_ddraw, registers its class,
 * creates its window and surfaces and points lock_surface at the surface frames go into. Each
 * frame then passes through presenter_upload, and presenter_release tears everything down,
 * surfaces and clipper before the DirectDraw object and the library last.
 */
#include "display/ddraw/common_ddraw.h"

#include "display/presenter.h"
#include "platform/platform.h"

PresenterState presenter;

// The first-version entry point of ddraw.dll.
typedef HRESULT(WINAPI* DirectDrawCreateFunction)(GUID* driver, IDirectDraw** ddraw, IUnknown* outer);

// The first-version surface description; 108 bytes where pointers are 32-bit.
static_assert(sizeof(void*) != 4 || sizeof(DDSURFACEDESC) == 108, "first-version DDSURFACEDESC");

int presenter_load_ddraw() {
    presenter.ddraw_module = platform_library_load("ddraw.dll");
    if (!presenter.ddraw_module) return 0;
    PlatformEntry entry = platform_library_entry(presenter.ddraw_module, "DirectDrawCreate");
    if (!entry) return 0;
    DirectDrawCreateFunction create = (DirectDrawCreateFunction)entry;
    // A null driver GUID asks for the default display driver; the null outer pointer means no
    // aggregation.
    return create(nullptr, &presenter.ddraw, nullptr) == DD_OK;
}

void presenter_register_class(const char* title, UINT style, HCURSOR cursor, WNDPROC procedure) {
    WNDCLASSA& window_class = presenter.window_class;
    // Zeroing first leaves hInstance, icon and background brush null, so the class erases no
    // background of its own.
    window_class = {};
    window_class.style = style;
    window_class.lpfnWndProc = procedure;
    window_class.hCursor = cursor;
    window_class.lpszClassName = title;
    RegisterClassA(&window_class);
}

int surface_is_xrgb32(IDirectDrawSurface* surface) {
    DDSURFACEDESC description = {};
    description.dwSize = sizeof description;
    if (surface->GetSurfaceDesc(&description) != DD_OK) return 0;
    const DDPIXELFORMAT& format = description.ddpfPixelFormat;
    // Only this exact mask layout passes; a 32-bit surface with red in the low byte returns 0.
    return (format.dwFlags & DDPF_RGB) && format.dwRGBBitCount == 32 && format.dwRBitMask == 0xFF0000 &&
           format.dwGBitMask == 0xFF00 && format.dwBBitMask == 0xFF;
}

// The side of the square each picture pixel becomes in the surface that is locked.
static int32_t picture_scale() { return presenter.pixel_scale > 1 ? presenter.pixel_scale : 1; }

int presenter_create_offscreen() {
    DDSURFACEDESC offscreen = {};
    offscreen.dwSize = sizeof offscreen;
    offscreen.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    // A 320 x 200 picture with pixel_scale 3 asks for a 960 x 600 surface.
    offscreen.dwHeight = presenter.frame_height * picture_scale();
    offscreen.dwWidth = presenter.frame_width * picture_scale();
    offscreen.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    if (presenter.ddraw->CreateSurface(&offscreen, &presenter.offscreen_surface, nullptr) != DD_OK) return 0;
    return surface_is_xrgb32(presenter.offscreen_surface);
}

void copy_row(const uint32_t* source, uint32_t* destination, int32_t count) {
    for (int32_t i = 0; i < count; i++) destination[i] = source[i];
}

void presenter_pump_messages() {
    MSG message;
    // Filtering by the window handle takes only that window's messages, not thread messages posted
    // without a window.
    while (PeekMessageA(&message, presenter.window_handle, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

int presenter_exit_or_key(UINT message, WPARAM wparam) {
    if (message == WM_CLOSE || (message == WM_KEYDOWN && wparam == VK_ESCAPE)) {
        // presenter_close belongs to whichever presenter is linked in, and the process ends here,
        // so WM_CLOSE and Escape never return.
        presenter_close();
        platform_exit_process(0);
    }
    return message == WM_KEYDOWN;
}

// Fills count destination words with the source words, each repeated scale times.
static void copy_row_scaled(const uint32_t* source, uint32_t* destination, int32_t count, int32_t scale) {
    // Integer division repeats each source word: with scale 3, destination words 0 to 2 take
    // source[0] and 3 to 5 take source[1].
    for (int32_t i = 0; i < count; i++) destination[i] = source[i / scale];
}

// The rows and words per row that fit the locked surface: the scaled frame's, unless
// the surface is smaller or its pitch shorter than a scaled frame row.
static void fit_to_surface(const DDSURFACEDESC& locked, int32_t* rows, int32_t* words) {
    *rows = presenter.frame_height * picture_scale();
    *words = presenter.frame_width * picture_scale();
    // Widening both sides to 64 bits compares the unsigned size against the signed count without
    // wrapping.
    if ((locked.dwFlags & DDSD_HEIGHT) && (int64_t)locked.dwHeight < *rows) *rows = (int32_t)locked.dwHeight;
    if ((locked.dwFlags & DDSD_WIDTH) && (int64_t)locked.dwWidth < *words) *words = (int32_t)locked.dwWidth;
    // lPitch counts bytes, so dividing by 4 gives whole 32-bit words; a pitch wider than the row
    // is padding, skipped when row advances by lPitch.
    if (locked.lPitch / 4 < *words) *words = locked.lPitch / 4;
}

int presenter_upload(const uint32_t* frame) {
    if (!presenter.lock_surface) return 0;
    DDSURFACEDESC locked = {};
    locked.dwSize = sizeof locked;
    if (presenter.lock_surface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr) != DD_OK) return 0;
    int32_t rows, words;
    fit_to_surface(locked, &rows, &words);
    int32_t scale = picture_scale();
    uint8_t* row = (uint8_t*)locked.lpSurface;
    for (int32_t r = 0; r < rows; r++) {
        if (scale == 1) {
            copy_row(frame, (uint32_t*)row, words);
            frame += presenter.frame_width;
        } else if (r % scale) {
            // The same picture row as the surface row above.
            copy_row((const uint32_t*)(row - locked.lPitch), (uint32_t*)row, words);
        } else {
            // r / scale picks the picture row: surface row 6 at scale 3 reads picture row 2.
            copy_row_scaled(frame + r / scale * presenter.frame_width, (uint32_t*)row, words, scale);
        }
        row += locked.lPitch;
    }
    presenter.lock_surface->Unlock(locked.lpSurface);
    return 1;
}

void presenter_release() {
    // Released surfaces may still be named by lock_surface; it owns nothing itself.
    presenter.lock_surface = nullptr;
    // Each surface and the clipper go before the DirectDraw object that created them.
    if (presenter.offscreen_surface) presenter.offscreen_surface->Release();
    presenter.offscreen_surface = nullptr;
    if (presenter.primary_surface) presenter.primary_surface->Release();
    presenter.primary_surface = nullptr;
    if (presenter.clipper) presenter.clipper->Release();
    presenter.clipper = nullptr;
    if (presenter.ddraw) {
        presenter.ddraw->RestoreDisplayMode();
        presenter.ddraw->SetCooperativeLevel(presenter.window_handle, DDSCL_NORMAL);
        presenter.ddraw->Release();
    }
    presenter.ddraw = nullptr;
    // The library is freed only after the object is released, since that object's code lives in
    // it.
    platform_library_free(presenter.ddraw_module);
    presenter.ddraw_module = nullptr;
}
