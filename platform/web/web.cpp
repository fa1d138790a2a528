// Clock, threads, pauses and the end of the process in a browser page (the temporary
// files are the POSIX ones, on the in-memory file system). The clock is performance.now().
// A page has one thread: pauses hand control back to the browser until they are over,
// so its callbacks (animation frames, timers, sound) run meanwhile.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/web/web_imports.h"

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
