// SPDX-License-Identifier: MIT
// The registry reader against a scratch key that stands in for
// HKEY_CURRENT_USER for the whole process (RegOverridePredefKey).
#include "platform/win32/Win32Platform.h"
#include "platform/win32/Win32Text.h"

#include <gtest/gtest.h>

#include <map>

using namespace tarnwick;

namespace {

// Writes values straight into a scratch key with the Win32 registry calls, then reads them back
// through Platform and compares names, types and data. The fixture redirects HKEY_CURRENT_USER to
// that key, so createKey() and setRaw(), which work on scratch_, and openCurrentUserKey(), which
// goes through the predefined root, meet in the same place. readAll() walks a key by index until
// the end is reported, and it serves the tests that compare whole keys. The redirection has to be
// in place before a test opens a key and has to be undone before the scratch tree is deleted.
const wchar_t kScratchRoot[] = L"Software\\Tarnwick Win32 Tests";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's keys.
        scratchPath_ = std::wstring(kScratchRoot) + L"\\" + std::to_wstring(GetCurrentProcessId());
        // A process that ended before TearDown may have left a key under the same id. Usually
        // there is none, so the result is not checked.
        RegDeleteTreeW(HKEY_CURRENT_USER, scratchPath_.c_str());
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, scratchPath_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &scratch_, nullptr));
        // Comes after the key is created, because scratchPath_ is relative to the real root. From
        // here on the process sees scratch_ as HKEY_CURRENT_USER.
        ASSERT_EQ(ERROR_SUCCESS, RegOverridePredefKey(HKEY_CURRENT_USER, scratch_));
    }

    void TearDown() override
    {
        // The real root must be back before the delete below, or scratchPath_ would be looked up
        // inside the scratch key itself.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so the key may not have
        // been created.
        if (scratch_)
            RegCloseKey(scratch_);
        RegDeleteTreeW(HKEY_CURRENT_USER, scratchPath_.c_str());
    }

    // A subkey of the scratch key, i.e. of the overridden HKEY_CURRENT_USER.
    HKEY createKey(const wchar_t* path)
    {
        HKEY key = nullptr;
        EXPECT_EQ(ERROR_SUCCESS,
                  RegCreateKeyExW(scratch_, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
        // The fixture owns the handle and closes it when it is destroyed, after TearDown. Tests
        // use the returned key but must not close it.
        keys_.emplace_back(key);
        return key;
    }

    // The size is in bytes and is passed on as given, so the caller decides whether a terminating
    // NUL is counted. A failed ASSERT leaves only this helper, and the test goes on.
    static void setRaw(HKEY key, const std::wstring& name, DWORD type, const void* data, std::size_t size)
    {
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)));
    }

    // Every value of `path`, read by index until the end of the list.
    std::map<std::string, RegistryData> readAll(const std::string& path, std::uint32_t* count = nullptr)
    {
        const RegistryOpenResult opened = platform_->openCurrentUserKey(path);
        EXPECT_TRUE(opened.key) << opened.failure;
        std::map<std::string, RegistryData> values;
        // On this path `count` is left unwritten, so callers give it a starting value.
        if (!opened.key)
            return values;
        std::uint32_t index = 0;
        for (;; ++index) {
            RegistryEnumResult result = opened.key->enumValue(index);
            if (result.status != RegistryEnumResult::Status::Ok) {
                // The one proper end is NoMoreItems. Another status is recorded as a failure, and
                // the loop stops either way rather than trying further indexes.
                EXPECT_EQ(RegistryEnumResult::Status::NoMoreItems, result.status) << result.failure;
                break;
            }
            // emplace() reports false for a name already present, so a value delivered at two
            // indexes fails here instead of being merged silently.
            EXPECT_TRUE(values.emplace(result.value.name, result.value.data).second) << result.value.name;
        }
        // The index that ended the loop equals the number of values read: after indexes 0 to 10
        // succeed, it is 11.
        if (count)
            *count = index;
        return values;
    }

    // Made before SetUp installs the override, so tests open their keys through it only
    // afterwards.
    std::unique_ptr<Platform> platform_ = makePlatform();
    std::wstring scratchPath_;
    HKEY scratch_ = nullptr;

private:
    struct KeyCloser {
        explicit KeyCloser(HKEY k) : key(k) {}
        ~KeyCloser() { RegCloseKey(key); }
        KeyCloser(const KeyCloser&) = delete;
        // The vector moves its elements when it grows. Clearing the source leaves one owner, so
        // the handle is not closed while still in use.
        KeyCloser(KeyCloser&& other) noexcept : key(other.key) { other.key = nullptr; }
        HKEY key;
    };
    std::vector<KeyCloser> keys_;
};

RegistryBytes bytesOf(const void* data, std::size_t size)
{
    const auto* begin = static_cast<const std::uint8_t*>(data);
    return RegistryBytes(begin, begin + size);
}

TEST_F(RegistryTest, EveryStoredTypeComesBackInItsOwnForm)
{
    const HKEY key = createKey(L"Types");
    // The taskbar record that the clock reads: 48 bytes, byte 8 is 0x7a.
    const std::uint8_t settings[48] = {0x30, 0,    0, 0, 0xfe, 0xff, 0xff, 0xff, 0x7a, 0xf4, 0, 0, 3,    0,    0, 0,
                                       0x54, 0,    0, 0, 0x30, 0,    0,    0,    0,    0,    0, 0, 0x08, 0x04, 0, 0,
                                       0x80, 0x07, 0, 0, 0x38, 0x04, 0,    0,    0x60, 0,    0, 0, 1,    0,    0, 0};
    // The top bit is set on purpose: the value must widen to 0x00000000fedcba98, where sign
    // extension would give 0xfffffffffedcba98.
    const DWORD dword = 0xfedcba98;
    const std::uint64_t qword = 0x0123456789abcdefULL;
    // Covers characters of two, three and four UTF-8 bytes. The last one is a surrogate pair in
    // UTF-16 and must become a single four-byte sequence.
    const wchar_t text[] = L"d/M/yyyy \u00e4\u20ac\U0001F600";
    const wchar_t expandable[] = L"%USERPROFILE%\\clock";
    const wchar_t numberAsText[] = L"1";
    const wchar_t multi[] = L"one\0two\0";  // as stored: both strings and the closing NUL

    setRaw(key, L"Settings", REG_BINARY, settings, sizeof settings);
    setRaw(key, L"ShowSecondsInSystemClock", REG_DWORD, &dword, sizeof dword);
    setRaw(key, L"Large", REG_QWORD, &qword, sizeof qword);
    setRaw(key, L"sShortDate", REG_SZ, text, sizeof text);
    setRaw(key, L"Expandable", REG_EXPAND_SZ, expandable, sizeof expandable);
    setRaw(key, L"TaskbarSi", REG_SZ, numberAsText, sizeof numberAsText);
    setRaw(key, L"Multi", REG_MULTI_SZ, multi, sizeof multi);
    setRaw(key, L"EmptyText", REG_SZ, L"", sizeof(wchar_t));
    setRaw(key, L"EmptyBinary", REG_BINARY, nullptr, 0);
    // Thirteen characters are passed and the literal's NUL is not counted, so the reader must not
    // cut off the last letter as if it were a terminator.
    setRaw(key, L"Cut\u00df", REG_SZ, L"no terminator", 13 * sizeof(wchar_t));
    // Six characters: three letters and three NULs. All the trailing NULs must go, not just one.
    setRaw(key, L"Padded", REG_SZ, L"pad\0\0\0", 6 * sizeof(wchar_t));

    std::uint32_t count = 0;
    const auto values = readAll("Types", &count);
    // The comparison covers the kind of data as well as its content: expandable text stays
    // unexpanded, "1" stays text, and a multi-string comes back as its raw bytes.
    const std::map<std::string, RegistryData> expected = {
        {"Settings", bytesOf(settings, sizeof settings)},
        {"ShowSecondsInSystemClock", std::uint64_t{0xfedcba98}},
        {"Large", std::uint64_t{0x0123456789abcdefULL}},
        {"sShortDate", std::string("d/M/yyyy \xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80")},
        {"Expandable", std::string("%USERPROFILE%\\clock")},
        {"TaskbarSi", std::string("1")},
        {"Multi", bytesOf(multi, sizeof multi)},
        {"EmptyText", std::string()},
        {"EmptyBinary", RegistryBytes()},
        {"Cut\xc3\x9f", std::string("no terminator")},
        {"Padded", std::string("pad")},
    };
    EXPECT_EQ(expected.size(), count);
    EXPECT_EQ(expected, values);
}

TEST_F(RegistryTest, AValueFarDownALongListIsReachedByIndex)
{
    const HKEY key = createKey(L"Long");
    // Valid indexes run from 0 to 1100, so kValues itself is the first one past the end.
    constexpr DWORD kValues = 1101;
    for (DWORD i = 0; i < kValues; ++i)
        setRaw(key, L"v" + std::to_wstring(i), REG_DWORD, &i, sizeof i);

    const RegistryOpenResult opened = platform_->openCurrentUserKey("Long");
    ASSERT_TRUE(opened.key);
    // Whatever order the registry keeps, every index names the value whose
    // data is its own number.
    for (std::uint32_t index : {0u, 1u, 1023u, 1024u, 1100u}) {
        const RegistryEnumResult result = opened.key->enumValue(index);
        ASSERT_EQ(RegistryEnumResult::Status::Ok, result.status) << index << ": " << result.failure;
        const auto* number = std::get_if<std::uint64_t>(&result.value.data);
        ASSERT_NE(nullptr, number) << index;
        EXPECT_EQ("v" + std::to_string(*number), result.value.name) << index;
    }
    const RegistryEnumResult end = opened.key->enumValue(kValues);
    EXPECT_EQ(RegistryEnumResult::Status::NoMoreItems, end.status);
    EXPECT_FALSE(end.failure.empty());
}

TEST_F(RegistryTest, NamesAndDataLargerThanTheFirstBuffersArriveWhole)
{
    const HKEY key = createKey(L"Large");
    const std::wstring longName(3000, L'n');
    std::vector<std::uint8_t> blob(200000);
    // The bytes go 3, 10, 17 and so on, wrapping at 256, so a piece that is lost or shifted shows
    // up in most cases, which a constant fill would hide.
    for (std::size_t i = 0; i < blob.size(); ++i)
        blob[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const std::wstring longText(5000, L'\u00e9');
    setRaw(key, longName, REG_BINARY, blob.data(), blob.size());
    // One character more than size() so that the NUL is stored too: 5001 characters, 10002 bytes.
    setRaw(key, L"text", REG_SZ, longText.c_str(), (longText.size() + 1) * sizeof(wchar_t));

    const auto values = readAll("Large");
    ASSERT_EQ(2u, values.size());
    const auto blobValue = values.find(std::string(3000, 'n'));
    ASSERT_NE(values.end(), blobValue);
    EXPECT_EQ(RegistryData(blob), blobValue->second);
    // Each of the 5000 characters takes two bytes in UTF-8, so the expected text is 10000 bytes
    // long.
    std::string expectedText;
    for (int i = 0; i < 5000; ++i)
        expectedText += "\xc3\xa9";
    EXPECT_EQ(RegistryData(expectedText), values.at("text"));
}

TEST_F(RegistryTest, AMissingKeyIsANullKeyWithTheSystemsDescription)
{
    createKey(L"Present");
    // Absence at the first level, below a missing parent, and below a key that exists.
    for (const char* path : {"Absent", "Absent\\Deeper", "Present\\Absent"}) {
        SCOPED_TRACE(path);
        const RegistryOpenResult opened = platform_->openCurrentUserKey(path);
        EXPECT_FALSE(opened.key);
        // Wine words its messages differently: compare with the texts for
        // the two "not there" codes rather than with any fixed wording.
        const std::string fileNotFound = win32::systemErrorText(ERROR_FILE_NOT_FOUND);
        const std::string pathNotFound = win32::systemErrorText(ERROR_PATH_NOT_FOUND);
        EXPECT_TRUE(opened.failure == fileNotFound || opened.failure == pathNotFound) << opened.failure;
        EXPECT_EQ(std::string::npos, opened.failure.find_first_of("\r\n"));
    }
}

TEST_F(RegistryTest, AKeyThatCannotBeOpenedForAnotherReasonThrows)
{
    // Key names are at most 255 characters: the system refuses the open
    // for a reason other than absence, and that is the caller's to handle.
    createKey(L"Present");
    const std::string tooLong(300, 'x');
    EXPECT_THROW(platform_->openCurrentUserKey(tooLong), PlatformError);
    // The limit holds for each part of a path, so an existing parent does not change the outcome.
    EXPECT_THROW(platform_->openCurrentUserKey("Present\\" + tooLong), PlatformError);
}

TEST_F(RegistryTest, AnEmptyKeyEndsAtIndexZero)
{
    createKey(L"Empty");
    const RegistryOpenResult opened = platform_->openCurrentUserKey("Empty");
    // A key without values still opens; only a missing one gives a null key.
    ASSERT_TRUE(opened.key);
    EXPECT_EQ(RegistryEnumResult::Status::NoMoreItems, opened.key->enumValue(0).status);
}

TEST(SystemErrorText, IsOneLineForCodesWithAndWithoutAMessage)
{
    // The error macros are of type long, so each is turned into a DWORD to give the braced list
    // one element type.
    for (DWORD code :
         {DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_NO_MORE_ITEMS}, DWORD{0x3fffffff}}) {
        const std::string text = win32::systemErrorText(code);
        EXPECT_FALSE(text.empty()) << code;
        EXPECT_EQ(std::string::npos, text.find_first_of("\r\n")) << code;
        EXPECT_NE(' ', text.back()) << code;
    }
}

}  // namespace
