// SPDX-License-Identifier: MIT
// Records the key events that reach the system, with a low-level keyboard
// hook, and keeps the synthetic ones (sent by a program) from acting: the
// hook swallows those. Keys from the keyboard itself (in the tests, from
// xdotool through the X server) are let through, so that the system knows
// they are held.
//
//   key_recorder FILE SECONDS
//
// Writes "ready" to FILE once the hook is in place, then one line per
// event, "down 0x5B" or "up 0x4E" (the virtual key in hexadecimal) for a
// synthetic key and "keyboard down 0xA2" for one from the keyboard, flushed
// at once. Ends SECONDS after the first synthetic event, so that events that
// come later than expected are still written, or after a minute without
// any.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

static FILE* out;
static UINT afterFirstEvent;
static UINT_PTR endTimer;

static void endIn(UINT milliseconds)
{
    endTimer = SetTimer(NULL, endTimer, milliseconds, NULL);
}

static LRESULT CALLBACK keyboardHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code != HC_ACTION)
        return CallNextHookEx(NULL, code, wParam, lParam);
    const KBDLLHOOKSTRUCT* key = (const KBDLLHOOKSTRUCT*)lParam;
    const int down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
    const int synthetic = (key->flags & LLKHF_INJECTED) != 0;
    static int seen;
    if (synthetic && !seen++)
        endIn(afterFirstEvent);
    fprintf(out, "%s%s 0x%02lX\n", synthetic ? "" : "keyboard ", down ? "down" : "up", (unsigned long)key->vkCode);
    fflush(out);
    return synthetic ? 1 : CallNextHookEx(NULL, code, wParam, lParam);
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: key_recorder FILE SECONDS\n");
        return 2;
    }
    out = fopen(argv[1], "wb");  // plain line feeds, for the shell that reads it
    if (!out) {
        fprintf(stderr, "key_recorder: cannot write %s\n", argv[1]);
        return 1;
    }
    afterFirstEvent = (UINT)(atof(argv[2]) * 1000);
    HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, keyboardHook, GetModuleHandleW(NULL), 0);
    if (!hook) {
        fprintf(stderr, "key_recorder: no keyboard hook: %lu\n", GetLastError());
        return 1;
    }
    endIn(60000);
    fprintf(out, "ready\n");
    fflush(out);

    MSG msg;
    while (GetMessageW(&msg, NULL, 0, 0) > 0) {
        if (msg.message == WM_TIMER)
            break;
        DispatchMessageW(&msg);
    }
    UnhookWindowsHookEx(hook);
    fclose(out);
    return 0;
}
