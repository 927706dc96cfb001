/*
 * Holds a level's stocks, counters, rank and area levels and keeps the display and the preference
 * store in step with them. on_create loads the stored values and fills the display; after that
 * UpdateStats runs one pass per call: bombing, one gun channel, or statistics. The statistics pass
 * saves points, may promote, starts the running damage counter that on_physics_step advances, and
 * builds the closing texts once FinalStatsCheck is set. Tables of member pointers tie texts,
 * stocks and keys together, and some depend on their row order. Other components reach this state
 * through the level_state functions at the end.
 */
#include "level/LevelPointControl.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "aircraft/CameraControl.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "level/AmmoTracker.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/game.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/core/saturate.hpp"
#include "platform/render/renderer.hpp"
#include "platform/fields/fields.hpp"

namespace {

std::string text_of(float v) { return pf::format_number(static_cast<double>(v)); }
std::string text_of(double v) { return pf::format_number(v); }
std::string text_of(int v) { return pf::format_number(v); }

// ---- the head-up display texts, in HudText order
struct HudLink {
    HudText which;
    std::string_view name;
    LevelPointControl::TextLink link;
    // When true, show() stays silent about a missing text instead of reporting it.
    bool optional;
};
// Rows are found by using the HudText value as the index, so a new text needs its row at the same
// position as its enum value.
constexpr std::array<HudLink, kHudTextCount> kHudLinks{{
    {HudText::DroneAmmoText, "DroneAmmoText", &LevelPointControl::DroneAmmoText, true},
    {HudText::TextNotypeBombTNTammo, "TextNotypeBombTNTammo", &LevelPointControl::TextNotypeBombTNTammo, false},
    {HudText::TextNotypeBombbunkerbusterammo, "TextNotypeBombbunkerbusterammo",
     &LevelPointControl::TextNotypeBombbunkerbusterammo, false},
    {HudText::TextNotypeBombMotherOfallBombsammo, "TextNotypeBombMotherOfallBombsammo",
     &LevelPointControl::TextNotypeBombMotherOfallBombsammo, false},
    {HudText::TextNotypeNuke2ktonesammo, "TextNotypeNuke2ktonesammo", &LevelPointControl::TextNotypeNuke2ktonesammo,
     false},
    {HudText::TextNotypeNuke15ktonesammo, "TextNotypeNuke15ktonesammo", &LevelPointControl::TextNotypeNuke15ktonesammo,
     false},
    {HudText::TextNotypeNuke1megatonesammo, "TextNotypeNuke1megatonesammo",
     &LevelPointControl::TextNotypeNuke1megatonesammo, false},
    {HudText::TextNotypeNuke100megatonesammo, "TextNotypeNuke100megatonesammo",
     &LevelPointControl::TextNotypeNuke100megatonesammo, false},
    {HudText::TextNotypeFuelbombammo, "TextNotypeFuelbombammo", &LevelPointControl::TextNotypeFuelbombammo, false},
    {HudText::TextNotypeToxicammo, "TextNotypeToxicammo", &LevelPointControl::TextNotypeToxicammo, false},
    {HudText::TextNotypeNaparmammo, "TextNotypeNaparmammo", &LevelPointControl::TextNotypeNaparmammo, false},
    {HudText::TextNotypeWhitephosphorusammo, "TextNotypeWhitephosphorusammo",
     &LevelPointControl::TextNotypeWhitephosphorusammo, false},
    {HudText::TextNotypeSpaceLazerammo, "TextNotypeSpaceLazerammo", &LevelPointControl::TextNotypeSpaceLazerammo,
     false},
    {HudText::TextNotypeSpaceLazerammo2, "TextNotypeSpaceLazerammo2", &LevelPointControl::TextNotypeSpaceLazerammo2,
     false},
    {HudText::TextNoGunammo, "TextNoGunammo", &LevelPointControl::TextNoGunammo, false},
    {HudText::TextNoCentreGunammo, "TextNoCentreGunammo", &LevelPointControl::TextNoCentreGunammo, false},
    {HudText::TextNoValcenGunammo, "TextNoValcenGunammo", &LevelPointControl::TextNoValcenGunammo, false},
    {HudText::TextNoAirStrikeammo, "TextNoAirStrikeammo", &LevelPointControl::TextNoAirStrikeammo, false},
    {HudText::TextNotypeMissileStrikeUserGuidedammo, "TextNotypeMissileStrikeUserGuidedammo",
     &LevelPointControl::TextNotypeMissileStrikeUserGuidedammo, false},
    {HudText::TextNoMarinePT, "TextNoMarinePT", &LevelPointControl::TextNoMarinePT, false},
    {HudText::TextNoEconomyCost, "TextNoEconomyCost", &LevelPointControl::TextNoEconomyCost, false},
    {HudText::TextNoCasulties, "TextNoCasulties", &LevelPointControl::TextNoCasulties, false},
    // "DefconLevel" may have no text.
    {HudText::DefconTextbox, "DefconTextbox", &LevelPointControl::DefconTextbox, true},
    {HudText::DefconTextboxST, "DefconTextboxST", &LevelPointControl::DefconTextboxST, false},
}};
// Checks at compile time that each row stands at its own enum value. Without it, a swapped pair
// would write one stock's number into another's text.
constexpr bool hud_links_in_order() {
    for (std::size_t i = 0; i < kHudLinks.size(); ++i)
        if (static_cast<std::size_t>(kHudLinks[i].which) != i) return false;
    return true;
}
static_assert(hud_links_in_order());

// ---- the 26 stocks loaded at set-up, each under the key of its own name. The first 14 are the
// bomb, special-weapon and missile stocks the Bombing channel saves, in its order.
struct Stock {
    prefs::FloatKey key;
    float LevelPointControl::*field;
};
// bombing_pass saves exactly this many rows from the top of kStocks. A row inserted among them
// needs this number raised, or the last bomb stock is no longer saved.
constexpr std::size_t kBombingStocks = 14;
// on_create loads all rows. The 12 gun rows after the bomb stocks are saved by gun_pass instead,
// under the same keys.
constexpr std::array<Stock, 26> kStocks{{
    {keys::AirStrikeammo, &LevelPointControl::AirStrikeammo},
    {keys::typeMissileStrikeUserGuidedammo, &LevelPointControl::typeMissileStrikeUserGuidedammo},
    {keys::typeBombTNTammo, &LevelPointControl::typeBombTNTammo},
    {keys::typeBombbunkerbusterammo, &LevelPointControl::typeBombbunkerbusterammo},
    {keys::typeBombMotherOfallBombsammo, &LevelPointControl::typeBombMotherOfallBombsammo},
    {keys::typeNuke2ktonesammo, &LevelPointControl::typeNuke2ktonesammo},
    {keys::typeNuke15ktonesammo, &LevelPointControl::typeNuke15ktonesammo},
    {keys::typeNuke1megatonesammo, &LevelPointControl::typeNuke1megatonesammo},
    {keys::typeNuke100megatonesammo, &LevelPointControl::typeNuke100megatonesammo},
    {keys::typeFuelbombammo, &LevelPointControl::typeFuelbombammo},
    {keys::typeToxicammo, &LevelPointControl::typeToxicammo},
    {keys::typeNaparmammo, &LevelPointControl::typeNaparmammo},
    {keys::typeWhitephosphorusammo, &LevelPointControl::typeWhitephosphorusammo},
    {keys::typeSpaceLazerammo, &LevelPointControl::typeSpaceLazerammo},
    {keys::Gunammo, &LevelPointControl::Gunammo},
    {keys::GunammoT1, &LevelPointControl::GunammoT1},
    {keys::GunammoT2, &LevelPointControl::GunammoT2},
    {keys::GunammoT3, &LevelPointControl::GunammoT3},
    {keys::CentreGunammo, &LevelPointControl::CentreGunammo},
    {keys::CentreGunammoT1, &LevelPointControl::CentreGunammoT1},
    {keys::CentreGunammoT2, &LevelPointControl::CentreGunammoT2},
    {keys::CentreGunammoT3, &LevelPointControl::CentreGunammoT3},
    {keys::ValcenGunammo, &LevelPointControl::ValcenGunammo},
    {keys::ValcenGunammoT1, &LevelPointControl::ValcenGunammoT1},
    {keys::ValcenGunammoT2, &LevelPointControl::ValcenGunammoT2},
    {keys::ValcenGunammoT3, &LevelPointControl::ValcenGunammoT3},
}};

// ---- the stock texts of the Bombing channel (the air-strike text has its own rule)
struct StockText {
    HudText text;
    float LevelPointControl::*stock;
};
// This list is separate from the first 14 rows of kStocks although the length is the same: the
// space laser stock feeds two texts here, and the air strike stock is left out.
constexpr std::array<StockText, 14> kBombingTexts{{
    {HudText::TextNotypeBombTNTammo, &LevelPointControl::typeBombTNTammo},
    {HudText::TextNotypeBombbunkerbusterammo, &LevelPointControl::typeBombbunkerbusterammo},
    {HudText::TextNotypeBombMotherOfallBombsammo, &LevelPointControl::typeBombMotherOfallBombsammo},
    {HudText::TextNotypeNuke2ktonesammo, &LevelPointControl::typeNuke2ktonesammo},
    {HudText::TextNotypeNuke15ktonesammo, &LevelPointControl::typeNuke15ktonesammo},
    {HudText::TextNotypeNuke1megatonesammo, &LevelPointControl::typeNuke1megatonesammo},
    {HudText::TextNotypeNuke100megatonesammo, &LevelPointControl::typeNuke100megatonesammo},
    {HudText::TextNotypeFuelbombammo, &LevelPointControl::typeFuelbombammo},
    {HudText::TextNotypeToxicammo, &LevelPointControl::typeToxicammo},
    {HudText::TextNotypeNaparmammo, &LevelPointControl::typeNaparmammo},
    {HudText::TextNotypeWhitephosphorusammo, &LevelPointControl::typeWhitephosphorusammo},
    {HudText::TextNotypeSpaceLazerammo, &LevelPointControl::typeSpaceLazerammo},
    {HudText::TextNotypeSpaceLazerammo2, &LevelPointControl::typeSpaceLazerammo},
    {HudText::TextNotypeMissileStrikeUserGuidedammo, &LevelPointControl::typeMissileStrikeUserGuidedammo},
}};

// ---- the three gun channels: flag, text, and per ammunition type its selection, stock and key
struct GunType {
    bool LevelPointControl::*selected;
    float LevelPointControl::*stock;
    prefs::FloatKey key;
};
struct Gun {
    bool LevelPointControl::*channel;
    HudText text;
    std::array<GunType, 4> types;
};
// The order is also the precedence: with two channel flags set, UpdateStats serves the one that
// stands first. The text and the four ammunition types of a row must belong to the same gun.
constexpr std::array<Gun, 3> kGuns{{
    {&LevelPointControl::firAA,
     HudText::TextNoGunammo,
     {{{&LevelPointControl::AAtypeStandard, &LevelPointControl::Gunammo, keys::Gunammo},
       {&LevelPointControl::AATYPE1, &LevelPointControl::GunammoT1, keys::GunammoT1},
       {&LevelPointControl::AATYPE2, &LevelPointControl::GunammoT2, keys::GunammoT2},
       {&LevelPointControl::AATYPE3, &LevelPointControl::GunammoT3, keys::GunammoT3}}}},
    {&LevelPointControl::firGAT,
     HudText::TextNoCentreGunammo,
     {{{&LevelPointControl::GatlingtypeStandard, &LevelPointControl::CentreGunammo, keys::CentreGunammo},
       {&LevelPointControl::GatlingTYPE1, &LevelPointControl::CentreGunammoT1, keys::CentreGunammoT1},
       {&LevelPointControl::GatlingTYPE2, &LevelPointControl::CentreGunammoT2, keys::CentreGunammoT2},
       {&LevelPointControl::GatlingTYPE3, &LevelPointControl::CentreGunammoT3, keys::CentreGunammoT3}}}},
    {&LevelPointControl::firVA,
     HudText::TextNoValcenGunammo,
     {{{&LevelPointControl::ValctypeStandard, &LevelPointControl::ValcenGunammo, keys::ValcenGunammo},
       {&LevelPointControl::ValcTYPE1, &LevelPointControl::ValcenGunammoT1, keys::ValcenGunammoT1},
       {&LevelPointControl::ValcTYPE2, &LevelPointControl::ValcenGunammoT2, keys::ValcenGunammoT2},
       {&LevelPointControl::ValcTYPE3, &LevelPointControl::ValcenGunammoT3, keys::ValcenGunammoT3}}}},
}};

// ---- DEFCON indicators: a level shows the first n of "DEFCON2".."DEFCON5", by exact value
struct DefconIndicator {
    std::string_view name;
    pf::Handle<pf::Object> LevelPointControl::*handle;
};
constexpr std::array<DefconIndicator, 4> kDefconIndicators{{
    {obj::DEFCON2, &LevelPointControl::Defcon2},
    {obj::DEFCON3, &LevelPointControl::Defcon3},
    {obj::DEFCON4, &LevelPointControl::Defcon4},
    {obj::DEFCON5, &LevelPointControl::Defcon5},
}};
struct DefconShown {
    float level;
    std::size_t indicators;
};
// Level 3 shows two indicators, DEFCON2 and DEFCON3. Level 1 matches no row, so all four stay
// hidden.
constexpr std::array<DefconShown, 4> kDefconShown{{{2, 1}, {3, 2}, {4, 3}, {5, 4}}};

// ---- per-scene area levels, raised by one up to a cap
struct AreaLevel {
    float LevelPointControl::*field;
    prefs::OwnedFloatKey (*key)(std::string_view scene);
    // The limit is tested before adding, so the highest value reached is one above it.
    float raise_while_at_most;
};
// A level of 5 can still go up to 6, and the next level start turns that into 1.
constexpr AreaLevel kDefcon{&LevelPointControl::DefconLevel, &prefs::defcon_level_key, 5.0f};
// From 100 the supply level goes to 101 and then stays there.
constexpr AreaLevel kSupply{&LevelPointControl::SupplyLevel, &prefs::supply_level_key, 100.0f};

// ---- final statistics texts
struct AmmoLine {
    std::string_view label;
    // A plain function pointer is enough, since the lambdas capture nothing; that also lets the
    // table be constexpr.
    double (*value)(const LevelPointControl&);
};
constexpr std::array<AmmoLine, 4> kAmmoLines{{
    {"TOTAL AMMO USED: ",
     [](const LevelPointControl& l) {
         // The counters are widened before adding, so the sum is not rounded to float precision.
         return double(l.TOTALGunammoAA) + double(l.TOTALGunammoCennter) + double(l.TOTALGunammoValcen);
     }},
    {"7.21mm AMMO USED: ", [](const LevelPointControl& l) { return double(l.TOTALGunammoCennter); }},
    {"50 CAL AMMO USED: ", [](const LevelPointControl& l) { return double(l.TOTALGunammoAA); }},
    {"20MM SHELLS FIRED: ", [](const LevelPointControl& l) { return double(l.TOTALGunammoValcen); }},
}};

// Says what goes in front of a line's label: nothing for First and SameLine, one line break for
// NewLine, two for BlankLineBefore.
enum class Layout { First, NewLine, BlankLineBefore, SameLine };
struct StatLine {
    std::string_view label;
    double (*value)(const LevelPointControl&);
    Layout layout;
};
// The rows appear in the text in this order. A SameLine row continues the row before it, so
// "EMPTY" has to stay right behind the crates line.
constexpr std::array<StatLine, 18> kStatLines{{
    {"BOMBS DROPED: ", [](const LevelPointControl& l) { return double(l.TOTALbombs); }, Layout::First},
    {"SPECIAL WEAPONS USED IN COMBAT: ", [](const LevelPointControl& l) { return double(l.TOTALSpecialweapons); },
     Layout::NewLine},
    {"NUCLEAR WEAPONS DROPPED: ", [](const LevelPointControl& l) { return double(l.TOTALNukes); }, Layout::NewLine},
    {"MISSILES USED ON BATTLEFIELD: ", [](const LevelPointControl& l) { return double(l.TOTALmisslies); },
     Layout::NewLine},
    {"DRONES SHOT DOWN: ", [](const LevelPointControl& l) { return double(l.AirCraftcounterDrone); },
     Layout::BlankLineBefore},
    {"FIGHTER JETS SHOT DOWN: ", [](const LevelPointControl& l) { return double(l.AirCraftcounterFighterJet); },
     Layout::NewLine},
    {"PASSENGER PLANES SHOT DOWN: ", [](const LevelPointControl& l) { return double(l.AirCraftcounterPlane); },
     Layout::NewLine},
    {"HELICOPTERS DESTROYED: ", [](const LevelPointControl& l) { return double(l.AirCraftcounterHelicopter); },
     Layout::NewLine},
    {"SHIPS SUBS AND BOATS DESTROYED: ", [](const LevelPointControl& l) { return double(l.BoatsSubsDestroyed); },
     Layout::NewLine},
    {"GROUND TO AIR MISSILES FIRED AT YOU: ", [](const LevelPointControl& l) { return double(l.EnemySAMmissles); },
     Layout::BlankLineBefore},
    {"LIVESTOCK KILLED: ", [](const LevelPointControl& l) { return double(l.CasultiesLiveStock); },
     Layout::BlankLineBefore},
    {"TYRES BLOWN OUT: ", [](const LevelPointControl& l) { return double(l.TyresBlownOut); }, Layout::NewLine},
    {"ECONOMIC DAMAGE TO AREA: $",
     [](const LevelPointControl& l) {
         // The printed damage is more than EconomyCost: with a cost of 100, 3 livestock and 10, 20
         // and 5 rounds fired it is 200 + 3 + 35 = 238.
         return 2.0 * double(l.EconomyCost) + double(l.CasultiesLiveStock) + double(l.TOTALGunammoAA) +
                double(l.TOTALGunammoCennter) + double(l.TOTALGunammoValcen);
     },
     Layout::NewLine},
    {"CRATES FOUND DESTROYED: ", [](const LevelPointControl& l) { return double(l.CreatsDestroyed); }, Layout::NewLine},
    {"  EMPTY: ", [](const LevelPointControl& l) { return double(l.CreatsEmpty); }, Layout::SameLine},
    {"GLASS WINDOWS TOTALLY DESTROYED: ", [](const LevelPointControl& l) { return double(l.WindowsDestroyed); },
     Layout::NewLine},
    {"TREES DESTROYED ON MAP: ", [](const LevelPointControl& l) { return double(l.TreesDestroyed); }, Layout::NewLine},
    {"FUEL BARRELS DESTROYED: ", [](const LevelPointControl& l) { return double(l.OildrumsDestroyed); },
     Layout::NewLine},
}};

// Building counts saved by the final pass, each from its own field.
struct SavedCount {
    prefs::FloatKey key;
    float LevelPointControl::*field;
};
// final_statistics writes these as they stand at that moment, replacing what an earlier level
// stored.
constexpr std::array<SavedCount, 5> kFinalSaves{{
    {keys::MarinePT, &LevelPointControl::MarinePT},
    {keys::TypeBANKcountbuilding, &LevelPointControl::TypeBANKcountbuilding},
    {keys::TypeFUELcountbuilding, &LevelPointControl::TypeFUELcountbuilding},
    {keys::TypeFactoryAmmocountbuilding, &LevelPointControl::TypeFactoryAmmocountbuilding},
    {keys::TypeFactoryBombcountbuilding, &LevelPointControl::TypeFactoryBombcountbuilding},
}};

// ---- ranks: thresholds and badges
struct Rank {
    int rank;
    int promote_above;  // points strictly above this earn the next rank
};
// Ranks run from 0 to 29. This bounds the table below, the promotion cap and the index into the
// badge sprites.
constexpr int kTopRank = 29;
constexpr auto kRanks = [] {
    std::array<Rank, kTopRank + 1> ranks{};
    // Each rank asks for 19 points more than the one before: above 100 for rank 0, 290 for rank 10
    // and 651 for rank 29.
    for (int r = 0; r <= kTopRank; ++r) ranks[static_cast<std::size_t>(r)] = {r, r * 19 + 100};
    return ranks;
}();

constexpr double kFirstBombingPassDelay = 0.1;
constexpr int kFlightParatroopDrops = 10;
constexpr float kPromotionJetsVolume = 0.6f;
constexpr float kPromotionVoiceVolume = 0.32f;
constexpr double kPromotionVoiceDelay = 6.3;
constexpr double kPickupClosed = 2.0;
constexpr float kSplashClosedMin = 0.1f, kSplashClosedMax = 0.3f;
// Divides the remaining damage into steps for the running counter; a larger number makes it climb
// more slowly.
constexpr std::int64_t kEconomySteps = 300;

}  // namespace

namespace {
// An unknown name sets the output to null and fails, while a value that is not readable as a
// string leaves the output alone.
bool read_clip(const pf::FieldValue& v, const pf::AudioClip*& out, std::string& err) {
    std::string name;
    if (!pf::read_value(v, name, err)) return false;
    out = pf::find_clip(name);
    if (!out) err = "unknown audio clip \"" + name + "\"";
    return out != nullptr;
}
}  // namespace

void LevelPointControl::describe(pf::TypeBuilder<LevelPointControl>& t) {
    t.method("UpdateStats", &LevelPointControl::UpdateStats)
        .method("UpdateDefcon", &LevelPointControl::UpdateDefcon)
        .method("UpdateSupplies", &LevelPointControl::UpdateSupplies)
        .method("CPIP", &LevelPointControl::CPIP)
        .method("WaterHitSoundWait", &LevelPointControl::WaterHitSoundWait)
        .method("CheckRankImage", &LevelPointControl::CheckRankImage)
        .method("ExitMenu", &LevelPointControl::ExitMenu);

    // Scene settings: the star-score base, the rank badge, the head-up display texts and the clips.
    t.field("ENDSTARcount", pf::field(&LevelPointControl::ENDSTARcount));
    t.field("RANKIMAGEmain", pf::field(&LevelPointControl::RANKIMAGEmain));
    for (std::size_t i = 0; i < kRanks.size(); ++i) {
        // The index is captured by value, so each reader keeps its own rank number after the loop
        // moves on. The fields are named "Rank0" to "Rank29".
        t.field("Rank" + std::to_string(i), [i](LevelPointControl& l, const pf::FieldValue& v, std::string& err) {
            return pf::read_value(v, l.Rank[i], err);
        });
    }
    for (const HudLink& h : kHudLinks) {
        if (h.which == HudText::DefconTextbox || h.which == HudText::DefconTextboxST) continue;  // found by name
        t.field(h.name, pf::field(h.link));
    }
    t.field("PromotionJets", [](LevelPointControl& l, const pf::FieldValue& v, std::string& err) {
        return read_clip(v, l.PromotionJets, err);
    });
    t.field("PromotionSound", [](LevelPointControl& l, const pf::FieldValue& v, std::string& err) {
        if (!v.json.is_array()) {
            err = "expected a list of clip names";
            return false;
        }
        // Read into a local list first, so one bad name leaves the component's earlier list whole.
        std::vector<const pf::AudioClip*> clips(v.json.size());
        for (std::size_t i = 0; i < clips.size(); ++i) {
            if (!read_clip(pf::FieldValue{v.json[i], v.context}, clips[i], err)) {
                err = "element " + std::to_string(i) + ": " + err;
                return false;
            }
        }
        l.PromotionSound = std::move(clips);
        return true;
    });
}

// The threshold itself is not enough: at rank 0, 100 points give no promotion and 101 do.
bool LevelPointControl::promotion_due(int rank, int points) {
    if (rank >= 0 && rank <= kTopRank) return kRanks[static_cast<std::size_t>(rank)].promote_above < points;
    // A rank outside the ladder (a damaged store) follows the same rule without overflowing.
    return static_cast<std::int64_t>(rank) * 19 + 100 < points;
}

// Gives the amount the damage counter moves per physics step. A gap of 3000 gives 11 and a gap of
// 299 gives 1, so the climb slows down near the end. The added 1 keeps it moving once the division
// yields 0, and for a whole gap of at least 1 the step is never larger than the gap.
std::int64_t LevelPointControl::economy_step(float cost, float counter) {
    const std::int64_t gap = pf::saturating_sub(pf::to_int64_clamped(std::trunc(double(cost))),
                                            pf::to_int64_clamped(std::trunc(double(counter))));
    return gap / kEconomySteps + 1;
}

// The order matters in several places: the indicators are hidden before the matching ones are
// shown, links are found before texts are written, and rank and stocks are read before they are
// displayed.
void LevelPointControl::on_create() {
    pf::PrefStore& store = prefs();

    // 1. DEFCON indicators start hidden.
    for (const DefconIndicator& d : kDefconIndicators) {
        pf::Object* o = find(d.name);
        // The handle is stored even when nothing was found, so the loop that shows indicators
        // simply skips it.
        this->*d.handle = o;
        if (o) o->set_active(false);
        else missing(d.name);
    }

    // 2.-4. This scene's DEFCON and supply levels; 0 and 6 or more count as 1 and go back to the store.
    current_scene_ = game().active_scene();
    const prefs::OwnedFloatKey defcon_key = prefs::defcon_level_key(current_scene_);
    DefconLevel = prefs::normal_defcon_level(read(store, defcon_key));
    SupplyLevel = read(store, prefs::supply_level_key(current_scene_));
    for (const DefconShown& row : kDefconShown) {
        // An exact comparison: a level between two whole numbers would match no row and show
        // nothing.
        if (row.level != DefconLevel) continue;
        for (std::size_t i = 0; i < row.indicators; ++i)
            if (pf::Object* o = (this->*kDefconIndicators[i].handle).get()) o->set_active(true);
    }
    // Writes the normalized level back, so other readers of this key see the same value as this
    // level.
    write(store, defcon_key, DefconLevel);

    // 5. The DEFCON texts ("DLEVEL" is not used in the intro).
    if (pf::Object* o = find(obj::DefconLevel)) DefconTextbox = o->get_component<pf::Text>();
    else missing(obj::DefconLevel);
    if (current_scene_ != scene::IntroLevel) {
        // No report is needed for a missing object: this row is not optional, so show() on the
        // empty link makes it.
        if (pf::Object* o = find(obj::DLEVEL)) DefconTextboxST = o->get_component<pf::Text>();
        show(HudText::DefconTextboxST, "DEFCON LEVEL " + text_of(DefconLevel));
    }
    show(HudText::DefconTextbox, text_of(DefconLevel));

    // 6. Gates, found objects, the reason text and this level's cost.
    WaterInpactSound = true;
    AudioPoint = find(obj::AudioListener);
    AAtrack = find(obj::ALLGUNS);
    BBtrack = find(obj::ALLBOMBS);
    CreatePickup = true;
    ReasonLevelEnd = std::string(kReasonLevelEnded);
    EconomyCost = 0;
    // Clears the stored damage at level start; final_statistics puts this level's cost in its
    // place.
    write(store, keys::DIS_DIS, 0.0f);

    // 7. The control object is only a marker in the scene.
    if (auto* mesh = object().get_component<pf::Renderer>()) mesh->set_enabled(false);

    // 8. One more level start (a count at its top stays there).
    LoyaltyCount = pf::saturating_add(read(store, keys::LoyaltyCount), 1);
    write(store, keys::LoyaltyCount, LoyaltyCount);

    // 9. Rank, points and career kills.
    SPECIALcount = read(store, keys::SPECIALcount);
    RANKcount = read(store, keys::RANKcount);
    // Has to follow the reading of RANKcount, which selects the badge.
    CheckRankImage();
    ALLKILLS = read(store, keys::ALLKILLS);

    // 10.-12. Stocks, drones of this flight and the paratroop drops every level starts with.
    for (const Stock& s : kStocks) this->*s.field = read(store, s.key);
    DroneAmmo = prefs::flight_drones(store);
    show(HudText::DroneAmmoText, "X" + text_of(DroneAmmo));
    // Drops are not loaded: each level starts with 10, whatever the last one stored under the
    // MarinePT key.
    MarinePT = kFlightParatroopDrops;

    // The display shows the values as they stand from the first frame (stocks as loaded, casualties
    // and damage 0), so no counter is blank until its first pass; the passes keep them current.
    auto preset = [this](HudText which, std::string text) {
        if (pf::Text* t = hud(which)) t->text = std::move(text);
    };
    for (const StockText& t : kBombingTexts) preset(t.text, text_of(this->*t.stock));
    // When the regular air strike stock is exactly 0, the temporary stock is shown in its place.
    // bombing_pass follows the same rule, so change both together.
    preset(HudText::TextNoAirStrikeammo, text_of(AirStrikeammo == 0 ? AirStrikeammoTemp : AirStrikeammo));
    preset(HudText::TextNoMarinePT, text_of(MarinePT));
    preset(HudText::TextNoEconomyCost, text_of(EconomyCostcounter));
    preset(HudText::TextNoCasulties, text_of(Casulties));

    // 13. The first update fills the bomb side of the display.
    Bombing = true;
}

// Bombing is already true from on_create, so this first call goes to bombing_pass.
void LevelPointControl::on_start() { invoke(&LevelPointControl::UpdateStats, kFirstBombingPassDelay); }

void LevelPointControl::on_physics_step() {
    // The counter stands still until a statistics pass finds damage that is not yet shown. Cost
    // added while it is running is followed at once; after it has been stopped, new cost waits for
    // the next such pass.
    if (!counting_) return;
    Addamout = economy_step(EconomyCost, EconomyCostcounter);
    if (EconomyCost > EconomyCostcounter) {
        const float next = static_cast<float>(double(EconomyCostcounter) + double(Addamout));
        // Far above 2^24 a float cannot hold every whole number: when a step is lost to rounding the
        // counter lands on the cost instead of standing still below it.
        EconomyCostcounter = next > EconomyCostcounter ? next : EconomyCost;
        show(HudText::TextNoEconomyCost, text_of(EconomyCostcounter));
    }
}

// Livestock goes into its own counter and is not part of Casulties, so it does not reach the
// displayed casualties or the career kills.
void LevelPointControl::count_casualty(const contract::Casualty& c) {
    CasultiescounterCIV += float(c.civilians);
    CasultiescounterMIL += float(c.soldiers);
    Casulties += float(c.civilians + c.soldiers);
    CasultiesLiveStock += float(c.livestock);
    SPECIALcount += c.points;
    // With update_stats false the numbers are only added; showing them, saving points and checking
    // for a promotion wait for the next statistics pass.
    if (c.update_stats) UpdateStats();
}

// Runs one pass per call. bombing_pass clears its own flag, so the following call moves on, but
// gun_pass leaves its channel flag set: statistics are reached only while Bombing and all three
// gun flags are false.
void LevelPointControl::UpdateStats() {
    if (Bombing) {
        bombing_pass();
        return;
    }
    for (std::size_t g = 0; g < kGuns.size(); ++g) {
        if (this->*kGuns[g].channel) {
            gun_pass(g);
            return;
        }
    }
    statistics_pass();
}

void LevelPointControl::bombing_pass() {
    pf::PrefStore& store = prefs();
    // An empty drone stock is shown as a bare "0", any other as "X" and the number, such as "X3".
    show(HudText::DroneAmmoText, DroneAmmo == 0 ? std::string("0") : "X" + text_of(DroneAmmo));
    for (const StockText& t : kBombingTexts) show(t.text, text_of(this->*t.stock));
    show(HudText::TextNoAirStrikeammo, text_of(AirStrikeammo == 0 ? AirStrikeammoTemp : AirStrikeammo));
    // Stores only the bomb, special weapon and missile stocks at the top of the table, so a gun
    // stock is not written by this pass.
    for (std::size_t i = 0; i < kBombingStocks; ++i) write(store, kStocks[i].key, this->*kStocks[i].field);
    show(HudText::TextNoMarinePT, text_of(MarinePT));
    track(BBtrack);
    // Makes the pass a single one per request; whoever changes a bomb stock sets the flag again
    // before calling UpdateStats.
    Bombing = false;
}

void LevelPointControl::gun_pass(std::size_t g) {
    const Gun& gun = kGuns[g];
    pf::PrefStore& store = prefs();
    // All four stocks are raised to 0 before anything is shown or saved, so a stock that went
    // below zero does not appear on the display or in the store.
    for (const GunType& t : gun.types)
        if (this->*t.stock < 0) this->*t.stock = 0;
    for (const GunType& t : gun.types) {
        // Only selected types are shown and saved. If two were selected, both would be saved and
        // the later row's number would stay in the text.
        if (!(this->*t.selected)) continue;
        show(gun.text, text_of(this->*t.stock));
        write(store, t.key, this->*t.stock);
    }
    track(AAtrack);
}

// The only pass that checks for promotion and the end of the level. The closing texts come last,
// after the points and counters have been dealt with.
void LevelPointControl::statistics_pass() {
    write(prefs(), keys::SPECIALcount, SPECIALcount);
    if (promotion_due(RANKcount, SPECIALcount)) promote();
    // Decides whether on_physics_step may move the counter; the text below shows the value reached
    // so far, not the full cost.
    counting_ = EconomyCost > EconomyCostcounter;
    show(HudText::TextNoEconomyCost, text_of(EconomyCostcounter));
    show(HudText::TextNoCasulties, text_of(Casulties));
    if (FinalStatsCheck) final_statistics();
}

// Raises the rank by one, however many points there are. Animation and sounds are best effort: a
// missing camera, listener or clip is reported, and the rank is still raised and saved.
void LevelPointControl::promote() {
    RANKcount = pf::saturating_add(RANKcount, 1);
    if (pf::Object* drop = find(obj::Bombdrop)) {
        if (auto* cam = drop->get_component<CameraControl>()) cam->PromotionAnimation();
        else missing("CameraControl on \"Bombdrop\"");
    } else {
        missing(obj::Bombdrop);
    }
    play_at_listener(PromotionJets, kPromotionJetsVolume, "PromotionJets");
    start_routine(PromotionVoice());
    write(prefs(), keys::PROMO, flag::YOUGOTPROMOTED);
    // The cap comes before saving and before CheckRankImage, which accepts no rank above 29. At
    // the top rank the count goes from 29 to 30 and back, so the celebration plays again with the
    // rank unchanged.
    if (RANKcount >= kTopRank) RANKcount = kTopRank;
    write(prefs(), keys::RANKcount, RANKcount);
    CheckRankImage();
    // Points above the threshold are not carried over: 150 points at rank 0 give rank 1 with 0
    // points.
    SPECIALcount = 0;
}

pf::Routine LevelPointControl::PromotionVoice() {
    // Runs as a routine so that the promotion itself does not wait; the voice comes 6.3 s after
    // the jets.
    co_await pf::wait(kPromotionVoiceDelay);
    // With no voice clips the promotion simply goes without its announcement.
    if (const pf::AudioClip* const* voice = random().pick(PromotionSound))
        play_at_listener(*voice, kPromotionVoiceVolume, "PromotionSound");
    else
        missing("PromotionSound");
}

// The link argument is only the name used to report a missing clip. The listener is resolved at
// each call, since PromotionVoice gets here seconds after it started.
void LevelPointControl::play_at_listener(const pf::AudioClip* clip, float volume, std::string_view link) {
    if (!clip) {
        missing(link);
        return;
    }
    pf::Object* point = AudioPoint.get();
    if (!point) {
        missing(obj::AudioListener);
        return;
    }
    pf::play_clip_at_point(game(), clip, point->position(), volume);
}

// Builds the three texts from scratch, so a second run replaces them instead of appending.
void LevelPointControl::final_statistics() {
    pf::PrefStore& store = prefs();
    for (const SavedCount& s : kFinalSaves) write(store, s.key, this->*s.field);

    STATSRZcopy.clear();
    for (std::size_t i = 0; i < kAmmoLines.size(); ++i) {
        // The break goes in front of each line but the first, which leaves none at the end of the
        // text.
        if (i > 0) STATSRZcopy += '\n';
        STATSRZcopy.append(kAmmoLines[i].label).append(text_of(kAmmoLines[i].value(*this)));
    }

    FoundinCrates.clear();
    // Crate contents appear only when not zero. With 3 bars and 50 cash the text reads "GOLD BARS:
    // 3  CASH: 50"; with neither it stays empty.
    if (CratePickupGOLD != 0) FoundinCrates.append("GOLD BARS: ").append(text_of(CratePickupGOLD));
    if (CratePickupMoney != 0) FoundinCrates.append("  CASH: ").append(text_of(CratePickupMoney));

    STATSsmallcopy.clear();
    for (const StatLine& line : kStatLines) {
        switch (line.layout) {
            case Layout::First:
            case Layout::SameLine: break;
            case Layout::NewLine: STATSsmallcopy += '\n'; break;
            case Layout::BlankLineBefore: STATSsmallcopy += "\n\n"; break;
        }
        STATSsmallcopy.append(line.label).append(text_of(line.value(*this)));
    }

    write(store, keys::DIS_DIS, EconomyCost);
    // Adds to the career total read at level start and leaves the ALLKILLS field as it is. From
    // 250 kills with 12 casualties it writes 262 on each run, so repeating the pass does not count
    // them twice.
    write(store, keys::ALLKILLS, pf::saturating_add(ALLKILLS, Casulties));
}

// Changes the field and the store only. The DEFCON texts and indicators are set in on_create, so
// they show the new level from the next start.
void LevelPointControl::UpdateDefcon() {
    if (DefconLevel <= kDefcon.raise_while_at_most) {
        DefconLevel += 1;
        write(prefs(), kDefcon.key(current_scene_), DefconLevel);
    }
}

void LevelPointControl::UpdateSupplies() {
    if (SupplyLevel <= kSupply.raise_while_at_most) {
        SupplyLevel += 1;
        // The key uses the scene name remembered in on_create, so the level is saved for the area
        // it was loaded from.
        write(prefs(), kSupply.key(current_scene_), SupplyLevel);
    }
}

// Closes the CreatePickup gate for 2 s. The routine is needed because this method has to return at
// once.
void LevelPointControl::CPIP() { start_routine(PickupGate()); }

pf::Routine LevelPointControl::PickupGate() {
    CreatePickup = false;
    co_await pf::wait(kPickupClosed);
    CreatePickup = true;
}

void LevelPointControl::WaterHitSoundWait() {
    // Only an open gate starts the routine, so further hits during the pause neither lengthen it
    // nor start a second one.
    if (WaterInpactSound) start_routine(SplashGate());
}

pf::Routine LevelPointControl::SplashGate() {
    WaterInpactSound = false;
    // A random pause between 0.1 and 0.3 s, so repeated splashes do not fall into a fixed beat.
    co_await pf::wait(random().range(kSplashClosedMin, kSplashClosedMax));
    WaterInpactSound = true;
}

void LevelPointControl::CheckRankImage() {
    // The stored rank is not corrected when loaded. A value outside 0 to 29 would index past the
    // sprites, so the badge is left as it is.
    if (RANKcount < 0 || RANKcount > kTopRank) return;
    pf::Object* o = RANKIMAGEmain.get();
    pf::Image* image = o ? o->get_component<pf::Image>() : nullptr;
    if (!image) {
        missing("RANKIMAGEmain image");
        return;
    }
    image->sprite = Rank[static_cast<std::size_t>(RANKcount)];
}

void LevelPointControl::ExitMenu() { game().load_scene(scene::ZORBMENU); }

// Relies on the row order that the static_assert checks; the enum value is used as the index
// without a further test.
LevelPointControl::TextLink LevelPointControl::hud_link(HudText which) {
    return kHudLinks[static_cast<std::size_t>(which)].link;
}

std::string_view LevelPointControl::hud_name(HudText which) {
    return kHudLinks[static_cast<std::size_t>(which)].name;
}

// Returns null when the link is empty or its text is gone, so callers have to test it.
pf::Text* LevelPointControl::hud(HudText which) const { return (this->*hud_link(which)).get(); }

void LevelPointControl::show(HudText which, std::string text) {
    if (pf::Text* t = hud(which)) {
        // The text is moved only when there is a target for it; otherwise the call ends in a
        // report or, for an optional row, in nothing.
        t->text = std::move(text);
        return;
    }
    const HudLink& row = kHudLinks[static_cast<std::size_t>(which)];
    if (!row.optional) missing(row.name);
}

void LevelPointControl::track(const pf::Handle<pf::Object>& group) {
    pf::Object* o = group.get();
    // A group that is missing or switched off is skipped without a report, so the passes work the
    // same when no ammunition group is on show.
    if (!o || !o->active()) return;
    if (auto* tracker = o->get_component<AmmoTracker>()) tracker->Track();
}

// Searches for the control object by name on each call; a caller that already holds it can use the
// overload below.
LevelPointControl* level_state(const pf::Component& who) { return level_state(who, who.find(obj::LevelControl)); }

// Accepts a null control and treats it like one without the component: it reports on behalf of the
// asking component and returns null, which the caller has to check.
LevelPointControl* level_state(const pf::Component& who, const pf::Object* control) {
    LevelPointControl* level = control ? control->get_component<LevelPointControl>() : nullptr;
    if (!level) who.missing("LevelPointControl on \"LevelControl\"");
    return level;
}
