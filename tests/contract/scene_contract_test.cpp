/*
 * Checks that the tags, layers and level scenes are consistent in themselves and fit the
 * preference key table. Names are gathered in sets, whose insert reports a repeat. The level test
 * also ties each scene to its lookup by name and to the key that counts its launches.
 */
#include "contract/SceneContract.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TEST(SceneContract, TagsAreDistinctAndNamed) {
    std::set<std::string_view> seen;
    for (auto t : kTags) {
        EXPECT_FALSE(t.empty());
        EXPECT_TRUE(seen.insert(t).second) << "duplicate tag " << t;
    }
    EXPECT_TRUE(seen.count(tag::Untagged));
}

TEST(SceneContract, LayersHaveOneIndexEach) {
    std::set<std::string_view> seen;
    for (auto name : kLayerNames) {
        // Empty names may occur more than once, so they are left out of the duplicate check.
        if (!name.empty()) {
            EXPECT_TRUE(seen.insert(name).second) << "duplicate layer " << name;
        }
    }
    // The engine's built-in layers keep their customary indices.
    EXPECT_EQ(layer_index(layer::Default), 0);
    EXPECT_EQ(layer_index(layer::TransparentFX), 1);
    EXPECT_EQ(layer_index(layer::Ignore_Raycast), 2);
    EXPECT_EQ(layer_index(layer::Water), 4);
    EXPECT_EQ(layer_index(layer::UI), 5);
    for (auto name : {layer::TREE, layer::ADDforce, layer::NPC, layer::ADFHum}) {
        EXPECT_GT(layer_index(name), 5) << name;
    }
    // The table may hold empty names, so a plain search for "" could return the index of one; it
    // has to give -1 like an unknown name.
    EXPECT_EQ(layer_index(""), -1);
    EXPECT_EQ(layer_index("Nope"), -1);
}

// The menu flies a page's scene and counts its launches under an integer key of the key table.
TEST(SceneContract, LevelScenesMatchPagesAndLaunchCounters) {
    std::set<std::string_view> names;
    std::set<int> counted_pages;
    for (const auto& s : scene::kLevelScenes) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        EXPECT_GE(s.file_page, 1);
        EXPECT_LE(s.file_page, 7);
        // Compares addresses: the lookup must return the table's own entry, not a copy.
        EXPECT_EQ(scene::find_level(s.name), &s);
        if (!s.launch_counter) continue;
        EXPECT_TRUE(counted_pages.insert(s.file_page).second) << s.name;
        const auto row = std::find_if(prefs::kFixedKeys.begin(), prefs::kFixedKeys.end(),
                                      [&](const prefs::FixedKey& k) { return k.name == s.launch_counter->name; });
        // Fatal, because row is dereferenced next.
        ASSERT_NE(row, prefs::kFixedKeys.end()) << s.launch_counter->name;
        EXPECT_EQ(row->type, prefs::Type::Int);
    }
    // Page 1 is valid but has no counter. Pages 2 to 7 have one counting scene each.
    EXPECT_EQ(counted_pages, (std::set<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(scene::find_level(scene::ZORBMENU), nullptr);
}

}  // namespace
