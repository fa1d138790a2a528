/* Tells whether the pointer currently shows a cursor: prints "visible" when the
   cursor image has any pixel that is not fully transparent, "hidden" otherwise.
   Exit status 1 when the display or its cursor cannot be read. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cursor_probe: no display\n");
        return 1;
    }
    int event_base = 0;
    int error_base = 0;
    if (!XFixesQueryExtension(display, &event_base, &error_base)) {
        fprintf(stderr, "cursor_probe: no XFixes\n");
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        fprintf(stderr, "cursor_probe: no cursor image\n");
        return 1;
    }
    unsigned long count = (unsigned long)image->width * image->height;
    unsigned long opaque = 0;
    /* Each pixel is ARGB in an unsigned long; alpha is bits 24..31. */
    for (unsigned long i = 0; i < count; i++)
        if ((image->pixels[i] >> 24) & 0xff) opaque++;
    printf("%s\n", opaque ? "visible" : "hidden");
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
