// SPDX-License-Identifier: MIT
#include "platform/x11/RegistrySource.h"
#include "platform/WindowsDefaults.h"

#include "platform/x11/DesktopAppearance.h"
#include "platform/x11/DesktopLocale.h"
#include "platform/x11/RegFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarnwick::x11 {

namespace {
// Keys as RegFile::foldKeyPath gives them.
const char* const internationalKey = "control panel\\international";
const char* const advancedKey = "software\\microsoft\\windows\\currentversion\\explorer\\advanced";
const char* const stuckRectsKey = "software\\microsoft\\windows\\currentversion\\explorer\\stuckrects3";
const char* const personalizeKey = "software\\microsoft\\windows\\currentversion\\themes\\personalize";
const char* const accentKey = "software\\microsoft\\windows\\currentversion\\explorer\\accent";

// This system's own wording for the two expected misses.
const std::string& keyNotFound()
{
    // Built once, on first use, and kept: strerror may reuse its buffer on a later call, while
    // this copy stays valid for every thread that gets the reference.
    static const std::string text = std::strerror(ENOENT);
    return text;
}
const std::string& noMoreItems()
{
    static const std::string text = std::strerror(ENODATA);
    return text;
}

}  // namespace

// An open key: the values of one snapshot, which it keeps alive.
class RegistrySource::Key final : public RegistryKey {
public:
    // The pointer must not be null, since enumValue dereferences it unchecked; open turns a null
    // into a miss before it gets here.
    explicit Key(std::shared_ptr<const Values> values) : values_(std::move(values)) {}

    RegistryEnumResult enumValue(std::uint32_t index) override
    {
        RegistryEnumResult result;
        // A caller counts up from 0 until NoMoreItems: with two values, indexes 0 and 1 succeed
        // and 2 ends the walk. A key without values ends it at index 0.
        if (index < values_->size()) {
            result.status = RegistryEnumResult::Status::Ok;
            result.value = (*values_)[index];
        } else {
            result.status = RegistryEnumResult::Status::NoMoreItems;
            result.failure = noMoreItems();
        }
        return result;
    }

private:
    std::shared_ptr<const Values> values_;
};

RegistrySource::RegistrySource() : RegistrySource(AppearanceSources::fromEnvironment()) {}

RegistrySource::RegistrySource(const AppearanceSources& appearance)
    : appearance_(std::make_unique<DesktopAppearance>(appearance))
{
}

// Defined here, where DesktopAppearance is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
RegistrySource::~RegistrySource() = default;

RegistryOpenResult RegistrySource::open(const std::string& path)
{
    // Looked up on each call, so the choice between file and desktop is made anew for each open;
    // an empty variable counts as unset. Null values mean the key is absent, whereas a key that
    // exists without values still opens.
    const char* file = std::getenv("TARNWICK_REGISTRY_FILE");
    std::shared_ptr<const Values> values = (file && *file) ? fileValues(file, path) : desktopValues(path);
    if (!values)
        return {nullptr, keyNotFound()};
    return {std::make_unique<Key>(std::move(values)), {}};
}

void RegistrySource::onAppearanceChange(std::function<void()> changed)
{
    appearance_->onChange(std::move(changed));
}

std::shared_ptr<const RegistrySource::Values> RegistrySource::desktopValues(const std::string& keyPath)
{
    // Only whole paths match below, so a parent such as "Control Panel" is a miss here, though a
    // .reg file would have it as an empty key.
    const std::string key = RegFile::foldKeyPath(keyPath);
    if (key == internationalKey)
        return localeValues();
    if (key == advancedKey)
        return std::make_shared<const Values>(
            Values{{"ShowSecondsInSystemClock", std::uint64_t{0}}, {"TaskbarSi", std::uint64_t{1}}});
    if (key == stuckRectsKey)
        return std::make_shared<const Values>(Values{{"Settings", windowsDefaultStuckRects()}});
    if (key == personalizeKey) {
        const std::uint64_t light = appearance_->current().dark ? 0 : 1;
        return std::make_shared<const Values>(Values{{"SystemUsesLightTheme", light}, {"AppsUseLightTheme", light}});
    }
    if (key == accentKey) {
        const std::optional<Rgb> accent = appearance_->current().accent;
        return std::make_shared<const Values>(Values{
            {"AccentPalette", accent ? appearance::accentPaletteBytes(*accent) : windowsDefaultAccentPalette()}});
    }
    return nullptr;
}

std::shared_ptr<const RegistrySource::Values> RegistrySource::fileValues(const std::string& filePath,
                                                                         const std::string& keyPath)
{
    std::shared_ptr<const RegFile> snapshot;
    {
        // Held from the stat to the end of the parse, so the cached fields change together and
        // threads that open at the same moment wait for one read instead of each doing their own.
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken before the read: if the file is written in between, the stored stamp is the older
        // one, and the next open sees a difference and reads again.
        const Stamp stamp = stampOf(filePath);
        // A missing file has a stamp too, the default one, so its failure is kept like any other
        // result until the file appears.
        if (!file_ || filePath != filePath_ || !(stamp == stamp_) || recheck_) {
            std::string bytes, diagnostic;
            const bool ok = RegFile::readAll(filePath, bytes, diagnostic);
            // A recheck that finds the same content is the same version:
            // nothing to parse and nothing to report again.
            const bool same = file_ && filePath == filePath_ && ok == readOk_ && bytes == bytes_;
            if (!same) {
                // A new object replaces the old one, which is never altered, because open keys may
                // still point into it.
                file_ = std::make_shared<const RegFile>(ok ? RegFile::parse(bytes, filePath)
                                                           : RegFile::failed(std::move(diagnostic)));
                if (!file_->isValid()) {
                    const std::string line = file_->diagnostic() + "\n";
                    std::fwrite(line.data(), 1, line.size(), stdout);
                    std::fflush(stdout);
                }
                readOk_ = ok;
                bytes_ = std::move(bytes);
            }
            // Stored even when the content was the same; otherwise a file that was merely touched
            // would be read again on every open.
            filePath_ = filePath;
            stamp_ = stamp;
            // A missing file needs no recheck, as its appearance alone changes the stamp.
            recheck_ = stamp.exists && isRecent(stamp);
        }
        snapshot = file_;
    }
    // Searched without the lock: the snapshot is const and this copy of the pointer keeps it alive
    // even if another thread replaces file_ meanwhile.
    const Values* values = snapshot->values(keyPath);
    if (!values)
        return nullptr;
    // Points at the key's values but shares ownership of the whole RegFile, so nothing is copied
    // and the vector lives as long as the open key.
    return std::shared_ptr<const Values>(snapshot, values);
}

std::shared_ptr<const RegistrySource::Values> RegistrySource::localeValues()
{
    const std::string environment = DesktopLocale::environmentName();
    std::lock_guard<std::mutex> lock(mutex_);
    // The three texts are derived again only when the environment's locale name differs from the
    // cached one; keys already open keep the earlier set.
    if (!locale_ || environment != localeEnv_) {
        const DesktopLocale desktop(environment);
        locale_ = std::make_shared<const Values>(Values{{"LocaleName", desktop.localeName()},
                                                        {"sShortDate", desktop.shortDate()},
                                                        {"sShortTime", desktop.shortTime()}});
        localeEnv_ = environment;
    }
    return locale_;
}

bool RegistrySource::Stamp::operator==(const Stamp& o) const
{
    // Device and inode reveal a file replaced by another of equal size, and the change time a
    // write after which the modification time was set back.
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size && mtimeSec == o.mtimeSec &&
           mtimeNsec == o.mtimeNsec && ctimeSec == o.ctimeSec && ctimeNsec == o.ctimeNsec;
}

RegistrySource::Stamp RegistrySource::stampOf(const std::string& filePath)
{
    Stamp stamp;
    struct stat st {};
    // Any failure of stat, not only a missing file, gives the default stamp with exists false.
    if (::stat(filePath.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.mtimeSec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.mtimeNsec = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    stamp.ctimeSec = static_cast<std::int64_t>(st.st_ctim.tv_sec);
    stamp.ctimeNsec = static_cast<std::int64_t>(st.st_ctim.tv_nsec);
    return stamp;
}

// File times advance in coarse steps (a clock tick, or whole seconds on some
// file systems), so a write soon after the one we read may leave the stamp
// as it was. While the change time is that recent the content is compared
// instead, which costs one small read per open for a moment after a write.
bool RegistrySource::isRecent(const Stamp& stamp)
{
    using namespace std::chrono;
    // The change time is used because programs can set the modification time to any value.
    const auto changed = system_clock::time_point(
        duration_cast<system_clock::duration>(seconds(stamp.ctimeSec) + nanoseconds(stamp.ctimeNsec)));
    // A file changed at second 10 is recent until just before second 12. If it was read at 11, an
    // open at 20 compares the content once more and then clears recheck_. A change time in the
    // future gives a negative difference and counts as recent too.
    return system_clock::now() - changed < seconds(2);
}

}  // namespace tarnwick::x11
