#pragma once
// The named objects every level scene carries for the level state: "LevelControl" with
// LevelPointControl and ObjectPool, "Bombdrop", "AudioListener", and under the HUD canvas the DEFCON
// indicators and texts, the ammunition groups "ALLGUNS" and "ALLBOMBS" with their dots and stock
// texts, the other head-up display texts and the rank badge. Later work adds to it until it becomes the real level
// scenes.
#include <array>
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

namespace content {

// Builds the level objects into the scene being loaded. Scenes without a map of their own also get
// a stand-in map: the ground with the guns' aiming spots below the bomber and the map end far ahead.
void build_level_objects(pf::Game& game, bool with_stand_in_map = true);

// Registers the templates and animations the level objects create and play.
void register_level_templates(pf::Game& game);

// Registers a scene of that name (a level scene's name such as "AREA2", "TrainingLevel" or
// "IntroLevel": it is part of the per-scene keys) that builds the level objects, and the templates
// the level's pools and blasts create.
void register_level_scene(pf::Game& game, std::string_view scene_name);

// A capture area's stopwatch: AreaTakeOver on "LevelControl" for the eleven capture targets named,
// counting on the head-up display ("CaptureTimer", shown only then) and writing its time line on the
// statistics screen. Call it while the scene is being built (the links are set before it starts).
void add_capture_stopwatch(pf::Game& game, const std::array<std::string_view, 11>& targets);

inline constexpr std::string_view kHudCanvas = "HUD";
inline constexpr std::string_view kCaptureTimer = "CaptureTimer";
inline constexpr std::string_view kRankImage = "RANKIMAGEmain";
inline constexpr std::string_view kPromotionJetsClip = "PromotionJets";
inline constexpr std::array<std::string_view, 3> kPromotionVoiceClips{"PromotionVoice1", "PromotionVoice2",
                                                                     "PromotionVoice3"};

}  // namespace content
