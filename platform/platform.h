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

// Ends the process at once with the given status, whatever other threads are doing.
// Standard output and standard error are flushed first.
[[noreturn]] void platform_exit_process(int status);
