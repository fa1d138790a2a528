// Temporary files, clock, threads, pauses and the end of the process in a browser
// page. The files live in the in-memory file system; the clock is performance.now().
// A page has one thread: pauses hand control back to the browser until they are over,
// so its callbacks (animation frames, timers, sound) run meanwhile.
#include <emscripten/emscripten.h>
#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/web/web_imports.h"

int platform_temp_create(const char* prefix, char* path, size_t path_size) {
    const char* dir = std::getenv("TMPDIR");
    if (!dir || !*dir) dir = "/tmp";
    int n = std::snprintf(path, path_size, "%s/%sXXXXXX", dir, prefix);
    if (n < 0 || (size_t)n >= path_size) {
        if (path_size) path[0] = 0;
        return -1;
    }
    int fd = mkstemp(path);
    if (fd < 0) path[0] = 0;
    return fd;
}

int platform_file_write_all(int handle, const void* bytes, size_t size) {
    const char* p = (const char*)bytes;
    while (size > 0) {
        ssize_t n = write(handle, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        p += n;
        size -= (size_t)n;
    }
    return 1;
}

void platform_file_close(int handle) {
    if (handle >= 0) close(handle);
}

void platform_file_delete(const char* path) {
    if (path && *path) unlink(path);
}

// Microseconds: performance.now() is a double in milliseconds, coarsened by the browser.
int64_t platform_clock_count() { return (int64_t)(emscripten_get_now() * 1000.0); }

int64_t platform_clock_frequency() { return 1000000; }

struct PlatformThread {
    void (*entry)(void*);  // already run
};

// There is one thread: the entry runs to its end at once, on the caller. Work that
// must go on (the mixing) hands itself to the page's callbacks instead of looping.
PlatformThread* platform_thread_start(void (*entry)(void*), void* argument) {
    PlatformThread* t = (PlatformThread*)std::calloc(1, sizeof(PlatformThread));
    if (!t) return nullptr;
    t->entry = entry;
    entry(argument);
    return t;
}

void platform_thread_join(PlatformThread* thread) { std::free(thread); }

void platform_sleep_ms(int32_t ms) { emscripten_sleep(ms < 0 ? 0 : (unsigned)ms); }

void platform_exit_process(int status) {
    std::fflush(nullptr);
    web_end_show(status);
    __builtin_unreachable();
}
