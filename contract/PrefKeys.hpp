/*
 * Binds the text of each preference key to one value type at compile time and gives typed access
 * to the store. A key constant passed to read or write selects the overload for its type, which
 * calls the matching getter or setter. Keys that depend on a scene or target are built at run time
 * by the functions at the end and go through the same overloads. The fixed keys are also listed in
 * a constexpr table whose names and types are taken from the constants themselves. The remaining
 * functions add fallbacks for absent or odd values, so callers should prefer them to a raw read
 * where one exists.
 */
#pragma once
// Every preference key of the game in one place. The store is the only state that outlives a scene and
// the only channel between the menu and the levels, so each key has exactly one value type: the typed
// key constants below make reading or writing a key with another type a compile error.
#include <array>
#include <concepts>
#include <string>
#include <string_view>

#include "platform/store/prefs.hpp"

namespace prefs {

using Type = pf::PrefStore::Type;

// A key of one value type. Fixed keys name static text (std::string_view); keys built from scene and
// target names at run time own their text (std::string).
template <Type T, class Name>
struct BasicKey {
    // Part of the key's C++ type and not of its data: it takes no room in a key object, and
    // overloads can be chosen from it at compile time.
    static constexpr Type type = T;
    Name name;
};

using IntKey = BasicKey<Type::Int, std::string_view>;
using FloatKey = BasicKey<Type::Float, std::string_view>;
using StringKey = BasicKey<Type::String, std::string_view>;
using OwnedIntKey = BasicKey<Type::Int, std::string>;
using OwnedFloatKey = BasicKey<Type::Float, std::string>;
using OwnedStringKey = BasicKey<Type::String, std::string>;

// An absent key reads as 0, 0.0f or "".
template <class N>
int read(const pf::PrefStore& store, const BasicKey<Type::Int, N>& key) {
    return store.get_int(key.name);
}
// N is deduced from the key, so fixed keys and keys that own their text share this overload. The
// value type inside the key sets it apart from the int and string versions.
template <class N>
float read(const pf::PrefStore& store, const BasicKey<Type::Float, N>& key) {
    return store.get_float(key.name);
}
// The result is a new string owned by the caller. A view taken of it must not outlive it, which is
// why zoom_setting and bomber_type return views of the flag constants instead.
template <class N>
std::string read(const pf::PrefStore& store, const BasicKey<Type::String, N>& key) {
    return store.get_string(key.name);
}

// For a float or double argument the deleted template below is the better match, since it needs no
// conversion. So write(store, keys::FlagNumber, 2.5f) fails to compile instead of storing 2, while
// an int argument comes here.
template <class N>
void write(pf::PrefStore& store, const BasicKey<Type::Int, N>& key, int value) {
    store.set_int(key.name, value);
}
// An integer key never takes a fractional value by silent truncation.
template <class N, std::floating_point V>
void write(pf::PrefStore& store, const BasicKey<Type::Int, N>& key, V value) = delete;
// An int argument is accepted and converted, which is exact for whole numbers up to 16777216, the
// range in which a float holds every integer. A double is narrowed to float.
template <class N>
void write(pf::PrefStore& store, const BasicKey<Type::Float, N>& key, float value) {
    store.set_float(key.name, value);
}
// Takes a view, so a literal, a flag constant and a std::string can all be passed without building
// a temporary string.
template <class N>
void write(pf::PrefStore& store, const BasicKey<Type::String, N>& key, std::string_view value) {
    store.set_string(key.name, value);
}

}  // namespace prefs

// The fixed keys, letter for letter. '#', '@', ' ' and '-' in a key become '_' in its identifier.
namespace keys {
using prefs::FloatKey;
using prefs::IntKey;
using prefs::StringKey;

// Settings (the menu's settings panel stores the defaults on the first run).
inline constexpr StringKey ALLEFFECTS{"ALLEFFECTS"};
inline constexpr StringKey MAXUNITS{"MAXUNITS"};
inline constexpr StringKey HIRE_HIRE{"HIRE#HIRE"};
inline constexpr StringKey Music_Music{"Music#Music"};
inline constexpr StringKey RESOLUTIONS{"RESOLUTIONS"};
// The stored text ends in '#', which this identifier leaves out instead of turning it into '_'. An
// absent key reads as 0, the same value the table gives for "not measured", so one test covers
// both cases. The height key below works the same way.
inline constexpr IntKey SCREENRESoriginalW{"SCREENRESoriginalW#"};
inline constexpr IntKey SCREENRESoriginalH{"SCREENRESoriginalH#"};
// A raw read can give an empty or unknown text; prefs::zoom_setting reduces that to one of the
// three zoom texts.
inline constexpr StringKey ZoomSetting{"ZoomSetting"};
// The key and its "on" value are the same text. They stay apart by type: this one is a StringKey,
// flag::TARGETSON a plain view, so the value cannot be passed to read as a key.
inline constexpr StringKey TARGETSON{"TARGETSON"};
// An absent key reads as 0, which lies outside 1..13; prefs::flag_number turns that into flag 1.
inline constexpr IntKey FlagNumber{"FlagNumber"};
inline constexpr StringKey Player_name{"Player name"};

// Currencies.
inline constexpr FloatKey HARDCASH2{"HARDCASH2"};
inline constexpr FloatKey GovernmentCredits2{"GovernmentCredits2"};

// Weapon and item stocks (float counts).
inline constexpr FloatKey typeBombTNTammo{"typeBombTNTammo"};
inline constexpr FloatKey typeBombbunkerbusterammo{"typeBombbunkerbusterammo"};
inline constexpr FloatKey typeBombMotherOfallBombsammo{"typeBombMotherOfallBombsammo"};
inline constexpr FloatKey typeNuke2ktonesammo{"typeNuke2ktonesammo"};
inline constexpr FloatKey typeNuke15ktonesammo{"typeNuke15ktonesammo"};
inline constexpr FloatKey typeNuke1megatonesammo{"typeNuke1megatonesammo"};
inline constexpr FloatKey typeNuke100megatonesammo{"typeNuke100megatonesammo"};
inline constexpr FloatKey typeFuelbombammo{"typeFuelbombammo"};
inline constexpr FloatKey typeToxicammo{"typeToxicammo"};
inline constexpr FloatKey typeNaparmammo{"typeNaparmammo"};
inline constexpr FloatKey typeWhitephosphorusammo{"typeWhitephosphorusammo"};
inline constexpr FloatKey typeSpaceLazerammo{"typeSpaceLazerammo"};
inline constexpr FloatKey AirStrikeammo{"AirStrikeammo"};
inline constexpr FloatKey typeMissileStrikeUserGuidedammo{"typeMissileStrikeUserGuidedammo"};
// Each of the three guns has four separate stocks: the bare name for standard rounds and the
// suffixes T1 to T3 for the other round types. The same pattern repeats for CentreGunammo and
// ValcenGunammo below.
inline constexpr FloatKey Gunammo{"Gunammo"};
inline constexpr FloatKey GunammoT1{"GunammoT1"};
inline constexpr FloatKey GunammoT2{"GunammoT2"};
inline constexpr FloatKey GunammoT3{"GunammoT3"};
inline constexpr FloatKey CentreGunammo{"CentreGunammo"};
inline constexpr FloatKey CentreGunammoT1{"CentreGunammoT1"};
inline constexpr FloatKey CentreGunammoT2{"CentreGunammoT2"};
inline constexpr FloatKey CentreGunammoT3{"CentreGunammoT3"};
inline constexpr FloatKey ValcenGunammo{"ValcenGunammo"};
inline constexpr FloatKey ValcenGunammoT1{"ValcenGunammoT1"};
inline constexpr FloatKey ValcenGunammoT2{"ValcenGunammoT2"};
inline constexpr FloatKey ValcenGunammoT3{"ValcenGunammoT3"};
inline constexpr FloatKey MarinePT{"MarinePT"};
inline constexpr FloatKey MedicPT{"MedicPT"};
inline constexpr FloatKey EnginerPT{"EnginerPT"};
// Holds the extra drones and not the number a flight gets: prefs::flight_drones adds 5, so an
// absent key still gives 5 drones and a stored 2 gives 7.
inline constexpr FloatKey DroneAmmo_DroneAmmo{"DroneAmmo#DroneAmmo"};
// Integer keys, unlike the other stocks, so a float amount does not compile here. AAAammo and
// AmmoAAA differ just in word order but are two separate entries of the store.
inline constexpr IntKey AAAammo{"AAAammo"};
inline constexpr IntKey AmmoAAA{"AmmoAAA"};

// Choices for the next flight (written in the menu, read in the level).
inline constexpr StringKey BOMBER_TYPE{"BOMBER#TYPE"};
// This key and the next three hold small whole numbers as floats. An absent one reads as 0, below
// the 1 at which each of their ranges in the table starts, so a reader must expect 0 as well as
// the listed values.
inline constexpr FloatKey DroneSet{"DroneSet"};
inline constexpr FloatKey GmissileSet{"GmissileSet"};
inline constexpr FloatKey NmissileSet{"NmissileSet"};
inline constexpr FloatKey ParaNumber{"ParaNumber"};
// Two-word switches: an absent key reads as "", which equals neither word. Testing for ExtraFuel
// then gives "no", while testing for "not NoExtraFuel" gives "yes", so the word compared decides
// the default. The same holds for MantananceONoff.
inline constexpr StringKey ExtraONoff{"ExtraONoff"};
inline constexpr StringKey MantananceONoff{"MantananceONoff"};
inline constexpr StringKey WARLOCATION{"WARLOCATION"};
inline constexpr FloatKey FILEselectNo{"FILEselectNo"};

// Progress.
inline constexpr IntKey RANKcount{"RANKcount"};
inline constexpr IntKey SPECIALcount{"SPECIALcount"};
inline constexpr StringKey PROMO{"PROMO"};
inline constexpr IntKey LoyaltyCount{"LoyaltyCount"};
// The stored value, flag::INTROPLAYED, has the same text as the key. This is a mark and not a
// count; the number of plays is kept in IntroPlayAmount.
inline constexpr StringKey INTROPLAYED{"INTROPLAYED"};
inline constexpr IntKey AREA2PLAYED{"AREA2PLAYED"};
// These numbers run against the area numbers: according to the table, SubMision1Player counts
// AREA7, SubMision2Player AREA6 and SubMision3Player AREA5. Picking the key by area number order
// would count the wrong launches.
inline constexpr IntKey SubMision1Player{"SubMision1Player"};
inline constexpr IntKey SubMision2Player{"SubMision2Player"};
inline constexpr IntKey SubMision3Player{"SubMision3Player"};
inline constexpr IntKey AreaPlayer3{"AreaPlayer3"};
inline constexpr IntKey AreaPlayer4{"AreaPlayer4"};
inline constexpr FloatKey timetaken_timetaken{"timetaken#timetaken"};
// 0 stands for "no best time yet", so a plain "shorter than the best" test cannot accept a first
// capture: 90 seconds is not below 0. The 0 has to be handled before the comparison.
inline constexpr FloatKey timetakenBEST_timetakenBEST{"timetakenBEST#timetakenBEST"};

// Statistics (written by the level when it ends, read by the menu).
inline constexpr FloatKey DIS_DIS{"DIS#DIS"};
// Separate from DIS#DIS: that entry holds the last level's damage, this one the sum that is
// measured against DISGOAL#DISGOAL.
inline constexpr FloatKey DIS_DISTOTAL{"DIS#DISTOTAL"};
// Read it through prefs::damage_goal. A raw read gives 0 while no goal is stored, and a share of
// the goal worked out from that would divide by zero.
inline constexpr FloatKey DISGOAL_DISGOAL{"DISGOAL#DISGOAL"};
inline constexpr FloatKey ALLKILLS{"ALLKILLS"};
inline constexpr FloatKey TypeBANKcountbuilding{"TypeBANKcountbuilding"};
inline constexpr FloatKey TypeFUELcountbuilding{"TypeFUELcountbuilding"};
inline constexpr FloatKey TypeFactoryAmmocountbuilding{"TypeFactoryAmmocountbuilding"};
inline constexpr FloatKey TypeFactoryBombcountbuilding{"TypeFactoryBombcountbuilding"};
inline constexpr StringKey BankTrigger{"BankTrigger"};

// News.
inline constexpr StringKey BRAKINGNEWSbomb{"BRAKINGNEWSbomb"};
// The news keys come in pairs: the shorter name holds a fixed mark saying that there is something
// to report, the one ending in "type" holds the text to show. A reader needs both, and a writer
// should set them together so that a mark does not go with an older text.
inline constexpr StringKey BRAKINGNEWSbombtype{"BRAKINGNEWSbombtype"};
inline constexpr StringKey BRAKINGNEWSplane{"BRAKINGNEWSplane"};
inline constexpr StringKey BRAKINGNEWSplanetype{"BRAKINGNEWSplanetype"};
inline constexpr StringKey BRAKINGNEWSvehicle{"BRAKINGNEWSvehicle"};
inline constexpr StringKey BRAKINGNEWSvehicletype{"BRAKINGNEWSvehicletype"};
inline constexpr StringKey AIreport{"AIreport"};

// Training and story.
inline constexpr FloatKey T1trycount{"T1trycount"};
inline constexpr FloatKey T2trycount{"T2trycount"};
inline constexpr FloatKey T3trycount{"T3trycount"};
inline constexpr FloatKey T4trycount{"T4trycount"};
inline constexpr FloatKey T5trycount{"T5trycount"};
inline constexpr FloatKey T6trycount{"T6trycount"};
// The value is a mark and not the objective's number: this key and the four below all hold 2 once
// their objective was picked, so LEVELreached5 becomes 2 and not 5. Absent reads as 0.
inline constexpr FloatKey LEVELreached2{"LEVELreached2"};
inline constexpr FloatKey LEVELreached3{"LEVELreached3"};
inline constexpr FloatKey LEVELreached4{"LEVELreached4"};
inline constexpr FloatKey LEVELreached5{"LEVELreached5"};
inline constexpr FloatKey LEVELreached6{"LEVELreached6"};
inline constexpr FloatKey Genraltrycount{"Genraltrycount"};
inline constexpr FloatKey FuelDestroy{"FuelDestroy"};
inline constexpr StringKey TRAININGSTARTED{"TRAININGSTARTED"};
inline constexpr FloatKey IntroPlayAmount{"IntroPlayAmount"};

// Codewords: the accepted codeword as typed; "" = not solved.
inline constexpr StringKey CodeInto{"CodeInto"};
// Area 1 is the training area in the table. As the codeword itself is stored and not a yes or no,
// "solved" is tested by the text not being empty.
inline constexpr StringKey CodeArea1{"CodeArea1"};
inline constexpr StringKey CodeArea2{"CodeArea2"};
inline constexpr StringKey CodeArea3{"CodeArea3"};
inline constexpr StringKey CodeArea4{"CodeArea4"};
inline constexpr StringKey CodeSubM1{"CodeSubM1"};
inline constexpr StringKey CodeSubM2{"CodeSubM2"};
inline constexpr StringKey CodeSubM3{"CodeSubM3"};

// Suffixes of the per-area keys built at run time (see prefs::defcon_level_key).
inline constexpr std::string_view kDefconLevelSuffix = "#DEFCONLEVEL";
// The suffixes are plain text and not typed keys, because neither names an entry by itself.
// supply_level_key adds the scene in front and the float type: "AREA2" becomes
// "AREA2#SUPPLYLEVEL".
inline constexpr std::string_view kSupplyLevelSuffix = "#SUPPLYLEVEL";
}  // namespace keys

// Fixed texts that string keys hold, letter for letter.
namespace flag {
// These texts are compared exactly, including case. Changing one makes values already saved under
// the old spelling stop matching: effects_on, for example, would report a saved "on" as off.
inline constexpr std::string_view EFFECTSON = "EFFECTSON";
inline constexpr std::string_view EFFECTSOFF = "EFFECTSOFF";
inline constexpr std::string_view MAXUNITSON = "MAXUNITSON";
inline constexpr std::string_view MAXUNITSOFF = "MAXUNITSOFF";
inline constexpr std::string_view HIRE = "HIRE";  // voice announcements on
inline constexpr std::string_view FIRE = "FIRE";  // voice announcements off
inline constexpr std::string_view MusicOn = "MusicOn";
inline constexpr std::string_view MusicOff = "MusicOff";
inline constexpr std::string_view RESLOW = "RESLOW";
inline constexpr std::string_view RESHIGH = "RESHIGH";
// zoom_setting hands out views of these three constants, which live as long as the program, so its
// callers may keep the result.
inline constexpr std::string_view setX1 = "setX1";
inline constexpr std::string_view setX2 = "setX2";
inline constexpr std::string_view setX4 = "setX4";
inline constexpr std::string_view TARGETSON = "TARGETSON";
inline constexpr std::string_view TARGETSOFF = "TARGETSOFF";
inline constexpr std::string_view B52 = "B52";
inline constexpr std::string_view B29SF = "B29SF";
// The stored text has a hyphen where the identifier has an underscore. A store holding "Tu_95"
// would match nothing in bomber_type and be treated as B52.
inline constexpr std::string_view Tu_95 = "Tu-95";
inline constexpr std::string_view ExtraFuel = "ExtraFuel";
inline constexpr std::string_view NoExtraFuel = "NoExtraFuel";
// Spelled differently from the key MantananceONoff that holds it. Neither spelling may be adjusted
// to the other, since saved preferences contain both texts as they stand.
inline constexpr std::string_view MantinanceDone = "MantinanceDone";
inline constexpr std::string_view NoMantinance = "NoMantinance";
inline constexpr std::string_view YOUGOTPROMOTED = "YOUGOTPROMOTED";
inline constexpr std::string_view NOPROMO = "NOPROMO";
inline constexpr std::string_view INTROPLAYED = "INTROPLAYED";
inline constexpr std::string_view TRIGGER_TRIGGER = "TRIGGER#TRIGGER";
// The stored word for "no payout due", which is not the same as an absent key. A test for "not
// NONE" would take the empty text of an absent key for a due payout; compare with TRIGGER_TRIGGER
// instead.
inline constexpr std::string_view NONE = "NONE";
inline constexpr std::string_view BombDroped = "BombDroped";
inline constexpr std::string_view PlaneDestroyed = "PlaneDestroyed";
inline constexpr std::string_view VehicleDestroyed = "VehicleDestroyed";
inline constexpr std::string_view NUKEREPORT = "NUKEREPORT";
inline constexpr std::string_view REPORT_DONE = "REPORT DONE";
inline constexpr std::string_view TRAINING_TRAINING = "TRAINING@TRAINING";
}  // namespace flag

namespace prefs {

// Matches the blocks in which the key constants and the table rows are arranged. It is a label for
// listing: read and write do not look at it, and it has no influence on how a value is stored.
enum class Group { Settings, Currencies, Stocks, Choices, Progress, Statistics, News, Training, Codewords };

// One row of the fixed-key table, for tests and tools.
struct FixedKey {
    // A view of the literal behind the key constant, so a row owns nothing and can be copied
    // freely.
    std::string_view name;
    // Held as an ordinary value here, since rows for int, float and string keys must all fit in
    // one array and the C++ type of the key is lost.
    Type type;
    Group group;
    std::string_view meaning;
};

namespace detail {
// Takes name and type from the key constant, so a row cannot disagree with the key it describes.
// The parameter accepts just keys that name static text; a key built at run time, which owns a
// std::string, does not fit.
template <Type T>
constexpr FixedKey row(BasicKey<T, std::string_view> key, Group group, std::string_view meaning) {
    return {key.name, T, group, meaning};
}
}  // namespace detail

// Built at compile time by a lambda called on the spot, which keeps the short names used for the
// rows out of the prefs namespace. Nothing ties the constants above to this table: a new key
// compiles without a row, so add one by hand, in the block of its group.
inline constexpr auto kFixedKeys = [] {
    using detail::row;
    using G = Group;
    namespace k = keys;
    // to_array takes the array's length from the number of rows, so adding or removing one needs
    // no count to be updated.
    return std::to_array<FixedKey>({
        row(k::ALLEFFECTS, G::Settings, "extra visual effects: EFFECTSON / EFFECTSOFF"),
        row(k::MAXUNITS, G::Settings, "population density: MAXUNITSON / MAXUNITSOFF"),
        row(k::HIRE_HIRE, G::Settings, "voice announcements: HIRE / FIRE"),
        row(k::Music_Music, G::Settings, "music: MusicOn / MusicOff"),
        row(k::RESOLUTIONS, G::Settings, "screen resolution: RESLOW / RESHIGH"),
        row(k::SCREENRESoriginalW, G::Settings, "native screen width in pixels, 0 = not measured"),
        row(k::SCREENRESoriginalH, G::Settings, "native screen height in pixels, 0 = not measured"),
        row(k::ZoomSetting, G::Settings, "camera zoom: setX1 / setX2 / setX4"),
        row(k::TARGETSON, G::Settings, "target lines: TARGETSON / TARGETSOFF"),
        row(k::FlagNumber, G::Settings, "player's flag 1..13"),
        row(k::Player_name, G::Settings, "player's typed name"),

        row(k::HARDCASH2, G::Currencies, "cash"),
        row(k::GovernmentCredits2, G::Currencies, "gold bars"),

        row(k::typeBombTNTammo, G::Stocks, "TNT bombs"),
        row(k::typeBombbunkerbusterammo, G::Stocks, "bunker busters"),
        row(k::typeBombMotherOfallBombsammo, G::Stocks, "heavy air-burst bombs"),
        row(k::typeNuke2ktonesammo, G::Stocks, "2 kt nukes"),
        row(k::typeNuke15ktonesammo, G::Stocks, "15 kt nukes"),
        row(k::typeNuke1megatonesammo, G::Stocks, "1 Mt nukes"),
        row(k::typeNuke100megatonesammo, G::Stocks, "100 Mt nukes"),
        row(k::typeFuelbombammo, G::Stocks, "fuel-air bombs"),
        row(k::typeToxicammo, G::Stocks, "chemical bombs"),
        row(k::typeNaparmammo, G::Stocks, "napalm bombs"),
        row(k::typeWhitephosphorusammo, G::Stocks, "white phosphorus bombs"),
        row(k::typeSpaceLazerammo, G::Stocks, "satellite laser strikes"),
        row(k::AirStrikeammo, G::Stocks, "air strikes"),
        row(k::typeMissileStrikeUserGuidedammo, G::Stocks, "guided missiles"),
        row(k::Gunammo, G::Stocks, "50 mm gun, standard rounds"),
        row(k::GunammoT1, G::Stocks, "50 mm gun, type 1 rounds"),
        row(k::GunammoT2, G::Stocks, "50 mm gun, type 2 rounds"),
        row(k::GunammoT3, G::Stocks, "50 mm gun, type 3 rounds"),
        row(k::CentreGunammo, G::Stocks, "gatling, standard rounds"),
        row(k::CentreGunammoT1, G::Stocks, "gatling, type 1 rounds"),
        row(k::CentreGunammoT2, G::Stocks, "gatling, type 2 rounds"),
        row(k::CentreGunammoT3, G::Stocks, "gatling, type 3 rounds"),
        row(k::ValcenGunammo, G::Stocks, "cannon, standard rounds"),
        row(k::ValcenGunammoT1, G::Stocks, "cannon, type 1 rounds"),
        row(k::ValcenGunammoT2, G::Stocks, "cannon, type 2 rounds"),
        row(k::ValcenGunammoT3, G::Stocks, "cannon, type 3 rounds"),
        row(k::MarinePT, G::Stocks, "paratrooper loads: marines"),
        row(k::MedicPT, G::Stocks, "paratrooper loads: medics"),
        row(k::EnginerPT, G::Stocks, "paratrooper loads: engineers"),
        row(k::DroneAmmo_DroneAmmo, G::Stocks, "extra drones (never written; a flight has this + 5)"),
        row(k::AAAammo, G::Stocks, "cargo-plane gun stock (never written)"),
        row(k::AmmoAAA, G::Stocks, "cargo-plane gun rounds, written back unchanged"),

        row(k::BOMBER_TYPE, G::Choices, "bomber: B52 / B29SF / Tu-95"),
        row(k::DroneSet, G::Choices, "drone payload 1..2"),
        row(k::GmissileSet, G::Choices, "guided-missile payload 1..3"),
        row(k::NmissileSet, G::Choices, "missile payload 1..3"),
        row(k::ParaNumber, G::Choices, "last paratrooper type 1..4 (never read)"),
        row(k::ExtraONoff, G::Choices, "launch option: ExtraFuel / NoExtraFuel"),
        row(k::MantananceONoff, G::Choices, "launch option: MantinanceDone / NoMantinance"),
        row(k::WARLOCATION, G::Choices, "location text of the chosen mission file"),
        row(k::FILEselectNo, G::Choices, "open mission-file page 1..7"),

        row(k::RANKcount, G::Progress, "rank 0..29"),
        row(k::SPECIALcount, G::Progress, "promotion points"),
        row(k::PROMO, G::Progress, "promotion to announce: YOUGOTPROMOTED / NOPROMO"),
        row(k::LoyaltyCount, G::Progress, "levels started, +1 per loyalty gift"),
        row(k::INTROPLAYED, G::Progress, "INTROPLAYED once the intro was launched"),
        row(k::AREA2PLAYED, G::Progress, "launches of AREA2"),
        row(k::SubMision1Player, G::Progress, "launches of AREA7"),
        row(k::SubMision2Player, G::Progress, "launches of AREA6"),
        row(k::SubMision3Player, G::Progress, "launches of AREA5"),
        row(k::AreaPlayer3, G::Progress, "launches of AREA3"),
        row(k::AreaPlayer4, G::Progress, "launches of AREA4"),
        row(k::timetaken_timetaken, G::Progress, "seconds of the running area capture"),
        row(k::timetakenBEST_timetakenBEST, G::Progress, "best capture time, 0 = none"),

        row(k::DIS_DIS, G::Statistics, "economy damage of the last level"),
        row(k::DIS_DISTOTAL, G::Statistics, "damage gathered toward the goal"),
        row(k::DISGOAL_DISGOAL, G::Statistics, "damage goal (0 reads as 500000)"),
        row(k::ALLKILLS, G::Statistics, "career casualties"),
        row(k::TypeBANKcountbuilding, G::Statistics, "banks held at the end of the last level"),
        row(k::TypeFUELcountbuilding, G::Statistics, "fuel depots held at the end of the last level"),
        row(k::TypeFactoryAmmocountbuilding, G::Statistics, "ammunition factories held"),
        row(k::TypeFactoryBombcountbuilding, G::Statistics, "bomb factories held"),
        row(k::BankTrigger, G::Statistics, "bank payout due: TRIGGER#TRIGGER / NONE"),

        row(k::BRAKINGNEWSbomb, G::News, "BombDroped when a bomb made the news"),
        row(k::BRAKINGNEWSbombtype, G::News, "the bomb's news text"),
        row(k::BRAKINGNEWSplane, G::News, "PlaneDestroyed when an aircraft made the news"),
        row(k::BRAKINGNEWSplanetype, G::News, "the aircraft's news text"),
        row(k::BRAKINGNEWSvehicle, G::News, "VehicleDestroyed when a vehicle made the news"),
        row(k::BRAKINGNEWSvehicletype, G::News, "the vehicle's news text"),
        row(k::AIreport, G::News, "spoken nuclear report: NUKEREPORT / REPORT DONE"),

        row(k::T1trycount, G::Training, "tries of training objective 1"),
        row(k::T2trycount, G::Training, "tries of training objective 2"),
        row(k::T3trycount, G::Training, "tries of training objective 3"),
        row(k::T4trycount, G::Training, "tries of training objective 4"),
        row(k::T5trycount, G::Training, "tries of training objective 5"),
        row(k::T6trycount, G::Training, "tries of training objective 6"),
        row(k::LEVELreached2, G::Training, "2 once training objective 2 was picked"),
        row(k::LEVELreached3, G::Training, "2 once training objective 3 was picked"),
        row(k::LEVELreached4, G::Training, "2 once training objective 4 was picked"),
        row(k::LEVELreached5, G::Training, "2 once training objective 5 was picked"),
        row(k::LEVELreached6, G::Training, "2 once training objective 6 was picked"),
        row(k::Genraltrycount, G::Training, "level starts after training"),
        row(k::FuelDestroy, G::Training, "0 / 10"),
        row(k::TRAININGSTARTED, G::Training, "TRAINING@TRAINING from the second try of objective 1"),
        row(k::IntroPlayAmount, G::Training, "plays of the intro level"),

        row(k::CodeInto, G::Codewords, "codeword of the intro"),
        row(k::CodeArea1, G::Codewords, "codeword of the training area"),
        row(k::CodeArea2, G::Codewords, "codeword of area 2"),
        row(k::CodeArea3, G::Codewords, "codeword of area 3"),
        row(k::CodeArea4, G::Codewords, "codeword of area 4"),
        row(k::CodeSubM1, G::Codewords, "codeword of sub mission 1"),
        row(k::CodeSubM2, G::Codewords, "codeword of sub mission 2"),
        row(k::CodeSubM3, G::Codewords, "codeword of sub mission 3"),
    });
}();

// Keys built at run time.
OwnedFloatKey defcon_level_key(std::string_view scene);                      // scene + "#DEFCONLEVEL"
// Separate from the scene's DEFCON key and without a normalising reader here: the value comes back
// as stored, and 0 when absent.
OwnedFloatKey supply_level_key(std::string_view scene);                      // scene + "#SUPPLYLEVEL"
// The text of this key is also the value that marks the target as done. To set the mark, write
// key.name under the key; target_done accepts no other value. A target "Bridge" in scene "AREA2"
// uses "BridgeAREA2" both as key and as value.
OwnedStringKey target_done_key(std::string_view target, std::string_view scene);  // target + scene

// Reading rules that belong to the keys themselves.

// A target is done only while its mark holds exactly its own key text.
bool target_done(const pf::PrefStore& store, std::string_view target, std::string_view scene);

// A DEFCON level of 0 (never flown) or 6 and above counts as 1. Values below 1 and NaN, which the
// game never writes, count as 1 too.
float normal_defcon_level(float stored);
// Reads the scene's DEFCON level, stores the normalised value back and returns it.
float restore_defcon_level(pf::PrefStore& store, std::string_view scene);

// Effects are on only while "ALLEFFECTS" holds "EFFECTSON"; absent means off.
bool effects_on(const pf::PrefStore& store);
// Target lines are on only while "TARGETSON" holds "TARGETSON"; absent means off.
bool targets_on(const pf::PrefStore& store);
// "setX2" or "setX4" as stored; "" and any other text act as "setX1".
std::string_view zoom_setting(const pf::PrefStore& store);
// "B52", "B29SF" or "Tu-95" as stored; "" and any other text are treated as "B52", so a bad value
// can never leave the bomber without a model or its largest bomb without an object.
std::string_view bomber_type(const pf::PrefStore& store);
// The flag to show, 1..13: a stored 0 (never changed) and anything outside 1..13 show flag 1.
int flag_number(const pf::PrefStore& store);
// The damage goal; 0 reads as 500000.
float damage_goal(const pf::PrefStore& store);
// Used just when the stored goal equals 0: 0 becomes 500000, while 250000 is returned as it is.
// The DISGOAL_DISGOAL row of kFixedKeys quotes this number in its text, so the two must be changed
// together.
inline constexpr float kDefaultDamageGoal = 500000.0f;
// Drones of a flight: "DroneAmmo#DroneAmmo" + 5.
float flight_drones(const pf::PrefStore& store);

}  // namespace prefs
