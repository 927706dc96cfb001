/*
 * Types short lines into the UI text of its own object, piece by piece. A named operation hands
 * its row to Say, which draws a line from kLineLists and starts Typewrite; RandomTEXT goes through
 * SayLine with a ready text. ShowText is the shared lock: Typewrite clears it before typing and
 * sets it after the last character, and calls in between are dropped. Once it is set again, a new
 * call stops the routine that still holds or fades the old line and takes over.
 */
#include "level/DronePopuptext.hpp"

#include "contract/SceneContract.hpp"
#include "level/Typewriter.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/fields/fields.hpp"
#include "platform/ui/text.hpp"

namespace {

constexpr double kTypingPause = 0.05;  // per character
constexpr double kHoldDelay = 0.0;
constexpr double kHoldMore = 8.0;
constexpr float kShownAlpha = 0.9f;
constexpr double kFadeInSeconds = 0.2;
constexpr double kFadeOutSeconds = 1.6;
constexpr double kAfterFade = 2.0;
constexpr double kStartTextDelay = 5.0;

// Rows in the order of the operations below (index = row).
constexpr DronePopuptext::LineList kLineLists[] = {
    {"OILtanks", {"OIL STORAGE TANK", "OIL TANK STORAGE"}, 2},
    {"PowerTransformer", {"POWER TRANSFORMER", "TRANSFORMER UNIT"}, 2},
    {"EnemieVehicle", {"ENEMY VEHICLE SPOTTED", "ENEMY VEHICLE IN RANGE"}, 2},
    {"EnemieSAMsite", {"ENEMY SAM SITE SPOTTED", "ENEMY SAM SITE IN RANGE"}, 2},
    {"FriendlySAMsite", {"FRIENDLY GROUND TO AIR SITE", "FRIENDLY SAM POSITION"}, 2},
    {"EnemieGUNsite", {"ENEMY GUN POSITION SPOTTED", "ENEMY GUN POSITION"}, 2},
    {"FriendlyGUNsite", {"FRIENDLY GUN POSITION", "FRIENDLY GUN POST"}, 2},
    {"CivilianKilled", {"CIVILIAN KILLED", "TARGET KILLED"}, 2},
    {"SoldierKilled", {"SOLDIER KILLED", "TARGET KILLED", "SPECAIL FORCES KILLED", "MISSION SPECILEST KILLED"}, 4},
    {"LiveStockKilled", {"LIVESTOCK KILLED", "TARGET KILLED"}, 2},
    {"Tank", {"TANK TARGETED", "M2 TANK SCANNED", "TANK IN VIEW", "TANK IN TARGET AREA"}, 4},
    {"SAMsitetext", {"WARNING TURRET DETECTED", "DESTROY TURRET!", "SAM / AA TARGET"}, 3},
    {"Hitlistargetext",
     {"TOP PRIORITY TARGET IN AREA", "HIT-LIST TARGET IN AREA", "INTEL IS PICKING UP A MAIN TARGET"}, 3},
    {"SOStext", {"DEPLOY MILITARY MEDICS, SOS SIGNAL DETECTED!"}, 1},
    {"DropSiteText", {"DROP MARINES AT RED SMOKE TO COLLECT AMMO", "AMMO SITE IN VIEW"}, 2},
    {"FuelTrucktext", {"DESTROY FUEL TRUCK WITH AA GUNS", "DESTROY FUEL TRUCK FOR MORE FUEL - USE AA GUNS"}, 2},
    // The list holds the same line twice.
    {"ShippingContainers", {"Shipping Containers", "Shipping Containers"}, 2},
    {"SkySkraperBuilding", {"Hi rise building", "SkyScraper"}, 2},
};

// These names index kLineLists, so both must keep the same order; a row moved in only one of them
// still compiles but types the wrong lines.
enum Row : std::size_t {
    kOILtanks, kPowerTransformer, kEnemieVehicle, kEnemieSAMsite, kFriendlySAMsite, kEnemieGUNsite,
    kFriendlyGUNsite, kCivilianKilled, kSoldierKilled, kLiveStockKilled, kTank, kSAMsitetext,
    kHitlistargetext, kSOStext, kDropSiteText, kFuelTrucktext, kShippingContainers, kSkySkraperBuilding,
    kRowCount
};
// Catches a row added to only one of the two. It compares the counts, not the order.
static_assert(std::size(kLineLists) == kRowCount);

constexpr std::string_view kStartLines[] = {
    "UPDATING MISSION PLAN", "MISSION SCAN", "UPDATING AREA INTEL", "MAP INTEL UPDATED"};

std::string_view draw(pf::Random& random, std::span<const std::string_view> lines) {
    // Counts on range leaving out its upper end: two lines give index 0 or 1. The span must hold
    // at least one line.
    return lines[static_cast<std::size_t>(random.range(0, static_cast<int>(lines.size())))];
}

}  // namespace

void DronePopuptext::describe(pf::TypeBuilder<DronePopuptext>& t) {
    t.method("OILtanks", &DronePopuptext::OILtanks)
        .method("PowerTransformer", &DronePopuptext::PowerTransformer)
        .method("EnemieVehicle", &DronePopuptext::EnemieVehicle)
        .method("EnemieSAMsite", &DronePopuptext::EnemieSAMsite)
        .method("FriendlySAMsite", &DronePopuptext::FriendlySAMsite)
        .method("EnemieGUNsite", &DronePopuptext::EnemieGUNsite)
        .method("FriendlyGUNsite", &DronePopuptext::FriendlyGUNsite)
        .method("CivilianKilled", &DronePopuptext::CivilianKilled)
        .method("SoldierKilled", &DronePopuptext::SoldierKilled)
        .method("LiveStockKilled", &DronePopuptext::LiveStockKilled)
        .method("Tank", &DronePopuptext::Tank)
        .method("SAMsitetext", &DronePopuptext::SAMsitetext)
        .method("Hitlistargetext", &DronePopuptext::Hitlistargetext)
        .method("SOStext", &DronePopuptext::SOStext)
        .method("DropSiteText", &DronePopuptext::DropSiteText)
        .method("FuelTrucktext", &DronePopuptext::FuelTrucktext)
        .method("ShippingContainers", &DronePopuptext::ShippingContainers)
        .method("SkySkraperBuilding", &DronePopuptext::SkySkraperBuilding)
        .method("RandomTEXT", &DronePopuptext::RandomTEXT)
        .method("StartText", &DronePopuptext::StartText);
    t.field("ShowText", pf::field(&DronePopuptext::ShowText))
        .field("PlaceHolderCopy", pf::field(&DronePopuptext::PlaceHolderCopy));
}

pf::Text* DronePopuptext::text() const {
    // Looked up on each call and not cached, so a routine that resumes after a wait works with the
    // component present at that moment.
    pf::Text* t = object().get_component<pf::Text>();
    if (!t) missing("text on \"" + object().name() + "\"");
    return t;
}

void DronePopuptext::on_start() { invoke(&DronePopuptext::StartText, kStartTextDelay); }

void DronePopuptext::Say(std::size_t row) {
    // This test must come before stop_all_routines. A line being typed has cleared ShowText, and
    // only the end of its typing sets it again in this class; stopping it midway would leave the
    // flag false and silence every later line.
    if (!ShowText) return;
    // A line still on screen is replaced.
    stop_all_routines();
    // The drone view is off while its text object is inactive: the line is dropped.
    if (!find(obj::Text_drone)) return;
    // A row has room for four lines, but items spans only the first count of them, so the empty
    // slots of a two-line row are never drawn.
    start_routine(Typewrite(std::string(draw(random(), kLineLists[row].items()))));
}

// Keeps the same tests in the same order as Say, for a line that is already chosen. An empty line
// types nothing but still clears the text.
void DronePopuptext::SayLine(std::string_view line) {
    if (!ShowText) return;
    stop_all_routines();
    if (!find(obj::Text_drone)) return;
    start_routine(Typewrite(std::string(line)));
}

void DronePopuptext::OILtanks() { Say(kOILtanks); }
void DronePopuptext::PowerTransformer() { Say(kPowerTransformer); }
void DronePopuptext::EnemieVehicle() { Say(kEnemieVehicle); }
void DronePopuptext::EnemieSAMsite() { Say(kEnemieSAMsite); }
void DronePopuptext::FriendlySAMsite() { Say(kFriendlySAMsite); }
void DronePopuptext::EnemieGUNsite() { Say(kEnemieGUNsite); }
void DronePopuptext::FriendlyGUNsite() { Say(kFriendlyGUNsite); }
void DronePopuptext::CivilianKilled() { Say(kCivilianKilled); }
void DronePopuptext::SoldierKilled() { Say(kSoldierKilled); }
void DronePopuptext::LiveStockKilled() { Say(kLiveStockKilled); }
void DronePopuptext::Tank() { Say(kTank); }
void DronePopuptext::SAMsitetext() { Say(kSAMsitetext); }
void DronePopuptext::Hitlistargetext() { Say(kHitlistargetext); }
void DronePopuptext::SOStext() { Say(kSOStext); }
void DronePopuptext::DropSiteText() { Say(kDropSiteText); }
void DronePopuptext::FuelTrucktext() { Say(kFuelTrucktext); }
void DronePopuptext::ShippingContainers() { Say(kShippingContainers); }
void DronePopuptext::SkySkraperBuilding() { Say(kSkySkraperBuilding); }

// The text is copied into the routine, so changing PlaceHolderCopy afterwards does not alter a
// line that is being typed.
void DronePopuptext::RandomTEXT() { SayLine(PlaceHolderCopy); }

void DronePopuptext::StartText() {
    // Stops nothing and does not test the drone view.
    if (ShowText) start_routine(Typewrite(std::string(draw(random(), kStartLines))));
}

// The message is taken by value because the routine outlives the call that starts it; a reference
// to the caller's temporary string would dangle after the first wait.
pf::Routine DronePopuptext::Typewrite(std::string message) {
    ShowText = false;
    if (pf::Text* t = text()) {
        // Plain text: markup inside a line shows as typed.
        t->rich_text = false;
        t->text.clear();
        // Starts invisible and fades in to kShownAlpha over 0.2 s while the first characters are
        // already being typed.
        t->set_alpha(0.0f);
        t->cross_fade_alpha(kShownAlpha, kFadeInSeconds, false);
    }
    for (std::string_view c : typewriter::chars(message)) {
        // The text is fetched anew for each piece. If it is missing, the piece is skipped but the
        // wait still runs, so ShowText is set again after the same time.
        if (pf::Text* t = text()) t->text.append(c);
        co_await pf::wait(kTypingPause);
    }
    // Set before the hold, not after it, so a new line can replace this one while it is still
    // being shown.
    ShowText = true;
    co_await pf::wait(kHoldDelay);
    co_await pf::wait(kHoldMore);
    if (pf::Text* t = text()) t->cross_fade_alpha(0.0f, kFadeOutSeconds, false);
    // The 2 s wait outlasts the 1.6 s fade, so the routine is still running when the line has
    // gone.
    co_await pf::wait(kAfterFade);
}
