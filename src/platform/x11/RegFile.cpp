// SPDX-License-Identifier: MIT
#include "platform/x11/RegFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace tarnwick::x11 {

namespace {

// Turns the text of a registry export into keys and values held in memory, keeping only what lies
// under HKEY_CURRENT_USER. Loading reads the whole file with a size limit, decodes it to UTF-8 and
// splits it into lines; one pass over the lines then tracks the current key and hands each value
// line to the value parser, which may use up further lines. Helpers below report a syntax error by
// throwing, and the parser turns that into an empty result carrying a one-line diagnostic, so a
// file counts as a whole or not at all. Lookups fold the key path the same way as storing does.
constexpr std::string_view headerUnicode = "Windows Registry Editor Version 5.00";
constexpr std::string_view headerAnsi = "REGEDIT4";
// Windows refuses keys deeper than this; here the limit also keeps the
// parents that every key brings (one copy of the path per level) from
// growing with the square of a long key line.
constexpr std::size_t maxKeyDepth = 512;
// The numbers written in hex(N): that get special treatment, in hex there, so hex(b) is a qword.
// Data of another type number stays raw bytes.
constexpr unsigned long typeSz = 1, typeExpandSz = 2, typeBinary = 3, typeDword = 4, typeQword = 0xb;

// Thrown by the value parser and the line loop, and caught inside RegFile::parse, so it does not
// reach callers.
struct ParseError {
    std::size_t line;  // from 1
    std::string reason;
};

// ASCII only and independent of the C locale. Bytes of multi-byte UTF-8 sequences pass unchanged,
// so folding cannot damage them, but non-ASCII letters that differ in case stay different.
char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (asciiLower(text[i]) != asciiLower(prefix[i]))
            return false;
    }
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The result is a view into the same storage, so it lives no longer than the text it came from.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// 1 to `maxDigits` hex digits, the whole of `text`.
std::optional<unsigned long> hexNumber(std::string_view text, std::size_t maxDigits)
{
    // The length limit is what keeps the sum below from overflowing: the callers allow at most 8
    // digits, which is 32 bits. Signs and a "0x" prefix are refused, as they are not hex digits.
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    unsigned long n = 0;
    for (char c : text) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        n = n * 16 + static_cast<unsigned long>(d);
    }
    return n;
}

// Does not check for surrogates; the UTF-16 decoder replaces unpaired ones before calling.
// Example: U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16LE to UTF-8; an odd last byte is dropped, a lone surrogate becomes
// U+FFFD. Stops at the first NUL when `stopAtNul` (registry strings end there).
std::string utf16leToUtf8(const unsigned char* p, std::size_t byteCount, bool stopAtNul)
{
    std::string out;
    // One byte per unit is exact for ASCII; other text makes the string grow.
    out.reserve(byteCount / 2);
    const std::size_t units = byteCount / 2;
    for (std::size_t i = 0; i < units; ++i) {
        char32_t u = static_cast<char32_t>(p[2 * i] | (p[2 * i + 1] << 8));
        if (u == 0 && stopAtNul)
            break;
        // The test against the unit count keeps the read of the second half inside the buffer. A
        // high surrogate in the last unit therefore falls to the branch below and becomes U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const char32_t low = static_cast<char32_t>(p[2 * i + 2] | (p[2 * i + 3] << 8));
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra
                // step of i skips the low half just used.
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            } else {
                // Here i does not move on, so the unit after the broken half is still decoded in
                // its own right.
                u = 0xFFFD;
            }
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD;
        }
        appendUtf8(out, u);
    }
    return out;
}

// Unsigned, because a plain char from 0x80 up may be negative and would spoil the shifts in the
// UTF-16 decoder.
const unsigned char* bytePtr(std::string_view s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

// The byte order mark alone picks the encoding: FF FE means UTF-16LE, and anything else is taken
// as UTF-8 without validation. NULs are kept here, since this is file text and not a single
// registry string.
std::string decodeText(std::string_view bytes)
{
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
        return utf16leToUtf8(bytePtr(bytes) + 2, bytes.size() - 2, false);
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return std::string(bytes);
}

// Blank lines are kept so that an index plus one is the line number in the file. A final line feed
// adds no empty line after it. The views point into the text, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

struct ParsedValue {
    std::string name;
    std::optional<RegistryData> data;  // empty for a deletion
};

// A quoted string starting at line[pos] == '"'; pos ends after the quote.
std::optional<std::string> quoted(std::string_view line, std::size_t& pos)
{
    std::string out;
    for (std::size_t i = pos + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            pos = i + 1;
            return out;
        }
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '\\' || line[i + 1] == '"')) {
            out += line[++i];
            continue;
        }
        out += c;
    }
    // Reached when the closing quote is missing; pos is then left as it was.
    return std::nullopt;
}

// One or two digits per item. "01,02," gives two bytes, "01,,02" is refused, and an empty list is
// valid and gives no bytes.
std::optional<RegistryBytes> hexBytes(std::string_view list)
{
    RegistryBytes bytes;
    list = trimmed(list);
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = trimmed(list.substr(0, comma));
        const bool last = comma == std::string_view::npos;
        if (item.empty()) {
            // Only a trailing comma may leave an empty item behind it.
            if (last)
                break;
            return std::nullopt;
        }
        const std::optional<unsigned long> b = hexNumber(item, 2);
        if (!b)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(*b));
        if (last)
            break;
        list.remove_prefix(comma + 1);
    }
    return bytes;
}

std::uint64_t littleEndian(const RegistryBytes& bytes)
{
    std::uint64_t n = 0;
    // Goes from the last byte to the first, so 10 00 00 00 gives 16. More than 8 bytes would push
    // the high ones out; the caller passes 4 or 8.
    for (std::size_t i = bytes.size(); i-- > 0;)
        n = (n << 8) | bytes[i];
    return n;
}

// A dword or qword of the wrong length is not an error: it falls through and is returned as raw
// bytes. The unicode flag tells whether string bytes are UTF-16LE or single bytes.
RegistryData typedData(unsigned long type, RegistryBytes bytes, bool unicode)
{
    if (type == typeDword && bytes.size() == 4)
        return littleEndian(bytes);
    if (type == typeQword && bytes.size() == 8)
        return littleEndian(bytes);
    if (type == typeSz || type == typeExpandSz) {
        const auto* p = bytes.data();
        if (unicode)
            return utf16leToUtf8(p, bytes.size(), true);
        std::size_t n = 0;
        while (n < bytes.size() && p[n] != 0)
            ++n;
        return std::string(reinterpret_cast<const char*>(p), n);
    }
    return bytes;
}

// A value line at lines[index]; a hex list may continue on the next lines,
// in which case index moves to the last line used.
ParsedValue parseValue(const std::vector<std::string_view>& lines, std::size_t& index, bool unicode)
{
    // Taken before index moves, so an error in a continued list names the line where the value
    // began.
    const std::size_t lineNo = index + 1;
    const std::string_view line = trimmed(lines[index]);
    ParsedValue value;
    // Skips the '@' of a key's default value, whose name stays empty. The caller has already made
    // sure that the line starts with '@' or a quote.
    std::size_t pos = 1;
    if (line[0] == '"') {
        pos = 0;
        std::optional<std::string> name = quoted(line, pos);
        if (!name)
            throw ParseError{lineNo, "unterminated value name"};
        value.name = std::move(*name);
    }
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    if (pos >= line.size() || line[pos] != '=')
        throw ParseError{lineNo, "expected '=' after the value name"};
    std::string_view rest = trimmed(line.substr(pos + 1));

    // A deletion: the value is returned with its name but no data.
    if (rest == "-")
        return value;
    if (!rest.empty() && rest[0] == '"') {
        std::size_t end = 0;
        std::optional<std::string> text = quoted(rest, end);
        if (!text)
            throw ParseError{lineNo, "unterminated string"};
        if (!trimmed(rest.substr(end)).empty())
            throw ParseError{lineNo, "unexpected text after the string"};
        value.data = std::move(*text);
        return value;
    }
    // The digits are read as an ordinary number, so dword:10 is 16, the same as
    // hex(4):10,00,00,00.
    if (startsWithNoCase(rest, "dword:")) {
        const std::optional<unsigned long> n = hexNumber(trimmed(rest.substr(6)), 8);
        if (!n)
            throw ParseError{lineNo, "bad dword value (expected up to 8 hex digits)"};
        value.data = static_cast<std::uint64_t>(*n);
        return value;
    }
    if (!startsWithNoCase(rest, "hex"))
        throw ParseError{lineNo, "unknown kind of value"};

    // Plain "hex:" means binary; a number in parentheses overrides it.
    unsigned long type = typeBinary;
    rest.remove_prefix(3);
    if (!rest.empty() && rest[0] == '(') {
        const std::size_t close = rest.find(')');
        const std::optional<unsigned long> t =
            close == std::string_view::npos ? std::nullopt : hexNumber(rest.substr(1, close - 1), 8);
        if (!t)
            throw ParseError{lineNo, "bad hex value type"};
        type = *t;
        rest.remove_prefix(close + 1);
    }
    if (rest.empty() || rest[0] != ':')
        throw ParseError{lineNo, "expected ':' after hex"};
    rest.remove_prefix(1);

    // Gather the list over continuation lines (a trailing backslash).
    std::string list;
    // The pieces are joined without a break: "01,02,\" followed by "  03" becomes "01,02,03".
    for (;;) {
        rest = trimmed(rest);
        if (rest.empty() || rest.back() != '\\') {
            list += rest;
            break;
        }
        rest.remove_suffix(1);
        list += rest;
        // A backslash on the file's last line simply ends the list; the comma usually left before
        // it is accepted by hexBytes.
        if (index + 1 >= lines.size())
            break;
        // index is the caller's loop counter, so the lines used here are not read again as lines
        // of their own.
        rest = lines[++index];
    }
    std::optional<RegistryBytes> bytes = hexBytes(list);
    if (!bytes)
        throw ParseError{lineNo, "bad hex data"};
    value.data = typedData(type, std::move(*bytes), unicode);
    return value;
}

}  // namespace

RegFile RegFile::parse(std::string_view bytes, const std::string& fileName)
{
    RegFile file;
    // Owns the characters that the line views refer to, so it must stay alive and unchanged for
    // the whole pass.
    const std::string text = decodeText(bytes);
    const std::vector<std::string_view> lines = splitLines(text);
    try {
        const std::string_view header = lines.empty() ? std::string_view() : trimmed(lines[0]);
        if (header != headerUnicode && header != headerAnsi)
            throw ParseError{1, "not a registry export (the first line must be \"Windows Registry Editor "
                                "Version 5.00\" or \"REGEDIT4\")"};
        // The header decides how string bytes in hex data are read, whatever encoding the file
        // itself has.
        const bool unicode = header == headerUnicode;
        enum class Section { None, Kept, Skipped } section = Section::None;
        // The value list of the kept key being read. It points into keys_ while parents are still
        // being inserted, so keys_ must be a container whose elements stay put on insertion, as
        // std::map's do.
        std::vector<RegistryValue>* current = nullptr;

        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string_view line = trimmed(lines[i]);
            if (line.empty() || line[0] == ';')
                continue;
            if (line[0] == '[') {
                // A lone "[" fails here too, so the line has at least two characters and the
                // length below cannot wrap around.
                if (line.back() != ']')
                    throw ParseError{i + 1, "key line without a closing ']'"};
                const std::string_view inner = line.substr(1, line.size() - 2);
                const std::size_t slash = inner.find('\\');
                const std::string_view root = inner.substr(0, slash);
                // "[HKCU\Control Panel]" has the root "hkcu" and is kept. Key deletions ("[-...")
                // are skipped in the same way as keys under other roots.
                const bool currentUser = !inner.empty() && inner[0] != '-' &&
                                         (foldKeyPath(root) == "hkey_current_user" || foldKeyPath(root) == "hkcu");
                section = currentUser ? Section::Kept : Section::Skipped;
                if (!currentUser)
                    continue;
                const std::string path =
                    foldKeyPath(slash == std::string_view::npos ? std::string_view() : inner.substr(slash + 1));
                // A path with n backslashes has n + 1 levels, so 511 of them pass and 512 are
                // refused.
                if (static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')) >= maxKeyDepth)
                    throw ParseError{i + 1, "key more than 512 levels deep"};
                // A key that appears twice goes on filling the same list.
                current = &file.keys_[path];
                // The parents exist as well, down to HKEY_CURRENT_USER itself.
                file.keys_.try_emplace(std::string());
                // For "a\b\c" this adds "a" and "a\b". try_emplace leaves a parent that already
                // has values as it is.
                for (std::size_t p = path.find('\\'); p != std::string::npos; p = path.find('\\', p + 1))
                    file.keys_.try_emplace(path.substr(0, p));
                continue;
            }
            if (line[0] != '"' && line[0] != '@')
                throw ParseError{i + 1, "unexpected text (neither a key, a value nor a comment)"};
            // Differs from a skipped key, whose values are allowed and dropped.
            if (section == Section::None)
                throw ParseError{i + 1, "value outside any key"};
            // Values of skipped keys are parsed as well: this moves i past their continuation
            // lines, and a syntax error there still rejects the file.
            ParsedValue value = parseValue(lines, i, unicode);
            // Must come before current is used, which in a skipped section is null or still points
            // to an earlier key.
            if (section != Section::Kept || !value.data)
                continue;
            bool replaced = false;
            // A repeated name takes the later data but keeps its first place in the list.
            for (RegistryValue& existing : *current) {
                if (existing.name == value.name) {
                    existing.data = std::move(*value.data);
                    replaced = true;
                    break;
                }
            }
            if (!replaced)
                current->push_back(RegistryValue{std::move(value.name), std::move(*value.data)});
        }
    } catch (const ParseError& e) {
        return failed("Registry file \"" + fileName + "\" line " + std::to_string(e.line) + ": " + e.reason +
                      "; the file is ignored");
    }
    return file;
}

// On false, bytes is empty and diagnostic says why; on true, diagnostic is not touched.
bool RegFile::readAll(const std::string& filePath, std::string& bytes, std::string& diagnostic)
{
    bytes.clear();
    const auto refuse = [&](const std::string& why) {
        diagnostic = "Registry file \"" + filePath + "\" cannot be read: " + why;
        return false;
    };
    // Not blocking: opening a pipe for reading would otherwise wait for a
    // writer. What is open is then looked at, so nothing can be swapped in
    // between.
    const int fd = ::open(filePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(std::strerror(errno));
    struct stat st {};
    // Doubles as the state of the steps below: once it holds a reason, the read loop does not run
    // or ends, and control still passes the one close.
    std::string why;
    if (::fstat(fd, &st) != 0)
        why = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        why = "not a regular file";
    else if (static_cast<std::uint64_t>(st.st_size) > maxFileBytes)
        why = "larger than " + std::to_string(maxFileBytes) + " bytes";
    char buffer[8192];
    while (why.empty()) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        // A signal interrupted the read before any data came; it is simply tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            why = std::strerror(errno);
        else if (bytes.size() + static_cast<std::size_t>(n) > maxFileBytes)
            why = "larger than " + std::to_string(maxFileBytes) + " bytes";  // grew while read
        else
            bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!why.empty()) {
        // Drops what was read before the failure, so a caller never sees part of a file.
        bytes.clear();
        return refuse(why);
    }
    return true;
}

RegFile RegFile::load(const std::string& filePath)
{
    std::string bytes, diagnostic;
    if (!readAll(filePath, bytes, diagnostic))
        return failed(std::move(diagnostic));
    return parse(bytes, filePath);
}

// Starts from a fresh object, so keys gathered before an error are gone and only the diagnostic
// remains.
RegFile RegFile::failed(std::string diagnostic)
{
    RegFile file;
    // A file name may hold a line feed; the diagnostic stays one line.
    for (char& c : diagnostic) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    file.diagnostic_ = std::move(diagnostic);
    return file;
}

// Null means the key does not exist; an empty list means it exists without values, as a parent
// added by the parser may. The path is relative to HKEY_CURRENT_USER, without the root name. The
// pointer refers to this object's own storage and must not outlive it.
const std::vector<RegistryValue>* RegFile::values(const std::string& keyPath) const
{
    const auto it = keys_.find(foldKeyPath(keyPath));
    return it == keys_.end() ? nullptr : &it->second;
}

// Used both for storing and for looking up, so a change here affects both sides alike. Only case
// is folded; blanks and doubled or trailing backslashes still make a different key.
std::string RegFile::foldKeyPath(std::string_view path)
{
    std::string folded(path);
    for (char& c : folded)
        c = asciiLower(c);
    return folded;
}

}  // namespace tarnwick::x11
