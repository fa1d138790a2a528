// Temporary files over POSIX: made exclusively with owner-only access, written in full.
// The browser build uses them too, on its in-memory file system.
#include <errno.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

int platform_temp_create(const char* prefix, char* path, size_t path_size) {
    const char* dir = std::getenv("TMPDIR");
    if (!dir || !*dir) dir = "/tmp";
    int n = std::snprintf(path, path_size, "%s/%sXXXXXX", dir, prefix);
    if (n < 0 || (size_t)n >= path_size) {
        if (path_size) path[0] = 0;
        return -1;
    }
    // mkstemp creates the file exclusively (never an existing one) with mode 0600.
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
