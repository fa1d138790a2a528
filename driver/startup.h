// Start-up and the orderly end of the intro.
#pragma once
#include "player/song.h"

constexpr int TEMP_PATH_SIZE = 260;

extern char module_path[TEMP_PATH_SIZE];
extern char image_path[TEMP_PATH_SIZE];
extern Song* song;  // null when the music could not be started

// The entry routine: brings every subsystem up and runs the frame loop. Returns only
// when no display can be opened (status 1); start-up failures end the process.
int intro_main();
// Writes the named resource to a fresh temporary file and leaves its name in path;
// on failure prints the start-up error line and ends the process with status 1.
void extract_resource(const char* name, char* path);
// Deletes both temporary files; results ignored.
void delete_temp_files();
// Stops the music, closes the display and ends the process with status 0.
[[noreturn]] void intro_shutdown();
