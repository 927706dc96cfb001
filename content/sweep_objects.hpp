#pragma once
// The sweep of the level objects: under "BOMBERPLANE" the sweep volume ahead (SpawnerControl), the
// clean-up volume behind (DeleteGBJOnEnter) and the lines' start point "LINEspawn"; for scenes
// without a map of their own, the map's end far ahead, tagged "END"; and the three targeting-line
// templates the sweep creates.
#include <string_view>

#include "platform/core/math.hpp"

namespace pf {
class Game;
class Object;
}  // namespace pf

namespace content {

void build_sweep_objects(pf::Game& game, pf::Object& bomber);
// A "RunPoints" volume under the bomber that the parked aircraft of a map feel as the bomber passes
// (they take off a few seconds later). Only maps with airstrips carry it: people run towards
// "RunPoints" objects too.
void add_run_points_volume(pf::Game& game, pf::Object& bomber);
// The stand-in map end at kMapEndPosition (scenes with a map layout place their own).
void build_map_end(pf::Game& game);
void register_target_line_templates(pf::Game& game);

namespace sweep_names {
inline constexpr std::string_view SweepVolume = "SweepVolume";
inline constexpr std::string_view CleanUpVolume = "CleanUpVolume";
inline constexpr std::string_view RunPointsVolume = "RunPointsVolume";
inline constexpr std::string_view END = "END";
inline constexpr std::string_view TargetLineCircle = "TargetLineCircle";
inline constexpr std::string_view TargetLineSquare = "TargetLineSquare";
inline constexpr std::string_view TargetLineSquareBig = "TargetLineSquareBig";
inline constexpr std::string_view TargetCircle = "TargetCircle";  // the marker of each line
}  // namespace sweep_names

// Placement relative to the bomber (local) and of the map's end (world): the volumes are tall boxes
// across the map strip, far enough apart that neither touches the other or the bomber.
inline constexpr pf::Vec3 kSweepOffset{0.0f, -40.0f, 90.0f};
inline constexpr pf::Vec3 kCleanUpOffset{0.0f, -40.0f, -120.0f};
inline constexpr pf::Vec3 kRunPointsOffset{0.0f, -40.0f, 55.0f};  // "RunPoints", between the bomber and the sweep
inline constexpr pf::Vec3 kVolumeSize{400.0f, 300.0f, 30.0f};
inline constexpr pf::Vec3 kMapEndPosition{0.0f, 0.0f, 4000.0f};
inline constexpr pf::Vec3 kMapEndSize{3000.0f, 2000.0f, 10.0f};

}  // namespace content
