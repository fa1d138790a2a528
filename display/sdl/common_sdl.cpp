/*
 * Keeps the one presenter state that the windowed and the full-screen presenters share, and the
 * SDL steps both of them use. presenter_create starts video, then makes the window, renderer and
 * texture, and stops at the first failure. presenter_release undoes these in reverse order, each
 * only if it exists, so it also works after a partial create. Each present first pumps events,
 * which may close the display and end the process, and then uploads the frame at the size recorded
 * at create.
 */
#include "display/sdl/common_sdl.h"

#include <cstdlib>

#include "display/presenter.h"
#include "platform/platform.h"

// As a global it starts zeroed, so a release before any create frees nothing.
PresenterState presenter;

// A real display only: left to itself SDL falls back to an invisible off-screen
// driver, which would run the intro with nobody to see it.
static int display_available() {
    // A driver the user chose is passed to SDL unchanged.
    if (std::getenv("SDL_VIDEODRIVER")) return 1;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset: DISPLAY="" with no WAYLAND_DISPLAY gives 0.
    if ((!x11 || !*x11) && (!wayland || !*wayland)) return 0;
    // Limits SDL to these two drivers, so it cannot fall back to the off-screen one.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    return 1;
}

int presenter_create(const char* title, int32_t width, int32_t height, uint32_t window_flags) {
    presenter.frame_width = width;
    presenter.frame_height = height;
    if (!display_available()) return 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 0;
    // Set only after the subsystem is up, so release quits video only when it was started.
    presenter.video_started = 1;
    presenter.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        window_flags);
    if (!presenter.window) return 0;
    presenter.renderer = SDL_CreateRenderer(presenter.window, -1, SDL_RENDERER_PRESENTVSYNC);
    // Software rendering is the fallback when no vsync renderer can be made.
    if (!presenter.renderer) presenter.renderer = SDL_CreateRenderer(presenter.window, -1, SDL_RENDERER_SOFTWARE);
    if (!presenter.renderer) return 0;
    // XRGB: the frame's top byte is zero and must not act as alpha.
    presenter.texture = SDL_CreateTexture(presenter.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                          width, height);
    return presenter.texture != nullptr;
}

void copy_row(const uint32_t* source, uint32_t* destination, int32_t count) {
    for (int32_t i = 0; i < count; i++) destination[i] = source[i];
}

static bool is_close_request(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return true;
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE;
}

void presenter_pump_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The process ends inside this loop, so the display is released first.
        if (is_close_request(event)) {
            presenter_close();
            platform_exit_process(0);
        }
        if (event.type == SDL_WINDOWEVENT) {
            // The state starts zeroed, so the full-screen presenter draws nothing until a
            // focus-gained event.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) presenter.active = 1;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) presenter.active = 0;
        }
    }
}

int presenter_upload(const uint32_t* frame) {
    void* pixels = nullptr;
    int pitch = 0;
    // After a failed create the texture is null, and this returns 0 instead of locking it.
    if (!presenter.texture || SDL_LockTexture(presenter.texture, nullptr, &pixels, &pitch) != 0) return 0;
    uint8_t* row = (uint8_t*)pixels;
    for (int32_t r = 0; r < presenter.frame_height; r++) {
        copy_row(frame, (uint32_t*)row, presenter.frame_width);
        frame += presenter.frame_width;
        // Rows step by SDL's pitch, which may be larger than width*4 (1280 bytes for width 320),
        // while the frame steps by width words.
        row += pitch;
    }
    SDL_UnlockTexture(presenter.texture);
    return 1;
}

void presenter_release() {
    if (presenter.texture) SDL_DestroyTexture(presenter.texture);
    presenter.texture = nullptr;
    if (presenter.renderer) SDL_DestroyRenderer(presenter.renderer);
    presenter.renderer = nullptr;
    if (presenter.window) SDL_DestroyWindow(presenter.window);
    presenter.window = nullptr;
    if (presenter.video_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Clearing every handle and flag makes a second call do nothing.
    presenter.video_started = 0;
}
