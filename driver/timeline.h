// The scene timeline: what each frame draws, keyed to the music position.
#pragma once
#include "driver/frame.h"

// Draws into canvas whatever the position selects.
void run_timeline(const FrameTime* time);
