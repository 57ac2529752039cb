// SPDX-License-Identifier: MIT
#include "platform/win32/Win32ProcessSetup.h"

#include "platform/win32/Win32Text.h"

namespace tarnwick::win32 {

void restrictLibrarySearch()
{
    // The working folder is the settings folder, and the standard search
    // order looks there before System32 for any library loaded by name: a
    // planted dll would run as this program. Qt loads its plugins by full
    // path from beside the executable, and their own dependencies (Qt's
    // DLLs, the C++ runtime) are beside the executable too, so the program's
    // folder and System32 are all it needs. Failing is no reason not to run.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

std::optional<std::uint32_t> windowsBuild()
{
    // GetVersionEx answers with the newest version the manifest declares,
    // not the one running; RtlGetVersion tells the truth. It has been in
    // ntdll since Windows 2000 but is declared only in the driver kit.
    using RtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (!ntdll)
        return std::nullopt;
    const auto getVersion =
        reinterpret_cast<RtlGetVersion>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (!getVersion)
        return std::nullopt;
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (getVersion(&info) != 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(info.dwBuildNumber);
}

}  // namespace tarnwick::win32
