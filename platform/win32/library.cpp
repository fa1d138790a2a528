// Run-time loading over kernel32: a library handle is the module's HMODULE.
#include "platform/win32/library.h"

#include <windows.h>

PlatformLibrary* platform_library_load(const char* name) {
    return name ? (PlatformLibrary*)LoadLibraryA(name) : nullptr;
}

PlatformEntry platform_library_entry(PlatformLibrary* library, const char* name) {
    if (!library || !name) return nullptr;
    // Through the generic function pointer type, which converts to any other.
    return (PlatformEntry)GetProcAddress((HMODULE)library, name);
}

void platform_library_free(PlatformLibrary* library) {
    if (library) FreeLibrary((HMODULE)library);
}
