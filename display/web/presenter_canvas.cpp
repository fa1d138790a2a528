// The presenter of a browser page: each frame goes into a <canvas> of the picture's
// size, which the page scales by whole pixels; the loop then hands control back to
// the browser until its next animation frame. Escape on the page ends the show.
#include <cstdlib>

#include "display/presenter.h"
#include "display/web/frame_rgba.h"
#include "platform/platform.h"
#include "platform/web/web_imports.h"

static int32_t frame_width, frame_height;
static uint8_t* rgba;  // frame_width x frame_height pixels, red, green, blue, opaque

int presenter_open(const char* title, int32_t width, int32_t height) {
    presenter_close();
    if (width < 1 || height < 1) return 0;
    rgba = (uint8_t*)std::malloc((size_t)width * (size_t)height * 4);
    if (!rgba || !web_canvas_open(title, width, height)) {
        presenter_close();
        return 0;
    }
    frame_width = width;
    frame_height = height;
    return 1;
}

int presenter_present(const uint32_t* frame) {
    if (web_escape_requested()) {
        presenter_close();
        platform_exit_process(0);
    }
    if (!rgba) return 0;
    frame_to_rgba(frame, rgba, frame_width * frame_height);
    web_canvas_draw(rgba, frame_width, frame_height);
    // Stands for the native pause: the browser shows the frame and runs its callbacks.
    web_wait_animation_frame();
    return 1;
}

void presenter_close() {
    if (rgba) web_canvas_close();
    std::free(rgba);
    rgba = nullptr;
    frame_width = frame_height = 0;
}
