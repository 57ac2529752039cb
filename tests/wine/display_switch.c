// SPDX-License-Identifier: MIT
// Switches one monitor off, on again, or to another resolution through
// Windows' own display API, so that running programs hear of it the way
// they do on Windows (Wine tells running programs nothing of an output
// switched underneath it with xrandr).
//
//   display_switch [--no-work-area] DEVICE off
//   display_switch [--no-work-area] DEVICE WIDTH HEIGHT X Y
//   display_switch [--no-work-area] DEVICE off WIDTH HEIGHT X Y
//
// DEVICE is a display device name such as \\.\DISPLAY3. Every running
// window receives WM_DISPLAYCHANGE from the system. A monitor change on
// Windows also changes the work area, and Windows then sends
// WM_SETTINGCHANGE with SPI_SETWORKAREA; Wine does not, so the helper
// broadcasts it itself unless told not to with --no-work-area (to see what
// a program does when only WM_DISPLAYCHANGE arrives). The third form
// switches the monitor off and at once on again, as a monitor that drops
// out for a moment (asleep, a dock); with the work-area notice, every
// program has handled the monitor's going before it comes back.
//
// Prints the monitors that the system reports afterwards, one a line as
// "LEFT TOP RIGHT BOTTOM", and exits 0 when the change was accepted.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

static BOOL CALLBACK printMonitor(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data)
{
    (void)monitor;
    (void)dc;
    (void)data;
    printf("%ld %ld %ld %ld\n", rect->left, rect->top, rect->right, rect->bottom);
    return TRUE;
}

static int usage(void)
{
    fprintf(stderr, "usage: display_switch [--no-work-area] DEVICE off|[off] WIDTH HEIGHT X Y\n");
    return 2;
}

// Stored first and applied together, as the display settings page does;
// then the work-area notice, which returns once every window has handled it.
static int apply(const wchar_t* device, DEVMODEW* mode, int workArea)
{
    LONG status = ChangeDisplaySettingsExW(device, mode, NULL, CDS_UPDATEREGISTRY | CDS_NORESET, NULL);
    if (status != DISP_CHANGE_SUCCESSFUL) {
        fprintf(stderr, "display_switch: %ls refused the change: %ld\n", device, status);
        return 0;
    }
    status = ChangeDisplaySettingsExW(NULL, NULL, NULL, 0, NULL);
    if (status != DISP_CHANGE_SUCCESSFUL) {
        fprintf(stderr, "display_switch: applying the change failed: %ld\n", status);
        return 0;
    }
    if (workArea) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0, SMTO_ABORTIFHUNG, 5000,
                            &answer);
    }
    return 1;
}

int wmain(int argc, wchar_t** argv)
{
    int next = 1;
    int workArea = 1;
    if (next < argc && wcscmp(argv[next], L"--no-work-area") == 0) {
        workArea = 0;
        ++next;
    }
    const int offFirst = argc - next == 6 && wcscmp(argv[next + 1], L"off") == 0;
    if (argc - next != 2 && argc - next != 5 && !offFirst)
        return usage();
    const wchar_t* device = argv[next];
    if (offFirst) {
        DEVMODEW off;
        ZeroMemory(&off, sizeof off);
        off.dmSize = sizeof off;
        off.dmFields = DM_POSITION | DM_PELSWIDTH | DM_PELSHEIGHT;
        if (!apply(device, &off, workArea))
            return 1;
        ++next;
    }

    DEVMODEW mode;
    ZeroMemory(&mode, sizeof mode);
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_POSITION | DM_PELSWIDTH | DM_PELSHEIGHT;
    if (argc - next == 2 && !offFirst) {
        // A zero size detaches the monitor from the desktop.
        if (wcscmp(argv[next + 1], L"off") != 0)
            return usage();
    } else {
        mode.dmPelsWidth = (DWORD)wcstoul(argv[next + 1], NULL, 10);
        mode.dmPelsHeight = (DWORD)wcstoul(argv[next + 2], NULL, 10);
        mode.dmPosition.x = wcstol(argv[next + 3], NULL, 10);
        mode.dmPosition.y = wcstol(argv[next + 4], NULL, 10);
    }

    if (!apply(device, &mode, workArea))
        return 1;

    EnumDisplayMonitors(NULL, NULL, printMonitor, 0);
    fflush(stdout);
    return 0;
}
