/* The display mode of the first screen output, as a full-screen program sees it.
   Usage: display_mode            prints the current mode as WIDTHxHEIGHT
          display_mode add W H    offers a W x H mode on that output (not switched to)
   Exit status 1 when the display, its outputs or its modes cannot be read. */
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int add_mode(Display* display, XRRScreenResources* resources, unsigned int width, unsigned int height) {
    char name[32];
    XRRModeInfo mode;
    memset(&mode, 0, sizeof mode);
    snprintf(name, sizeof name, "%ux%u", width, height);
    mode.width = width;
    mode.height = height;
    mode.hTotal = width;
    mode.vTotal = height;
    mode.dotClock = (unsigned long)width * height * 60; /* 60 Hz */
    mode.name = name;
    mode.nameLength = (unsigned int)strlen(name);
    RRMode id = XRRCreateMode(display, DefaultRootWindow(display), &mode);
    if (!id) return 0;
    XRRAddOutputMode(display, resources->outputs[0], id);
    XSync(display, False);
    return 1;
}

static int print_mode(Display* display, XRRScreenResources* resources) {
    XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[0]);
    if (!output || !output->crtc) return 0;
    XRRCrtcInfo* crtc = XRRGetCrtcInfo(display, resources, output->crtc);
    if (!crtc) return 0;
    printf("%ux%u\n", crtc->width, crtc->height);
    XRRFreeCrtcInfo(crtc);
    XRRFreeOutputInfo(output);
    return 1;
}

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "display_mode: no display\n");
        return 1;
    }
    XRRScreenResources* resources = XRRGetScreenResources(display, DefaultRootWindow(display));
    if (!resources || resources->noutput < 1) {
        fprintf(stderr, "display_mode: no output\n");
        return 1;
    }
    int ok;
    if (argc == 4 && strcmp(argv[1], "add") == 0)
        ok = add_mode(display, resources, (unsigned int)atoi(argv[2]), (unsigned int)atoi(argv[3]));
    else
        ok = print_mode(display, resources);
    if (!ok) fprintf(stderr, "display_mode: failed\n");
    XRRFreeScreenResources(resources);
    XCloseDisplay(display);
    return ok ? 0 : 1;
}
