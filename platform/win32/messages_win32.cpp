// Start-up messages of programs of the GUI subsystem. Such a program has standard
// handles only when its starter gave it some (output redirected, as under a test
// harness); started from a console it has none but may write to that console; started
// from its icon it has neither, and a line that ends the program goes into a message
// box instead, so that the person learns why nothing appeared.
#include <windows.h>

#include <cstring>

#include "platform/platform.h"

// The starter's console once attached, for every later line too.
static HANDLE console_output;

// Where a line of the stream goes: the program's own standard handle, else the
// console of the process that started it, else null.
static HANDLE line_handle(int stream) {
    HANDLE handle = GetStdHandle(stream == PLATFORM_STDERR ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (handle && handle != INVALID_HANDLE_VALUE) return handle;
    if (!console_output && AttachConsole(ATTACH_PARENT_PROCESS)) {
        handle = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
        if (handle != INVALID_HANDLE_VALUE) console_output = handle;
    }
    return console_output;
}

// A message line as text: without its newline, cut to what fits text's 256 bytes
// less two, so that the system's line ending still fits behind it. Returns the length.
static DWORD line_text(const char* line, char* text) {
    DWORD length = 0;
    while (line[length] && line[length] != '\n' && length < 253) {
        text[length] = line[length];
        length++;
    }
    text[length] = 0;
    return length;
}

// Writes the text with the system's line ending, as the C library's text streams do.
// 1 when it was written.
static int write_line(int stream, char* text, DWORD length) {
    HANDLE handle = line_handle(stream);
    if (!handle) return 0;
    std::memcpy(text + length, "\r\n", 3);
    DWORD written;
    int done = WriteFile(handle, text, length + 2, &written, nullptr);
    text[length] = 0;
    return done;
}

void platform_message(int stream, const char* line) {
    char text[256];
    write_line(stream, text, line_text(line, text));
}

void platform_fail_start(int stream, const char* line) {
    char text[256];
    if (!write_line(stream, text, line_text(line, text))) MessageBoxA(nullptr, text, nullptr, MB_OK | MB_ICONERROR);
    platform_exit_process(1);
}
