// SPDX-License-Identifier: MIT
#pragma once

#include "core/SettingTable.h"

#include <bitset>
#include <cstddef>

namespace tarnwick {

// The state of flags at one moment, read together: what a time format is
// made from, so that one format never mixes flags read before and after a
// change. Flags not set here are off.
class FlagSet {
public:
    bool isOn(Setting flag) const { return bits_.test(indexOf(flag)); }
    FlagSet& set(Setting flag, bool on = true)
    {
        bits_.set(indexOf(flag), on);
        return *this;
    }
    bool operator==(const FlagSet& other) const { return bits_ == other.bits_; }
    bool operator!=(const FlagSet& other) const { return bits_ != other.bits_; }

private:
    static constexpr std::size_t indexOf(Setting flag) { return static_cast<std::size_t>(flag); }
    std::bitset<settingTable.size()> bits_;
};

}  // namespace tarnwick
