/* Looks at and handles a top-level window from inside wine, as another program on
   the same desktop would. Usage:
     window_probe screen               prints the screen size as WIDTHxHEIGHT
     window_probe rect TITLE           prints "left top width height client_width
                                       client_height screen_width screen_height"
     window_probe client TITLE W H     resizes the window to a W x H client area
     window_probe show TITLE minimize|restore   (restore also brings it to the front)
     window_probe close TITLE          posts WM_CLOSE, as a click on the close box does
     window_probe hold SECONDS         does nothing for that long (keeps a desktop open)
     window_probe front SECONDS        shows a window of its own in front, active, for
                                       that long
     window_probe text TITLE           prints the text of a message box
     window_probe detached PROGRAM     runs the program without standard handles or a
                                       console, as a start from its icon does; exits
                                       with its exit status
   The probe is DPI-aware: sizes are in the screen's pixels at any desktop scale.
   Exit status 1 when there is no such window, 2 on a usage error. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static HWND find(const char* title) {
    HWND window = FindWindowA(NULL, title);
    if (!window) fprintf(stderr, "window_probe: no window titled '%s'\n", title);
    return window;
}

static int print_rect(HWND window) {
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    printf("%ld %ld %ld %ld %ld %ld %d %d\n", outer.left, outer.top, outer.right - outer.left,
           outer.bottom - outer.top, client.right, client.bottom, GetSystemMetrics(SM_CXSCREEN),
           GetSystemMetrics(SM_CYSCREEN));
    return 0;
}

static int resize_client(HWND window, int width, int height) {
    RECT outer = {0, 0, width, height};
    AdjustWindowRect(&outer, (DWORD)GetWindowLongA(window, GWL_STYLE), FALSE);
    return SetWindowPos(window, NULL, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                        SWP_NOMOVE | SWP_NOZORDER) ? 0 : 1;
}

// A plain window that takes the foreground, so that another program becomes inactive.
static int show_in_front(DWORD seconds) {
    HWND window = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "window_probe", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                  NULL, NULL, NULL, NULL);
    if (!window) return 1;
    SetForegroundWindow(window);
    DWORD end = GetTickCount() + seconds * 1000;
    while (GetTickCount() < end) {
        MSG message;
        while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(10);
    }
    return 0;
}

// Restores the window and makes it the foreground window. The window manager may
// refuse the foreground for a moment while the previous front window goes, so it
// asks again for up to five seconds.
static int restore(HWND window) {
    DWORD end = GetTickCount() + 5000;
    do {
        ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(window);
        if (GetForegroundWindow() == window && !IsIconic(window)) return 0;
        Sleep(100);
    } while (GetTickCount() < end);
    fprintf(stderr, "window_probe: the window did not come to the front\n");
    return 1;
}

// Starts the program with no standard handles and no console, waits for its end and
// returns its exit status (1 when it cannot be started).
static int run_detached(const char* program) {
    STARTUPINFOA startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessA(program, NULL, NULL, NULL, FALSE, DETACHED_PROCESS, NULL, NULL, &startup, &process)) {
        fprintf(stderr, "window_probe: cannot start %s\n", program);
        return 1;
    }
    DWORD status = 1;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    return (int)status;
}

// The text of a message box: its static control has the identifier 0xFFFF.
static int print_box_text(HWND window) {
    char text[512];
    if (!GetDlgItemTextA(window, 0xFFFF, text, sizeof text)) return 1;
    printf("%s\n", text);
    return 0;
}

int main(int argc, char** argv) {
    const char* command = argc > 1 ? argv[1] : "";
    HWND window = NULL;
    SetProcessDPIAware();
    if (!strcmp(command, "detached") && argc == 3) return run_detached(argv[2]);
    if (!strcmp(command, "screen") && argc == 2) {
        printf("%dx%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        return 0;
    }
    if (!strcmp(command, "hold") && argc == 3) {
        Sleep((DWORD)atoi(argv[2]) * 1000);
        return 0;
    }
    if (!strcmp(command, "front") && argc == 3) return show_in_front((DWORD)atoi(argv[2]));
    if (argc < 3) return 2;
    if (!(window = find(argv[2]))) return 1;
    if (!strcmp(command, "rect") && argc == 3) return print_rect(window);
    if (!strcmp(command, "client") && argc == 5) return resize_client(window, atoi(argv[3]), atoi(argv[4]));
    if (!strcmp(command, "show") && argc == 4) {
        if (!strcmp(argv[3], "minimize")) return ShowWindow(window, SW_MINIMIZE), 0;
        return restore(window);
    }
    if (!strcmp(command, "text") && argc == 3) return print_box_text(window);
    if (!strcmp(command, "close") && argc == 3) return PostMessageA(window, WM_CLOSE, 0, 0) ? 0 : 1;
    return 2;
}
