// Child programs fed through pipes, for tools that hand their output on to another
// program. Arguments go straight to the program: no shell ever sees them.
#pragma once
#include <cstddef>

struct PlatformProcess;

// 1 when name is found as an executable file in a directory of PATH, else 0.
int platform_program_exists(const char* name);
// Starts argv[0] (looked up on PATH) with the null-terminated argv. Its standard input
// reads nothing, its standard output and error are this process's, and it reads pipe
// i (0 <= i < pipe_count <= 8) on its descriptor 3 + i, whose writing end is left in
// write_handles[i] for platform_file_write_all and platform_file_close. Writing to a
// pipe whose reader has gone fails instead of ending this process. Returns the child,
// or null (with no handle open) when it cannot be started.
PlatformProcess* platform_process_start(const char* const* argv, int pipe_count, int* write_handles);
// Waits for the child to end and releases it: its exit status, or -1 when it was
// killed by a signal or process is null.
int platform_process_wait(PlatformProcess* process);
// 1 when the handle (0 standard input, 1 output, 2 error) is a terminal.
int platform_is_terminal(int handle);
