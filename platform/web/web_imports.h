// What the web platform takes from its page (web/library_intro.js): the canvas, the
// keyboard, the animation frame, Web Audio and the end of the show.
#pragma once
#include <cstdint>

extern "C" {
// 1 when the page has a canvas to draw into; the title goes to the document.
int web_canvas_open(const char* title, int32_t width, int32_t height);
// Draws width x height RGBA bytes into the canvas.
void web_canvas_draw(const uint8_t* rgba, int32_t width, int32_t height);
void web_canvas_close();
// 1 once Escape has been pressed on the page since the canvas opened.
int web_escape_requested();
// Returns to the browser and resumes at its next animation frame.
void web_wait_animation_frame();

// Opens a Web Audio output at rate frames per second; 1, or 0 when the page has no
// running audio context at that rate.
int web_audio_open(int32_t rate);
void web_audio_close();
// Plays ring (frame_count frames, left then right) in a loop from frame 0.
void web_audio_play(const int16_t* ring, int32_t frame_count);
// Tells the output that frame_count frames from first_frame of the ring were rewritten.
void web_audio_write(int32_t first_frame, int32_t frame_count);
void web_audio_halt();
// Bytes heard from the ring since web_audio_play, as a whole number.
double web_audio_bytes_played();

// Tells the page the show is over with status and never returns to the caller.
void web_end_show(int32_t status);
}
