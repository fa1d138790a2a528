// Start-up messages where every program has its standard streams: straight to them.
#include <cstdio>

#include "platform/platform.h"

void platform_message(int stream, const char* line) {
    std::fputs(line, stream == PLATFORM_STDERR ? stderr : stdout);
}

void platform_fail_start(int stream, const char* line) {
    platform_message(stream, line);
    platform_exit_process(1);
}
