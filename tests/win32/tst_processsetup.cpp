// SPDX-License-Identifier: MIT
// What the process settles first: where libraries load from, and which
// Windows it runs on.
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32ProcessSetup.h"
#include "platform/win32/Win32Text.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <string>

using namespace tarnwick;
using tarnwick::win32test::ScratchDirectory;

namespace {

std::wstring programFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

// Runs `body` with the working folder set to `folder`, then goes back.
template <typename Body> void inFolder(const std::wstring& folder, Body body)
{
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
    body();
    SetCurrentDirectoryW(previous);
}

}  // namespace

// Each test runs in a process of its own (ctest runs them one by one), so
// the restriction stays inside this one.
TEST(LibrarySearch, TheWorkingFolderIsNoLongerSearched)
{
    ScratchDirectory workingFolder(L"settings folder");
    const std::wstring built = programFolder() + L"\\tarnwick_planted_library.dll";
    ASSERT_TRUE(CopyFileW(built.c_str(), workingFolder.file(L"planted_before.dll").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(built.c_str(), workingFolder.file(L"planted_after.dll").c_str(), FALSE));

    inFolder(workingFolder.path(), [] {
        // Without the restriction a library in the working folder loads by
        // its bare name: the hole being closed.
        const HMODULE before = LoadLibraryW(L"planted_before.dll");
        EXPECT_NE(before, nullptr);
        if (before)
            FreeLibrary(before);

        win32::restrictLibrarySearch();
        EXPECT_EQ(LoadLibraryW(L"planted_after.dll"), nullptr);
        // System32 and the program's own folder still serve.
        const HMODULE system = LoadLibraryW(L"version.dll");
        EXPECT_NE(system, nullptr);
        const HMODULE own = LoadLibraryW(L"tarnwick_planted_library.dll");
        EXPECT_NE(own, nullptr);
        for (const HMODULE module : {system, own})
            if (module)
                FreeLibrary(module);
    });
}

TEST(WindowsBuild, IsTheBuildTheSystemRecords)
{
    // Windows keeps its build number in the registry as text; the version
    // query must give the same, whatever the test program declares.
    wchar_t text[32] = {};
    DWORD size = sizeof text;
    ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
                           L"CurrentBuildNumber", RRF_RT_REG_SZ, nullptr, text, &size),
              ERROR_SUCCESS);
    const auto build = win32::windowsBuild();
    ASSERT_TRUE(build.has_value());
    EXPECT_EQ(std::to_wstring(*build), text);
}

TEST(ScaleChange, OnlyTheDpiChangeMessageIsOne)
{
    struct Case {
        const char* kind;
        UINT message;
        bool expected;
    };
    const Case cases[] = {
        {"windows_generic_MSG", WM_DPICHANGED, true},
        // Posted messages come as the dispatcher's kind; this one is sent.
        {"windows_dispatcher_MSG", WM_DPICHANGED, false},
        {"windows_generic_MSG", WM_DISPLAYCHANGE, false},
        {"windows_generic_MSG", WM_SETTINGCHANGE, false},
    };
    for (const Case& c : cases) {
        MSG msg{};
        msg.message = c.message;
        EXPECT_EQ(win32::isScaleChangeRequest(c.kind, &msg), c.expected) << c.kind << " " << c.message;
    }
    EXPECT_FALSE(win32::isScaleChangeRequest("windows_generic_MSG", nullptr));
}
