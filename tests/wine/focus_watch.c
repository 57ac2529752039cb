// SPDX-License-Identifier: MIT
// Stands in for the application the user is typing in: a window that takes
// the keyboard and writes down every time it loses it, so that a test can
// tell whether something (a click on a clock, the clocks made anew) took
// the keyboard away.
//
//   focus_watch FILE STOP_FILE
//
// Shows a window titled "typing here" at 100,100, makes it the foreground
// window and writes "ready" to FILE once it is. Then one line per change:
// "inactive CLASS" when the window is deactivated (WM_ACTIVATE; the class of
// the window activated instead, "(none)" when the system does not say),
// "active" when it is activated again, and "foreground CLASS" when another window becomes
// the foreground window (a WinEvent hook, so nothing is polled). Ends when
// STOP_FILE exists. Exit codes: 2 for bad arguments, 3 when the window or
// the hook cannot be made, 4 when the stop file cannot be watched.
#include "stop_file.h"

#include <stdio.h>

static FILE* out;
static HWND watched;

static void writeLine(const char* text, const wchar_t* detail)
{
    if (detail)
        fprintf(out, "%s %ls\n", text, detail);
    else
        fprintf(out, "%s\n", text);
    fflush(out);
}

static LRESULT CALLBACK watchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATE && watched) {
        // The class of the window that takes over, when the system says.
        wchar_t name[256] = L"(none)";
        if (LOWORD(wParam) == WA_INACTIVE && lParam)
            GetClassNameW((HWND)lParam, name, 256);
        writeLine(LOWORD(wParam) == WA_INACTIVE ? "inactive" : "active", LOWORD(wParam) == WA_INACTIVE ? name : NULL);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

static void CALLBACK foregroundChanged(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child,
                                       DWORD thread, DWORD time)
{
    (void)hook, (void)event, (void)object, (void)child, (void)thread, (void)time;
    if (!watched || window == watched)
        return;
    wchar_t name[256] = L"?";
    GetClassNameW(window, name, 256);
    writeLine("foreground", name);
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: focus_watch FILE STOP_FILE\n");
        return 2;
    }
    out = _wfopen(argv[1], L"wb");  // plain line feeds, for the shell that reads it
    if (!out)
        return 2;
    SetProcessDPIAware();

    const HINSTANCE instance = GetModuleHandleW(NULL);
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = watchProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(RGB(230, 230, 200));
    windowClass.lpszClassName = L"TarnwickTestTyping";
    if (!RegisterClassW(&windowClass))
        return 3;
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"typing here", WS_OVERLAPPEDWINDOW, 100, 100,
                                        400, 200, NULL, NULL, instance, NULL);
    if (!window)
        return 3;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetForegroundWindow(window);
    SetFocus(window);
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, NULL,
                                               foregroundChanged, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        return 3;
    if (GetForegroundWindow() != window) {
        fprintf(stderr, "focus_watch: the window did not become the foreground window\n");
        return 3;
    }
    watched = window;
    writeLine("ready", NULL);

    const int waited = waitForStopFile(argv[2]);
    UnhookWinEvent(hook);
    DestroyWindow(window);
    fclose(out);
    return waited == 2 ? 4 : 0;
}
