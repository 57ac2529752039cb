// SPDX-License-Identifier: MIT
// Taskbars where Wine has none: windows of the classes Explorer gives its
// taskbars, at rectangles a test chooses, for the end-to-end tests of the
// Windows program's placement on them.
//
//   fake_taskbar.exe FOLDER
//
// The test writes FOLDER\arrangement-1.txt, then -2, -3 and so on. Each
// holds one line per taskbar, "primary" (class Shell_TrayWnd) or
// "secondary" (Shell_SecondaryTrayWnd) with LEFT TOP RIGHT BOTTOM, and a
// last line "notice" with what the shell would then tell every window:
// "taskbarcreated" (the registered message Explorer broadcasts when it
// has made its taskbars anew), "traysettings" (WM_SETTINGCHANGE named
// "TraySettings"), "workarea" (WM_SETTINGCHANGE for the work area) or
// "none". The helper makes, moves or destroys its windows to match, writes
// FOLDER\applied-N.txt with the rectangles the windows got, then sends the
// notice. It ends with 0 when FOLDER\stop exists. Exit codes: 2 for bad
// arguments, 3 when a window cannot be made, 4 when the folder cannot be
// watched, 5 for an arrangement it cannot read. The test writes each file
// under another name first and renames it, so it is whole when seen.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <wchar.h>

enum { maxBars = 8 };

static HWND bars[maxBars];
static int barCount = 0;

static int fileExists(const wchar_t* path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

static LRESULT CALLBACK barProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

static int registerClass(const wchar_t* name)
{
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = barProc;
    windowClass.hInstance = GetModuleHandleW(NULL);
    windowClass.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
    // Black, like a dark taskbar; a system colour needs no GDI object.
    windowClass.hbrBackground = (HBRUSH)(COLOR_WINDOWTEXT + 1);
    windowClass.lpszClassName = name;
    return RegisterClassW(&windowClass) != 0;
}

static void sendNotice(const char* notice)
{
    DWORD_PTR ignored;
    if (strcmp(notice, "taskbarcreated") == 0)
        SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 5000,
                            &ignored);
    else if (strcmp(notice, "traysettings") == 0)
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, (LPARAM)L"TraySettings", SMTO_ABORTIFHUNG, 5000,
                            &ignored);
    else if (strcmp(notice, "workarea") == 0)
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
}

// Makes the windows match the arrangement; 0 on success.
static int apply(FILE* in, const wchar_t* appliedPath)
{
    char kind[32], notice[32] = "none";
    long left, top, right, bottom;
    int count = 0;
    char line[256];
    while (fgets(line, sizeof line, in)) {
        if (sscanf(line, "notice %31s", notice) == 1)
            continue;
        if (sscanf(line, "%31s %ld %ld %ld %ld", kind, &left, &top, &right, &bottom) != 5 || count == maxBars)
            return 5;
        const wchar_t* className = strcmp(kind, "primary") == 0 ? L"Shell_TrayWnd" : L"Shell_SecondaryTrayWnd";
        wchar_t existing[64] = L"";
        if (count < barCount)
            GetClassNameW(bars[count], existing, 64);
        if (count < barCount && wcscmp(existing, className) != 0) {
            DestroyWindow(bars[count]);
            bars[count] = NULL;
        }
        if (count >= barCount || !bars[count]) {
            bars[count] = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, className, L"", WS_POPUP, left, top,
                                          right - left, bottom - top, NULL, NULL, GetModuleHandleW(NULL), NULL);
            if (!bars[count])
                return 3;
        }
        SetWindowPos(bars[count], HWND_TOPMOST, left, top, right - left, bottom - top,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ++count;
    }
    for (int i = count; i < barCount; ++i)
        DestroyWindow(bars[i]);
    barCount = count;

    FILE* applied = _wfopen(appliedPath, L"w");
    if (!applied)
        return 5;
    for (int i = 0; i < barCount; ++i) {
        RECT rect;
        GetWindowRect(bars[i], &rect);
        fprintf(applied, "%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
    }
    fclose(applied);
    sendNotice(notice);
    return 0;
}

// Dispatches window messages until `one` or `other` exists (0), or 4 when
// the folder cannot be watched: stop_file.h's wait, for two files.
static int waitForEither(const wchar_t* folder, const wchar_t* one, const wchar_t* other)
{
    HANDLE change = FindFirstChangeNotificationW(folder, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
    if (change == INVALID_HANDLE_VALUE)
        return 4;
    // Looked at after the watch is set up, so a file made in between is seen.
    while (!fileExists(one) && !fileExists(other)) {
        if (MsgWaitForMultipleObjects(1, &change, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) {
            FindNextChangeNotification(change);
            continue;
        }
        MSG message;
        while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    FindCloseChangeNotification(change);
    return 0;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: fake_taskbar FOLDER\n");
        return 2;
    }
    // Desktop pixels, as the program under test counts them.
    SetProcessDPIAware();
    if (!registerClass(L"Shell_TrayWnd") || !registerClass(L"Shell_SecondaryTrayWnd"))
        return 3;

    wchar_t stop[MAX_PATH], next[MAX_PATH], applied[MAX_PATH];
    swprintf(stop, MAX_PATH, L"%ls\\stop", argv[1]);
    for (int number = 1;; ++number) {
        swprintf(next, MAX_PATH, L"%ls\\arrangement-%d.txt", argv[1], number);
        swprintf(applied, MAX_PATH, L"%ls\\applied-%d.txt", argv[1], number);
        // Whichever comes first, the next arrangement or the end.
        if (waitForEither(argv[1], next, stop) != 0)
            return 4;
        if (fileExists(stop))
            return 0;
        FILE* in = _wfopen(next, L"r");
        if (!in)
            return 5;
        const int result = apply(in, applied);
        fclose(in);
        if (result != 0)
            return result;
        printf("fake_taskbar: arrangement %d applied\n", number);
        fflush(stdout);
    }
}
