// Scene settings of the level components, as content data sets them.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelPointControl.hpp"
#include "level/LevelTypes.hpp"
#include "level/NumberChecker.hpp"
#include "level/QuickScoreAdd.hpp"
#include "platform/audio/audio_clip.hpp"
#include "platform/fields/fields.hpp"

namespace {

// Settings are written by their text names through the type information, on bare components with
// no game running. Both tests register the level types themselves, so neither depends on the other
// having run first.
TEST(LevelFields, QuickScoreAddAndNumberCheckerSettings) {
    register_level_types();
    QuickScoreAdd q;
    struct Case {
        const char* field;
        pf::Json value;
    };
    // Each value has the JSON form its setting takes: a number, a whole number or a boolean. 25.5
    // is exact in a float, so the plain equality check further down holds.
    const Case cases[] = {{"Ammount", 25.5}, {"RandomAmount", true}, {"SpecialAmmount", 3},
                          {"CasultiesAdd", true}, {"CivilianCasuties", true}, {"MilataryCasuties", true},
                          {"EconamyAdd", true}, {"Turret", true}};
    auto* info = &pf::type_info_of<QuickScoreAdd>();
    for (const Case& c : cases) {
        const pf::FieldInfo* f = info->find_field(c.field);
        // A name that isn't found ends the test here, before the null pointer is used.
        ASSERT_NE(f, nullptr) << c.field;
        std::string err;
        EXPECT_TRUE(f->set(q, pf::FieldValue{c.value}, err)) << c.field << ": " << err;
    }
    EXPECT_EQ(q.Ammount, 25.5f);
    EXPECT_EQ(q.SpecialAmmount, 3);
    EXPECT_TRUE(q.RandomAmount && q.CasultiesAdd && q.CivilianCasuties && q.MilataryCasuties && q.EconamyAdd &&
                q.Turret);
    std::string err;
    // A string for a numeric setting is refused: set() returns false instead of turning it into a
    // number.
    EXPECT_FALSE(info->find_field("Ammount")->set(q, pf::FieldValue{pf::Json("ten")}, err));

    NumberChecker n;
    auto* ninfo = &pf::type_info_of<NumberChecker>();
    EXPECT_TRUE(ninfo->find_field("BOMBS")->set(n, pf::FieldValue{pf::Json(true)}, err));
    EXPECT_TRUE(n.BOMBS);
}

TEST(LevelFields, LevelPointControlSettings) {
    register_level_types();
    const pf::TypeInfo& info = pf::type_info_of<LevelPointControl>();
    // Each badge of the rank ladder has a field name of its own, and Rank0 and Rank29 are the two
    // ends that are checked.
    for (auto name : {"ENDSTARcount", "RANKIMAGEmain", "Rank0", "Rank29", "DroneAmmoText", "TextNoCasulties",
                      "TextNotypeSpaceLazerammo2", "PromotionJets", "PromotionSound"})
        EXPECT_NE(info.find_field(name), nullptr) << name;
    EXPECT_EQ(info.find_field("DefconTextbox"), nullptr);  // found by name, not set

    LevelPointControl l;
    std::string err;
    // The number in the name picks the array element, so "Rank12" must land in Rank[12].
    EXPECT_TRUE(info.find_field("Rank12")->set(l, pf::FieldValue{pf::Json("Badge12")}, err)) << err;
    EXPECT_EQ(l.Rank[12], "Badge12");
    EXPECT_TRUE(info.find_field("ENDSTARcount")->set(l, pf::FieldValue{pf::Json(40)}, err)) << err;
    EXPECT_EQ(l.ENDSTARcount, 40);

    // Clips are set by name, so both must be defined before the fields that refer to them are set.
    const pf::AudioClip* jets = pf::define_clip("FieldTestJets", 3.0);
    const pf::AudioClip* voice = pf::define_clip("FieldTestVoice", 1.0, pf::ClipKind::Voice);
    EXPECT_TRUE(info.find_field("PromotionJets")->set(l, pf::FieldValue{pf::Json("FieldTestJets")}, err)) << err;
    EXPECT_EQ(l.PromotionJets, jets);
    // The same name twice gives two entries; duplicates are kept.
    pf::Json voices = pf::Json::array({"FieldTestVoice", "FieldTestVoice"});
    EXPECT_TRUE(info.find_field("PromotionSound")->set(l, pf::FieldValue{voices}, err)) << err;
    EXPECT_EQ(l.PromotionSound.size(), 2u);
    EXPECT_EQ(l.PromotionSound[1], voice);

    // An unknown clip is a content error that names it; the list is left as it was.
    pf::Json bad = pf::Json::array({"FieldTestVoice", "NoSuchClip"});
    // The first name is valid and only the second fails, so a setter that changed the list while
    // reading would leave a size other than 2.
    EXPECT_FALSE(info.find_field("PromotionSound")->set(l, pf::FieldValue{bad}, err));
    EXPECT_NE(err.find("NoSuchClip"), std::string::npos) << err;
    EXPECT_EQ(l.PromotionSound.size(), 2u);
}

}  // namespace
