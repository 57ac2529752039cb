// SPDX-License-Identifier: MIT
// What the installer and update tests need to ask Windows (here: Wine)
// without PowerShell:
//   wintool version FILE          prints the file version of FILE's version
//                                 resource, as a.b.c.d
//   wintool trust-root CERT.pem   adds the certificate to the local machine's
//                                 "Root" store (of this Wine prefix only)
//   wintool https-get URL         fetches URL with WinHTTP (Schannel, the
//                                 system's trust) and prints the body
//   wintool processes NAME        prints "<pid> <image path>" for every
//                                 running process whose file name is NAME
//   wintool temp-path             prints the temporary folder programs get
//   wintool run-quoted PROGRAM ARG
//                                 runs PROGRAM with ARG in quotes, as the
//                                 program's update check starts the
//                                 installer, and exits with its exit code
//   wintool hold FILE RELEASE     keeps FILE open for reading, sharing read
//                                 and write access but not delete, as virus
//                                 scanners, backup and indexing tools do, so
//                                 that it can be neither deleted nor renamed;
//                                 prints "holding" once it has it and lets go
//                                 when the file RELEASE no longer exists
//   wintool hold-mutex NAME RELEASE
//                                 owns the named mutex NAME the same way
//   wintool watch-tray-settings RELEASE
//                                 prints "watching", then a line
//                                 "TraySettings VALUE" for every
//                                 WM_SETTINGCHANGE "TraySettings" broadcast,
//                                 with the taskbar clock switch as stored at
//                                 that moment ("none" when absent), until
//                                 the file RELEASE no longer exists
//   wintool controls TITLE        prints the text of every visible control
//                                 in the top-level windows titled TITLE
//                                 (blanks at its end do not count), one a
//                                 line, "-" in front of a disabled one
//   wintool press TITLE TEXT      presses the visible, enabled button TEXT
//                                 in such a window (posted, so a modal box
//                                 it opens does not hold this up)
// Exits with 0 on success, 1 on failure (with a line on standard error).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <tlhelp32.h>
#include <wincrypt.h>
#include <winhttp.h>

#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

static int fail(const char* what)
{
    fprintf(stderr, "wintool: %s failed (error %lu)\n", what, (unsigned long)GetLastError());
    return 1;
}

static int version(const wchar_t* file)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    if (size == 0)
        return fail("GetFileVersionInfoSize");
    void* block = malloc(size);
    if (!block || !GetFileVersionInfoW(file, 0, size, block))
        return fail("GetFileVersionInfo");
    VS_FIXEDFILEINFO* info = NULL;
    UINT length = 0;
    if (!VerQueryValueW(block, L"\\", (void**)&info, &length) || length < sizeof *info)
        return fail("VerQueryValue");
    printf("%lu.%lu.%lu.%lu\n", (unsigned long)HIWORD(info->dwFileVersionMS),
           (unsigned long)LOWORD(info->dwFileVersionMS), (unsigned long)HIWORD(info->dwFileVersionLS),
           (unsigned long)LOWORD(info->dwFileVersionLS));
    free(block);
    return 0;
}

static int trustRoot(const wchar_t* pemFile)
{
    HANDLE f = CreateFileW(pemFile, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (f == INVALID_HANDLE_VALUE)
        return fail("opening the certificate");
    char pem[65536];
    DWORD read = 0;
    if (!ReadFile(f, pem, sizeof pem - 1, &read, NULL))
        return fail("reading the certificate");
    CloseHandle(f);
    pem[read] = 0;

    BYTE der[16384];
    DWORD derSize = sizeof der;
    if (!CryptStringToBinaryA(pem, 0, CRYPT_STRING_BASE64HEADER, der, &derSize, NULL, NULL))
        return fail("CryptStringToBinary");
    HCERTSTORE root = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"Root");
    if (!root)
        return fail("CertOpenStore");
    if (!CertAddEncodedCertificateToStore(root, X509_ASN_ENCODING, der, derSize, CERT_STORE_ADD_REPLACE_EXISTING, NULL))
        return fail("CertAddEncodedCertificateToStore");
    CertCloseStore(root, 0);
    return 0;
}

static int httpsGet(const wchar_t* url)
{
    URL_COMPONENTS parts;
    wchar_t host[256], path[2048];
    ZeroMemory(&parts, sizeof parts);
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host;
    parts.dwHostNameLength = 256;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = 2048;
    if (!WinHttpCrackUrl(url, 0, 0, &parts) || parts.nScheme != INTERNET_SCHEME_HTTPS)
        return fail("WinHttpCrackUrl (an https address)");
    HINTERNET session = WinHttpOpen(L"wintool", WINHTTP_ACCESS_TYPE_NO_PROXY, NULL, NULL, 0);
    HINTERNET connection = session ? WinHttpConnect(session, host, parts.nPort, 0) : NULL;
    HINTERNET request =
        connection ? WinHttpOpenRequest(connection, L"GET", path, NULL, NULL, NULL, WINHTTP_FLAG_SECURE) : NULL;
    if (!request)
        return fail("WinHttpOpenRequest");
    if (!WinHttpSendRequest(request, NULL, 0, NULL, 0, 0, 0) || !WinHttpReceiveResponse(request, NULL))
        return fail("the HTTPS request");
    char buffer[4096];
    DWORD got = 0;
    while (WinHttpReadData(request, buffer, sizeof buffer, &got) && got > 0)
        fwrite(buffer, 1, got, stdout);
    WinHttpCloseHandle(request);
    WinHttpCloseHandle(connection);
    WinHttpCloseHandle(session);
    return 0;
}

static int processes(const wchar_t* name)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return fail("CreateToolhelp32Snapshot");
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, name) != 0)
            continue;
        wchar_t image[MAX_PATH] = L"?";
        DWORD size = MAX_PATH;
        HANDLE p = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
        if (p) {
            QueryFullProcessImageNameW(p, 0, image, &size);
            CloseHandle(p);
        }
        printf("%lu %ls\n", (unsigned long)entry.th32ProcessID, image);
    }
    CloseHandle(snapshot);
    return 0;
}

static int runQuoted(const wchar_t* program, const wchar_t* argument)
{
    wchar_t line[2 * MAX_PATH];
    swprintf(line, 2 * MAX_PATH, L"\"%ls\" \"%ls\"", program, argument);
    STARTUPINFOW startup;
    PROCESS_INFORMATION process;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    if (!CreateProcessW(program, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process))
        return fail("CreateProcess");
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)code;
}

// Waits until `release` is gone. A file the test removes is the simplest
// signal that crosses from the Linux side into the Wine process.
static void waitUntilGone(const wchar_t* release)
{
    while (GetFileAttributesW(release) != INVALID_FILE_ATTRIBUTES)
        Sleep(100);
}

static int hold(const wchar_t* file, const wchar_t* release)
{
    HANDLE h = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return fail("opening the file to hold");
    printf("holding\n");
    fflush(stdout);
    waitUntilGone(release);
    CloseHandle(h);
    return 0;
}

static int holdMutex(const wchar_t* name, const wchar_t* release)
{
    HANDLE mutex = CreateMutexW(NULL, TRUE, name);
    if (!mutex)
        return fail("CreateMutex");
    if (GetLastError() == ERROR_ALREADY_EXISTS && WaitForSingleObject(mutex, INFINITE) == WAIT_FAILED)
        return fail("waiting for the mutex");
    printf("holding\n");
    fflush(stdout);
    waitUntilGone(release);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return 0;
}

static LRESULT CALLBACK trayWatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTINGCHANGE && lParam && wcscmp((const wchar_t*)lParam, L"TraySettings") == 0) {
        DWORD value = 0, size = sizeof value;
        if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced",
                         L"ShowSystrayDateTimeValueName", RRF_RT_REG_DWORD, NULL, &value, &size) == ERROR_SUCCESS)
            printf("TraySettings %lu\n", (unsigned long)value);
        else
            printf("TraySettings none\n");
        fflush(stdout);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

static int watchTraySettings(const wchar_t* release)
{
    WNDCLASSW windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.lpfnWndProc = trayWatchProc;
    windowClass.hInstance = GetModuleHandleW(NULL);
    windowClass.lpszClassName = L"WintoolTrayWatch";
    if (!RegisterClassW(&windowClass))
        return fail("RegisterClass");
    // A top-level window, as broadcasts reach only those.
    HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, NULL, NULL,
                                  windowClass.hInstance, NULL);
    if (!window)
        return fail("CreateWindowEx");
    printf("watching\n");
    fflush(stdout);
    while (GetFileAttributesW(release) != INVALID_FILE_ATTRIBUTES) {
        MsgWaitForMultipleObjects(0, NULL, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, NULL, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    DestroyWindow(window);
    return 0;
}

// The top-level windows titled as asked, their controls, and the button to
// press, if any: what the walk over the windows is looking for.
struct ControlWalk {
    const wchar_t* title;
    const wchar_t* press;  // NULL: print the controls
    HWND pressed;
};

static int sameTitle(HWND window, const wchar_t* title)
{
    wchar_t text[512];
    int length = GetWindowTextW(window, text, 512);
    while (length > 0 && text[length - 1] == L' ')
        text[--length] = 0;
    return wcscmp(text, title) == 0;
}

static BOOL CALLBACK visitControl(HWND control, LPARAM context)
{
    struct ControlWalk* walk = (struct ControlWalk*)context;
    if (!IsWindowVisible(control))
        return TRUE;
    wchar_t text[1024];
    if (GetWindowTextW(control, text, 1024) <= 0)
        return TRUE;
    const int enabled = IsWindowEnabled(control) && IsWindowEnabled(GetAncestor(control, GA_ROOT));
    if (!walk->press) {
        printf("%s%ls\n", enabled ? "" : "-", text);
        return TRUE;
    }
    wchar_t className[64];
    GetClassNameW(control, className, 64);
    if (enabled && _wcsicmp(className, L"Button") == 0 && wcscmp(text, walk->press) == 0) {
        walk->pressed = control;
        return FALSE;
    }
    return TRUE;
}

static BOOL CALLBACK visitTopLevel(HWND window, LPARAM context)
{
    struct ControlWalk* walk = (struct ControlWalk*)context;
    if (IsWindowVisible(window) && sameTitle(window, walk->title))
        EnumChildWindows(window, visitControl, context);
    return walk->pressed == NULL;
}

static int controls(const wchar_t* title, const wchar_t* press)
{
    struct ControlWalk walk = {title, press, NULL};
    EnumWindows(visitTopLevel, (LPARAM)&walk);
    if (!press)
        return 0;
    if (!walk.pressed) {
        fprintf(stderr, "no enabled button \"%ls\" in \"%ls\"\n", press, title);
        return 1;
    }
    PostMessageW(walk.pressed, BM_CLICK, 0, 0);
    return 0;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && wcscmp(argv[1], L"controls") == 0)
        return controls(argv[2], NULL);
    if (argc == 4 && wcscmp(argv[1], L"press") == 0)
        return controls(argv[2], argv[3]);
    if (argc == 3 && wcscmp(argv[1], L"watch-tray-settings") == 0)
        return watchTraySettings(argv[2]);
    if (argc == 4 && wcscmp(argv[1], L"hold") == 0)
        return hold(argv[2], argv[3]);
    if (argc == 4 && wcscmp(argv[1], L"hold-mutex") == 0)
        return holdMutex(argv[2], argv[3]);
    if (argc == 4 && wcscmp(argv[1], L"run-quoted") == 0)
        return runQuoted(argv[2], argv[3]);
    if (argc == 2 && wcscmp(argv[1], L"temp-path") == 0) {
        wchar_t path[MAX_PATH + 1];
        if (!GetTempPathW(MAX_PATH + 1, path))
            return fail("GetTempPath");
        printf("%ls\n", path);
        return 0;
    }
    if (argc == 3 && wcscmp(argv[1], L"version") == 0)
        return version(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"trust-root") == 0)
        return trustRoot(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"https-get") == 0)
        return httpsGet(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"processes") == 0)
        return processes(argv[2]);
    fprintf(stderr, "usage: wintool version FILE | trust-root CERT.pem | https-get URL | processes NAME | "
                    "temp-path | run-quoted PROGRAM ARG | hold FILE RELEASE | hold-mutex NAME RELEASE | "
                    "watch-tray-settings RELEASE | controls TITLE | press TITLE TEXT\n");
    return 2;
}
