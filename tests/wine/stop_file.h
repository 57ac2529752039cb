// SPDX-License-Identifier: MIT
// How the test helpers learn that they should end: the test creates a file
// whose name it gave them. Waiting is on a change notification of the file's
// folder, so a helper sleeps until something happens there; window messages
// are dispatched meanwhile, so a helper with a window stays responsive.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <wchar.h>

static int stopFileExists(const wchar_t* path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// Dispatches window messages until `path` exists (0) or WM_QUIT arrives (1),
// or the folder cannot be watched (2).
static int waitForStopFile(const wchar_t* path)
{
    wchar_t folder[MAX_PATH];
    wchar_t* fileName = NULL;
    if (GetFullPathNameW(path, MAX_PATH, folder, &fileName) == 0 || !fileName)
        return 2;
    *fileName = L'\0';
    HANDLE change = FindFirstChangeNotificationW(folder, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
    if (change == INVALID_HANDLE_VALUE)
        return 2;
    int result = 0;
    // Looked at after the watch is set up, so a file made in between is seen.
    while (result == 0 && !stopFileExists(path)) {
        if (MsgWaitForMultipleObjects(1, &change, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) {
            FindNextChangeNotification(change);
            continue;
        }
        MSG message;
        while (result == 0 && PeekMessageW(&message, NULL, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                result = 1;
            } else {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }
    FindCloseChangeNotification(change);
    return result;
}
