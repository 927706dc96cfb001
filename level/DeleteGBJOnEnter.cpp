/*
 * Switches off objects that enter the trigger, unless spared exempts them by tag, by name or by a
 * LEVELtargets component. They are made inactive, not destroyed, so other code can switch them on
 * again.
 */
#include "level/DeleteGBJOnEnter.hpp"

#include <array>
#include <string_view>

#include "contract/SceneContract.hpp"
#include "level/LEVELtargets.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "world/FlamingoDie.hpp"

namespace {
constexpr std::array<std::string_view, 8> kSparedTags{
    tag::Ground, tag::WaterRiver, tag::END, tag::AAtarget, tag::Boundry, tag::Boundry2, tag::SECTIONHOLDER, tag::SPAWNER,
};
constexpr std::array<std::string_view, 5> kSparedNames{
    obj::cmp::ContainerShip, obj::cmp::AirCraftShip, obj::cmp::WingL, obj::cmp::Tail, obj::cmp::Engen1,
};
}  // namespace

bool DeleteGBJOnEnter::spared(const pf::Object& o) {
    for (std::string_view t : kSparedTags)
        if (o.compare_tag(t)) return true;
    // Names are compared whole, so a name with anything added to it is not spared.
    for (std::string_view n : kSparedNames)
        if (o.name() == n) return true;
    return o.get_component<LEVELtargets>() != nullptr;
}

void DeleteGBJOnEnter::on_trigger_enter(pf::Collider& other) { CleanUp(other.object()); }

void DeleteGBJOnEnter::CleanUp(pf::Object& other) {
    if (spared(other)) return;
    // Both the tag and the component are needed; the flock is the flamingo's parent, and without a
    // parent the flamingo goes alone.
    if (other.compare_tag(tag::Nature) && other.get_component<FlamingoDie>() != nullptr)
        if (pf::Object* flock = other.parent()) flock->set_active(false);
    other.set_active(false);
}
