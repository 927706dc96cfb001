#pragma once
// What a missile or drone creates where it explodes: by its kind and the payload chosen in the menu
// (the value of its payload key), or the water explosion after a water contact. An absent key (0) or
// a value without a row creates nothing.
#include <array>
#include <string_view>

namespace weapons {

enum class MissileKind { AirStrike, Guided, Drone };

inline constexpr std::string_view kWaterPayload = "BombTNTwater";

struct PayloadRow {
    MissileKind kind;
    int value;  // the payload key's value
    std::string_view explosion;  // the template created
};
inline constexpr std::array<PayloadRow, 8> kPayloads{{
    {MissileKind::Drone, 1, "BombTNTground"},
    {MissileKind::Drone, 2, "BombV2"},
    {MissileKind::AirStrike, 1, "BombTNTground"},
    {MissileKind::AirStrike, 2, "BombV2"},
    {MissileKind::AirStrike, 3, "BombV3"},
    {MissileKind::Guided, 1, "BombTNTground"},
    {MissileKind::Guided, 2, "BombV2"},
    {MissileKind::Guided, 3, "BombV3"},
}};

// The explosion template, or "" for none. The key holds a float; only whole values have rows.
constexpr std::string_view missile_payload(MissileKind kind, float value, bool hit_water) {
    if (hit_water) return kWaterPayload;
    for (const PayloadRow& row : kPayloads)
        if (row.kind == kind && static_cast<float>(row.value) == value) return row.explosion;
    return {};
}

}  // namespace weapons
