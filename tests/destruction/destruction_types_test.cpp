// Content data and by-name calls find the destruction components and their methods by name.
#include "destruction/DestructionTypes.hpp"

#include <gtest/gtest.h>

#include "platform/core/types.hpp"

namespace {

TEST(DestructionTypes, RegisteredWithTheirByNameMethods) {
    // Fills the type registry that pf::find_type reads below, so it must come before the lookups.
    register_destruction_types();
    register_destruction_types();  // twice is harmless
    struct Case {
        const char* type;
        // Names that must be found on the type. An empty list still checks that the type is
        // registered and can be built.
        std::vector<const char*> methods;
    };
    const std::vector<Case> cases{
        {"ObjectPool", {"GetObjectFromPool", "GetBSFromPool", "GetObjPoolwroof", "GetObjPoolWindow"}},
        {"DestroyObjectTimer", {"DisableObj"}},
        {"SplashDelay", {"DelayExplode"}},
        {"WaitSpawnPrefab", {"SpawnPrefab"}},
        {"EnableDelay", {"EnableObject"}},
        {"ClearDelete", {"HideUnit"}},
        {"Decalstartrotation", {"ChangeRot"}},
        {"ScorchADD", {"AS"}},
        {"TimerExplode", {}},
        {"EFFECTSon", {}},
        {"BombAddons", {}},
        {"WindowDoor", {}},
        {"RoofControl", {}},
        {"Wallcontrol", {}},
        {"FenceHegWallcontrol", {}},
        {"WindscreenControl", {}},
        {"GlassShatter", {}},
        {"SegmentControl", {}},
        {"SegmentEffect", {}},
        {"DestroyAllwindows", {}},
        {"PowerStationMain", {}},
        {"PowerSegment", {}},
        {"CraneCab", {}},
        {"CraneControl", {"SemiDestroyCrane"}},
        {"BuildingBaseControl", {}},
        {"BigStructureBrake", {"DestroySemi"}},
    };
    for (const Case& c : cases) {
        const pf::TypeInfo* t = pf::find_type(c.type);
        // An ASSERT, since t is dereferenced right after; the first missing type ends the test.
        ASSERT_NE(t, nullptr) << c.type;
        EXPECT_TRUE(t->make) << c.type << " can be built by name";
        // By-name calls use plain strings that the compiler cannot check, so renaming a method
        // without updating its registration shows up here and not at build time.
        for (const char* m : c.methods) EXPECT_NE(t->find_method(m), nullptr) << c.type << "." << m;
    }
}

}  // namespace
