// Clock, threads, pauses and the end of the process over POSIX.
#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

int64_t platform_clock_count() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    // Whole nanoseconds, matching the frequency below; the monotonic clock is not moved when the
    // wall clock is set.
    return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

int64_t platform_clock_frequency() { return 1000000000; }

struct PlatformThread {
    pthread_t id;
    void (*entry)(void*);
    void* argument;
};

// Adapts the void-returning entry to pthread's signature; the record stays alive until
// platform_thread_join frees it.
static void* thread_trampoline(void* p) {
    PlatformThread* t = (PlatformThread*)p;
    t->entry(t->argument);
    return nullptr;
}

PlatformThread* platform_thread_start(void (*entry)(void*), void* argument) {
    PlatformThread* t = (PlatformThread*)std::calloc(1, sizeof(PlatformThread));
    if (!t) return nullptr;
    t->entry = entry;
    t->argument = argument;
    // Ask for real-time priority first; most desktops refuse it to normal users.
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setinheritsched(&attr, PTHREAD_EXPLICIT_SCHED);
    pthread_attr_setschedpolicy(&attr, SCHED_FIFO);
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    pthread_attr_setschedparam(&attr, &param);
    int started = pthread_create(&t->id, &attr, thread_trampoline, t) == 0;
    pthread_attr_destroy(&attr);
    // The real-time request can be refused, for example for lack of permission; this retry uses
    // default attributes.
    if (!started) started = pthread_create(&t->id, nullptr, thread_trampoline, t) == 0;
    if (!started) {
        std::free(t);
        return nullptr;
    }
    return t;
}

void platform_thread_join(PlatformThread* thread) {
    if (!thread) return;
    pthread_join(thread->id, nullptr);
    std::free(thread);
}

void platform_sleep_ms(int32_t ms) {
    if (ms < 0) ms = 0;
    timespec t{ms / 1000, (long)(ms % 1000) * 1000000};
    // nanosleep leaves the time still owed in t, so after a signal only the remainder is slept;
    // any other error ends the pause.
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

void platform_exit_process(int status) {
    std::fflush(nullptr);
    // _exit runs no atexit handlers or static destructors, which is why every stdio stream is
    // flushed just before.
    _exit(status);
}
