// SPDX-License-Identifier: MIT
#include "platform/x11/Autostart.h"

#include "platform/Platform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tarnwick::x11 {

namespace {

// Switches starting with the session on and off through desktop entries in the XDG autostart
// folders. The environment gives one entry path for the user and an ordered list of system-wide
// ones; the first that can be read decides, the user's ahead of the rest. Toggling asks for that
// state, then writes or removes the user's entry alone, leaving the system's untouched. The state
// lives in the files and is read afresh for each question.
const char* const entryName = "/autostart/tarnwick.desktop";

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// Carriage returns count as blanks, so an entry with CR/LF line ends still compares equal to the
// plain words.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// An entry that exists counts as enabled unless its [Desktop Entry] group
// hides it (Hidden=true) or GNOME's switch is off.
bool isEnabledEntry(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    bool inEntry = false;
    while (std::getline(lines, line)) {
        line = trim(line);
        if (!line.empty() && line[0] == '[') {
            // Each group header sets this anew, so the same keys in another group, such as a
            // desktop action, have no effect.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inEntry || equals == std::string::npos)
            continue;
        const std::string key = trim(line.substr(0, equals)), value = trim(line.substr(equals + 1));
        // The first line that switches the entry off decides; a later one cannot switch it on
        // again.
        if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return false;
    }
    return true;
}

[[noreturn]] void fail(const std::string& what, const std::string& path)
{
    throw PlatformError("cannot " + what + " " + path + ": " + std::strerror(errno));
}

// Creates the folders above `path` that are missing (mode 0700, as the XDG
// folders of a user are).
void makeParents(const std::string& path)
{
    // The search starts at 1 to pass over the root's slash and ends at the last slash, so the file
    // name itself is not made a folder. For "/a/b/c" it creates "/a" and "/a/b".
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            fail("create", folder);
    }
}

void writeEntry(const std::string& path, const std::string& text)
{
    makeParents(path);
    // Written beside it and renamed, so a desktop starting up never reads
    // half an entry.
    const std::string temporary = path + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        fail("write", temporary);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int savedErrno = errno;
    // The file is closed even after a short write. Buffered data may reach the disk only here, so
    // a full disk can show up as a failed close although fwrite took everything.
    if (std::fclose(file) != 0 || !written) {
        errno = written ? errno : savedErrno;
        std::remove(temporary.c_str());
        fail("write", temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Removing the temporary file may change errno, which fail reads for its message.
        const int renameErrno = errno;
        std::remove(temporary.c_str());
        errno = renameErrno;
        fail("write", path);
    }
}

}  // namespace

Autostart::Autostart(std::string userEntry, std::vector<std::string> systemEntries)
    : userEntry_(std::move(userEntry)), systemEntries_(std::move(systemEntries))
{
}

Autostart Autostart::forThisSession()
{
    std::string config = env("XDG_CONFIG_HOME");
    // A relative path counts as not set, as the XDG rules ask.
    if (config.empty() || config[0] != '/')
        config = env("HOME") + "/.config";
    std::string dirs = env("XDG_CONFIG_DIRS");
    if (dirs.empty())
        dirs = "/etc/xdg";
    std::vector<std::string> system;
    std::istringstream list(dirs);
    // Keeps the order of the list, which is its precedence, and drops empty or relative parts:
    // "/etc/xdg::rel:/opt/xdg" gives two entries.
    for (std::string dir; std::getline(list, dir, ':');) {
        if (!dir.empty() && dir[0] == '/')
            system.push_back(dir + entryName);
    }
    return Autostart(config + entryName, system);
}

// A readable user entry settles the answer even when it says off; toggle relies on this to
// overrule a system entry.
bool Autostart::isOn() const
{
    std::string text;
    if (readFile(userEntry_, text))
        return isEnabledEntry(text);
    // The first folder that has the entry is the one that counts.
    for (const std::string& entry : systemEntries_) {
        if (readFile(entry, text))
            return isEnabledEntry(text);
    }
    return false;
}

// Returns the message to show and throws PlatformError when the user's entry cannot be written or
// removed.
std::string Autostart::toggle(const std::string& program)
{
    bool systemEntry = false;
    std::string ignored;
    for (const std::string& entry : systemEntries_)
        systemEntry = systemEntry || readFile(entry, ignored);

    if (!isOn()) {
        writeEntry(userEntry_, "[Desktop Entry]\n"
                               "Type=Application\n"
                               "Name=Tarnwick\n"
                               "Comment=Clocks on the taskbar corners of the other screens\n"
                               "Exec=" +
                                   execQuoted(program) +
                                   "\n"
                                   "Icon=tarnwick\n"
                                   "Terminal=false\n"
                                   "X-GNOME-Autostart-enabled=true\n");
        return "Tarnwick now starts with the session: " + userEntry_;
    }
    // Removing the user's entry would let the system's apply again, so a hidden one is written in
    // its place.
    if (systemEntry) {
        writeEntry(userEntry_, "[Desktop Entry]\n"
                               "Type=Application\n"
                               "Name=Tarnwick\n"
                               "Exec=tarnwick\n"
                               "Hidden=true\n");
    } else if (std::remove(userEntry_.c_str()) != 0 && errno != ENOENT) {
        fail("remove", userEntry_);
    }
    return "Tarnwick no longer starts with the session: " + userEntry_;
}

// Quotes the program for the Exec line in two layers, first for the command line, then for the
// file. With a space and a dollar sign, /opt/my app/a$b becomes "/opt/my app/a\$b" and is written
// as "/opt/my app/a\\$b".
std::string Autostart::execQuoted(const std::string& program)
{
    std::string escaped;
    bool needsQuotes = false;
    for (const char ch : program) {
        // A single percent sign would begin a field code in Exec. Doubling it is enough and calls
        // for no quotes.
        if (ch == '%') {
            escaped += "%%";
            continue;
        }
        if (std::strchr(" \t\n\"'\\><~|&;$*?#()`", ch))
            needsQuotes = true;
        // These four are also in the set above, so a backslash is added only to text that ends up
        // inside quotes, where it is read as an escape.
        if (std::strchr("\"`$\\", ch))
            escaped += '\\';
        escaped += ch;
    }
    const std::string argument = needsQuotes ? "\"" + escaped + "\"" : escaped;
    // The file's own escapes come on top of the quoting: a backslash is
    // written twice, a line break as \n.
    std::string written;
    for (const char ch : argument) {
        if (ch == '\\')
            written += "\\\\";
        else if (ch == '\n')
            written += "\\n";
        else
            written += ch;
    }
    return written;
}

}  // namespace tarnwick::x11
