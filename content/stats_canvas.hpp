#pragma once
// The statistics screen of the level objects, on the statistics canvas: the reason, the rank badge,
// the stars, the six count-up numbers, the mission target lines under "OtherTargets", the crate lines,
// the typed-out statistics texts ("RZstatsMain" and the two columns), the damage counter with its
// circle, the inaccuracy notice, and the back and "RestartButton" buttons. Names that no code looks up
// are the level objects' own (below), so tests can find the parts.
#include <array>
#include <string_view>

namespace pf {
class Game;
class Object;
}  // namespace pf

namespace content {

// Builds the screen's objects under `canvas` (which carries the StatsControl) and links them.
void build_stats_canvas(pf::Game& game, pf::Object& canvas);

namespace stats_names {
inline constexpr std::string_view SmallstatsLeft = "SmallstatsLeft";
inline constexpr std::string_view SmallstatsRight = "SmallstatsRight";
inline constexpr std::string_view ReasonLevelEndText = "ReasonLevelEndText";
inline constexpr std::string_view RANKim = "RANKim";
inline constexpr std::string_view TargetsAlltext = "TargetsAlltext";
inline constexpr std::string_view TargetsAlltextSubCopy = "TargetsAlltextSubCopy";
inline constexpr std::string_view RescueAlltext = "RescueAlltext";
inline constexpr std::string_view BuildingsAlltext = "BuildingsAlltext";
inline constexpr std::string_view CrateCount = "CrateCount";
inline constexpr std::string_view CrateContets = "CrateContets";
inline constexpr std::string_view TextNoEconomyCost = "StatsEconomyCost";
inline constexpr std::string_view EconomyCostcircle = "EconomyCostcircle";
inline constexpr std::string_view StatsInacurate = "StatsInacurate";
inline constexpr std::string_view Backdrop = "StatsBackdrop";
inline constexpr std::string_view EconomyCaption = "EconomyCaption";
inline constexpr std::string_view BackButton = "BackButton";
inline constexpr std::string_view CaptureTime = "CaptureTimeText";  // the capture stopwatch's line
inline constexpr std::string_view Star = "Star";  // + 1..kStars
inline constexpr int kStars = 16;
// The six count-up boxes in order, each the big number it counts.
inline constexpr std::array<std::string_view, 6> kCountBoxes{"TextAircraftNo", "TextServiceMenNo", "TextCivilianNo",
                                                             "TextMilitaryNo", "TextCarTruckNo",   "TextTurretsNo"};
}  // namespace stats_names

}  // namespace content
