// Libraries loaded at run time, for system parts a program must not import (the
// presenters' ddraw.dll).
#pragma once

struct PlatformLibrary;
typedef void (*PlatformEntry)();

// The named library (searched the system's way), or null when it cannot be loaded.
PlatformLibrary* platform_library_load(const char* name);
// The library's named entry point, or null; cast it to the entry's own type.
PlatformEntry platform_library_entry(PlatformLibrary* library, const char* name);
// Unloads the library; tolerates null.
void platform_library_free(PlatformLibrary* library);
