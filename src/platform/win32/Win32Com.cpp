// SPDX-License-Identifier: MIT
#include "platform/win32/Win32Com.h"

#include "platform/Platform.h"

#include <cstdio>

namespace tarnwick::win32 {

namespace {

class ComApartment {
public:
    ComApartment()
    {
        // Single-threaded, as the shell expects of its callers; WMI works
        // from it too. S_FALSE (already joined) must be balanced as well;
        // RPC_E_CHANGED_MODE (the thread chose otherwise) must not.
        const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        joined_ = SUCCEEDED(result);
    }
    ~ComApartment()
    {
        if (joined_)
            CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool joined_ = false;
};

}  // namespace

void ensureComInitialized()
{
    static thread_local ComApartment apartment;
    (void)apartment;
}

void throwComFailure(const char* what, HRESULT result)
{
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
    throw PlatformError(std::string(what) + " failed (" + code + "): " + systemErrorText(static_cast<DWORD>(result)));
}

}  // namespace tarnwick::win32
