#pragma once
// The scanner of a gun round, on a child of the round's root: every physics step, once live, it looks
// 1.4 units ahead and applies the round's hit to what it sees, by the tag of the hit collider and, for
// materials, by the name of its physic material. Its calibre (ImpactSmall / ImpactMedium /
// ImpactBig) matches the root's tag ("AAsmall", "AAmedium", "AAbig").
//
// Rounds are pooled (RoundPool): every activation is a new round, so the scanner arms itself again
// 0.2 s after each one.
//
// A round at full speed flies further than 1.4 units in one step; the scan then reaches as far as the
// round will fly in that step, so nothing on its way is skipped (a round grazing a pig's back would
// otherwise glance off it in the step's contact and fly on, the pig unharmed). What the 1.4-unit look
// would have met from further along the path is treated as met from there: the hit's effects come
// where the scanner would have been.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
class Collider;
struct RaycastHit;
}  // namespace pf

class AAfireControl : public pf::Component {
public:
    static constexpr float kScanLength = 1.4f;
    static constexpr double kArmDelay = 0.2;  // a fresh round does not hit what is at the muzzle

    // ---- settings
    std::vector<pf::TemplateRef> HitsGround, HitsWater, HitsStealBig;  // dust, splash, big metal hit
    // Puffs by the physic material of what the scan sees, once a round: splinters off "Wood", shards
    // off "Glass" (at the hit point, bursting out of the surface).
    std::vector<pf::TemplateRef> HitsWood, HitsGlass;
    std::vector<pf::TemplateRef> metalHitEffect, sandHitEffect;        // decals
    std::vector<pf::TemplateRef> roofHitEffect;  // decals; replaced by the list of each roof hit
    std::uint32_t Maskedlayers = 0xFFFFFFFFu;    // layers the scan sees
    bool ImpactSmall = false, ImpactMedium = false, ImpactBig = false;
    bool BigShells = false;  // a heavy round: breaks roofs and ends at ground contact

    // ---- state
    std::vector<pf::TemplateRef> TypeHitEffect;  // decal list of the last hit-point target
    bool ONCE = false;      // the scanner is live
    bool WaterHit = false;  // the scan has seen water: the ground contact splashes

    static void describe(pf::TypeBuilder<AAfireControl>& t);

    void on_create() override;
    void on_enable() override;
    void on_physics_step() override;

    void StartScaning();

    // Applies a hit as the scan would (the scan calls it with what its ray met).
    void Hit(const pf::RaycastHit& hit);
    // The material hit: decals by the hit collider's physic material, damage to hit-point targets.
    void HandleHit(const pf::RaycastHit& hit);

    // Every effect template the scan may take from the round pool for a hit of this round (not the
    // decals, which stay on what was hit).
    void pooled_effects(std::vector<const pf::TemplateRef*>& out) const;

    // The round's root (the object with the rigid body), itself when it has none.
    pf::Object* round() const { return root_.get(); }
    // How far this step's scan looks: 1.4 units, or the round's travel in the step when that is further.
    float reach() const;

private:
    // Scan actions by the hit collider's tag; each returns whether the scanner stays live.
    struct TagHit {
        std::string_view tag;
        bool (AAfireControl::*act)(const pf::RaycastHit&);
    };
    static const TagHit kTagHits[];
    struct MaterialPuff {
        std::string_view material;
        std::vector<pf::TemplateRef> AAfireControl::*puffs;
    };
    static const MaterialPuff kMaterialPuffs[];
    void material_puff(const pf::RaycastHit& hit);
    bool hit_ground(const pf::RaycastHit& hit);
    bool hit_person(const pf::RaycastHit& hit);
    bool hit_metal(const pf::RaycastHit& hit);
    bool hit_roof(const pf::RaycastHit& hit);
    bool hit_gas(const pf::RaycastHit& hit);
    bool hit_car_light(const pf::RaycastHit& hit);
    bool hit_gas_cap(const pf::RaycastHit& hit);
    bool hit_water(const pf::RaycastHit& hit);
    bool hit_lamp(const pf::RaycastHit& hit);
    bool hit_nature(const pf::RaycastHit& hit);

    // Where the scanner is when the hit comes within 1.4 units of it, along this step's path.
    pf::Vec3 scan_position(const pf::RaycastHit& hit) const;
    // A random effect of the list (pooled); an empty list makes none.
    void effect(const std::vector<pf::TemplateRef>& list, const pf::Vec3& position, const pf::Quat& rotation);
    void effect(const pf::TemplateRef& templ, const pf::Vec3& position, const pf::Quat& rotation);
    // A random decal of the list at the hit point, facing along the surface normal, on the hit object.
    void decal(const std::vector<pf::TemplateRef>& list, const pf::RaycastHit& hit);

    pf::Handle<pf::Object> root_;
    std::vector<pf::TemplateRef> roof_initial_;  // the list a round starts with
    bool puffed_ = false;                          // this round life's material puff is out
};
