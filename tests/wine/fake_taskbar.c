// SPDX-License-Identifier: MIT
// Taskbars where Wine has none: windows of the classes Explorer gives its
// taskbars, at rectangles a test chooses, for the end-to-end tests of the
// Windows program's placement on them.
//
//   fake_taskbar.exe FOLDER
//
// The test writes FOLDER\arrangement-1.txt, then -2, -3 and so on. Each
// holds one line per taskbar, "primary" (class Shell_TrayWnd) or
// "secondary" (Shell_SecondaryTrayWnd) with LEFT TOP RIGHT BOTTOM, then
// what the bar shows of the system's own at its far end (the right end of
// a bar along the top or bottom, the lower end of a side bar), if anything:
//   tray SIZE    (primary) a notification area, class TrayNotifyWnd, SIZE
//                pixels long, with a clock window (TrayClockWClass) in its
//                far half, as Windows 10 has it
//   clock SIZE   (secondary) a clock window of its own, class ClockButton,
//                SIZE pixels long, as Windows 10 has it
//   drawn SIZE   a clock painted on the bar itself over its last SIZE pixels,
//                with no window of its own, as Windows 11 draws it; like
//                Windows 11 it is left out while the user's switch
//                ShowSystrayDateTimeValueName is 0, read again on the
//                "TraySettings" notice
// and a last line "notice" with what the shell would then tell every window:
// "taskbarcreated" (the registered message Explorer broadcasts when it
// has made its taskbars anew), "traysettings" (WM_SETTINGCHANGE named
// "TraySettings"), "workarea" (WM_SETTINGCHANGE for the work area) or
// "none". The helper makes, moves or destroys its windows to match, writes
// FOLDER\applied-N.txt with the rectangles the windows got (a bar's parts
// after it on its line), then sends the notice. It ends with 0 when FOLDER\stop exists. Exit codes: 2 for bad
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

// A stand-in for what the system draws itself at a bar's far end.
struct SystemPart {
    HWND window;       // the TrayNotifyWnd or ClockButton child, if any
    int drawnLength;   // pixels of a clock painted on the bar itself, or 0
};
static struct SystemPart parts[maxBars];

static int fileExists(const wchar_t* path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

static int isSideBar(const RECT* r)
{
    return r->bottom - r->top > r->right - r->left;
}

// The last `length` pixels of a window's client area along its long side.
static RECT farEnd(HWND window, int length)
{
    RECT r;
    GetClientRect(window, &r);
    if (isSideBar(&r))
        r.top = r.bottom - length;
    else
        r.left = r.right - length;
    return r;
}

// A clock face: the text "12:34" over "1/23/2027", white on the bar's black,
// so that screenshots show where the system's clock is.
static void paintClock(HDC dc, RECT r)
{
    FillRect(dc, &r, (HBRUSH)(COLOR_HIGHLIGHT + 1));
    InflateRect(&r, -2, -2);
    FillRect(dc, &r, (HBRUSH)(COLOR_WINDOWTEXT + 1));
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, L"12:34\n1/23/2027", -1, &r, DT_CENTER);
}

static int drawnClockSwitchedOn(void)
{
    DWORD value = 1, size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced",
                 L"ShowSystrayDateTimeValueName", RRF_RT_REG_DWORD, NULL, &value, &size);
    return value != 0;
}

static LRESULT CALLBACK barProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTINGCHANGE && lParam && wcscmp((const wchar_t*)lParam, L"TraySettings") == 0)
        InvalidateRect(window, NULL, TRUE);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT all;
        GetClientRect(window, &all);
        FillRect(dc, &all, (HBRUSH)(COLOR_WINDOWTEXT + 1));
        const int drawn = (int)GetWindowLongPtrW(window, GWLP_USERDATA);
        if (drawn > 0 && drawnClockSwitchedOn())
            paintClock(dc, farEnd(window, drawn));
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The notification area: a frame with stand-ins for its icons; its clock
// window paints itself.
static LRESULT CALLBACK trayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT r;
        GetClientRect(window, &r);
        FillRect(dc, &r, (HBRUSH)(COLOR_HIGHLIGHT + 1));
        InflateRect(&r, -2, -2);
        FillRect(dc, &r, (HBRUSH)(COLOR_WINDOWTEXT + 1));
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
        DrawTextW(dc, L" ^  icons", -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

static LRESULT CALLBACK clockProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT all;
        GetClientRect(window, &all);
        paintClock(dc, all);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

static int registerClass(const wchar_t* name, WNDPROC procedure)
{
    WNDCLASSW windowClass = {0};
    windowClass.lpfnWndProc = procedure;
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

// Gives bar `index` the system's part that `what` names ("" for none);
// 0 on success.
static int placeSystemPart(int index, const char* what, int length)
{
    HWND bar = bars[index];
    if (parts[index].window)
        DestroyWindow(parts[index].window);
    parts[index].window = NULL;
    parts[index].drawnLength = strcmp(what, "drawn") == 0 ? length : 0;
    SetWindowLongPtrW(bar, GWLP_USERDATA, parts[index].drawnLength);
    InvalidateRect(bar, NULL, TRUE);
    const int tray = strcmp(what, "tray") == 0;
    if (!tray && strcmp(what, "clock") != 0)
        return 0;
    const RECT r = farEnd(bar, length);
    HWND part = CreateWindowExW(0, tray ? L"TrayNotifyWnd" : L"ClockButton", L"", WS_CHILD | WS_VISIBLE, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, bar, NULL, GetModuleHandleW(NULL), NULL);
    if (!part)
        return 3;
    parts[index].window = part;
    if (tray) {
        // The clock in the far half of the notification area.
        RECT c;
        GetClientRect(part, &c);
        if (isSideBar(&r))
            c.top = c.bottom / 2;
        else
            c.left = c.right / 2;
        if (!CreateWindowExW(0, L"TrayClockWClass", L"", WS_CHILD | WS_VISIBLE, c.left, c.top, c.right - c.left,
                             c.bottom - c.top, part, NULL, GetModuleHandleW(NULL), NULL))
            return 3;
    }
    return 0;
}

static void writeRect(FILE* out, HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    fprintf(out, "%ld %ld %ld %ld", rect.left, rect.top, rect.right, rect.bottom);
}

// Makes the windows match the arrangement; 0 on success.
static int apply(FILE* in, const wchar_t* appliedPath)
{
    char kind[32], notice[32] = "none", what[32];
    long left, top, right, bottom;
    int length;
    int count = 0;
    char line[256];
    while (fgets(line, sizeof line, in)) {
        if (sscanf(line, "notice %31s", notice) == 1)
            continue;
        const int fields = sscanf(line, "%31s %ld %ld %ld %ld %31s %d", kind, &left, &top, &right, &bottom, what, &length);
        if ((fields != 5 && fields != 7) || count == maxBars)
            return 5;
        if (fields == 5)
            what[0] = '\0';
        const wchar_t* className = strcmp(kind, "primary") == 0 ? L"Shell_TrayWnd" : L"Shell_SecondaryTrayWnd";
        wchar_t existing[64] = L"";
        if (count < barCount)
            GetClassNameW(bars[count], existing, 64);
        if (count < barCount && wcscmp(existing, className) != 0) {
            DestroyWindow(bars[count]);
            bars[count] = NULL;
            parts[count].window = NULL;  // went with its bar
        }
        if (count >= barCount || !bars[count]) {
            bars[count] = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, className, L"", WS_POPUP, left, top,
                                          right - left, bottom - top, NULL, NULL, GetModuleHandleW(NULL), NULL);
            if (!bars[count])
                return 3;
        }
        SetWindowPos(bars[count], HWND_TOPMOST, left, top, right - left, bottom - top,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
        // Windows tells every program of a window shown or moved; Wine tells
        // none, and a clock covered by its bar would never hear of it.
        NotifyWinEvent(EVENT_OBJECT_LOCATIONCHANGE, bars[count], OBJID_WINDOW, CHILDID_SELF);
        const int placed = placeSystemPart(count, what, length);
        if (placed != 0)
            return placed;
        ++count;
    }
    for (int i = count; i < barCount; ++i) {
        DestroyWindow(bars[i]);
        parts[i].window = NULL;
    }
    barCount = count;

    FILE* applied = _wfopen(appliedPath, L"w");
    if (!applied)
        return 5;
    for (int i = 0; i < barCount; ++i) {
        writeRect(applied, bars[i]);
        if (parts[i].window) {
            fputc(' ', applied);
            writeRect(applied, parts[i].window);
        }
        fputc('\n', applied);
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
    if (!registerClass(L"Shell_TrayWnd", barProc) || !registerClass(L"Shell_SecondaryTrayWnd", barProc) ||
        !registerClass(L"TrayNotifyWnd", trayProc) || !registerClass(L"TrayClockWClass", clockProc) ||
        !registerClass(L"ClockButton", clockProc))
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
