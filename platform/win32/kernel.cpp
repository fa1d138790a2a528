// Temporary files, clock, threads, pauses and the end of the process over kernel32.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/win32/timer_period.h"

// Kernel handles carry 32 significant bits even in 64-bit processes, so a file handle
// travels as an int, sign-extended back; INVALID_HANDLE_VALUE becomes -1.
static int handle_to_int(HANDLE handle) { return (int)(intptr_t)handle; }
static HANDLE int_to_handle(int handle) { return (HANDLE)(intptr_t)handle; }

int platform_temp_create(const char* prefix, char* path, size_t path_size) {
    if (path_size) path[0] = 0;
    char dir[MAX_PATH];
    char name[MAX_PATH];
    DWORD dir_length = GetTempPathA(MAX_PATH, dir);
    if (dir_length == 0 || dir_length >= MAX_PATH) return -1;
    // Number 0: the system picks a name no file has and creates the file, empty.
    if (GetTempFileNameA(dir, prefix, 0, name) == 0) return -1;
    if (std::strlen(name) >= path_size) {
        DeleteFileA(name);
        return -1;
    }
    HANDLE file = CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileA(name);
        return -1;
    }
    std::memcpy(path, name, std::strlen(name) + 1);
    return handle_to_int(file);
}

int platform_file_write_all(int handle, const void* bytes, size_t size) {
    const char* p = (const char*)bytes;
    while (size > 0) {
        DWORD chunk = size > 0x40000000 ? 0x40000000 : (DWORD)size;
        DWORD written = 0;
        if (!WriteFile(int_to_handle(handle), p, chunk, &written, nullptr) || written == 0) return 0;
        p += written;
        size -= written;
    }
    return 1;
}

void platform_file_close(int handle) {
    if (handle != -1) CloseHandle(int_to_handle(handle));
}

void platform_file_delete(const char* path) {
    if (path && *path) DeleteFileA(path);
}

int64_t platform_clock_count() {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

int64_t platform_clock_frequency() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

struct PlatformThread {
    HANDLE handle;
    void (*entry)(void*);
    void* argument;
};

static DWORD WINAPI thread_trampoline(void* p) {
    PlatformThread* t = (PlatformThread*)p;
    t->entry(t->argument);
    return 0;
}

PlatformThread* platform_thread_start(void (*entry)(void*), void* argument) {
    PlatformThread* t = (PlatformThread*)std::calloc(1, sizeof(PlatformThread));
    if (!t) return nullptr;
    t->entry = entry;
    t->argument = argument;
    t->handle = CreateThread(nullptr, 0, thread_trampoline, t, 0, nullptr);
    if (!t->handle) {
        std::free(t);
        return nullptr;
    }
    // A refusal leaves the thread at normal priority, which still works.
    SetThreadPriority(t->handle, THREAD_PRIORITY_TIME_CRITICAL);
    return t;
}

void platform_thread_join(PlatformThread* thread) {
    if (!thread) return;
    WaitForSingleObject(thread->handle, INFINITE);
    CloseHandle(thread->handle);
    std::free(thread);
}

void platform_sleep_ms(int32_t ms) { Sleep(ms < 0 ? 0 : (DWORD)ms); }

// Ends at once, the timer period given back first: the other threads and the sound
// device are not given DLL detach notifications to run while the time-critical mixing
// thread may still be inside the device (under wine that crashed about one exit in six
// with a stream open).
void platform_exit_process(int status) {
    std::fflush(nullptr);
    timer_period_end();
    TerminateProcess(GetCurrentProcess(), (UINT)status);
    ExitProcess((UINT)status);
}
