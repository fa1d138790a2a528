// Embedded resources: RT_RCDATA entries of the program's own image, by name.
#include <windows.h>

#include "platform/platform.h"

// Looks the named RT_RCDATA resource up in the running executable's own image and returns 1 with
// bytes and size set. A resource that is absent, empty, unloadable or unlockable returns 0 and
// leaves both outputs untouched.
int platform_find_resource(const char* name, const unsigned char** bytes, uint32_t* size) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, name, RT_RCDATA);
    if (!found) return 0;
    DWORD length = SizeofResource(module, found);
    if (length == 0) return 0;
    HGLOBAL loaded = LoadResource(module, found);
    if (!loaded) return 0;
    const void* locked = LockResource(loaded);
    if (!locked) return 0;
    *bytes = (const unsigned char*)locked;
    *size = length;
    return 1;
}
