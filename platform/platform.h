// The kernel services the rest of the system takes from the operating system.
// Nothing above this layer includes a system header of its own.
#pragma once
#include <cstddef>
#include <cstdint>

// Embedded resources: 1 and the bytes and size of the named resource, or 0 when the
// program has no such resource or it is empty.
int platform_find_resource(const char* name, const unsigned char** bytes, uint32_t* size);

// Temporary files. platform_temp_create makes a new, empty file that no other file
// had the name of, in the system's temporary directory (TMPDIR honoured), readable and
// writable by the owner only, with a name starting with prefix. It leaves the path in
// path (path_size bytes, NUL-terminated) and returns an open handle for writing, or
// -1 when no such file can be made.
int platform_temp_create(const char* prefix, char* path, size_t path_size);
// Writes all size bytes; 1 when every byte was written, 0 otherwise.
int platform_file_write_all(int handle, const void* bytes, size_t size);
void platform_file_close(int handle);
void platform_file_delete(const char* path);

// A monotonic high-resolution clock: counts, and counts per second.
int64_t platform_clock_count();
int64_t platform_clock_frequency();

// Threads. platform_thread_start runs entry(argument) on a new thread at once, with the
// highest priority the system grants (normal priority when real-time is refused).
// Returns a handle, or null when no thread could be started.
struct PlatformThread;
PlatformThread* platform_thread_start(void (*entry)(void*), void* argument);
// Waits for the thread to end and releases the handle; tolerates null.
void platform_thread_join(PlatformThread* thread);

// Pauses the calling thread for at least ms milliseconds.
void platform_sleep_ms(int32_t ms);

// Start-up messages: one line, ending in a newline, for the person who started the
// program, on standard output (PLATFORM_STDOUT) or standard error (PLATFORM_STDERR).
// Where the program has no such stream of its own but was started from a console,
// the line goes to that console; where there is neither, it goes nowhere.
constexpr int PLATFORM_STDOUT = 1;
constexpr int PLATFORM_STDERR = 2;
void platform_message(int stream, const char* line);
// A start-up failure: the line as platform_message writes it, or, where it would
// reach no one, shown to the person in a way of the platform's own (a dialog to
// dismiss); then the process ends with status 1.
[[noreturn]] void platform_fail_start(int stream, const char* line);

// Ends the process at once with the given status, whatever other threads are doing.
// Standard output and standard error are flushed first.
[[noreturn]] void platform_exit_process(int status);
