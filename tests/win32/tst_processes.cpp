// SPDX-License-Identifier: MIT
// Process names from WMI by id, and from the Toolhelp process list.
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

TEST(Processes, WmiNamesTheOwnProcess)
{
    auto platform = makePlatform();
    EXPECT_EQ(std::vector<std::string>{ownExeName()}, platform->processNamesById(GetCurrentProcessId()));
}

TEST(Processes, WmiHasNoRowForAProcessThatDoesNotExist)
{
    auto platform = makePlatform();
    // Process ids are multiples of four; this one is far above any in use.
    EXPECT_EQ(std::vector<std::string>{}, platform->processNamesById(4000000000u));
}

TEST(Processes, WmiWorksFromAWorkerThreadAndAgainInTheSameThread)
{
    // The visibility loops ask from their own threads, many times.
    auto platform = makePlatform();
    std::vector<std::string> first, second;
    std::string failure;
    std::thread worker([&] {
        try {
            first = platform->processNamesById(GetCurrentProcessId());
            second = platform->processNamesById(GetCurrentProcessId());
        } catch (const PlatformError& error) {
            failure = error.what();
        }
    });
    worker.join();
    EXPECT_EQ("", failure);
    EXPECT_EQ(std::vector<std::string>{ownExeName()}, first);
    EXPECT_EQ(first, second);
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
