#pragma once
// The statistics screen on the statistics canvas, filled once per level end by FindStats: the reason,
// the rank badge, the star score with its stars appearing one by one, the kill and target counts, the
// crate finds, the typed-out statistics texts, the count-up boxes, and the economic-damage counter
// with its filling circle. Two buttons leave it: back to the menu, or the same level again. The
// screen's texts are also published to the host (pf::LevelEndReport), which prints them headless.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Text;
class Image;
}  // namespace pf
class LevelPointControl;

class StatsControl : public pf::Component {
public:
    static constexpr double kCountingTime = 22.0;  // the damage counter stops for good after this
    static constexpr double kStarPause = 0.4;
    static constexpr std::int64_t kCounterSteps = 300;
    // What the six big numbers count, in screen order (the captions beside them, and the lines that
    // publish them).
    static constexpr std::array<std::string_view, 6> kBigNumberCaptions{
        "AIRCRAFT", "SERVICE MEN", "CIVILIANS", "MILITARY UNITS", "CARS AND TRUCKS", "TURRETS"};
    static constexpr std::string_view kEconomyCaption = "ECONOMIC DAMAGE";

    using ObjectLink = pf::Handle<pf::Object>;
    using TextLink = pf::Handle<pf::Text>;

    ObjectLink RZstatsAmmos;                     // "RZstatsMain", found when created
    ObjectLink SmallstatsLeft, SmallstatsRight;  // the two columns of the statistics text
    TextLink TextAircraftNo, TextServiceMenNo, TextCivilianNo, TextMilitaryNo, TextCarTruckNo, TextTurretsNo;
    TextLink TargetsAlltext, TargetsAlltextSubCopy, RescueAlltext, BuildingsAlltext;
    TextLink CrateCount, CrateContets;
    TextLink ReasonLevelEndText;
    pf::Handle<pf::Image> RANKim;
    TextLink TextNoEconomyCost;
    pf::Handle<pf::Image> EconomyCostcircle;
    std::vector<ObjectLink> ENDstarsTotal;  // each with an image, in order
    ObjectLink CountBox1, CountBox2, CountBox3, CountBox4, CountBox5, CountBox6;  // each with a CountDelay
    ObjectLink OtherTargets, RestartButton;  // found by name when created
    ObjectLink StatsInacurate;               // the inaccuracy notice

    float ENDSTARcountFinal = 0.0f;
    float MaxNumberStar = 0.0f, MaxNumberStar2 = 0.0f;
    // 64-bit: nuclear blasts take the cost far beyond the range of a 32-bit integer.
    std::int64_t EconomyCost = 0, EconomyCostcounter = 0, Addamout = 0;
    float EconomyPercent = 0.0f;
    bool counting = false;
    float AllTragets = 0, AllRescue = 0, AllBuildings = 0;
    float EnabledTragets = 0, EnabledRescue = 0, PlayerControledBuildings = 0;
    std::string ALLstatsSmall, RZstatsAmmo, ReasonLevelEnd;

    static void describe(pf::TypeBuilder<StatsControl>& t);

    void on_create() override;
    void on_physics_step() override;

    // Gathers and shows the level's final statistics.
    void FindStats();
    // The back button: the menu shows the bank earnings once, then the menu scene loads.
    void BackToMenuPlz();
    // The restart button: the active scene again.
    void RestartLevelnow();
    // Stops the damage counter.
    void StopCount();

    // The points the economic damage adds to the star score.
    static int economy_points(std::int64_t cost);
    // The star score of a level state (its ENDSTARcount, the damage band and the bonuses).
    static float star_score(const LevelPointControl& level, std::int64_t cost);
    // How many stars a score lights, for a list of `stars` stars.
    static std::size_t lit_stars(float score, std::size_t stars);

private:
    void light_stars();
    // Hands the screen's texts, in reading order, to the host (printed by headless runs).
    void publish(const LevelPointControl& level) const;
    pf::Routine ShowStars();
};
