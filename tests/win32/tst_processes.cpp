// SPDX-License-Identifier: MIT
// Process names by id, and from the Toolhelp process list.
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

using namespace tarnwick;

namespace {

// The executable name of this test program, as the process list shows it.
std::string ownExeName()
{
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 2);
    std::wstring full(path, length);
    const std::wstring name = full.substr(full.find_last_of(L"\\/") + 1);
    return std::string(name.begin(), name.end());  // plain ASCII by construction
}

TEST(Processes, TheNameByIdIsTheExecutablesFileName)
{
    auto platform = makePlatform();
    EXPECT_EQ(ownExeName(), platform->processName(GetCurrentProcessId()));
}

TEST(Processes, AProcessThatDoesNotExistHasNoName)
{
    auto platform = makePlatform();
    // Process ids are multiples of four; the first is far above any in use,
    // the second is no process at all.
    for (const std::uint32_t pid : {4000000000u, 0u})
        EXPECT_EQ("", platform->processName(pid)) << pid;
}

TEST(Processes, AnEndedProcessHasNoName)
{
    // Started suspended so that its id is known before it can end.
    wchar_t command[] = L"cmd.exe /c exit 0";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr,
                               nullptr, &startup, &process));
    auto platform = makePlatform();
    EXPECT_EQ("cmd.exe", platform->processName(process.dwProcessId));
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process.hProcess, 10000));
    // Ended, but its process object lives on while this handle is held.
    EXPECT_EQ("", platform->processName(process.dwProcessId));
    CloseHandle(process.hProcess);
    EXPECT_EQ("", platform->processName(process.dwProcessId));
}

TEST(Processes, TheNameCanBeAskedFromSeveralThreadsAtOnce)
{
    // Every clock's visibility loop asks from its own thread.
    auto platform = makePlatform();
    std::vector<std::string> names(4);
    std::vector<std::thread> workers;
    for (std::string& name : names)
        workers.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                name = platform->processName(GetCurrentProcessId());
        });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(std::vector<std::string>(4, ownExeName()), names);
}

TEST(Processes, TheProcessListContainsTheOwnExecutable)
{
    auto platform = makePlatform();
    std::vector<std::string> names;
    platform->visitProcessNames([&](const std::string& name) {
        names.push_back(name);
        return Visit::Continue;
    });
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), ownExeName()));
    // Wine's own services are running processes too.
    EXPECT_GT(names.size(), 1u);
}

TEST(Processes, TheVisitorCanStopTheProcessList)
{
    auto platform = makePlatform();
    int visits = 0;
    platform->visitProcessNames([&](const std::string&) {
        ++visits;
        return Visit::Stop;
    });
    EXPECT_EQ(1, visits);
}

}  // namespace
