// Start-up and the orderly end of the intro.
#pragma once
#include "player/song.h"

extern Song* song;  // null when the music could not be started

// The entry routine: brings every subsystem up and runs the frame loop. Never returns:
// the end of the show and every start-up failure (status 1) end the process.
int intro_main();
// Stops the music, closes the display and ends the process with status 0.
[[noreturn]] void intro_shutdown();
