/*
 * Builds the run-time keys and turns stored preferences into values the game can use, with a fixed
 * fallback for a missing or odd one. The functions keep no state: they read the store afresh on
 * each call, and restore_defcon_level is the one that writes to it.
 */
#include "contract/PrefKeys.hpp"

namespace prefs {

namespace {
std::string joined(std::string_view a, std::string_view b) {
    // One reservation covers both parts, so the two appends need no further allocation.
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}
}  // namespace

OwnedFloatKey defcon_level_key(std::string_view scene) {
    return {joined(scene, keys::kDefconLevelSuffix)};
}

OwnedFloatKey supply_level_key(std::string_view scene) {
    return {joined(scene, keys::kSupplyLevelSuffix)};
}

OwnedStringKey target_done_key(std::string_view target, std::string_view scene) {
    return {joined(target, scene)};
}

bool target_done(const pf::PrefStore& store, std::string_view target, std::string_view scene) {
    const OwnedStringKey key = target_done_key(target, scene);
    return read(store, key) == key.name;
}

float normal_defcon_level(float stored) {
    // Written as a negated test so that NaN also falls back to 1.
    if (!(stored >= 1.0f && stored < 6.0f)) return 1.0f;
    return stored;
}

float restore_defcon_level(pf::PrefStore& store, std::string_view scene) {
    const OwnedFloatKey key = defcon_level_key(scene);
    const float level = normal_defcon_level(read(store, key));
    // Written back even when unchanged, so after the first call an absent level is stored as 1 and
    // a stored 7 has become 1; 5.5 stays 5.5.
    write(store, key, level);
    return level;
}

bool effects_on(const pf::PrefStore& store) {
    return read(store, keys::ALLEFFECTS) == flag::EFFECTSON;
}

bool targets_on(const pf::PrefStore& store) {
    return read(store, keys::TARGETSON) == flag::TARGETSON;
}

std::string_view zoom_setting(const pf::PrefStore& store) {
    const std::string v = read(store, keys::ZoomSetting);
    // Returns the matching constant and not v: v is a local string, and a view of it would dangle
    // once the function returns.
    if (v == flag::setX2) return flag::setX2;
    if (v == flag::setX4) return flag::setX4;
    return flag::setX1;
}

std::string_view bomber_type(const pf::PrefStore& store) {
    // As in zoom_setting, the text read is just compared, and the view handed out is one of the
    // constants.
    const std::string v = read(store, keys::BOMBER_TYPE);
    if (v == flag::B29SF) return flag::B29SF;
    if (v == flag::Tu_95) return flag::Tu_95;
    return flag::B52;
}

int flag_number(const pf::PrefStore& store) {
    const int n = read(store, keys::FlagNumber);
    return n >= 1 && n <= 13 ? n : 1;
}

float damage_goal(const pf::PrefStore& store) {
    const float goal = read(store, keys::DISGOAL_DISGOAL);
    return goal == 0.0f ? kDefaultDamageGoal : goal;
}

float flight_drones(const pf::PrefStore& store) {
    return read(store, keys::DroneAmmo_DroneAmmo) + 5.0f;
}

}  // namespace prefs
