// Everything the presentation needs before its first frame, shared by the intro
// programs and the capture tool.
#pragma once

constexpr int TEMP_PATH_SIZE = 260;

extern char module_path[TEMP_PATH_SIZE];
extern char image_path[TEMP_PATH_SIZE];

// Allocates the buffers, extracts both resources to temporary files, builds the ring
// table, clouds, noise, glyphs, palettes and rotation tables. The module stays in
// module_path for the caller to load. Failures print their start-up line and end the
// process with status 1.
void prepare_presentation();
// Writes the named resource to a fresh temporary file and leaves its name in path;
// on failure prints the start-up error line and ends the process with status 1.
void extract_resource(const char* name, char* path);
// Deletes both temporary files; results ignored.
void delete_temp_files();
// Reports line on standard output (platform_fail_start) and ends the process with status 1.
[[noreturn]] void startup_failure(const char* line);
