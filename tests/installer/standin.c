// SPDX-License-Identifier: MIT
// A small stand-in for tarnwick.exe, so the installer can be tried without
// building the real program. Like the real one it runs resident, keeps the
// DLLs next to it loaded (a running copy's files cannot be overwritten) and
// follows the instance markers in %USERPROFILE%\.tarnwick: it writes its own
// "TarnwickRunning<start time>", removes the markers of copies started
// before it and quits when its own marker is gone.
//
// Started with --ignore-markers it does none of that and just holds its
// files, like a copy that does not quit.
//
// Every start and end is appended to %LOCALAPPDATA%\tarnwick-standin.log as
// "<event> <version> <pid> <folder of the executable>".
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#ifndef STANDIN_VERSION
#error "STANDIN_VERSION must come from the build"
#endif

static wchar_t exeFolder[MAX_PATH];
static wchar_t settingsFolder[MAX_PATH];

static void logEvent(const char* event)
{
    wchar_t path[MAX_PATH];
    DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH - 32)
        return;
    wcscat(path, L"\\tarnwick-standin.log");
    FILE* f = _wfopen(path, L"a");
    if (!f)
        return;
    fprintf(f, "%s %s %lu %ls\n", event, STANDIN_VERSION, (unsigned long)GetCurrentProcessId(), exeFolder);
    fclose(f);
}

// Seconds since 1970 with the sub-second part, as the real program counts.
static double startTime(void)
{
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    ULONGLONG ticks = ((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime;
    return (double)(ticks - 116444736000000000ULL) / 1e7;
}

static void loadNeighbour(const wchar_t* relative)
{
    wchar_t path[MAX_PATH];
    if (swprintf(path, MAX_PATH, L"%ls\\%ls", exeFolder, relative) < 0)
        return;
    if (!LoadLibraryW(path))
        logEvent("missing-dll");
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show)
{
    (void)instance;
    (void)previous;
    (void)show;
    GetModuleFileNameW(NULL, exeFolder, MAX_PATH);
    wchar_t* slash = wcsrchr(exeFolder, L'\\');
    if (slash)
        *slash = 0;
    loadNeighbour(L"standin-lib.dll");
    loadNeighbour(L"platforms\\standin-plugin.dll");
    if (wcsstr(commandLine, L"--ignore-markers")) {
        logEvent("stubborn");
        Sleep(INFINITE);
    }

    DWORD n = GetEnvironmentVariableW(L"USERPROFILE", settingsFolder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH - 64)
        return 1;
    wcscat(settingsFolder, L"\\.tarnwick");
    CreateDirectoryW(settingsFolder, NULL);

    // The start time as the marker's name holds it, so the own marker
    // compares equal to it and is never taken for an older one.
    wchar_t startText[64];
    swprintf(startText, 64, L"%.6f", startTime());
    const double me = wcstod(startText, NULL);
    wchar_t marker[MAX_PATH];
    swprintf(marker, MAX_PATH, L"%ls\\TarnwickRunning%ls", settingsFolder, startText);
    HANDLE h = CreateFileW(marker, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    CloseHandle(h);
    logEvent("start");

    wchar_t pattern[MAX_PATH];
    swprintf(pattern, MAX_PATH, L"%ls\\TarnwickRunning*", settingsFolder);
    for (;;) {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(pattern, &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const double other = wcstod(found.cFileName + wcslen(L"TarnwickRunning"), NULL);
                if (other < me) {
                    wchar_t path[MAX_PATH];
                    swprintf(path, MAX_PATH, L"%ls\\%ls", settingsFolder, found.cFileName);
                    DeleteFileW(path);
                }
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        if (GetFileAttributesW(marker) == INVALID_FILE_ATTRIBUTES) {
            logEvent("end");
            return 0;
        }
        Sleep(200);
    }
}
