// The full-screen presenter: a full-screen window that takes the display in a
// 320x200 mode where the display offers one, and otherwise shows the picture scaled
// to the screen with its aspect ratio kept. Frames are drawn only while the program
// has input focus; the cursor is hidden over the window.
#include "display/sdl/common_sdl.h"
#include "display/presenter.h"
#include "platform/platform.h"

// The mode to switch to: width x height where the display has it, else the
// desktop's own mode, in which the picture is letterboxed. Returns 0 when the
// display reports neither.
static int choose_mode(int32_t width, int32_t height, SDL_DisplayMode* mode) {
    int display = SDL_GetWindowDisplayIndex(presenter.window);
    if (display < 0) return 0;
    SDL_DisplayMode wanted = {SDL_PIXELFORMAT_RGB888, width, height, 0, nullptr};
    SDL_DisplayMode closest;
    // The closest mode may be larger; only the exact size is worth a mode switch.
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest) && closest.w == width && closest.h == height) {
        *mode = closest;
        return 1;
    }
    return SDL_GetDesktopDisplayMode(display, mode) == 0;
}

int presenter_open(const char* title, int32_t width, int32_t height) {
    // Hidden until the mode is set, so the window never shows at its small size.
    if (!presenter_create(title, width, height, SDL_WINDOW_HIDDEN)) return 0;
    SDL_DisplayMode mode;
    if (!choose_mode(width, height, &mode)) return 0;
    if (SDL_SetWindowDisplayMode(presenter.window, &mode) != 0) return 0;
    if (SDL_SetWindowFullscreen(presenter.window, SDL_WINDOW_FULLSCREEN) != 0) return 0;
    // Scales by the same factor both ways and centres the picture, black around it.
    if (SDL_RenderSetLogicalSize(presenter.renderer, width, height) != 0) return 0;
    SDL_ShowWindow(presenter.window);
    SDL_ShowCursor(SDL_DISABLE);
    return 1;
}

int presenter_present(const uint32_t* frame) {
    presenter_pump_events();
    if (presenter.active) {
        if (!presenter_upload(frame)) return 0;
        // Clearing covers the whole screen, so the bars around the picture stay black.
        SDL_SetRenderDrawColor(presenter.renderer, 0, 0, 0, 255);
        SDL_RenderClear(presenter.renderer);
        SDL_RenderCopy(presenter.renderer, presenter.texture, nullptr, nullptr);
        SDL_RenderPresent(presenter.renderer);
    }
    platform_sleep_ms(1);
    return 1;
}

void presenter_close() {
    // Leaving full screen puts the display back in the mode it had before.
    if (presenter.window) SDL_SetWindowFullscreen(presenter.window, 0);
    presenter_release();
}
