/*
 * Applies one explosion to the scene. Creation prepares layer masks, sound latches and a timed
 * push routine; the first start scales the power and runs Explode, which collects colliders around
 * the blast and treats objects and then people by tag, component and distance. The tables in
 * BlastRows pick a handler for each case, and the handlers damage the target and add to this
 * blast's own tallies. Bombs push loose bodies shortly afterwards and then add the tallies to the
 * level state, once.
 */
#include "destruction/DetonatorForce.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "aircraft/Parashootcontrol.hpp"
#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "destruction/BigStructureBrake.hpp"
#include "destruction/CARpartExtras.hpp"
#include "destruction/FenceHegWallcontrol.hpp"
#include "destruction/IndustrialObject.hpp"
#include "destruction/LEDsign.hpp"
#include "destruction/LightControl.hpp"
#include "destruction/ObjectPool.hpp"
#include "destruction/ObjectSubTotalDes.hpp"
#include "destruction/PowerSegment.hpp"
#include "destruction/PowerStationMain.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/SegmentControl.hpp"
#include "destruction/SegmentEffect.hpp"
#include "destruction/TreeExplodeControl.hpp"
#include "destruction/Typeofhit.hpp"
#include "destruction/Wallcontrol.hpp"
#include "destruction/WindowDoor.hpp"
#include "destruction/WindscreenControl.hpp"
#include "level/LEVELtargets.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics.hpp"
#include "world/AirStrike.hpp"
#include "world/ChopperMove.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/FlamingoDie.hpp"
#include "world/NPCcontrol.hpp"
#include "world/Planemove.hpp"
#include "world/TrainControl.hpp"
#include "world/TrainWheelControl.hpp"
#include "world/TroopTruck.hpp"
#include "world/TurretControl.hpp"
#include "world/TyresPop.hpp"
#include "world/VEHICLEcontrol.hpp"

namespace {

// Sets one bit for each named layer; an empty list gives 0.
pf::LayerMask mask_of(std::initializer_list<std::string_view> names) {
    pf::LayerMask m = 0;
    for (auto n : names) m |= pf::layer_bit(::layer_index(n));
    return m;
}

// Handlers move loosened parts to this layer because the debris push scans it; a part left on its
// old layer could be missed.
const int kAddForceLayer = ::layer_index(layer::ADDforce);

// A reach as fractions of the blast radius: lo_mul / lo_div x r <= d <= hi_mul / hi_div x r. Written
// as multiplier and divisor so that r / 1.9 is computed exactly as r / 1.9.
struct Reach {
    float lo_mul, lo_div, hi_mul, hi_div;
    // Both ends are inclusive. For r = 20 the medium reach {1, 20, 1, 1.4} runs from 1 to about
    // 14.3.
    bool contains(float d, float r) const { return d >= r * lo_mul / lo_div && d <= r * hi_mul / hi_div; }
};

// Tags compared by interned id; the tables name them by text and intern them once.
pf::TagId tag_id(std::string_view t) { return pf::intern_tag(t); }

}  // namespace

// The damage rows: each handles one object and says whether its treatment is done or goes on.
struct BlastRows {
    // Done ends the object's treatment, including all later bands. Next lets later rows and bands
    // that match its tag and distance try it, which matters because the bands overlap.
    enum class Go { Done, Next };
    using Handler = Go (*)(DetonatorForce&, pf::Object&);
    // A Nuclear row is passed over unless NUKE is set, as if it were not in the table.
    enum class Only { Any, Nuclear };

    // One tag and the handler for it; row order matters only if a tag occurs twice in a table.
    struct BandRow {
        std::string_view tag;
        Handler handle;
        Only only;
    };
    // The span does not own its rows, so it must point at tables with static lifetime such as
    // kHeavy.
    struct Band {
        std::string_view name;
        Reach reach;
        std::span<const BandRow> rows;
    };

    // How a yield ring counts a pane it hides.
    enum class PaneTally { Upto199, Upto179, None };
    // The flag is a pointer to member, so one shared static table can test the flags of whichever
    // blast is being processed.
    struct YieldRing {
        bool DetonatorForce::*flag;
        float reach_div;  // d < r / reach_div
        PaneTally pane;
        bool hides_roof;
    };

    // People rows apply to some blast kinds only.
    enum Kind : unsigned { Toxic = 1, Nuclear = 2, Bomb = 4, Small = 8 };
    using PeopleHandler = Go (*)(DetonatorForce&, pf::Object&, NPCcontrol*, Crowdcontrol*);
    // kinds is an OR of Kind bits; a blast has exactly one kind, which is tested against it with
    // &.
    struct PeopleRow {
        std::string_view name;
        unsigned kinds;
        Reach reach;
        PeopleHandler handle;
    };

    static const std::array<YieldRing, 4> kRings;
    static const std::array<Band, 4> kBands;
    static const std::array<PeopleRow, 7> kPeople;

    // ---- helpers shared by the rows
    // Takes a one-sound latch: true (and cleared) for the first of its kind.
    static bool take(bool& latch) { return std::exchange(latch, false); }
    // Hides the object; true when it was shown, which is what makes a hiding row count.
    static bool hide(pf::Object& o) {
        // Must be read before the object is switched off. An object that was already hidden gives
        // false, so it is not counted twice.
        const bool was = o.active();
        o.set_active(false);
        return was;
    }
    // Ammount is drawn once per blast as 0 or 1, so in half of the blasts the rows that use it add
    // no casualties at all.
    static float a(const DetonatorForce& b) { return b.Ammount; }
    // A pane shattered by a heavy band or a yield ring: 3a casualties (2a civilian, a military).
    static void pane_casualties(DetonatorForce& b) {
        // The two splits below add up to this total. With a = 1 the pane adds 3 in all, 2 civilian
        // and 1 military.
        b.Casulties += 3 * a(b);
        b.CasultiescounterCIV += 2 * a(b);
        b.CasultiescounterMIL += a(b);
    }

    // ---- heavy band
    static Go heavy_door_window(DetonatorForce& b, pf::Object& o) {
        auto* w = o.exact_component<WindowDoor>();
        // Done rather than Next: the medium and light bands also list this tag and would otherwise
        // look at the same object again.
        if (!w) return Go::Done;
        const bool pane = !w->Door;
        // The pane test comes first so that a door does not use up the latch.
        const bool sound = pane && take(b.PlaySoundOnceW);
        if (sound) w->AudioTF = true;
        // A door goes to the force layer, so the debris push can throw it.
        if (!pane) o.set_layer(kAddForceLayer);
        const bool ran = b.NUKE ? w->DestroyTotalNuke() : w->DestroyTotal();
        // Set whether or not the stage ran.
        w->DestroyDone = true;
        if (!pane) return Go::Done;
        if (!ran) {
            if (sound) b.PlaySoundOnceW = true;  // nothing broke, so nothing sounded
            return Go::Done;
        }
        // A nuclear blast counts each pane it breaks, and the short circuit then skips the draw;
        // other bombs count about half of them.
        if (b.NUKE || b.one_in(2)) {
            b.WindowsDestroyed += 1;
            pane_casualties(b);
            b.cost(60, b.NUKE ? 179 : 189);
        }
        return Go::Done;
    }
    static Go heavy_car_part(DetonatorForce& b, pf::Object& o) {
        auto* box = o.exact_component<pf::BoxCollider>();
        auto* body = o.exact_component<pf::RigidBody>();
        // Both are needed below to turn the part into a free body, so a part lacking either is
        // left attached.
        if (!box || !body) return Go::Done;
        // The part is cut loose first, then made solid, and then handed to the physics: a
        // kinematic body would ignore the later push.
        o.detach();
        box->set_trigger(false);
        body->set_kinematic(false);
        body->set_use_gravity(true);
        o.set_layer(kAddForceLayer);
        // Only the first component found in this chain is run, so the order decides for a part
        // that carries several.
        if (auto* t = o.exact_component<TyresPop>()) {
            t->RunExtraOptions();
        } else if (auto* e = o.exact_component<CARpartExtras>()) {
            e->RunExtraOptions();
        } else if (auto* s = o.exact_component<LEDsign>()) {
            s->StopAllblinks();
        } else if (auto* p = o.exact_component<PowerStationMain>()) {
            if (p->TotalDestroy()) b.cost(344, 887);
        }
        return Go::Done;
    }
    static Go heavy_roof(DetonatorForce& b, pf::Object& o) {
        if (auto* roof = o.exact_component<RoofControl>()) {
            const bool ran = b.NUKE ? roof->DestroyTotalNuke() : roof->DestroyTotal();
            roof->DestroyDone = true;
            if (ran) b.cost(111, 332);
        } else if (auto* seg = o.exact_component<SegmentControl>()) {
            // The nuclear branch fully destroys the segment and the other only half destroys it,
            // with cost ranges of 450 to 999 and 350 to 999.
            if (b.NUKE) {
                if (seg->SegmentDestroy()) b.cost(450, 999);
            } else if (seg->SegmentSemiDes()) {
                b.cost(350, 999);
            }
        }
        return Go::Done;
    }
    static Go heavy_wall(DetonatorForce& b, pf::Object& o) {
        auto* wall = o.exact_component<Wallcontrol>();
        if (!wall) return Go::Done;
        const bool ran = b.NUKE ? wall->DestroyWalltotalNuke() : wall->DestroyWalltotal();
        wall->DestroyDone = true;
        if (ran) {
            // Wall casualties are all civilian, so the total and the civilian count rise by the
            // same amount.
            b.Casulties += a(b);
            b.CasultiescounterCIV += a(b);
            b.cost(111, b.NUKE ? 443 : 332);
        }
        return Go::Done;
    }
    static Go heavy_metal(DetonatorForce& b, pf::Object& o) {
        if (auto* hit = o.exact_component<Typeofhit>()) {
            // Under a nuclear blast a barrel that is not a big tank is hidden and replaced by a
            // spawned template, and counts as an oil drum only if it was still shown.
            if (b.NUKE && hit->GarBarrle && !hit->OilTankBig) {
                if (hide(o)) {
                    b.cost(100, 299);
                    b.spawn(b.NukeRepExpSmall, o, false);
                    b.OildrumsDestroyed += 1;
                }
            } else if (b.NUKE && o.active()) {
                // Other active metal takes this path under NUKE, so the IndustrialObject branch
                // below is reached only by ordinary bombs or for inactive objects.
                if (hit->TakeMajorDamage()) b.cost(250, 399);
            } else if (auto* io = o.exact_component<IndustrialObject>()) {
                if (io->TotalExplo()) b.cost(550, 999);
            } else {
                hit->TotalDestroy();
            }
            return Go::Done;
        }
        if (auto* truck = o.exact_component<TroopTruck>()) {
            if (truck->TakeDamageTotal()) b.cost(550, 999);
            return Go::Done;
        }
        // Metal with neither component is passed on to the lighter bands.
        return Go::Next;
    }
    static Go heavy_building_segment(DetonatorForce& b, pf::Object& o) {
        auto* seg = o.exact_component<SegmentEffect>();
        if (!seg) return Go::Next;
        if (seg->DestroyObjtotal()) b.cost(550, 999);
        return Go::Done;
    }
    static Go heavy_car(DetonatorForce& b, pf::Object& o) {
        auto* car = o.exact_component<VEHICLEcontrol>();
        if (!car) return Go::Done;
        // The choice depends on the template being set, not on NUKE. With a template the car is
        // hidden and replaced, and its health methods are not called.
        if (!b.NukeRepExpSmall.empty()) {
            if (hide(o)) {
                b.spawn(b.NukeRepExpSmall, o, false);
                b.CARtruckcounter += 1;
                b.cost(333, 999);
            }
            return Go::Done;
        }
        car->HealthHitBig();
        car->NoSurvivors = false;
        // A nuclear blast adds this hit on top of HealthHitBig rather than replacing it.
        if (b.NUKE) car->HealthHitBMassive();
        return Go::Done;
    }
    static Go glass_shrapnel(DetonatorForce& b, pf::Object& o) {
        if (!o.exact_component<WindscreenControl>()) return Go::Next;
        b.spawn(res::GlassShrapnel, o);
        return Go::Done;
    }
    static Go heavy_car_window(DetonatorForce& b, pf::Object& o) {
        // The result is dropped on purpose: returning Next would let the medium band, which lists
        // the same tag, try this window again.
        glass_shrapnel(b, o);
        return Go::Done;
    }
    static Go heavy_fence(DetonatorForce& b, pf::Object& o) {
        if (auto* f = o.exact_component<FenceHegWallcontrol>())
            if (f->DestroyFencetotal()) b.cost(50, 119);
        return Go::Done;
    }
    static Go heavy_tree(DetonatorForce& b, pf::Object& o) {
        auto* tree = o.exact_component<TreeExplodeControl>();
        if (!tree) return Go::Done;
        // The tree latch is shared with the leaves handler, so heavy, medium and light trees
        // together get one sound.
        const bool sound = take(b.PlaySoundOnce);
        if (sound) tree->AudioTF = true;
        bool ran = tree->DestroyTree();
        // The call stands left of || so that the fire stage runs even when DestroyTree has already
        // succeeded.
        if (b.NUKE) ran = tree->DestroyTreeFire() || ran;
        if (!ran && sound) b.PlaySoundOnce = true;
        return Go::Done;
    }
    static Go heavy_simple(DetonatorForce& b, pf::Object& o) {
        if (auto* s = o.exact_component<ObjectSubTotalDes>())
            if (s->DestroyObjtotal()) b.cost(50, 199);
        return Go::Done;
    }
    static Go heavy_power_segment(DetonatorForce&, pf::Object& o) {
        auto* seg = o.exact_component<PowerSegment>();
        // Segments without DirectExpEffect are left alone here; no later table lists this tag, so
        // nothing else happens to them.
        if (!seg || !seg->DirectExpEffect) return Go::Next;
        seg->TotalDestroy();
        return Go::Done;
    }
    static Go gas_cap(DetonatorForce& b, pf::Object& o) {
        // A failed draw returns Next, and the medium band draws again. Where both bands apply, the
        // chance of a leak is 1/3 + 2/3 x 1/3 = 5/9; nearer than r / 20 only the heavy draw
        // happens, so it is 1/3.
        if (!b.one_in(3)) return Go::Next;
        // The cap is a child of the damaged object, so the component is looked up through its
        // parents.
        if (auto* hit = o.exact_component_in_parent<Typeofhit>()) hit->EnableGasLeak();
        return Go::Done;
    }
    static Go heavy_train_cab(DetonatorForce& b, pf::Object& o) {
        if (auto* train = o.exact_component<TrainControl>())
            if (train->TrainTotalDestroy()) b.cost(1450, 3199);
        return Go::Done;
    }
    static Go heavy_train_wheel(DetonatorForce&, pf::Object& o) {
        // The wheel is only hidden, with no cost; Done keeps the medium band from also calling
        // SemiDamage on it.
        hide(o);
        return Go::Done;
    }
    static Go heavy_info_cube(DetonatorForce&, pf::Object& o) {
        if (auto* t = o.exact_component<LEVELtargets>()) t->TargetKilledRescueCapture();
        return Go::Done;
    }
    static Go heavy_sam_site(DetonatorForce&, pf::Object& o) {
        if (auto* t = o.exact_component<TurretControl>()) t->TotalDestroySam();
        return Go::Done;
    }
    static Go plane_down(DetonatorForce&, pf::Object& o) {
        if (auto* plane = o.exact_component<Planemove>()) {
            // Heavy and medium rows share this handler. A plane is told to crash and then loses
            // its health, while a chopper's health is set to 0 first so that its health check
            // already sees the new value.
            plane->Crashthisplane();
            plane->PlaneHealth = 0;
            return Go::Done;
        }
        if (auto* chopper = o.exact_component<ChopperMove>()) {
            chopper->PlaneHealth = 0;
            chopper->CheckChopperHealth();
            return Go::Done;
        }
        return Go::Next;
    }

    // ---- medium band
    static Go semi_pane(DetonatorForce& b, pf::Object& o, int cost_lo) {
        // Shared by the medium and light bands, which differ only in the lower cost bound, 60 or
        // 80.
        auto* w = o.exact_component<WindowDoor>();
        if (!w) return Go::Next;
        const bool pane = !w->Door;
        // This latch is separate from the heavy band's, so one blast can sound once for a
        // shattered pane and once for a damaged one.
        const bool sound = pane && take(b.PlaySoundOnceW1);
        if (sound) w->AudioTF = true;
        const bool ran = w->DestroySemi();
        // Only broken panes draw, and about half of them add cost, casualties and a window to the
        // tallies.
        if (pane && ran && b.one_in(2)) {
            b.Casulties += a(b);
            b.CasultiescounterCIV += a(b);
            b.cost(cost_lo, 199);
            b.WindowsDestroyed += 1;
        }
        // Nothing broke, so the next pane may still make the sound.
        if (!ran && sound) b.PlaySoundOnceW1 = true;
        return Go::Done;
    }
    static Go medium_door_window(DetonatorForce& b, pf::Object& o) { return semi_pane(b, o, 60); }
    static Go medium_car_part(DetonatorForce&, pf::Object& o) {
        if (auto* e = o.exact_component<CARpartExtras>()) {
            e->RunSomeExtraOptionsSEMI();
            return Go::Done;
        }
        if (auto* p = o.exact_component<PowerStationMain>()) {
            // The result is ignored: a station hit through this tag in the medium band adds no
            // cost, unlike the heavy band and the PowerS row.
            p->TotalDestroy();
            return Go::Done;
        }
        return Go::Next;
    }
    static Go medium_roof(DetonatorForce& b, pf::Object& o) {
        if (auto* roof = o.exact_component<RoofControl>()) {
            roof->DestroyDone = true;
            if (roof->DestroyTotal()) b.cost(90, 265);
            return Go::Done;
        }
        if (auto* seg = o.exact_component<SegmentControl>()) {
            if (seg->SegmentSemiDes()) b.cost(100, 898);
            return Go::Done;
        }
        return Go::Next;
    }
    static Go medium_metal(DetonatorForce& b, pf::Object& o) {
        if (auto* hit = o.exact_component<Typeofhit>()) {
            hit->TakeDamage();
            // A second, stronger hit on the same object; neither call adds cost in this band.
            if (b.NUKE) hit->TakeMajorDamage();
            return Go::Done;
        }
        if (auto* truck = o.exact_component<TroopTruck>()) {
            truck->TakeSemiDestroy();
            return Go::Done;
        }
        return Go::Next;
    }
    static Go medium_wall(DetonatorForce& b, pf::Object& o) {
        auto* wall = o.exact_component<Wallcontrol>();
        if (!wall) return Go::Next;
        if (wall->DestroyWallsemi()) {
            b.cost(90, 199);
            b.Casulties += a(b);
            b.CasultiescounterCIV += a(b);
        }
        return Go::Done;
    }
    static Go leaves(DetonatorForce& b, pf::Object& o) {
        auto* tree = o.exact_component<TreeExplodeControl>();
        if (!tree) return Go::Done;
        // Serves the medium and light bands. The latch is given back below when no particles
        // started.
        const bool sound = take(b.PlaySoundOnce);
        if (sound) tree->AudioTF = true;
        if (!tree->ActivateParticals() && sound) b.PlaySoundOnce = true;
        return Go::Done;
    }
    static Go medium_car(DetonatorForce& b, pf::Object& o) {
        auto* car = o.exact_component<VEHICLEcontrol>();
        // A car that is already hidden is skipped without cost.
        if (!car || !o.active()) return Go::Done;
        // Boats take a health hit and add no cost, while other vehicles lose their engine and add
        // 111 to 332 if that stage ran.
        if (car->BoatShip) {
            car->HealthHitBig();
        } else if (car->EngineDie()) {
            b.cost(111, 332);
        }
        return Go::Done;
    }
    static Go wheel_damage(DetonatorForce&, pf::Object& o) {
        if (auto* w = o.exact_component<TrainWheelControl>()) w->SemiDamage();
        return Go::Done;
    }
    static Go medium_fence(DetonatorForce& b, pf::Object& o) {
        if (auto* f = o.exact_component<FenceHegWallcontrol>())
            if (f->DestroyFencesemi()) b.cost(40, 79);
        return Go::Done;
    }
    static Go medium_simple(DetonatorForce&, pf::Object& o) {
        if (auto* s = o.exact_component<ObjectSubTotalDes>()) s->DestroyObjsemi();
        return Go::Done;
    }
    static Go medium_building_segment(DetonatorForce& b, pf::Object& o) {
        if (auto* seg = o.exact_component<SegmentEffect>())
            if (seg->SemiDamage()) b.cost(555, 887);
        return Go::Done;
    }
    static Go medium_fallover(DetonatorForce&, pf::Object& o) {
        if (auto* big = o.exact_component<BigStructureBrake>()) {
            big->DestroyTotal();
            big->DestroyDone = true;
        }
        return Go::Done;
    }
    static Go medium_parachute(DetonatorForce&, pf::Object& o) {
        auto* p = o.exact_component<Parashootcontrol>();
        if (!p) return Go::Next;
        p->CatchFire();
        return Go::Done;
    }
    static Go medium_power_station(DetonatorForce& b, pf::Object& o) {
        auto* p = o.exact_component<PowerStationMain>();
        if (!p) return Go::Next;
        if (p->TotalDestroy()) b.cost(444, 665);
        return Go::Done;
    }
    static Go train_semi(DetonatorForce&, pf::Object& o) {
        if (auto* train = o.exact_component<TrainControl>()) train->TrainSemiDestroy();
        return Go::Done;
    }
    static Go medium_nature(DetonatorForce&, pf::Object& o) {
        auto* f = o.exact_component<FlamingoDie>();
        if (!f) return Go::Next;
        f->NatureDie();
        return Go::Done;
    }

    // ---- light band
    static Go light_door_window(DetonatorForce& b, pf::Object& o) { return semi_pane(b, o, 80); }
    static Go light_roof(DetonatorForce&, pf::Object& o) {
        if (auto* roof = o.exact_component<RoofControl>()) {
            roof->DestroyDone = true;
            roof->DestroyDent();
            return Go::Done;
        }
        if (auto* seg = o.exact_component<SegmentControl>()) {
            // Same stage as in the medium band, but without a cost.
            seg->SegmentSemiDes();
            return Go::Done;
        }
        return Go::Next;
    }
    static Go light_metal(DetonatorForce&, pf::Object& o) {
        // An inactive object is not damaged; Done is returned in either case.
        if (auto* hit = o.exact_component<Typeofhit>(); hit && o.active()) hit->TakeDamage();
        return Go::Done;
    }
    static Go light_power_station(DetonatorForce& b, pf::Object& o) {
        auto* p = o.exact_component<PowerStationMain>();
        if (!p) return Go::Next;
        if (p->SemiDestroy()) b.cost(222, 443);
        return Go::Done;
    }
    static Go light_simple(DetonatorForce&, pf::Object& o) {
        auto* s = o.exact_component<ObjectSubTotalDes>();
        if (!s) return Go::Next;
        s->DestroyObjtotal();
        return Go::Done;
    }
    static Go light_missile(DetonatorForce& b, pf::Object& o) {
        if (auto* m = o.exact_component<AirStrike>()) {
            // The nuclear and ordinary explosions are separate stages with separate cost ranges,
            // and each charges only if it ran.
            if (b.NUKE) {
                if (m->ExplodeNuke()) b.cost(444, 987);
            } else if (m->Explode()) {
                b.cost(333, 554);
            }
        }
        return Go::Done;
    }

    // ---- outer band
    static Go outer_tree(DetonatorForce&, pf::Object& o) {
        // No latch is used here, so trees this far out are not asked to play a sound.
        if (auto* tree = o.exact_component<TreeExplodeControl>()) tree->ActivateParticals();
        return Go::Done;
    }
    static Go outer_plane(DetonatorForce&, pf::Object& o) {
        if (auto* plane = o.exact_component<Planemove>()) {
            plane->Crashthisplane();
            plane->PlaneHealth = 0;
        } else if (auto* chopper = o.exact_component<ChopperMove>()) {
            // Out here the chopper loses a fixed 1110, so one with more health than that keeps the
            // rest. A chopper within r / 1.4 is normally finished by an earlier band and does not
            // get this far.
            chopper->PlaneHealth -= 1110;
            chopper->CheckChopperHealth();
        }
        return Go::Done;
    }

    // ---- people
    // A person or crowd killed outright by a nuclear ring counts once, while it was alive.
    static void ring_casualties(DetonatorForce& b, bool counts, float n) {
        // Callers pass true only for someone who was both shown and alive, so bodies and hidden
        // people add nothing.
        if (!counts) return;
        b.CasultiescounterCIV += n;
        b.Casulties += n;
    }
    static Go poison(DetonatorForce&, pf::Object&, NPCcontrol* npc, Crowdcontrol*) {
        if (npc) {
            npc->ToxicSpillEnable();
            npc->DontMove = false;
            npc->ShittingMan();
        }
        // Done even without an NPCcontrol: this is the only row for toxic blasts, so no other row
        // could follow.
        return Go::Done;
    }
    static Go vaporise(DetonatorForce& b, pf::Object& o, NPCcontrol* npc, Crowdcontrol* crowd) {
        if (npc) {
            // The alive flag is read before hiding, so the count rests on the state before the
            // blast.
            const bool alive = npc->OnlyOnce2;
            const bool shown = hide(o);
            // The fire is drawn even for a person who is not counted.
            if (b.one_in(4)) b.spawn(res::FIRElargeAfterMath, o);
            ring_casualties(b, shown && alive, 1);
            return Go::Done;
        }
        if (crowd) {
            const bool alive = crowd->Once;
            // A crowd counts as two casualties, a single person as one. hide comes first in the
            // condition so that a dead crowd is hidden too.
            ring_casualties(b, hide(o) && alive, 2);
            return Go::Done;
        }
        return Go::Next;
    }
    static void pooled_splat(DetonatorForce& b, pf::Object& o) {
        // The template is only tested for being set; the splat object itself comes from the pool
        // on the level control object. Without that object or pool no splat appears and the rest
        // of the treatment goes on.
        if (b.NukeRepBloodSplat.empty()) return;
        pf::Object* lc = b.LevelControl.get();
        ObjectPool* pool = lc ? lc->exact_component<ObjectPool>() : nullptr;
        if (!pool) return;
        // SpawnTrans is the pool's input for the next object, so it is set before the request.
        pool->SpawnTrans = &o;
        pool->GetObjectFromPool();
    }
    static Go splat(DetonatorForce& b, pf::Object& o, NPCcontrol* npc, Crowdcontrol* crowd) {
        if (npc) {
            const bool alive = npc->OnlyOnce2;
            const bool shown = hide(o);
            pooled_splat(b, o);
            // With no ragdoll template the draw is skipped; otherwise about half of the splatted
            // people leave one.
            if (!b.Ragdoll.empty() && b.one_in(2)) b.spawn(b.Ragdoll, o, false);
            ring_casualties(b, shown && alive, 1);
            return Go::Done;
        }
        if (crowd) {
            const bool alive = crowd->Once;
            const bool shown = hide(o);
            pooled_splat(b, o);
            ring_casualties(b, shown && alive, 2);
            return Go::Done;
        }
        return Go::Next;
    }
    static Go kill(DetonatorForce& b, pf::Object& o, NPCcontrol* npc, Crowdcontrol* crowd) {
        if (npc) {
            // People and crowds have separate latches, so a blast can give one cry of each kind.
            const bool sound = take(b.PSonce2);
            if (sound) npc->PlaySound = true;
            if (b.NUKE) {
                // Body parts only while BPchance is 1: the larger yields make them rarer.
                if (b.lSkt) npc->BPchance = static_cast<float>(b.random().range(1, 3));
                // The upper bound is exclusive: the three draws give 1 to 2, 1 to 3 and 1 to 4, so
                // BPchance is 1 with a chance of 1/2, 1/3 or 1/4. If several flags are set, the
                // last one wins.
                if (b.lMt) npc->BPchance = static_cast<float>(b.random().range(1, 4));
                if (b.S0Mt) npc->BPchance = static_cast<float>(b.random().range(1, 5));
            }
            if (!npc->DEADman() && sound) b.PSonce2 = true;  // already dead: no cry, the latch stays
            if (b.one_in(3)) b.spawn(b.NUKE ? res::FIREsmall : res::FireBit1, o);
            return Go::Done;
        }
        if (crowd) {
            const bool sound = take(b.PSonce1);
            if (sound) crowd->PlaySound = true;
            if (!crowd->DeathKill() && sound) b.PSonce1 = true;
            // A small blast always spawns the crowd effect; a bomb spawns its own variant for
            // about one crowd in three.
            if (!b.BOMBNUKE) {
                b.spawn(res::CrowdPop, o);
            } else if (b.one_in(3)) {
                b.spawn(res::CrowdPopNL, o);
            }
            return Go::Done;
        }
        return Go::Next;
    }
    static Go fire(DetonatorForce& b, pf::Object&, NPCcontrol* npc, Crowdcontrol*) {
        if (!npc) return Go::Next;
        // The chance is 1/2 for bombs and 1/3 for small blasts.
        const bool lit = b.one_in(b.BOMBNUKE ? 2 : 3);
        if (lit) {
            npc->ManOnFire();
            npc->DontMove = false;
        }
        // A bomb victim who did not catch fire goes on to the panic row, whose reach covers this
        // distance. No other small-blast row needs to follow, so there the treatment ends whether
        // lit or not.
        return lit || !b.BOMBNUKE ? Go::Done : Go::Next;
    }
    static Go panic(DetonatorForce& b, pf::Object&, NPCcontrol* npc, Crowdcontrol*) {
        if (!npc) return Go::Next;
        npc->DontMove = false;
        npc->ShittingMan();
        // Panicking people catch fire only in nuclear blasts, with a chance of 1/6 each.
        if (b.NUKE && b.one_in(6)) npc->ManOnFire();
        return Go::Done;
    }
    static Go far_panic(DetonatorForce&, pf::Object&, NPCcontrol* npc, Crowdcontrol*) {
        if (!npc) return Go::Next;
        npc->DontMove = false;
        // Small blasts use this in place of the panic row, which their kind does not match.
        npc->ShittingManDontDrop();
        return Go::Done;
    }

    // ---- the tables
    static constexpr BandRow kHeavy[] = {
        {tag::DoorWindow, heavy_door_window, Only::Any},
        {tag::CARpart, heavy_car_part, Only::Any},
        {tag::ROOF, heavy_roof, Only::Any},
        {tag::WALL, heavy_wall, Only::Any},
        {tag::Metalsurface, heavy_metal, Only::Any},
        {tag::BuildingSegment, heavy_building_segment, Only::Any},
        {tag::CAR, heavy_car, Only::Any},
        {tag::CarWindow, heavy_car_window, Only::Any},
        {tag::FenceHedge, heavy_fence, Only::Any},
        {tag::Tree, heavy_tree, Only::Any},
        {tag::SimpleObj, heavy_simple, Only::Any},
        {tag::PowerS2, heavy_power_segment, Only::Any},
        {tag::GasCap, gas_cap, Only::Any},
        {tag::TrainCab, heavy_train_cab, Only::Any},
        {tag::TrainWheel, heavy_train_wheel, Only::Any},
        {tag::INFOcube, heavy_info_cube, Only::Any},
        {tag::SAMsite, heavy_sam_site, Only::Any},
        {tag::Plane, plane_down, Only::Any},
    };
    // This reach overlaps the heavy one, so tags listed only here, such as Fallover, PowerS and
    // Nature, get medium treatment even close to the blast.
    static constexpr BandRow kMedium[] = {
        {tag::DoorWindow, medium_door_window, Only::Any},
        {tag::CARpart, medium_car_part, Only::Any},
        {tag::ROOF, medium_roof, Only::Any},
        {tag::Metalsurface, medium_metal, Only::Any},
        {tag::WALL, medium_wall, Only::Any},
        {tag::Tree, leaves, Only::Any},
        {tag::CAR, medium_car, Only::Any},
        {tag::TrainWheel, wheel_damage, Only::Any},
        {tag::FenceHedge, medium_fence, Only::Any},
        {tag::SimpleObj, medium_simple, Only::Any},
        {tag::BuildingSegment, medium_building_segment, Only::Any},
        {tag::Fallover, medium_fallover, Only::Any},
        {tag::GasCap, gas_cap, Only::Any},
        {tag::ParShoot, medium_parachute, Only::Any},
        {tag::PowerS, medium_power_station, Only::Any},
        {tag::Plane, plane_down, Only::Any},
        {tag::CarWindow, glass_shrapnel, Only::Any},
        {tag::TrainCab, train_semi, Only::Any},
        {tag::Nature, medium_nature, Only::Any},
    };
    // The reach starts at 0, so an object whose heavy and medium rows returned Next can still end
    // up here.
    static constexpr BandRow kLight[] = {
        {tag::DoorWindow, light_door_window, Only::Any},
        {tag::ROOF, light_roof, Only::Any},
        {tag::Metalsurface, light_metal, Only::Any},
        {tag::Tree, leaves, Only::Any},
        {tag::PowerS, light_power_station, Only::Any},
        {tag::TrainCab, train_semi, Only::Nuclear},
        {tag::TrainWheel, wheel_damage, Only::Nuclear},
        {tag::SimpleObj, light_simple, Only::Nuclear},
        {tag::Missile, light_missile, Only::Any},
    };
    // In practice these rows act beyond the earlier bands, since the Tree rows there all return
    // Done.
    static constexpr BandRow kOuter[] = {
        {tag::Tree, outer_tree, Only::Any},
        {tag::Plane, outer_plane, Only::Any},
    };

    // Interned ids of a table's tags, built once.
    template <std::size_t N>
    static const std::array<pf::TagId, N>& ids(const BandRow (&rows)[N]) {
        // There is one cached array per row count N, not per table. No two tables may therefore
        // have the same length, or the second would get the first one's ids; the lengths are now
        // 18, 19, 9 and 2.
        static const std::array<pf::TagId, N> out = [&rows] {
            std::array<pf::TagId, N> a{};
            for (std::size_t i = 0; i < N; ++i) a[i] = tag_id(rows[i].tag);
            return a;
        }();
        return out;
    }
    static std::span<const pf::TagId> band_ids(std::size_t band) {
        // The case numbers follow the order of kBands. Reordering the bands means changing this
        // switch as well, or tags would be matched against the wrong rows.
        switch (band) {
            case 0: return ids(kHeavy);
            case 1: return ids(kMedium);
            case 2: return ids(kLight);
            default: return ids(kOuter);
        }
    }
};

constexpr BlastRows::BandRow BlastRows::kHeavy[];
constexpr BlastRows::BandRow BlastRows::kMedium[];
constexpr BlastRows::BandRow BlastRows::kLight[];
constexpr BlastRows::BandRow BlastRows::kOuter[];

// Yield rings of nuclear blasts, tested in this order; a ring whose flag is clear is skipped.
const std::array<BlastRows::YieldRing, 4> BlastRows::kRings{{
    {&DetonatorForce::lkt, 3.8f, PaneTally::Upto199, true},
    {&DetonatorForce::lSkt, 3.5f, PaneTally::Upto199, true},
    {&DetonatorForce::lMt, 3.3f, PaneTally::Upto179, false},
    {&DetonatorForce::S0Mt, 3.8f, PaneTally::None, true},
}};

// The distance bands in their fixed order.
const std::array<BlastRows::Band, 4> BlastRows::kBands{{
    {"heavy", {0.0f, 1.0f, 1.0f, 1.9f}, kHeavy},
    {"medium", {1.0f, 20.0f, 1.0f, 1.4f}, kMedium},
    {"light", {0.0f, 1.0f, 1.0f, 1.2f}, kLight},
    {"outer", {1.0f, 20.0f, 1.2f, 1.0f}, kOuter},
}};

// The people rows in their fixed order; the first that is done ends a person's treatment.
const std::array<BlastRows::PeopleRow, 7> BlastRows::kPeople{{
    {"poisoned", Toxic, {1.0f, 20.0f, 1.0f, 1.1f}, poison},
    {"vaporised", Nuclear, {1.0f, 20.0f, 1.0f, 3.7f}, vaporise},
    {"splatted", Nuclear, {1.0f, 3.7f, 1.0f, 2.5f}, splat},
    {"killed", Nuclear | Bomb | Small, {1.0f, 20.0f, 1.0f, 1.6f}, kill},
    {"set on fire", Nuclear | Bomb | Small, {1.0f, 1.6f, 1.0f, 1.2f}, fire},
    {"panic", Nuclear | Bomb, {1.0f, 1.7f, 1.5f, 1.0f}, panic},
    {"far panic", Small, {1.0f, 3.5f, 7.0f, 1.0f}, far_panic},
}};

// ---------------------------------------------------------------- the component

void DetonatorForce::describe(pf::TypeBuilder<DetonatorForce>& t) {
    using D = DetonatorForce;
    // The strings are the names content data uses for these values. Latches and tallies are left
    // out because they belong to the running blast.
    t.field("BOMBNUKE", pf::field(&D::BOMBNUKE))
        .field("NUKE", pf::field(&D::NUKE))
        .field("TOXIC", pf::field(&D::TOXIC))
        .field("lkt", pf::field(&D::lkt))
        .field("lSkt", pf::field(&D::lSkt))
        .field("lMt", pf::field(&D::lMt))
        .field("S0Mt", pf::field(&D::S0Mt))
        .field("Vl", pf::field(&D::Vl))
        .field("radius", pf::field(&D::radius))
        .field("power", pf::field(&D::power))
        .field("size", pf::field(&D::size))
        .field("Ragdoll", pf::field(&D::Ragdoll))
        .field("NukeRepExpSmall", pf::field(&D::NukeRepExpSmall))
        .field("NukeRepBloodSplat", pf::field(&D::NukeRepBloodSplat));
    t.method("Explode", &D::Explode);
}

void DetonatorForce::on_create() {
    // The push delays are measured from this moment and not from the first start.
    created_at_ = time().time;
    EFFECTS = prefs::effects_on(prefs());
    Maskedlayers = mask_of({layer::Default, layer::TREE});
    // Debris and ragdolls sit on different layers and are pushed at different times, so each push
    // has its own mask.
    MaskedlayersForce = mask_of({layer::ADDforce, layer::TREE});
    MaskedlayersForce2 = mask_of({layer::ADFHum});
    MaskedlayersNPC = mask_of({layer::NPC});
    // Each latch allows one sound of its kind per blast; they are re-armed on creation.
    PlaySoundOnce = PlaySoundOnceW = PlaySoundOnceW1 = PSonce1 = PSonce2 = PSonce3 = true;
    OnceOnly = true;
    LevelControl = find(obj::LevelControl);
    if (NUKE && !BOMBNUKE) {
        pf::log_error("DetonatorForce on \"" + object().name() + "\": NUKE is set without BOMBNUKE; treated as a nuclear bomb");
        // The object pass, the push routine and the final tally all test BOMBNUKE, so a nuclear
        // blast without it would skip them.
        BOMBNUKE = true;
    }
    if (BOMBNUKE) {
        // The routine handle is kept so that Explode can tell whether the routine will still
        // deliver the tallies.
        was_ = start_routine(WAS());
    } else if (EFFECTS && random().range(1, 4) == 2) {
        // With effects on, one small blast in three pushes bodies. Such blasts run no object pass
        // and their people rows add no tallies, so this routine has none to deliver.
        start_routine(WASaa());
    }
}

void DetonatorForce::on_start() {
    if (!OnceOnly) return;
    // A power of 100 becomes 140 to 170. Explode does not use it; the pushes do.
    power = random().range(power * 1.4f, power * 1.7f);
    Explode();
    // The flag guards only this start; a by-name call to Explode does not test it.
    OnceOnly = false;
}

void DetonatorForce::Explode() {
    // The centre is fixed here, and the later pushes use it even if the object has moved since.
    _explosionPosition = object().position();
    passed_ = true;
    // Written as a negated comparison so that NaN fails too; infinity is caught by isfinite. With
    // such a radius nothing is damaged.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        pf::log_error("DetonatorForce on \"" + object().name() + "\": radius must be a number above 0");
        return;
    }
    auto& physics = game().system<pf::Physics>();
    const float r = radius;
    // The scan finds colliders, while the bands measure to the object's position. A large object
    // can therefore touch the sphere and still fall in a band beyond the scan radius.
    if (BOMBNUKE) physics.overlap_sphere(_explosionPosition, NUKE ? r / 1.5f : r, Maskedlayers, EXplosionStart);
    // For r = 10 people are collected within 20 for a nuclear blast, 40 for another bomb and 70
    // for a small blast; the last matches the outer end of the far panic row.
    physics.overlap_sphere(_explosionPosition, NUKE ? 2 * r : BOMBNUKE ? 4 * r : 7 * r, MaskedlayersNPC,
                           _collidersFARpanic);
    // Drawn before the object pass because its handlers multiply their casualties by it.
    Ammount = static_cast<float>(random().range(0, 2));
    if (BOMBNUKE) object_pass();
    people_pass();
    // Pointers into the scene are not kept past the pass.
    EXplosionStart.clear();
    // Both vectors keep their capacity, so a repeated pass can reuse it.
    _collidersFARpanic.clear();
    // A blast whose routine already ended (its object was switched off before its first frame) counts
    // what it did at once.
    if (BOMBNUKE && !routine_running(was_)) add_tallies();
}

void DetonatorForce::object_pass() {
    scan_.each_object_once(EXplosionStart, [&](pf::Object& o) {
        // An object without a rigid body of its own is not damaged, whatever its tag.
        if (o.exact_component<pf::RigidBody>()) treat_object(o);
    });
}

// Tries the treatments in a fixed order: lights, then the nuclear yield rings, then the distance
// bands. A return in an earlier step keeps the later ones from treating the object again.
void DetonatorForce::treat_object(pf::Object& o) {
    using Go = BlastRows::Go;
    // Function statics, so the tag names are interned on the first call only.
    static const pf::TagId kLight = tag_id(tag::Light), kDoorWindow = tag_id(tag::DoorWindow),
                           kCARpart = tag_id(tag::CARpart), kWALL = tag_id(tag::WALL), kROOF = tag_id(tag::ROOF);
    const pf::TagId t = o.tag();
    const float r = radius;
    const float d = glm::distance(o.position(), _explosionPosition);

    if (t == kLight) {
        // No band row lists this tag, so a light without the component goes through the rest
        // untouched.
        if (auto* lamp = o.exact_component<LightControl>()) {
            const bool sound = BlastRows::take(PSonce3);
            if (sound) lamp->PlaySound = true;
            const bool ran = NUKE ? lamp->NoPowerNuke() : lamp->NoPower();
            // The lamp did not go out, so the sound is kept for the next one.
            if (!ran && sound) PSonce3 = true;
            return;
        }
    }

    if (NUKE) {
        for (const BlastRows::YieldRing& ring : BlastRows::kRings) {
            // The test is strict and uses the object's own distance. For r = 380 the first ring
            // ends just below 100 and the second just below about 108.6.
            if (!(this->*ring.flag) || !(d < r / ring.reach_div)) continue;
            if (t == kDoorWindow) {
                auto* w = o.exact_component<WindowDoor>();
                // Read before the pane is hidden. An object without a WindowDoor counts as intact.
                const bool intact = !w || !w->DestroyTotal1;  // a shattered pane is not counted again
                // hide stands first so that the pane disappears even when it is not counted.
                if (BlastRows::hide(o) && intact && ring.pane != BlastRows::PaneTally::None) {
                    BlastRows::pane_casualties(*this);
                    cost(60, ring.pane == BlastRows::PaneTally::Upto199 ? 199 : 179);
                }
                return;
            }
            if (t == kCARpart) {
                BlastRows::hide(o);
                // One hidden part in five leaves a fire and is finished. The others go on, so each
                // further active ring in reach draws again, and after the rings the bands may
                // treat the part.
                if (one_in(5)) {
                    spawn(res::FIRElargeAfterMath, o);
                    return;
                }
                continue;
            }
            // A roof in a ring that does not hide roofs goes on to the next ring and then to the
            // bands.
            if (t == kWALL || (t == kROOF && ring.hides_roof)) {
                BlastRows::hide(o);
                return;
            }
        }
    }

    for (std::size_t bi = 0; bi < BlastRows::kBands.size(); ++bi) {
        const BlastRows::Band& band = BlastRows::kBands[bi];
        // Several bands can contain the same distance. For r = 10 and d = 6, heavy ends at about
        // 5.3 and is skipped, while medium, light and outer all apply and are tried in that order
        // until one is done.
        if (!band.reach.contains(d, r)) continue;
        const std::span<const pf::TagId> ids = BlastRows::band_ids(bi);
        for (std::size_t i = 0; i < band.rows.size(); ++i) {
            // The ids run parallel to the rows, so the same index serves both.
            if (ids[i] != t) continue;
            const BlastRows::BandRow& row = band.rows[i];
            if (row.only == BlastRows::Only::Nuclear && !NUKE) continue;
            if (row.handle(*this, o) == Go::Done) return;
        }
    }
}

void DetonatorForce::people_pass() {
    scan_.each_object_once(_collidersFARpanic, [&](pf::Object& o) {
        // Hidden people are skipped, so someone removed by an earlier blast is not treated again.
        if (o.active() && o.exact_component<pf::RigidBody>()) treat_person(o);
    });
}

void DetonatorForce::treat_person(pf::Object& o) {
    // The first flag that is set decides: a toxic blast only poisons people, even if its bomb
    // flags are set too.
    const unsigned kind = TOXIC ? BlastRows::Toxic : NUKE ? BlastRows::Nuclear : BOMBNUKE ? BlastRows::Bomb : BlastRows::Small;
    const float d = glm::distance(o.position(), _explosionPosition);
    auto* npc = o.exact_component<NPCcontrol>();
    // The crowd is looked up only when there is no NPCcontrol, so a handler gets at most one of
    // the two pointers, and possibly neither.
    auto* crowd = npc ? nullptr : o.exact_component<Crowdcontrol>();
    for (const BlastRows::PeopleRow& row : BlastRows::kPeople) {
        // Reaches overlap, so order decides. In a nuclear blast with r = 37 and d = 12, vaporise
        // ends at 10, and splat, from 10 to 14.8, is done before the kill row is tried.
        if (!(row.kinds & kind) || !row.reach.contains(d, radius)) continue;
        if (row.handle(*this, o, npc, crowd) == BlastRows::Go::Done) return;
    }
}

pf::Routine DetonatorForce::WAS() {
    // Waits count from the blast's creation.
    co_await pf::wait(created_at_ + 0.07 - time().time);
    // Decided once and used for both pushes, so a change during the second wait cannot split them.
    const bool pushes = pushes_bodies();
    if (pushes) push(Push::Ragdolls);
    // Only the remaining time is waited: resumed at 0.08 s, this waits 0.02 s. Doors and car parts
    // moved to the force layer by the object pass are then found by the debris push.
    co_await pf::wait(created_at_ + 0.1 - time().time);
    if (pushes) push(Push::Debris);
    // Added even when no bodies are pushed.
    add_tallies();
}

pf::Routine DetonatorForce::WASaa() {
    co_await pf::wait(created_at_ + 0.01 - time().time);
    push(Push::SmallBlast);
}

void DetonatorForce::push(Push kind) {
    // The routines run on even after Explode has refused the radius, so it is tested again,
    // without a second log entry.
    if (!(radius > 0.0f) || !std::isfinite(radius)) return;
    const float r = radius;
    std::vector<pf::Collider*>& found = kind == Push::Debris ? _collidersVeryFar : EXplosionMid;
    // For r = 18 the ragdoll push scans 10 units, the debris push 18 and the small blast 15.
    const float scan = kind == Push::Ragdolls ? r / 1.8f : kind == Push::Debris ? r : r / 1.2f;
    const pf::LayerMask mask = kind == Push::Debris ? MaskedlayersForce : MaskedlayersForce2;
    game().system<pf::Physics>().overlap_sphere(_explosionPosition, scan, mask, found);
    scan_.each_object_once(found, [&](pf::Object& o) {
        auto* body = o.exact_component<pf::RigidBody>();
        // The force needs a rigid body on the object itself; others are skipped.
        if (!body) return;
        switch (kind) {
            case Push::Ragdolls: {
                // The factor is fixed at 7 for nuclear blasts, 23 to 85 with Vl set and 8 to 10
                // otherwise. It is drawn for each body, so neighbours fly differently.
                const int k = NUKE ? 7 : Vl ? random().range(23, 86) : random().range(8, 11);
                body->add_explosion_force(power * size * static_cast<float>(k), _explosionPosition, size * r * 4,
                                          size * 10);
                break;
            }
            case Push::Debris: {
                // Debris gets nearly the plain power, at most about a tenth more, and a smaller
                // last argument than ragdolls.
                const float f = random().range(1.0f, 1.1f);
                body->add_explosion_force(power * size * f, _explosionPosition, size * r * 4, size * 3);
                break;
            }
            case Push::SmallBlast: {
                // Draws 6 to 43 for each body.
                const int k = random().range(6, 44);
                body->add_explosion_force(power * size * static_cast<float>(k), _explosionPosition, size * r * 55,
                                          size * 10);
                o.set_layer(kAddForceLayer);  // later blasts push it as debris
                break;
            }
        }
    });
    // The member vector would otherwise hold collider pointers after their objects may have been
    // destroyed.
    found.clear();
}

LevelPointControl* DetonatorForce::level_state() const {
    pf::Object* lc = LevelControl.get();
    // Null when the level control object is gone or has no LevelPointControl; the caller tests for
    // this.
    return lc ? lc->exact_component<LevelPointControl>() : nullptr;
}

void DetonatorForce::add_tallies() {
    // The routine, Explode and the end-of-life hooks can all get here; the flag lets the first one
    // count and turns the others away.
    if (tallies_added_) return;
    // Set before the level state is looked up, so a blast without one does not try again later.
    tallies_added_ = true;
    LevelPointControl* lpc = level_state();
    if (!lpc) return;  // no level state: the damage itself still happened
    // The values are added, not assigned, because many blasts share one level state. The
    // statistics are refreshed once, after the last sum.
    lpc->WindowsDestroyed += WindowsDestroyed;
    lpc->CasultiescounterCIV += CasultiescounterCIV;
    lpc->CasultiescounterMIL += CasultiescounterMIL;
    lpc->CARtruckcounter += CARtruckcounter;
    lpc->OildrumsDestroyed += OildrumsDestroyed;
    lpc->EconomyCost += EconomyCost;
    lpc->Casulties += Casulties;
    lpc->UpdateStats();
}

// A blast whose object ends before its 0.1 s pass still counts what it did, once.
void DetonatorForce::flush_if_ending() {
    // Small blasts have no tallies, and before Explode has run there is nothing to count.
    if (!BOMBNUKE || !passed_ || tallies_added_) return;
    if (object().active() && !object().destroy_requested()) return;  // only the component was disabled
    add_tallies();
}

void DetonatorForce::on_disable() { flush_if_ending(); }
// Ending an object can reach both hooks; the flag in add_tallies keeps the second from counting
// again.
void DetonatorForce::on_destroy() { flush_if_ending(); }

// The integer range excludes its upper bound, hence n + 1: one_in(3) draws 1, 2 or 3. n must be at
// least 1.
bool DetonatorForce::one_in(int n) { return random().range(1, n + 1) == 1; }

// Adds 1 to the exclusive bound so that both limits can occur: cost(60, 189) adds a whole number
// from 60 to 189.
void DetonatorForce::cost(int lo, int hi) { EconomyCost += static_cast<float>(random().range(lo, hi + 1)); }

// The position comes from the treated object, but the rotation, when asked for, is that of the
// blast itself.
pf::Object* DetonatorForce::spawn(std::string_view name, const pf::Object& at, bool blast_rotation) {
    return contract::spawn_template(game(), name, at.position(),
                                    blast_rotation ? object().rotation() : contract::kNoRotation);
}
