/* The C++ runtime's headers route printf through the mingw runtime's own formatter,
   over 20 KB with its floating-point conversion. The lines the program prints are
   plain text and numbers, which the system C library (msvcrt) formats the same way,
   so the size-oriented Windows programs hand them to it. This file is C: here the
   system's vfprintf is the plain one. */
#include <stdarg.h>
#include <stdio.h>

int __mingw_vfprintf(FILE* file, const char* format, va_list arguments) { return vfprintf(file, format, arguments); }
