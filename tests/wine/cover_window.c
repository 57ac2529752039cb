// SPDX-License-Identifier: MIT
// A borderless window at a rectangle given on the command line, standing in
// for a full-screen program (a video player, a game, a slide show) in the
// end-to-end tests of the Windows program.
//
//   cover_window.exe [--class NAME] [--topmost] [--grow-after MS] [--announce]
//                    LEFT TOP WIDTH HEIGHT STOP_FILE
//
// The window is a plain visible WS_POPUP window (no frame, so its window
// rectangle is exactly the one asked for), filled with one colour, titled
// "cover LEFT,TOP WIDTHxHEIGHT" so that a test can find it. With --class its
// window class has that name (to stand in for the desktop's or the
// taskbar's windows, which Wine does not have); with --topmost it stays on
// top of the other windows, as the taskbar does. With --grow-after it is
// shown at half the size first and takes the whole rectangle MS
// milliseconds later, as a program going full screen does. With --announce
// it tells of its changes (shown, moved and resized, hidden, destroyed)
// with NotifyWinEvent, as Windows itself does for every window; Wine
// tells other programs of none of them. The line "shown at (LEFT, TOP,
// RIGHT, BOTTOM)" follows once it has the whole rectangle. It stays until
// the file STOP_FILE exists, then hides and destroys its window and ends
// with 0.
// The same program is built under other names where the owning process's
// name matters to the program under test. Exit codes: 2 for bad arguments,
// 3 when the window cannot be made, 4 when the stop file cannot be watched.
#include "stop_file.h"

#include <stdio.h>
#include <stdlib.h>

static int announce = 0;
static RECT wanted;

static void tell(DWORD event, HWND window)
{
    if (announce)
        NotifyWinEvent(event, window, OBJID_WINDOW, CHILDID_SELF);
}

static void reportShown(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    printf("cover_window: shown at (%ld, %ld, %ld, %ld)\n", rect.left, rect.top, rect.right, rect.bottom);
    fflush(stdout);
}

static LRESULT CALLBACK coverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {  // --grow-after
        KillTimer(window, wParam);
        SetWindowPos(window, NULL, wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        tell(EVENT_OBJECT_LOCATIONCHANGE, window);
        reportShown(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int wmain(int argc, wchar_t** argv)
{
    const wchar_t* className = L"TarnwickTestCover";
    DWORD extendedStyle = 0;
    int growAfter = 0;
    for (; argc > 1 && wcsncmp(argv[1], L"--", 2) == 0; --argc, ++argv) {
        if (wcscmp(argv[1], L"--topmost") == 0) {
            extendedStyle |= WS_EX_TOPMOST;
        } else if (wcscmp(argv[1], L"--announce") == 0) {
            announce = 1;
        } else if (wcscmp(argv[1], L"--grow-after") == 0 && argc > 2) {
            growAfter = _wtoi(argv[2]);
            --argc, ++argv;
        } else if (wcscmp(argv[1], L"--class") == 0 && argc > 2) {
            className = argv[2];
            --argc, ++argv;
        } else {
            argc = 0;  // an option we do not know
        }
    }
    if (argc != 6) {
        fprintf(stderr, "usage: cover_window [--class NAME] [--topmost] [--grow-after MS] [--announce] LEFT TOP WIDTH "
                        "HEIGHT STOP_FILE\n");
        return 2;
    }
    const int left = _wtoi(argv[1]), top = _wtoi(argv[2]), width = _wtoi(argv[3]), height = _wtoi(argv[4]);
    if (width <= 0 || height <= 0) {
        fprintf(stderr, "cover_window: the size must be positive\n");
        return 2;
    }
    // Desktop pixels, as the program under test counts them.
    SetProcessDPIAware();

    const HINSTANCE instance = GetModuleHandleW(NULL);
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = coverProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(RGB(40, 90, 160));
    windowClass.lpszClassName = className;
    if (!RegisterClassW(&windowClass))
        return 3;

    wchar_t title[96];
    swprintf(title, 96, L"cover %d,%d %dx%d", left, top, width, height);
    SetRect(&wanted, left, top, left + width, top + height);
    const int shownWidth = growAfter > 0 ? width / 2 : width, shownHeight = growAfter > 0 ? height / 2 : height;
    const HWND window = CreateWindowExW(extendedStyle, windowClass.lpszClassName, title, WS_POPUP, left, top,
                                        shownWidth, shownHeight, NULL, NULL, instance, NULL);
    if (!window)
        return 3;
    tell(EVENT_OBJECT_CREATE, window);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    tell(EVENT_OBJECT_SHOW, window);
    UpdateWindow(window);
    if (growAfter > 0)
        SetTimer(window, 1, (UINT)growAfter, NULL);
    else
        reportShown(window);

    const int waited = waitForStopFile(argv[5]);
    ShowWindow(window, SW_HIDE);
    tell(EVENT_OBJECT_HIDE, window);
    tell(EVENT_OBJECT_DESTROY, window);
    DestroyWindow(window);
    return waited == 2 ? 4 : 0;
}
