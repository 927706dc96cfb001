#pragma once
// Every way a level ends, with the reason text it leaves in LevelPointControl::ReasonLevelEnd for the
// statistics screen. One table, so the screen and every ending agree letter for letter.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

enum class LevelEnd : std::uint8_t { Default, MapEnd, MissionCompleted, NoFuel, ShotDown, EveryoneDead, Count };

struct LevelEndReason {
    LevelEnd which;
    std::string_view text;
    // The statistics screen adds the inaccuracy notice and the restart button.
    bool nuclear_notice;
};

inline constexpr std::array<LevelEndReason, static_cast<std::size_t>(LevelEnd::Count)> kLevelEndReasons{{
    {LevelEnd::Default, "Level Ended", false},
    {LevelEnd::MapEnd, "You reached map end, Defcon Update", false},
    {LevelEnd::MissionCompleted, "MISSION COMPLETED", false},
    {LevelEnd::NoFuel, "no fuel, landing in progress", false},
    {LevelEnd::ShotDown, "You were shot down", false},
    {LevelEnd::EveryoneDead, "Automated message: Everyone is dead", true},
}};

constexpr bool level_end_reasons_in_order() {
    for (std::size_t i = 0; i < kLevelEndReasons.size(); ++i)
        if (static_cast<std::size_t>(kLevelEndReasons[i].which) != i) return false;
    return true;
}
static_assert(level_end_reasons_in_order());

constexpr std::string_view level_end_text(LevelEnd which) {
    return kLevelEndReasons[static_cast<std::size_t>(which)].text;
}

// The row of a reason text, or null for a text no ending sets.
constexpr const LevelEndReason* find_level_end(std::string_view text) {
    for (const LevelEndReason& r : kLevelEndReasons)
        if (r.text == text) return &r;
    return nullptr;
}
