// The level's debris and splat pools warm for the largest blast: such a blast over the level
// reactivates pooled objects instead of building new ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/blast_templates.hpp"
#include "destruction/ObjectPool.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/WindowDoor.hpp"
#include "tests/destruction/blast_game.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/NPCcontrol.hpp"

namespace {

using namespace blasttest;

struct WarmPools : BlastFixture {
    ObjectPool& pool() { return *game.find(obj::LevelControl)->get_component<ObjectPool>(); }
    // Pooled objects of a template anywhere in the scene (they are roots).
    std::size_t named(std::string_view name) {
        std::vector<pf::Object*> roots;
        game.roots(roots);
        std::size_t n = 0;
        for (const pf::Object* o : roots) n += o->name() == name && !o->destroy_requested();
        return n;
    }
    static std::set<const pf::Object*> members(const std::vector<pf::Handle<pf::Object>>& list) {
        std::set<const pf::Object*> out;
        for (const auto& h : list) out.insert(h.get());
        return out;
    }
    static std::size_t in_use(const std::vector<pf::Handle<pf::Object>>& list) {
        std::size_t n = 0;
        for (const auto& h : list) n += h && h->active();
        return n;
    }
};

// Panes, roofs and people added to the running level, the pools warmed for them as a level does at
// load, then a nuclear blast over them: window debris, roof debris, nuclear splats and blood splats are
// handed out by the dozen, every one of them an object that was in its list before the blast, and no
// list grew.
TEST_F(WarmPools, ABlastWithinTheWarmSizesBuildsNoPooledObject) {
    effects(true);
    const pf::Vec3 centre{0.0f, 40.0f, 0.0f};  // above the map: only what is placed here is in reach
    for (int i = 0; i < 30; ++i) {
        const float a = static_cast<float>(i) * 0.7f;
        const pf::Vec3 around{std::cos(a), 0.0f, std::sin(a)};
        pf::Object* w = thing(tag::DoorWindow, centre + around * (5.0f + static_cast<float>(i % 10)), 100.0f);
        w->add_component<WindowDoor>();
        // Roofs blown off in the medium band (r/1.9 to r/1.5): two debris each.
        pf::Object* roof = thing(tag::ROOF, centre + around * (22.0f + static_cast<float>(i % 4)) + pf::Vec3(0, 2, 0),
                                 100.0f);
        roof->add_component<RoofControl>()->Roof = true;
        // People in the splat ring (r/3.7 to r/2.5) and the kill band (to r/1.6).
        pf::Object* person = thing(tag::NPC, centre + around * (i % 2 ? 13.0f : 20.0f) + pf::Vec3(0, -2, 0), 100.0f,
                                   layer::NPC);
        person->add_component<NPCcontrol>();
    }
    ObjectPool& p = pool();
    p.warm_for_largest_blast();
    game.step_frame();
    using List = std::vector<pf::Handle<pf::Object>>;
    struct Pooled {
        const char* name;
        List* list;
        std::string_view template_name;
        std::size_t size = 0;
        std::set<const pf::Object*> warm;
    };
    Pooled kinds[] = {{"window debris", &p.objectPoolwindow, content::WindowDebris, 0, {}},
                    {"roof debris", &p.objectPoolwrof, content::RoofDebris, 0, {}},
                    {"nuclear splats", &p.objectPool, content::NukeBloodSplat, 0, {}},
                    {"blood splats", &p.objectPoolbs, content::BloodSplat, 0, {}}};
    for (Pooled& k : kinds) {
        k.size = k.list->size();
        k.warm = members(*k.list);
        ASSERT_EQ(named(k.template_name), k.size) << k.name;
    }
    blast(Kind::Nuke, centre, [](DetonatorForce& b) { b.NukeRepBloodSplat = {std::string(content::NukeBloodSplat)}; });
    game.step_frame();  // the damage pass
    for (const Pooled& k : kinds) {
        SCOPED_TRACE(k.name);
        EXPECT_GE(in_use(*k.list), 10u) << "handed out by the blast";
        EXPECT_EQ(k.list->size(), k.size) << "no list grew";
        EXPECT_EQ(members(*k.list), k.warm) << "every hand-out was a warm object";
        EXPECT_EQ(named(k.template_name), k.size) << "none was built beside the list";
    }
}

}  // namespace
