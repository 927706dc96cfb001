/*
 * Casts one ray ahead of a gun round per physics step while the scanner is live, and turns what it
 * meets into damage, effects and decals. The ray's hit goes to Hit, which makes the material puff
 * and then hands over to one handler chosen by tag; the handler's return value decides whether
 * scanning goes on. Metal and roof handlers also pass the hit to HandleHit, which walks the
 * material table in RoundHits for decals and hit-point damage. Effects come from the round pool,
 * while decals are instantiated on the object hit. ONCE, WaterHit, puffed_ and roofHitEffect carry
 * state between steps, and on_enable resets them for each new round life.
 */
#include "aircraft/AAfireControl.hpp"

#include <algorithm>
#include <array>

#include "aircraft/RoundHits.hpp"
#include "contract/RoundPool.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/GasTankexp.hpp"
#include "destruction/LightControl.hpp"
#include "destruction/LightsControl.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/Typeofhit.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/rigidbody.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/FlamingoDie.hpp"
#include "world/NPCcontrol.hpp"
#include "world/VEHICLEcontrol.hpp"

// In the order the scan tests them; any other tag does nothing and leaves the scanner live.
const AAfireControl::TagHit AAfireControl::kTagHits[] = {
    {tag::Ground, &AAfireControl::hit_ground},       {tag::NPC, &AAfireControl::hit_person},
    {tag::Metalsurface, &AAfireControl::hit_metal},  {tag::CAR, &AAfireControl::hit_metal},
    {tag::DoorWindow, &AAfireControl::hit_metal},    {tag::TrainCab, &AAfireControl::hit_metal},
    {tag::CARpart, &AAfireControl::hit_metal},       {tag::ROOF, &AAfireControl::hit_roof},
    {tag::Gas, &AAfireControl::hit_gas},             {tag::CarLight, &AAfireControl::hit_car_light},
    {tag::GasCap, &AAfireControl::hit_gas_cap},      {tag::WaterRiver, &AAfireControl::hit_water},
    {tag::Light, &AAfireControl::hit_lamp},          {tag::Nature, &AAfireControl::hit_nature},
};

// Rows point at member lists, not at fixed templates, so each round puffs from its own HitsWood or
// HitsGlass.
const AAfireControl::MaterialPuff AAfireControl::kMaterialPuffs[] = {
    {material::Wood, &AAfireControl::HitsWood},
    {material::Glass, &AAfireControl::HitsGlass},
};

namespace {

// Dereferences the collider, so it must be non-null; Hit and HandleHit both test that before they
// get here.
pf::Object& hit_object(const pf::RaycastHit& hit) { return hit.collider->object(); }

// A vehicle's health hit by calibre; a round with several calibre flags deals each.
struct VehicleHit {
    bool AAfireControl::*calibre;
    bool (VEHICLEcontrol::*hit)();
};
constexpr std::array<VehicleHit, 3> kVehicleHits{{
    {&AAfireControl::ImpactSmall, &VEHICLEcontrol::HealthHit},
    {&AAfireControl::ImpactMedium, &VEHICLEcontrol::HealthHitmedium},
    {&AAfireControl::ImpactBig, &VEHICLEcontrol::HealthHitBig},
}};

// Damage to a hit-point target by the round's tag.
struct TagDamage {
    std::string_view tag;
    bool (Typeofhit::*damage)();
};
// Chosen by the tag of the round's root, whereas kVehicleHits goes by the Impact flags. A root
// tagged AAmedium deals TakeMediumDamage whatever its flags say.
constexpr std::array<TagDamage, 3> kTagDamage{{
    {tag::AAsmall, &Typeofhit::TakeDamage},
    {tag::AAmedium, &Typeofhit::TakeMediumDamage},
    {tag::AAbig, &Typeofhit::TakeMajorDamage},
}};

// The kinds are separate flags on the target, so one object can match several; the order of rows
// in rounds::kTargetHits then decides which one counts.
bool kind_matches(const Typeofhit& t, rounds::Kind k) {
    switch (k) {
        case rounds::Kind::Any: return true;
        case rounds::Kind::GarBarrle: return t.GarBarrle;
        case rounds::Kind::BoxWood: return t.BoxWood;
        case rounds::Kind::PlainObject: return t.PlainObject;
        case rounds::Kind::TankMilitary: return t.TankMilitary;
        case rounds::Kind::WindowHit: return t.WindowHit;
    }
    // Reached only by a value outside the listed kinds, which then matches no target.
    return false;
}

bool calibre_matches(const AAfireControl& s, rounds::When w) {
    switch (w) {
        case rounds::When::AnyCalibre: return true;
        case rounds::When::Small: return s.ImpactSmall;
        case rounds::When::Medium: return s.ImpactMedium;
        case rounds::When::Big: return s.ImpactBig;
    }
    return false;
}

// The first row that passes the kind, calibre and light-decal tests wins, so specific rows must
// stand before general ones. A row that needs light decals is passed over when the target's
// DecalsTypeL2 is empty. When nothing matches, the last row applies untested, so the table must
// not be empty.
const rounds::TargetHit& target_hit(const AAfireControl& s, const Typeofhit& t) {
    for (const rounds::TargetHit& row : rounds::kTargetHits)
        if (kind_matches(t, row.kind) && calibre_matches(s, row.calibre) &&
            (!row.needs_light_decals || !t.DecalsTypeL2.empty()))
            return row;
    return rounds::kTargetHits.back();
}

// Built on the first call and kept for the life of the program, so pooled_effects can hand out its
// address.
const pf::TemplateRef& dust_hit_car() {
    static const pf::TemplateRef dust{std::string(res::DustHitCar)};
    return dust;
}

}  // namespace

// Exposes the settings and StartScaning under these names. Running state such as ONCE, WaterHit
// and TypeHitEffect is not listed.
void AAfireControl::describe(pf::TypeBuilder<AAfireControl>& t) {
    t.field("HitsGround", pf::field(&AAfireControl::HitsGround));
    t.field("HitsWater", pf::field(&AAfireControl::HitsWater));
    t.field("HitsStealBig", pf::field(&AAfireControl::HitsStealBig));
    t.field("HitsWood", pf::field(&AAfireControl::HitsWood));
    t.field("HitsGlass", pf::field(&AAfireControl::HitsGlass));
    t.field("metalHitEffect", pf::field(&AAfireControl::metalHitEffect));
    t.field("sandHitEffect", pf::field(&AAfireControl::sandHitEffect));
    t.field("roofHitEffect", pf::field(&AAfireControl::roofHitEffect));
    t.field("Maskedlayers", pf::field(&AAfireControl::Maskedlayers));
    t.field("ImpactSmall", pf::field(&AAfireControl::ImpactSmall));
    t.field("ImpactMedium", pf::field(&AAfireControl::ImpactMedium));
    t.field("ImpactBig", pf::field(&AAfireControl::ImpactBig));
    t.field("BigShells", pf::field(&AAfireControl::BigShells));
    t.method("StartScaning", &AAfireControl::StartScaning);
}

// Climbs to the topmost ancestor, which is the scanner's own object when it has no parent. The
// roof list is copied here because HandleHit overwrites roofHitEffect, and on_enable needs the
// starting list back.
void AAfireControl::on_create() {
    pf::Object* root = &object();
    while (root->parent()) root = root->parent();
    root_ = root;
    roof_initial_ = roofHitEffect;
}

void AAfireControl::on_enable() {
    // A new round life: dark for the first 0.2 s, no water seen yet, the round's own roof decals.
    ONCE = false;
    WaterHit = false;
    puffed_ = false;
    roofHitEffect = roof_initial_;
    // Drops an arming call still pending from an earlier activation. Otherwise a round reused 0.15
    // s after its last start could go live 0.05 s into its new life instead of 0.2 s.
    cancel_invoke(&AAfireControl::StartScaning);
    invoke(&AAfireControl::StartScaning, kArmDelay);
}

void AAfireControl::StartScaning() { ONCE = true; }

float AAfireControl::reach() const {
    const pf::Object* r = root_.get();
    const pf::RigidBody* body = r ? r->get_component<pf::RigidBody>() : nullptr;
    // At 100 units/s and a 0.02 s step the round travels 2.0 units, so the scan reaches 2.0; at 50
    // units/s it travels 1.0 and the 1.4 minimum holds. Without a rigid body the travel counts as
    // zero.
    const float travel = body ? pf::length(body->velocity()) * static_cast<float>(time().delta) : 0.0f;
    return std::max(kScanLength, travel);
}

pf::Vec3 AAfireControl::scan_position(const pf::RaycastHit& hit) const {
    const pf::Object& self = object();
    // A hit 2.0 units away gives a point 0.6 ahead of the scanner; a hit 1.0 away is clamped to 0
    // and gives the scanner's own position.
    return self.position() + self.forward() * std::max(0.0f, hit.distance - kScanLength);
}

void AAfireControl::on_physics_step() {
    if (!ONCE) return;
    const pf::Object& self = object();
    pf::RaycastHit hit;
    // Triggers too: the scan sees water surfaces that the round itself flies through.
    if (game().system<pf::Physics>().raycast(self.position(), self.forward(), reach(), Maskedlayers, hit,
                                            pf::QueryTriggers::Collide, root_.get()))
        Hit(hit);
}

void AAfireControl::Hit(const pf::RaycastHit& hit) {
    if (!hit.collider) return;
    // Comes before the tag lookup, so wood and glass puff even on objects whose tag has no row.
    material_puff(hit);
    const pf::Object& other = hit_object(hit);
    for (const TagHit& row : kTagHits)
        if (other.compare_tag(row.tag)) {
            // False ends scanning until the scanner is armed again. True leaves it live, so the
            // next step may meet the same object again.
            if (!(this->*row.act)(hit)) ONCE = false;
            return;
        }
}

void AAfireControl::material_puff(const pf::RaycastHit& hit) {
    if (puffed_) return;
    const std::string& name = hit.collider->material();
    for (const MaterialPuff& row : kMaterialPuffs)
        if (row.material == name) {
            // Set even if the chosen list turns out empty. A material without a row leaves it
            // unset, so a later wood or glass hit can still puff.
            puffed_ = true;
            effect(this->*row.puffs, hit.point, pf::look_rotation(hit.normal));
            return;
        }
}

bool AAfireControl::hit_ground(const pf::RaycastHit& hit) {
    // A scan reports a single hit, so WaterHit can only come from an earlier one in this round
    // life.
    effect(WaterHit ? HitsWater : HitsGround, scan_position(hit), pf::kIdentity);
    // Switches off the whole round, not just the scanner, once the effect has been placed from the
    // scanner's position.
    if (BigShells)
        if (pf::Object* r = root_.get()) r->set_active(false);
    return false;
}

bool AAfireControl::hit_person(const pf::RaycastHit& hit) {
    pf::Object& o = hit_object(hit);
    // Crowdcontrol is tried only when there is no NPCcontrol. With either or neither the scanner
    // stays live, so the round can go on to hit something behind.
    if (auto* npc = o.get_component<NPCcontrol>()) {
        npc->PlaySound = true;
        npc->DEADman();
    } else if (auto* crowd = o.get_component<Crowdcontrol>()) {
        crowd->AAkill();
    }
    return true;
}

bool AAfireControl::hit_metal(const pf::RaycastHit& hit) {
    pf::Object& o = hit_object(hit);
    // Position and rotation are taken before HandleHit, which may deactivate the scanner's object.
    const pf::Vec3 at = scan_position(hit);
    const pf::Quat turn = object().rotation();
    HandleHit(hit);
    // A car takes one hit and one dust puff per calibre flag set, so medium and big together give
    // two of each. Other metal gets the big metal effect, and only from a big round.
    if (o.compare_tag(tag::CAR)) {
        if (auto* car = o.get_component<VEHICLEcontrol>())
            for (const VehicleHit& v : kVehicleHits)
                if (this->*v.calibre) {
                    (car->*v.hit)();
                    effect(dust_hit_car(), at, turn);
                }
    } else if (ImpactBig) {
        effect(HitsStealBig, at, pf::kIdentity);
    }
    return false;
}

bool AAfireControl::hit_roof(const pf::RaycastHit& hit) {
    if (BigShells)
        if (auto* roof = hit_object(hit).get_component<RoofControl>()) roof->DestroySemi();
    HandleHit(hit);
    // Lighter rounds leave their decal and keep scanning past the roof; a heavy one stops here.
    return !BigShells;
}

bool AAfireControl::hit_gas(const pf::RaycastHit& hit) {
    if (auto* tank = hit_object(hit).get_component<GasTankexp>()) tank->GasTankHit();
    return false;
}

bool AAfireControl::hit_car_light(const pf::RaycastHit& hit) {
    auto* lights = hit_object(hit).get_component<LightsControl>();
    if (!lights) return true;  // no light bar: like any other tag
    lights->DestroyCoplight();
    return false;
}

bool AAfireControl::hit_gas_cap(const pf::RaycastHit& hit) {
    // The cap may be a child part, so the hit-point component is looked for up the hierarchy. If
    // none is found the scanner stays live.
    auto* target = hit_object(hit).get_component_in_parent<Typeofhit>();
    if (!target) return true;
    target->EnableGasLeak();
    return false;
}

bool AAfireControl::hit_water(const pf::RaycastHit&) {
    // Stays set until the next activation, so a later ground contact picks the splash list over
    // dust.
    WaterHit = true;
    return true;
}

bool AAfireControl::hit_lamp(const pf::RaycastHit& hit) {
    if (auto* lamp = hit_object(hit).get_component<LightControl>()) {
        lamp->PlaySound = true;
        lamp->NoPower();
    }
    // Stays live with or without a lamp component, unlike hit_car_light, which stops after
    // breaking one.
    return true;
}

bool AAfireControl::hit_nature(const pf::RaycastHit& hit) {
    if (auto* animal = hit_object(hit).get_component<FlamingoDie>()) animal->NatureDie();
    return false;
}

// Applies the first row whose material and component needs both fit, then returns. Rows sharing a
// material are therefore alternatives, tried in table order.
void AAfireControl::HandleHit(const pf::RaycastHit& hit) {
    if (!hit.collider) return;
    pf::Object& o = hit_object(hit);
    const std::string& name = hit.collider->material();
    auto* target = o.get_component<Typeofhit>();
    auto* roof = o.get_component<RoofControl>();
    for (const rounds::MaterialHit& row : rounds::kMaterialHits) {
        if (row.material != name) continue;
        // These tests guard the pointers used below: a row using the Roof decals has to need
        // RoofControl, and the target lists have to come with Typeofhit, because the switch
        // dereferences both unchecked.
        if ((row.needs == rounds::Needs::Typeofhit && !target) || (row.needs == rounds::Needs::NoTypeofhit && target) ||
            (row.needs == rounds::Needs::RoofControl && !roof))
            continue;
        rounds::Decals list = row.decals;
        if (row.needs == rounds::Needs::Typeofhit) {
            const rounds::TargetHit& th = target_hit(*this, *target);
            // For hit-point targets the list from target_hit replaces the row's own.
            list = th.decals;
            if (th.damage == rounds::Damage::Light) {
                target->TakeDamage();
            } else if (th.damage == rounds::Damage::ByRoundTag) {
                if (const pf::Object* r = root_.get())
                    for (const TagDamage& d : kTagDamage)
                        if (r->compare_tag(d.tag)) (target->*d.damage)();
            }
        }
        switch (list) {
            case rounds::Decals::None: break;
            case rounds::Decals::Metal: decal(metalHitEffect, hit); break;
            case rounds::Decals::Sand: decal(sandHitEffect, hit); break;
            case rounds::Decals::LastRoof: decal(roofHitEffect, hit); break;
            case rounds::Decals::Roof:
                // The roof's list is kept, so a later LastRoof row in the same round life draws
                // from it too.
                roofHitEffect = roof->DecalsType;
                decal(roofHitEffect, hit);
                break;
            case rounds::Decals::Target: TypeHitEffect = target->DecalsType; break;
            case rounds::Decals::TargetBig: TypeHitEffect = target->DecalsTypeL1; break;
            case rounds::Decals::TargetLight: TypeHitEffect = target->DecalsTypeL2; break;
        }
        if (list == rounds::Decals::Target || list == rounds::Decals::TargetBig || list == rounds::Decals::TargetLight)
            decal(TypeHitEffect, hit);
        // Deactivates the scanner's own object, not the round's root, unless the two are the same.
        if (row.scanner_off) object().set_active(false);
        return;
    }
}

void AAfireControl::effect(const std::vector<pf::TemplateRef>& list, const pf::Vec3& position,
                           const pf::Quat& rotation) {
    if (const pf::TemplateRef* t = random().pick(list)) effect(*t, position, rotation);
}

void AAfireControl::effect(const pf::TemplateRef& templ, const pf::Vec3& position, const pf::Quat& rotation) {
    game().system<RoundPool>().spawn(templ, position, rotation);
}

void AAfireControl::pooled_effects(std::vector<const pf::TemplateRef*>& out) const {
    for (const std::vector<pf::TemplateRef>* list : {&HitsGround, &HitsWater, &HitsWood, &HitsGlass})
        for (const pf::TemplateRef& t : *list) out.push_back(&t);
    // Mirrors hit_metal, which uses this list only for big rounds. The pointers handed out lead
    // into this component's lists, so they hold only while those lists stay unchanged.
    if (ImpactBig)
        for (const pf::TemplateRef& t : HitsStealBig) out.push_back(&t);
    if (ImpactSmall || ImpactMedium || ImpactBig) out.push_back(&dust_hit_car());
}

void AAfireControl::decal(const std::vector<pf::TemplateRef>& list, const pf::RaycastHit& hit) {
    const pf::TemplateRef* t = random().pick(list);
    // The pick is null for an empty list, and a listed template may itself be empty; neither
    // leaves a decal.
    if (!t || t->empty()) return;
    game().instantiate(t->name, hit.point, pf::look_rotation(hit.normal), &hit_object(hit));
}
