#pragma once
// The menu office's fixed tables: the mission-file pages, the codeword marks, the mission names, the
// office taps (tag -> action, tested in this order) and the goal profiles.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"

namespace menu {

// ---- mission-file pages, in the order the launch tests their flags
enum class Page { Intro, Training, Area2, SubMission1, SubMission2, SubMission3, Area3, Area4 };
inline constexpr std::size_t kPageCount = 8;

struct PageRow {
    Page page;
    std::string_view selector;  // the button operation that opens the page
    std::string_view flag;      // the page's flag on MenuControlmain
    std::string_view shown;     // location text shown in MissionLocation
    const scene::LevelScene* level;  // scene flown, "WARLOCATION" text, "FILEselectNo", launch counter
    std::string_view file;      // file object shown with the page (the intro and training share one)
    std::string_view glow;
};

inline constexpr std::array<PageRow, kPageCount> kPages{{
    {Page::Intro, "Introselect", "INTRO", scene::kIntroLocationShown, &scene::kLevelScenes[0], "AREA1file", "IntroSelectGlow"},
    {Page::Training, "Area1select", "Area1", "TRAINING MISSIONS AREA1", &scene::kLevelScenes[1], "AREA1file", "AREA1SelectGlow"},
    {Page::Area2, "Area2select", "Area2", "TROUT SPRING FALLS", &scene::kLevelScenes[2], "AREA2file", "AREA2SelectGlow"},
    {Page::SubMission1, "SubMission1select", "SubMission1", "GREEN POINT STADIUM", &scene::kLevelScenes[3], "SubMission1file", "SubMission1Glow"},
    {Page::SubMission2, "SubMission2select", "SubMission2", "BERRY FARMS", &scene::kLevelScenes[4], "SubMission2file", "SubMission2Glow"},
    {Page::SubMission3, "SubMission3select", "SubMission3", "NORTHVIEW INTERNATIONAL AIRPORT", &scene::kLevelScenes[5], "SubMission3file", "SubMission3Glow"},
    {Page::Area3, "Area3select", "Area3", "CLASSIFIED LOCATION", &scene::kLevelScenes[6], "AREA3file", "AREA3SelectGlow"},
    {Page::Area4, "Area4select", "Area4", "DEAD SEA", &scene::kLevelScenes[7], "AREA4file", "AREA4SelectGlow"},
}};

constexpr const PageRow& page_row(Page p) { return kPages[static_cast<std::size_t>(p)]; }

// The page a stored "FILEselectNo" reopens: 0 and 1 the training page (the intro is never reopened),
// 2..7 their pages; anything else none.
std::optional<Page> page_to_reopen(float file_select_no);

// The file objects, each once (the intro and training pages share "AREA1file").
inline constexpr std::array<std::string_view, 7> kFileObjects{
    "AREA1file", "AREA2file", "SubMission1file", "SubMission2file", "SubMission3file", "AREA3file", "AREA4file"};

// ---- codeword marks: a page is solved when its key holds one of its two forms, case-sensitively
struct CodewordRow {
    Page page;
    const prefs::StringKey* key;
    std::string_view upper, lower;
    std::string_view crest;  // shown on the open file page while solved
    std::string_view badge;  // shown in the office while solved; "" for none
};

inline constexpr std::array<CodewordRow, kPageCount> kCodewords{{
    {Page::Intro, &keys::CodeInto, "MOVRA", "movra", "CodeCrest1", ""},
    {Page::Training, &keys::CodeArea1, "BRONDI", "brondi", "CodeCrest1", "CodeBadge1"},
    {Page::Area2, &keys::CodeArea2, "KALMIRET", "kalmiret", "CodeCrest2", "CodeBadge2"},
    {Page::SubMission1, &keys::CodeSubM1, "MARLOVE", "marlove", "CodeCrestSub1", "CodeBadgeS1"},
    {Page::SubMission2, &keys::CodeSubM2, "DENWORT", "denwort", "CodeCrestSub2", "CodeBadgeS2"},
    {Page::SubMission3, &keys::CodeSubM3, "GLASMUND", "glasmund", "CodeCrestSub3", "CodeBadgeS3"},
    {Page::Area3, &keys::CodeArea3, "PELTOGRIM", "peltogrim", "CodeCrest3", "CodeBadge3"},
    {Page::Area4, &keys::CodeArea4, "QUANDERFLIT", "quanderflit", "CodeCrest4", "CodeBadge4"},
}};

constexpr const CodewordRow& codeword_row(Page p) { return kCodewords[static_cast<std::size_t>(p)]; }
constexpr bool codeword_solved(const CodewordRow& row, std::string_view stored) {
    return stored == row.upper || stored == row.lower;
}

// The crests and badges, each once.
inline constexpr std::array<std::string_view, 7> kCrests{
    "CodeCrest1", "CodeCrest2", "CodeCrestSub1", "CodeCrestSub2", "CodeCrestSub3", "CodeCrest3", "CodeCrest4"};
inline constexpr std::array<std::string_view, 7> kBadges{
    "CodeBadge1", "CodeBadge2", "CodeBadgeS1", "CodeBadgeS2", "CodeBadgeS3", "CodeBadge3", "CodeBadge4"};

// ---- mission names, drawn by index 0..47
inline constexpr std::array<std::string_view, 48> kMissionNames{
    "BAD SNACKS",     "GET MEDS",          "STOP THE ITCH",    "TEA TIMES OVER",
    "HOT MEATBALLS",  "ICE CAPS",          "POWER CUTS",       "BRIGHT LIGHTS",
    "EAT SOME MORE",  "GOT GHOSTED",       "TIME KEEPER",      "TOXIC SPIL",
    "MISSING RABBIT", "NO CONTACT",        "CYBER RUSH",       "NO TIME FOR THAT",
    "BURN THE MARSHMALLOWS", "TIME KEEPER", "QUICK SAND",      "EAT YOUR VEGGIES",
    "ARROW POINT",    "LOCK DOWN MADNESS", "DID YOU EAT THE CHICKEN?", "NO WHERE TO GO",
    "BURGER FEST",    "RAZER BLADE",       "HOT PLATE",        "STAY INDOORS",
    "HEAVY METAL",    "NO MORE GIFTS",     "IRON FIST",        "PARTY CRACKER",
    "WASEN'T ME",     "SUN STRIKE",        "NIGHT GHOST",      "GOOD SHOT",
    "DAY WISPER",     "DADDY TOOK IT ALL", "COFFEE POT",       "TIME KEEPER",
    "FEED THE PETS",  "NIGHT PARTY",       "FIND THE CHEESE",  "WINTERS COMING",
    "ZAPPER TIME",    "PHONE MOMMY",       "STEALTH CIRCUS",   "WHITE LIGHT",
};

// ---- office taps: the tag of the object hit picks one row, tested in this order
enum class TapAction {
    VoiceOnOff,       // "PowerS": HIRED of the settings
    MusicOnOff,       // "CrashPoint": MUSIC
    OpenFile,         // "File": turn the tapped file's page, close in on the table
    BackFile,         // "FileClose": turn its file back a page
    EffectsOnOff,     // "CarLight"
    ChangeResolution, // "OceanWater"
    PopulationOnOff,  // "INFOcube"
    LeaveTable,       // "Table": back from the table
    Drawer,           // "Respawn"
    LookAtContract,   // "LEFT"
    Door,             // "NPC"
    Laptop,           // "AAtarget"
    ChangeFlag,       // "Debre"
    PrivacyPage,      // "SimpleObj"
    Launch,           // "MissionStart"
    Quit,             // "FIRE"
    FreeGunRounds,    // "AAshatter"
    GoalProfile,      // "GameController"
    CodewordBox,      // "CODEWORD"
    Vault,            // "Supplies"
    Maintenance,      // "Tree"
    ExtraFuel,        // "Gas"
    Weapons,          // "CARpart"
};

struct TapRow {
    std::string_view tag;
    TapAction action;
};

inline constexpr std::array<TapRow, 23> kTaps{{
    {tag::PowerS, TapAction::VoiceOnOff},
    {tag::CrashPoint, TapAction::MusicOnOff},
    {tag::File, TapAction::OpenFile},
    {tag::FileClose, TapAction::BackFile},
    {tag::CarLight, TapAction::EffectsOnOff},
    {tag::OceanWater, TapAction::ChangeResolution},
    {tag::INFOcube, TapAction::PopulationOnOff},
    {tag::Table, TapAction::LeaveTable},
    {tag::Respawn, TapAction::Drawer},
    {tag::LEFT, TapAction::LookAtContract},
    {tag::NPC, TapAction::Door},
    {tag::AAtarget, TapAction::Laptop},
    {tag::Debre, TapAction::ChangeFlag},
    {tag::SimpleObj, TapAction::PrivacyPage},
    {tag::MissionStart, TapAction::Launch},
    {tag::FIRE, TapAction::Quit},
    {tag::AAshatter, TapAction::FreeGunRounds},
    {tag::GameController, TapAction::GoalProfile},
    {tag::CODEWORD, TapAction::CodewordBox},
    {tag::Supplies, TapAction::Vault},
    {tag::Tree, TapAction::Maintenance},
    {tag::Gas, TapAction::ExtraFuel},
    {tag::CARpart, TapAction::Weapons},
}};

// The row of a tag, or none.
std::optional<TapAction> tap_action(std::string_view tag);

// ---- goal name of a tapped mission goal -> the profile shown
struct GoalRow {
    std::string_view goal;
    std::string_view profile;
};

inline constexpr std::array<GoalRow, 44> kGoals{{
    {"MainTarget1", "ProfileBert"},
    {"BuildingCapture1", "ProfileSAM"},
    {"BuildingCapture2", "ProfileOIL"},
    {"RandomFarmer1", "RandomFamer1"},
    {"RandomFarmer2", "RandomFamer2"},
    {"RandomRescue1", "RandomRescue1"},
    {"RandomRescue2", "RandomRescue2"},
    {"RandomRescue3", "RandomRescue3"},
    {"HiddenTarget1", "HiddenTarget1"},
    {"HiddenTarget2", "HiddenTarget2"},
    {"HiddenTarget3", "HiddenTarget3"},
    {"HiddenTarget4", "HiddenTarget4"},
    {"HiddenTarget5", "HiddenTarget5"},
    {"A2TARGET1", "A2TARGET1info"},
    {"A2TARGET2", "A2TARGET2info"},
    {"A2TARGET3", "A2TARGET3info"},
    {"A2TARGET4", "A2TARGET4info"},
    {"A2TARGET5", "A2TARGET5info"},
    {"A2TARGET6", "A2TARGET6info"},
    {"A2TARGET7", "A2TARGET7info"},
    {"A2TARGET8", "A2TARGET8info"},
    {"A2TARGET9", "A2TARGET9info"},
    {"A2TARGET10", "A2TARGET10info"},
    {"A2TARGET11", "A2TARGET11info"},
    {"A2TARGET12", "A2TARGET12info"},
    {"A2TARGET13", "A2TARGET13info"},
    {"A2RESCUE1", "A2RESCUE1info"},
    {"A2RESCUE2", "A2RESCUE2info"},
    {"A2RESCUE3", "A2RESCUE3info"},
    {"A2RESCUE4", "A2RESCUE4info"},
    {"A3Reset", "A3Resetinfo"},
    {"A4TARGETCARRIER", "A4TARGETCarrierinfo"},
    {"A4TARGETSUB1", "A4TARGETsubm1info"},
    {"A4TARGETHOTEL", "A4TARGETHotelinfo"},
    {"A4TARGET1", "A4TARGET1info"},
    {"A4TARGET2", "A4TARGET2info"},
    {"A4TARGET3", "A4TARGET3info"},
    {"A4TARGET4", "A4TARGET4info"},
    {"A4TARGET5", "A4TARGET5info"},
    {"A4TARGET6", "A4TARGET6info"},
    {"A4RESCUE1", "A4RESCUE1info"},
    {"A4RESCUE2", "A4RESCUE2info"},
    {"A4RESCUE3", "A4RESCUE3info"},
    {"A4RESCUE4", "A4RESCUE4info"},
}};

// The index of a goal's row in kGoals, or none for an unknown goal name.
std::optional<std::size_t> goal_profile(std::string_view goal);

}  // namespace menu
