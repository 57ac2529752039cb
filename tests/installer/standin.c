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
// Built with STANDIN_UPDATE_PORT (and STANDIN_CANONICAL_NAME) it also does
// what the update-cycle test watches the real program do, so that test's
// script can be rehearsed without Qt for Windows: one update check at start
// against https://localhost:<port>, printing the real program's lines, and
// a small window named "tarnwick" at the bottom right of every monitor but
// the primary one.
//
// Every start and end is appended to %LOCALAPPDATA%\tarnwick-standin.log as
// "<event> <version> <pid> <folder of the executable>".
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#ifdef STANDIN_UPDATE_PORT
#include <bcrypt.h>
#include <winhttp.h>
#include <ws2tcpip.h>
#endif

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

#ifdef STANDIN_UPDATE_PORT
#define STANDIN_INSTALLER_PATH L"/releases/latest/download/Tarnwick.Installer.exe"

static void say(const char* line)
{
    fputs(line, stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

// The whole body, or NULL (with `size` 0) on any failure, a short body included.
static char* httpsGet(const wchar_t* path, DWORD* size)
{
    *size = 0;
    char* body = NULL;
    HINTERNET session = WinHttpOpen(L"standin", WINHTTP_ACCESS_TYPE_NO_PROXY, NULL, NULL, 0);
    HINTERNET connection = session ? WinHttpConnect(session, L"localhost", STANDIN_UPDATE_PORT, 0) : NULL;
    HINTERNET request =
        connection ? WinHttpOpenRequest(connection, L"GET", path, NULL, NULL, NULL, WINHTTP_FLAG_SECURE) : NULL;
    DWORD status = 0, length = 0, field = sizeof status, lengthField = sizeof length;
    if (request && WinHttpSendRequest(request, NULL, 0, NULL, 0, 0, 0) && WinHttpReceiveResponse(request, NULL) &&
        WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, NULL, &status, &field,
                            NULL) &&
        status == 200 &&
        WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER, NULL, &length,
                            &lengthField, NULL)) {
        body = malloc(length + 1);
        DWORD got = 0, chunk = 0;
        while (body && got < length && WinHttpReadData(request, body + got, length - got, &chunk) && chunk > 0)
            got += chunk;
        if (body && got == length) {
            body[length] = 0;
            *size = length;
        } else {
            free(body);
            body = NULL;
        }
    }
    if (request)
        WinHttpCloseHandle(request);
    if (connection)
        WinHttpCloseHandle(connection);
    if (session)
        WinHttpCloseHandle(session);
    return body;
}

static void sha256Hex(const char* bytes, DWORD size, char* hex)
{
    BYTE digest[32] = {0};
    BCRYPT_ALG_HANDLE sha256 = NULL;
    if (BCryptOpenAlgorithmProvider(&sha256, BCRYPT_SHA256_ALGORITHM, NULL, 0) == 0) {
        BCryptHash(sha256, NULL, 0, (PUCHAR)bytes, size, digest, sizeof digest);
        BCryptCloseAlgorithmProvider(sha256, 0);
    }
    for (int i = 0; i < 32; ++i)
        sprintf(hex + 2 * i, "%02x", digest[i]);
}

static DWORD WINAPI updateCheck(LPVOID unused)
{
    (void)unused;
    say("Starting update check");
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    ADDRINFOW hints, *found = NULL;
    ZeroMemory(&hints, sizeof hints);
    hints.ai_flags = AI_CANONNAME;
    hints.ai_socktype = SOCK_STREAM;
    if (GetAddrInfoW(L"localhost", NULL, &hints, &found) != 0) {
        say("Exception: the name lookup failed");
        return 0;
    }
    const BOOL integrityPass = found->ai_canonname && wcscmp(found->ai_canonname, STANDIN_CANONICAL_NAME) == 0;
    FreeAddrInfoW(found);

    DWORD size = 0;
    char* manifest = httpsGet(L"/versions/tarnwick.ver", &size);
    if (!manifest) {
        say("Exception: the manifest could not be fetched");
        return 0;
    }
    char* digestField = strstr(manifest, "///");
    digestField = digestField ? strstr(digestField + 3, "///") : NULL;
    if (!digestField) {
        say("Exception: a manifest with fewer than three fields");
        return 0;
    }
    digestField += 3;
    digestField[strcspn(digestField, "\n/")] = 0;
    if (!(atof(manifest) > atof(STANDIN_VERSION))) {
        say("updates not found");
        return 0;
    }
    say("Updates found!");
    if (!integrityPass)
        return 0;

    char* installer = httpsGet(STANDIN_INSTALLER_PATH, &size);
    if (!installer) {
        say("Exception: the installer could not be fetched");
        return 0;
    }
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    swprintf(file, MAX_PATH, L"%lstarnwick-%06lu", folder, (unsigned long)(GetTickCount() % 1000000));
    CreateDirectoryW(file, NULL);
    wcscat(file, L"\\Brackenloft-Tarnwick-Updater.exe");
    HANDLE out = CreateFileW(file, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    DWORD written = 0;
    if (out == INVALID_HANDLE_VALUE || !WriteFile(out, installer, size, &written, NULL) || written != size) {
        say("Exception: the installer could not be written");
        return 0;
    }
    CloseHandle(out);
    char computed[65];
    sha256Hex(installer, size, computed);
    if (_stricmp(computed, digestField) != 0) {
        say("Hash not ok");
        return 0;
    }
    say("Hash ok, starting update");
    wchar_t commandLine[MAX_PATH + 32];
    swprintf(commandLine, MAX_PATH + 32, L"\"%ls\" /verysilent", file);
    STARTUPINFOW startup;
    PROCESS_INFORMATION process;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    if (CreateProcessW(file, commandLine, NULL, NULL, FALSE, DETACHED_PROCESS, NULL, NULL, &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return 0;
}

static BOOL CALLBACK placeClock(HMONITOR monitor, HDC dc, LPRECT area, LPARAM unused)
{
    (void)dc;
    (void)area;
    (void)unused;
    MONITORINFO info;
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info) || (info.dwFlags & MONITORINFOF_PRIMARY))
        return TRUE;
    HWND clock = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"tarnwick", WS_POPUP | WS_VISIBLE,
                                 info.rcMonitor.right - 120, info.rcMonitor.bottom - 48, 120, 48, NULL, NULL,
                                 GetModuleHandleW(NULL), NULL);
    (void)clock;
    return TRUE;
}

static void startLikeTheProgram(void)
{
    EnumDisplayMonitors(NULL, NULL, placeClock, 0);
    CloseHandle(CreateThread(NULL, 0, updateCheck, NULL, 0, NULL));
}

static void pumpMessages(void)
{
    MSG message;
    while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
#else
static void startLikeTheProgram(void) {}
static void pumpMessages(void) {}
#endif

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
    startLikeTheProgram();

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
        pumpMessages();
        Sleep(200);
    }
}
