/*
 * Checks the typed preference keys, first at compile time and then against real stores. The static
 * assertions pin which value types a key accepts and returns, so a mismatch stops the build. The
 * table tests walk prefs::kFixedKeys for duplicates and take every row through a file that is
 * closed and opened again. The remaining tests cover keys put together at run time from scene and
 * target names, and the functions that turn a missing or odd stored value into a usable setting.
 * Their loops over stored values make a fresh store for each case, so nothing carries over.
 */
#include "contract/PrefKeys.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <concepts>
#include <utility>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;

using TempDir = testsupport::TempDir;

// A key is read and written with its own type only.
template <class Key, class Value>
concept Writable = requires(pf::PrefStore& s, Key k, Value v) { write(s, k, v); };
// C++ would convert a float or double argument to int without an error, so write has to rule these
// types out explicitly; otherwise a fraction could be lost unnoticed.
static_assert(Writable<prefs::IntKey, int> && !Writable<prefs::IntKey, float> &&
              !Writable<prefs::IntKey, double> && !Writable<prefs::IntKey, const char*>);
static_assert(Writable<prefs::FloatKey, float> && !Writable<prefs::FloatKey, const char*>);
static_assert(Writable<prefs::OwnedStringKey, std::string> && !Writable<prefs::StringKey, int>);
// The calls stand inside decltype and are never run, so no store is needed. They show that the key
// alone decides the type read, and that a const store is enough for reading.
static_assert(std::same_as<decltype(read(std::declval<const pf::PrefStore&>(), keys::RANKcount)), int>);
static_assert(std::same_as<decltype(read(std::declval<const pf::PrefStore&>(), keys::HARDCASH2)), float>);

TEST(PrefKeyTable, HasTheGamesFixedKeysOnceEach) {
    // The count is pinned, so adding or dropping a key fails here until this number is changed
    // too.
    EXPECT_EQ(prefs::kFixedKeys.size(), 106u);
    std::set<std::string_view> seen;
    for (const auto& k : prefs::kFixedKeys) {
        EXPECT_FALSE(k.name.empty());
        EXPECT_NE(k.type, prefs::Type::None) << k.name;
        // The set compares the characters, not the addresses, so two rows with the same spelling
        // collide wherever their texts are stored.
        EXPECT_TRUE(seen.insert(k.name).second) << "duplicate key " << k.name;
    }
}

// Writes every fixed key with its own type through the typed API, reopens the file and reads it back.
TEST(PrefKeyTable, EveryKeySurvivesAReopenWithItsType) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.sqlite";
    // The values depend on the row index or the name, so a value that lands under the wrong key is
    // noticed. Row 0 gives the int -300 and row 50 gives 50; row 3 gives the float 4.25. These
    // floats are exact in binary, which is why the read-back can compare with EXPECT_EQ.
    auto int_value = [](std::size_t i) { return static_cast<int>(i) * 7 - 300; };
    auto float_value = [](std::size_t i) { return static_cast<float>(i) * 1.25f + 0.5f; };
    auto string_value = [](std::string_view name) { return std::string("v:") + std::string(name); };
    {
        // This store lives only in the inner block. It is gone before the file is opened again, so
        // the values checked below cannot come from its memory.
        pf::PrefStore store(file);
        // The round trip proves something only if the store is really backed by the file.
        ASSERT_TRUE(store.is_persistent());
        for (std::size_t i = 0; i < prefs::kFixedKeys.size(); ++i) {
            const auto& k = prefs::kFixedKeys[i];
            switch (k.type) {
                case prefs::Type::Int: write(store, prefs::IntKey{k.name}, int_value(i)); break;
                case prefs::Type::Float: write(store, prefs::FloatKey{k.name}, float_value(i)); break;
                case prefs::Type::String: write(store, prefs::StringKey{k.name}, string_value(k.name)); break;
                // FAIL leaves the test at once, so the reading loop below never meets a row
                // without a type.
                case prefs::Type::None: FAIL() << k.name;
            }
        }
        ASSERT_TRUE(store.commit());
    }
    pf::PrefStore again(file);
    // Equal sizes show that each row got an entry of its own and that nothing else was written.
    EXPECT_EQ(again.size(), prefs::kFixedKeys.size());
    for (std::size_t i = 0; i < prefs::kFixedKeys.size(); ++i) {
        const auto& k = prefs::kFixedKeys[i];
        EXPECT_EQ(again.type_of(k.name), k.type) << k.name;
        switch (k.type) {
            case prefs::Type::Int: EXPECT_EQ(read(again, prefs::IntKey{k.name}), int_value(i)) << k.name; break;
            case prefs::Type::Float:
                EXPECT_EQ(read(again, prefs::FloatKey{k.name}), float_value(i)) << k.name;
                break;
            case prefs::Type::String:
                EXPECT_EQ(read(again, prefs::StringKey{k.name}), string_value(k.name)) << k.name;
                break;
            case prefs::Type::None: break;
        }
    }
}

TEST(PrefKeyFamilies, BuildTheExactTexts) {
    struct Case {
        std::string_view scene, defcon, supply;
    };
    // An empty scene name is not refused; the key is then the suffix alone.
    const Case cases[] = {
        {"AREA2", "AREA2#DEFCONLEVEL", "AREA2#SUPPLYLEVEL"},
        {"TrainingLevel", "TrainingLevel#DEFCONLEVEL", "TrainingLevel#SUPPLYLEVEL"},
        {"", "#DEFCONLEVEL", "#SUPPLYLEVEL"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prefs::defcon_level_key(c.scene).name, c.defcon);
        EXPECT_EQ(prefs::supply_level_key(c.scene).name, c.supply);
    }
    // The target comes first and the scene follows with no separator, unlike the level keys with
    // their '#'. Spaces and brackets in a target's name are kept. These texts are what the store
    // is searched by, so any change to them would lose marks already saved.
    EXPECT_EQ(prefs::target_done_key("EngStation (Target 1)", "TrainingLevel").name,
              "EngStation (Target 1)TrainingLevel");
    EXPECT_EQ(prefs::target_done_key("Bridge", "AREA3").name, "BridgeAREA3");
}

TEST(PrefKeyFamilies, RunTimeKeysKeepTheirTypeInTheStore) {
    pf::PrefStore store;
    write(store, prefs::defcon_level_key("AREA4"), 3.0f);
    // The value equals the key's own text, which is the mark that target_done accepts.
    write(store, prefs::target_done_key("Tower", "AREA4"), "TowerAREA4");
    EXPECT_EQ(store.type_of("AREA4#DEFCONLEVEL"), prefs::Type::Float);
    EXPECT_EQ(store.type_of("TowerAREA4"), prefs::Type::String);
}

TEST(PrefKeyRules, TargetDoneOnlyWhenTheMarkEqualsItsKey) {
    struct Case {
        const char* stored;  // nullptr = absent
        bool done;
    };
    // The whole text must match: a different case, a trailing space or the target's name alone all
    // count as not done.
    const Case cases[] = {
        {nullptr, false}, {"", false}, {"TowerAREA5", true}, {"towerAREA5", false},
        {"TowerAREA5 ", false}, {"Tower", false},
    };
    for (const auto& c : cases) {
        pf::PrefStore store;
        // The raw setter takes the key as plain text, so this test also pins the key that
        // target_done looks up.
        if (c.stored) store.set_string("TowerAREA5", c.stored);
        EXPECT_EQ(prefs::target_done(store, "Tower", "AREA5"), c.done) << (c.stored ? c.stored : "(absent)");
    }
}

TEST(PrefKeyRules, DefconLevelOutsideOneToFiveReadsAsOneAndIsStoredBack) {
    struct Case {
        float stored, level;
    };
    // The value 5.5 is kept while 6 falls back to 1, so the upper limit is not exactly five. NaN
    // needs its own row: every ordered comparison with it is false, so a test for "too low or too
    // high" would let it through.
    const Case cases[] = {
        {0, 1}, {1, 1}, {2, 2}, {5, 5}, {5.5f, 5.5f}, {6, 1}, {7, 1}, {-2, 1},
        {std::numeric_limits<float>::quiet_NaN(), 1},
    };
    for (const auto& c : cases) {
        pf::PrefStore store;
        store.set_float("AREA6#DEFCONLEVEL", c.stored);
        EXPECT_EQ(prefs::restore_defcon_level(store, "AREA6"), c.level) << c.stored;
        // The corrected level replaces the stored one: after a stored 7, a plain read of the key
        // gives 1 as well.
        EXPECT_EQ(store.get_float("AREA6#DEFCONLEVEL"), c.level) << c.stored;
    }
    // A missing key is treated like a level out of range, and the call creates it as a Float.
    pf::PrefStore empty;
    EXPECT_EQ(prefs::restore_defcon_level(empty, "AREA2"), 1.0f);
    EXPECT_EQ(empty.type_of("AREA2#DEFCONLEVEL"), prefs::Type::Float);
}

TEST(PrefKeyRules, StringSettingsFallBackForEmptyAndUnknownValues) {
    struct Case {
        const char* stored;  // nullptr = absent
        std::string_view bomber, zoom;
        bool effects, targets;
    };
    // Each text is written under all four keys, so a row also shows that a value meant for one
    // setting leaves the others at their fallback. "setX2" changes the zoom, while the bomber
    // stays B52 and both switches stay off. Matching is exact, so "Tu95" without its hyphen gives
    // B52.
    const Case cases[] = {
        {nullptr, "B52", "setX1", false, false},
        {"", "B52", "setX1", false, false},
        {"B29SF", "B29SF", "setX1", false, false},
        {"Tu-95", "Tu-95", "setX1", false, false},
        {"Tu95", "B52", "setX1", false, false},
        {"b29sf", "B52", "setX1", false, false},
        {"setX2", "B52", "setX2", false, false},
        {"setX4", "B52", "setX4", false, false},
        {"SETX4", "B52", "setX1", false, false},
        {"EFFECTSON", "B52", "setX1", true, false},
        {"effectson", "B52", "setX1", false, false},
        {"TARGETSON", "B52", "setX1", false, true},
        {"TARGETSOFF", "B52", "setX1", false, false},
    };
    for (const auto& c : cases) {
        pf::PrefStore store;
        if (c.stored) {
            for (auto key : {keys::BOMBER_TYPE, keys::ZoomSetting, keys::ALLEFFECTS, keys::TARGETSON})
                write(store, key, c.stored);
        }
        // Streaming a null const char* is undefined behaviour, so the absent case needs a
        // printable label.
        const char* label = c.stored ? c.stored : "(absent)";
        EXPECT_EQ(prefs::bomber_type(store), c.bomber) << label;
        EXPECT_EQ(prefs::zoom_setting(store), c.zoom) << label;
        EXPECT_EQ(prefs::effects_on(store), c.effects) << label;
        EXPECT_EQ(prefs::targets_on(store), c.targets) << label;
    }
}

TEST(PrefKeyRules, NumericDefaults) {
    struct FlagCase {
        int stored, shown;
    };
    // Both edges are covered: 1 and 13 are kept, while 0, 14 and -1 show flag 1.
    for (const FlagCase c : {FlagCase{0, 1}, {1, 1}, {7, 7}, {13, 13}, {14, 1}, {-1, 1}}) {
        pf::PrefStore store;
        write(store, keys::FlagNumber, c.stored);
        EXPECT_EQ(prefs::flag_number(store), c.shown) << c.stored;
    }
    struct GoalCase {
        float stored, goal;
    };
    // The stored 1 is kept, so the default stands in for 0 and is not a lower limit.
    for (const GoalCase c : {GoalCase{0, 500000}, {520000, 520000}, {1, 1}}) {
        pf::PrefStore store;
        write(store, keys::DISGOAL_DISGOAL, c.stored);
        EXPECT_EQ(prefs::damage_goal(store), c.goal) << c.stored;
    }
    pf::PrefStore store;
    // An empty store gives 5 drones, and stored ammo is added to that: 5 + 3 = 8.
    EXPECT_EQ(prefs::flight_drones(store), 5.0f);
    write(store, keys::DroneAmmo_DroneAmmo, 3.0f);
    EXPECT_EQ(prefs::flight_drones(store), 8.0f);
}

}  // namespace
