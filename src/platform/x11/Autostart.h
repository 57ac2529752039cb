// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace tarnwick::x11 {

// Whether the program starts with the desktop session, the XDG way: an
// entry tarnwick.desktop in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart), which also overrides an entry of the same
// name that the system installed for everyone ($XDG_CONFIG_DIRS/autostart).
class Autostart {
public:
    Autostart(std::string userEntry, std::vector<std::string> systemEntries);
    // The entries of this session's environment.
    static Autostart forThisSession();

    // On when the user's entry exists and is enabled, or, without one, when
    // the system's entry is there and enabled.
    bool isOn() const;
    // Switches it to the other state: on writes the user's entry starting
    // `program`; off removes the user's entry, or, when the system has one
    // too, writes the user's entry as hidden, which is how a user turns a
    // system entry off. Returns a line that says what was done. Throws
    // PlatformError (with the system's words) when the entry cannot be
    // written or removed.
    std::string toggle(const std::string& program);

    // A program path as the Exec line of a desktop entry file has it: bare
    // when it has no character that needs quoting, else in double quotes
    // with ", `, $ and \ escaped; % doubled either way (field codes); then
    // the file's own escapes (every backslash doubled, a line break as \n).
    static std::string execQuoted(const std::string& program);

private:
    const std::string userEntry_;
    const std::vector<std::string> systemEntries_;
};

}  // namespace tarnwick::x11
