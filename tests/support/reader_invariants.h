// What must hold after a reader has taken any bytes at all; shared by the
// unit tests and the fuzz targets. Each check returns the first violation
// found, or an empty text.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "common/gear_table.h"
#include "common/machine_settings.h"

inline std::string SettingsViolation(const TMachineSettings& s) {
    if (!std::isfinite(s.Ratio)) return "ratio not finite";
    if (s.Ratio > 1) return "ratio above 1";
    // At exactly 180 degrees the sine of the 80-bit pi (a little above pi)
    // is about -5E-20, so the range is open there.
    const bool ordinary = s.Module > 0 && s.Starts > 0 && s.MachineParam >= 0 && s.AngleDeg >= 0 && s.AngleDeg < 180;
    if (ordinary && s.Ratio < 0) return "negative ratio from positive settings";
    if (!std::isfinite(s.Module) || !std::isfinite(s.Starts) || !std::isfinite(s.MachineParam) ||
        !std::isfinite(s.Degrees) || !std::isfinite(s.AngleDeg) || !std::isfinite(s.Tolerance.Value()))
        return "a field is not finite";
    if (s.HeaderLine.size() > 255) return "header line longer than 255";
    return {};
}

inline std::string GearTableViolation(const TGearTable& t) {
    if (t.Count < 1) return "count below 1";
    if (t.Teeth.size() < std::size_t(t.Count) + 2) return "no room for the rejected slot";
    if (t.Smallest != t.Teeth[1] || t.Largest != t.Teeth[std::size_t(t.Count)]) return "bounds are not the ends";
    const std::size_t entries = t.Entries.size();
    if (entries != std::size_t(t.Count) && !(entries == 0 && t.Count == 1)) return "entries do not match count";
    for (std::size_t i = 0; i < entries; ++i) {
        const std::int32_t tooth = t.Teeth[i + 1];
        if (tooth < 1 || tooth > TGearTable::kMaxTooth) return "accepted tooth out of range";
        if (t.Entries[i].ToothText != std::to_string(tooth)) return "entry text differs from the tooth";
    }
    return {};
}

template <class List>
std::string ListViolation(const List& c) {
    for (std::size_t i = 0; i < c.Count(); ++i) {
        if (c.At(i).size() > 255) return "line longer than 255";
        if (i > 0 && !(std::string_view(c.At(i - 1)) < std::string_view(c.At(i)))) return "not sorted and distinct";
    }
    return {};
}
