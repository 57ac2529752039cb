// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tarnwick::x11 {

// The regional values a Windows desktop keeps under Control Panel\International,
// made up from the Linux desktop's locale: the locale name in Windows form
// ("de-DE") and Qt's short date and time patterns in Windows pattern letters.
class DesktopLocale {
public:
    // The locale the C library would use for LC_TIME: the first non-empty
    // of LC_ALL, LC_TIME and LANG, as written there ("de_DE.UTF-8@euro").
    static std::string environmentName();

    // From a POSIX locale name. Codeset and modifier are ignored. "C",
    // "POSIX", the empty name and names Qt does not know stand for en-US,
    // the program's own fallback region, rather than Qt's "C" patterns
    // that no Windows region uses.
    explicit DesktopLocale(const std::string& posixName);

    const std::string& localeName() const { return localeName_; }
    const std::string& shortDate() const { return shortDate_; }
    const std::string& shortTime() const { return shortTime_; }

    // A Qt date/time pattern (UTF-8) in Windows letters. Qt's "h"/"hh"
    // mean 24-hour unless an AM/PM marker is present; Qt's markers become
    // "tt"; the time zone "t" and milliseconds "z" have no Windows form and
    // go with one adjacent run of separators; letters Qt takes literally
    // are quoted so that Windows does too; quoted text stays as it is.
    static std::string windowsPattern(const std::string& qtPattern);

private:
    std::string localeName_;
    std::string shortDate_;
    std::string shortTime_;
};

}  // namespace tarnwick::x11
