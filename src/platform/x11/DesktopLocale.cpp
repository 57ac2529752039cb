// SPDX-License-Identifier: MIT
#include "platform/x11/DesktopLocale.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace tarnwick::x11 {

namespace {

// Separators that may stand next to a dropped token, as UTF-8: the no-break
// spaces and direction marks that CLDR patterns use besides plain ASCII.
constexpr std::string_view wideSeparators[] = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89", "\xE2\x80\x8E",
                                               "\xE2\x80\x8F"};

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Length in bytes of the separator that starts at `pos`, 0 if none.
std::size_t separatorAt(std::string_view s, std::size_t pos)
{
    const char c = s[pos];
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80)
        return (isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '\'') ? 0 : 1;
    for (std::string_view sep : wideSeparators) {
        if (s.substr(pos, sep.size()) == sep)
            return sep.size();
    }
    return 0;
}

// Length in bytes of the separator that ends `s`, 0 if none.
std::size_t separatorAtEnd(std::string_view s)
{
    if (s.empty())
        return 0;
    if (static_cast<unsigned char>(s.back()) < 0x80)
        return separatorAt(s, s.size() - 1);
    for (std::string_view sep : wideSeparators) {
        if (s.size() >= sep.size() && s.substr(s.size() - sep.size()) == sep)
            return sep.size();
    }
    return 0;
}

// Qt reads "h" as the 12-hour clock only when the pattern has an AM/PM marker.
bool hasAmPmMarker(std::string_view pattern)
{
    bool inQuote = false;
    for (char c : pattern) {
        if (c == '\'')
            inQuote = !inQuote;
        else if (!inQuote && (c == 'a' || c == 'A'))
            return true;
    }
    return false;
}

}  // namespace

std::string DesktopLocale::environmentName()
{
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

DesktopLocale::DesktopLocale(const std::string& posixName)
{
    const std::string base = posixName.substr(0, posixName.find_first_of(".@"));
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    if (!base.empty() && base != "C" && base != "POSIX") {
        const QLocale named(QString::fromStdString(base));
        if (named.language() != QLocale::C)
            locale = named;
    }
    localeName_ = locale.name().replace(QLatin1Char('_'), QLatin1Char('-')).toStdString();
    shortDate_ = windowsPattern(locale.dateFormat(QLocale::ShortFormat).toStdString());
    shortTime_ = windowsPattern(locale.timeFormat(QLocale::ShortFormat).toStdString());
}

std::string DesktopLocale::windowsPattern(const std::string& qtPattern)
{
    const std::string_view p = qtPattern;
    const bool twelveHour = hasAmPmMarker(p);
    std::string out;
    bool skipSeparators = false;  // a dropped token opened the pattern

    // Tokens without a Windows form leave together with the separators
    // that joined them to the rest ("HH:mm:ss t", "t HH:mm", "ss.zzz").
    auto drop = [&out, &skipSeparators] {
        if (out.empty()) {
            skipSeparators = true;
            return;
        }
        while (std::size_t len = separatorAtEnd(out))
            out.resize(out.size() - len);
    };

    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (skipSeparators) {
            if (const std::size_t len = separatorAt(p, i)) {
                i += len;
                continue;
            }
            skipSeparators = false;
        }
        if (c == '\'') {
            const std::size_t close = p.find('\'', i + 1);
            const std::size_t end = close == std::string_view::npos ? p.size() : close + 1;
            out.append(p.substr(i, end - i));
            i = end;
            continue;
        }
        if (!isAsciiLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        std::size_t run = 1;
        while (i + run < p.size() && p[i + run] == c)
            ++run;
        std::size_t take = 1;
        switch (c) {
        case 'd':
        case 'M':
            take = std::min<std::size_t>(run, 4);
            out.append(take, c);
            break;
        case 'y':
            take = run >= 4 ? 4 : run >= 2 ? 2 : 1;
            out += take == 1 ? std::string("'y'") : std::string(take, 'y');
            break;
        case 'h':
            take = std::min<std::size_t>(run, 2);
            out.append(take, twelveHour ? 'h' : 'H');
            break;
        case 'H':
        case 'm':
        case 's':
            take = std::min<std::size_t>(run, 2);
            out.append(take, c);
            break;
        case 'A':
        case 'a':
            take = (i + 1 < p.size() && (p[i + 1] == 'P' || p[i + 1] == 'p')) ? 2 : 1;
            out += "tt";
            break;
        case 'z':
            take = std::min<std::size_t>(run, 3);
            drop();
            break;
        case 't':
            drop();
            break;
        default:  // a letter Qt copies as it is, which Windows might not
            out += '\'';
            out += c;
            out += '\'';
            break;
        }
        i += take;
    }
    return out;
}

}  // namespace tarnwick::x11
