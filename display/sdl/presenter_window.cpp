// The windowed presenter: a centred, resizable window whose client area the picture
// fills, stretched.
#include "display/sdl/common_sdl.h"
#include "display/presenter.h"
#include "platform/platform.h"

int presenter_open(const char* title, int32_t width, int32_t height) {
    return presenter_create(title, width, height, SDL_WINDOW_RESIZABLE);
}

int presenter_present(const uint32_t* frame) {
    presenter_pump_events();
    if (!presenter_upload(frame)) return 0;
    // No destination rectangle: the picture is stretched over the whole client area.
    SDL_RenderCopy(presenter.renderer, presenter.texture, nullptr, nullptr);
    SDL_RenderPresent(presenter.renderer);
    platform_sleep_ms(1);
    return 1;
}

void presenter_close() { presenter_release(); }
