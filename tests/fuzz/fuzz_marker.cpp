// SPDX-License-Identifier: MIT
// The start time in an instance marker's name ("TarnwickRunning<time>"):
// the rest of the name as it comes from the settings folder, where any
// program or person can put a file. Beyond the sanitizers' checks: a time
// read from a name is what this copy would have written for it, which reads
// back as the same number; and the first eight bytes taken as a start time
// give a name that reads back exactly, unless the time is beyond every
// start time (then it is never read).
#include "app/InstanceSupervision.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_marker: %s\n", what);
        std::abort();
    }
}

void requireRoundTrip(double seconds)
{
    if (!std::isfinite(seconds))
        return;
    const QString text = tarnwick::startTimeText(seconds);
    const auto back = tarnwick::markerTime(text);
    // Beyond any start time a marker is no one's: the next copy's number,
    // which comes after it, would not fit in a file name.
    if (seconds > tarnwick::maxMarkerTime) {
        require(!back.has_value(), "a marker beyond every start time is read");
        return;
    }
    require(back.has_value(), "a marker this copy writes is not read back");
    require(*back == seconds && std::signbit(*back) == std::signbit(seconds), "a marker reads back another time");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString rest = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (const auto time = tarnwick::markerTime(rest))
        requireRoundTrip(*time);
    if (size >= sizeof(double)) {
        double seconds = 0;
        std::memcpy(&seconds, data, sizeof seconds);
        requireRoundTrip(seconds);
    }
    return 0;
}
