// SPDX-License-Identifier: MIT
// The shell open and the detached start with one argument. A path or an
// argument with spaces, "&", "^" or quotes must arrive as it was given and
// never be read as a command.
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32Text.h"
#include "support/ScratchDirectory.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <thread>

using namespace tarnwick;
using tarnwick::win32test::ScratchDirectory;

namespace {

// Starts programs through the platform layer and checks that one argument reaches them unchanged,
// then covers held files, exit codes, interrupted waits and host name lookups. The quoting tests
// need no process: parse() splits a line with the system's own parser, the counterpart of
// win32::commandLine(). The DetachedStart tests launch a helper that learns from
// TARNWICK_HELPER_OUTPUT where to write its report; they wait for that file and compare what the
// helper received. A child gets its environment when it is created, so the variables must be set
// before the start.
std::vector<std::wstring> parse(const std::wstring& line)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(line.c_str(), &argc);
    std::vector<std::wstring> result;
    // If the system cannot parse the line, the result stays empty and so cannot match an expected
    // program and argument.
    if (argv) {
        result.assign(argv, argv + argc);
        // The pointers and the strings they refer to share one block, so this single call frees
        // both, and the copies above must be made first.
        LocalFree(argv);
    }
    return result;
}

// An argument as the caller gives it, and the exact text it must become on the command line.
struct QuoteCase {
    const wchar_t* argument;
    const wchar_t* quoted;
};

TEST(CommandLine, ArgumentsAreQuotedByTheWindowsRules)
{
    const QuoteCase cases[] = {
        {L"", L"\"\""},
        {L"--settings", L"\"--settings\""},
        {L"/verysilent", L"\"/verysilent\""},
        {L"two words", L"\"two words\""},
        {L"R&D ^caret %PATH%", L"\"R&D ^caret %PATH%\""},
        {L"say \"hi\"", L"\"say \\\"hi\\\"\""},
        {L"C:\\dir\\", L"\"C:\\dir\\\\\""},
        {L"a\\\\\"b", L"\"a\\\\\\\\\\\"b\""},
        {L"\\\\server\\share", L"\"\\\\server\\share\""},
        {L"tab\there", L"\"tab\there\""},
    };
    for (const QuoteCase& c : cases) {
        EXPECT_EQ(std::wstring(c.quoted), win32::quoteArgument(c.argument)) << win32::toUtf8(c.argument);
    }
}

TEST(CommandLine, TheSystemsParserReadsProgramAndArgumentBack)
{
    const wchar_t* programs[] = {L"C:\\Program Files\\Tarnwick\\tarnwick.exe", L"C:\\Users\\R&D ^x\\Temp\\setup.exe"};
    // The hard cases for a round trip: nothing at all, a backslash at the end, quotes already
    // escaped once, and characters that a command shell would act on.
    const wchar_t* arguments[] = {L"",
                                  L"--settings",
                                  L"C:\\Users\\A & B\\Temp dir\\",
                                  L"\"quoted\" & \\\"escaped\\\" ^ | < > %TEMP%",
                                  L"trailing\\\\",
                                  L"\u00fcnicode \u20ac"};
    for (const wchar_t* program : programs) {
        for (const wchar_t* argument : arguments) {
            const auto argv = parse(win32::commandLine(program, argument));
            // The extra parentheses keep the preprocessor from splitting the macro's argument at
            // the comma inside the braces.
            EXPECT_EQ((std::vector<std::wstring>{program, argument}), argv)
                << win32::toUtf8(win32::commandLine(program, argument));
        }
    }
}

// Gives each test its own folder and report file, and points the helper at that file through the
// environment.
class DetachedStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        output_ = folder_.file(L"report.txt");
        SetEnvironmentVariableW(L"TARNWICK_HELPER_OUTPUT", output_.c_str());
    }
    // The variable belongs to the whole process, so it is removed before another test can start
    // something with it.
    void TearDown() override { SetEnvironmentVariableW(L"TARNWICK_HELPER_OUTPUT", nullptr); }

    // A copy of the helper in a folder whose name would mean something to
    // a command shell.
    std::string awkwardHelper()
    {
        const std::wstring copy = folder_.file(L"helper & co ^1.exe");
        // FALSE lets the copy replace an earlier one, so a test may call this more than once,
        // provided the previous helper has ended.
        EXPECT_TRUE(CopyFileW(win32test::helperProgram().c_str(), copy.c_str(), FALSE));
        return win32::toUtf8(copy);
    }

    ScratchDirectory folder_{L"tarnwick start & R^D"};
    std::wstring output_;
};

TEST_F(DetachedStart, TheArgumentArrivesIntactWithoutAConsole)
{
    auto platform = makePlatform();
    // Quotes, a caret, an ampersand, spaces, a two-byte UTF-8 character and a final backslash,
    // which would swallow the closing quote if it were not doubled.
    const std::string argument = "C:\\Users\\R&D \"x\" ^1\\Temp dir & more\\ \xc3\xbc\\";
    ASSERT_TRUE(platform->startDetached(awkwardHelper(), argument));

    // startDetached() does not hand back what the program did, so the report file is the only sign
    // that it ran.
    const auto contents = win32test::waitForFile(output_);
    ASSERT_TRUE(contents) << "the helper never reported";
    const win32test::HelperReport report = win32test::parseHelperReport(*contents);
    // The count leaves out the program's own name. An argument split at a space would make it
    // larger than one.
    EXPECT_EQ(1, report.argumentCount);
    EXPECT_EQ(argument, report.firstArgument);
    EXPECT_FALSE(report.hasConsole);
}

TEST_F(DetachedStart, APathWithForwardSlashesStartsToo)
{
    // The program's own path comes from Qt with forward slashes.
    auto platform = makePlatform();
    std::string path = awkwardHelper();
    std::replace(path.begin(), path.end(), '\\', '/');
    ASSERT_TRUE(platform->startDetached(path, "--settings"));
    const auto contents = win32test::waitForFile(output_);
    ASSERT_TRUE(contents);
    EXPECT_EQ("--settings", win32test::parseHelperReport(*contents).firstArgument);
}

TEST_F(DetachedStart, AProgramThatCannotStartIsFalse)
{
    auto platform = makePlatform();
    EXPECT_FALSE(platform->startDetached(win32::toUtf8(folder_.file(L"missing.exe")), "x"));
    EXPECT_FALSE(platform->startDetached(win32::toUtf8(folder_.path()), "x"));  // a folder
    EXPECT_FALSE(platform->startDetached("", "x"));
    // A quote cannot occur in a Windows file name, and the program part of a command line has no
    // way to escape one, so such a path must be refused.
    EXPECT_FALSE(platform->startDetached("C:\\a\"b.exe", "x"));
}

TEST_F(DetachedStart, ShellOpenStartsAProgram)
{
    auto platform = makePlatform();
    EXPECT_NO_THROW(platform->shellOpen(awkwardHelper()));
    const auto contents = win32test::waitForFile(output_);
    ASSERT_TRUE(contents) << "the shell did not start the helper";
    // shellOpen() takes a target alone, so the helper must see no argument.
    EXPECT_EQ(0, win32test::parseHelperReport(*contents).argumentCount);
}

TEST_F(DetachedStart, ShellOpenOfSomethingMissingIsAnError)
{
    auto platform = makePlatform();
    const std::string missing = win32::toUtf8(folder_.file(L"no such file.tarnwick"));
    // Caught by hand rather than with EXPECT_THROW, because the message is checked as well: it
    // must name the target as the caller wrote it.
    try {
        platform->shellOpen(missing);
        FAIL() << "no error for a missing target";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string::npos, std::string(error.what()).find(missing)) << error.what();
    }
}

// The relaunch hands over Qt's path of the executable, with forward slashes.
TEST_F(DetachedStart, ShellOpenOfAForwardSlashPathStartsTheProgram)
{
    auto platform = makePlatform();
    std::string path = awkwardHelper();
    std::replace(path.begin(), path.end(), '\\', '/');
    EXPECT_NO_THROW(platform->shellOpen(path));
    const auto contents = win32test::waitForFile(output_);
    ASSERT_TRUE(contents) << "the shell did not start " << path;
}

// The route a program that needs elevation takes: the same file, the same
// argument, nothing read as a command.
TEST_F(DetachedStart, TheShellStartPassesTheArgumentIntact)
{
    const std::string argument = "C:\\Users\\R&D \"x\" ^1\\Temp dir & more\\ \xc3\xbc\\";
    ASSERT_TRUE(win32::shellStart(win32::toWide(awkwardHelper()), win32::toWide(argument)));
    const auto contents = win32test::waitForFile(output_);
    ASSERT_TRUE(contents) << "the helper never reported";
    const win32test::HelperReport report = win32test::parseHelperReport(*contents);
    EXPECT_EQ(1, report.argumentCount);
    EXPECT_EQ(argument, report.firstArgument);
}

TEST_F(DetachedStart, TheShellStartOfSomethingMissingIsFalse)
{
    // This route reports a missing program by its result, where shellOpen() throws.
    EXPECT_FALSE(win32::shellStart(folder_.file(L"missing.exe"), L"x"));
}

// While held, the installer cannot be written, renamed or deleted, but it
// can be read and started; once let go, it can be removed.
TEST_F(DetachedStart, AHeldFileCannotBeChangedButStarts)
{
    auto platform = makePlatform();
    const std::string path = awkwardHelper();
    const std::wstring wide = win32::toWide(path);
    // The file is held under its forward-slash spelling and then tried under the backslash one, so
    // the hold must apply to the file and not to the text of its path.
    std::string forward = path;
    std::replace(forward.begin(), forward.end(), '\\', '/');
    {
        // The hold lasts as long as this object. The enclosing block ends it before the removal
        // below is tried.
        const auto held = platform->holdFile(forward);
        const std::vector<std::uint8_t> bytes = held->readAll();
        // Fatal, because the next lines index into the bytes. Windows executables begin with the
        // letters MZ.
        ASSERT_GT(bytes.size(), 2u);
        EXPECT_EQ('M', bytes[0]);
        EXPECT_EQ('Z', bytes[1]);

        // This open allows all kinds of sharing, so a refusal can only come from what the holder
        // permits.
        const HANDLE writer =
            CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_EQ(INVALID_HANDLE_VALUE, writer);
        if (writer != INVALID_HANDLE_VALUE)
            CloseHandle(writer);
        // Deleting and renaming both need delete access, which Windows grants only if every open
        // handle shares it.
        EXPECT_FALSE(DeleteFileW(wide.c_str()));
        EXPECT_FALSE(MoveFileW(wide.c_str(), folder_.file(L"swapped.exe").c_str()));

        // Sharing is checked in both directions. This reader tolerates only other readers, so the
        // open also shows that the holder has no write access.
        const HANDLE reader = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, reader);
        if (reader != INVALID_HANDLE_VALUE)
            CloseHandle(reader);

        ASSERT_TRUE(platform->startDetached(path, "/silent"));
        const auto contents = win32test::waitForFile(output_);
        ASSERT_TRUE(contents) << "a held program did not start";
        EXPECT_EQ("/silent", win32test::parseHelperReport(*contents).firstArgument);
    }
    // The started helper may still be running from the file for a moment.
    bool removed = false;
    // Windows does not delete the file of a running program. A hundred tries 100 ms apart give the
    // helper about ten seconds to end.
    for (int attempt = 0; attempt < 100 && !removed; ++attempt) {
        removed = DeleteFileW(wide.c_str()) != FALSE;
        if (!removed)
            Sleep(100);
    }
    EXPECT_TRUE(removed);
}

// The installer's start: its exit code comes back, its argument intact.
TEST_F(DetachedStart, AStartedProgramsExitCodeComesBack)
{
    auto platform = makePlatform();
    for (const int code : {0, 2, 1223}) {
        // Without this the wait below could find the report of the previous round and pass on
        // stale content.
        DeleteFileW(output_.c_str());
        SetEnvironmentVariableW(L"TARNWICK_HELPER_EXIT_CODE", std::to_wstring(code).c_str());
        const auto program = platform->startProgram(awkwardHelper(), "/verysilent");
        ASSERT_TRUE(program);
        const std::optional<int> exitCode = program->waitForExit();
        ASSERT_TRUE(exitCode);
        EXPECT_EQ(code, *exitCode);
        const auto contents = win32test::waitForFile(output_);
        ASSERT_TRUE(contents);
        EXPECT_EQ("/verysilent", win32test::parseHelperReport(*contents).firstArgument);
    }
    SetEnvironmentVariableW(L"TARNWICK_HELPER_EXIT_CODE", nullptr);
    // A program that cannot be started gives a null result, not an exception.
    EXPECT_FALSE(platform->startProgram(win32::toUtf8(folder_.file(L"missing.exe")), "x"));
}

// An interrupt from another thread ends the wait while the program runs on.
TEST_F(DetachedStart, AnInterruptEndsTheWaitForAStartedProgram)
{
    auto platform = makePlatform();
    SetEnvironmentVariableW(L"TARNWICK_HELPER_SLEEP_MS", L"20000");
    SetEnvironmentVariableW(L"TARNWICK_HELPER_EXIT_CODE", L"7");
    // The helper runs from its usual place, not from a copy in the scratch folder, since it is
    // still running when the test ends and its file could not be deleted then.
    const auto program = platform->startProgram(win32::toUtf8(win32test::helperProgram()), "/silent");
    // The child already has its own copy of the environment, so clearing the variables now does
    // not affect it and keeps them from later starts.
    SetEnvironmentVariableW(L"TARNWICK_HELPER_SLEEP_MS", nullptr);
    SetEnvironmentVariableW(L"TARNWICK_HELPER_EXIT_CODE", nullptr);
    ASSERT_TRUE(program);
    std::thread interrupter([&] {
        // Waiting for the report first makes sure that the interrupt meets a running program and
        // not one still starting up.
        win32test::waitForFile(output_);  // it runs, and now sleeps
        program->interrupt();
    });
    const std::optional<int> exitCode = program->waitForExit();
    // Joined before the check, because the thread uses `program` by reference and a std::thread
    // destroyed unjoined ends the process.
    interrupter.join();
    // An empty result means interrupted. The message is built only on failure, when there is a
    // code to print.
    EXPECT_FALSE(exitCode) << "the wait lasted until the program ended with " << *exitCode;
}

TEST_F(DetachedStart, HoldingAMissingFileIsAnError)
{
    auto platform = makePlatform();
    EXPECT_THROW(platform->holdFile(win32::toUtf8(folder_.file(L"missing.exe"))), PlatformError);
}

TEST(Network, TheCanonicalNameOfLocalhost)
{
    auto platform = makePlatform();
    EXPECT_EQ("localhost", platform->canonicalHostName("localhost"));
}

TEST(Network, ALookupThatFailsIsAnError)
{
    auto platform = makePlatform();
    // The .invalid domain is reserved and does not resolve, so the failure does not depend on a
    // real host being absent.
    EXPECT_THROW(platform->canonicalHostName("no-such-host.invalid"), PlatformError);
}

// The update check connects over IPv4: a host with only an IPv6 address is
// no host for it.
TEST(Network, AHostWithoutAnIPv4AddressIsAnError)
{
    auto platform = makePlatform();
    // The IPv6 loopback address is valid and needs no name server, so it is the address family
    // that makes this fail.
    EXPECT_THROW(platform->canonicalHostName("::1"), PlatformError);
}

}  // namespace
