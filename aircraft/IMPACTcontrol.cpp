/*
 * Two paths lead to the one explosion. A contact goes through on_collision_enter, which chooses
 * the land or water template and passes it to land; the timer set in on_start calls Detonate,
 * which does its own news writing and removal. ONCE joins them: the path that comes first clears
 * it, and the other then returns without effect. The release alarm belongs to the start alone and
 * does not depend on how the weapon ends.
 */
#include "aircraft/IMPACTcontrol.hpp"

#include <array>
#include <limits>
#include <string_view>

#include "contract/PrefKeys.hpp"
#include "contract/SceneContract.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/collision.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/light.hpp"

namespace {

// The tags a weapon explodes on; small bombs also on roofs.
constexpr std::array<std::string_view, 4> kImpactTags{tag::Ground, tag::Metalsurface, tag::CARpart, tag::NPC};

bool explodes_on(const pf::Object& other, bool small_bomb) {
    for (std::string_view t : kImpactTags)
        if (other.compare_tag(t)) return true;
    return small_bomb && other.compare_tag(tag::ROOF);
}

// The laser's lens flare: its brightness at each step of the fade, 0.1 s apart from the first
// (0.28 at once and again 0.1 s later), and 0 at 1.5 s.
constexpr std::array<float, 15> kFlareSteps{0.28f, 0.28f, 0.26f, 0.24f, 0.22f, 0.20f, 0.18f, 0.16f,
                                            0.14f, 0.12f, 0.10f, 0.08f, 0.06f, 0.04f, 0.02f};
constexpr double kFlareStep = 0.1;

}  // namespace

void IMPACTcontrol::describe(pf::TypeBuilder<IMPACTcontrol>& t) {
    t.method("Detonate", &IMPACTcontrol::Detonate)
        .field("SmallBomb", pf::field(&IMPACTcontrol::SmallBomb))
        .field("BombTNTground", pf::field(&IMPACTcontrol::BombTNTground))
        .field("BombTNTgroundWATER", pf::field(&IMPACTcontrol::BombTNTgroundWATER))
        .field("DetonateAuto", pf::field(&IMPACTcontrol::DetonateAuto))
        .field("DetonateTimer", pf::field(&IMPACTcontrol::DetonateTimer))
        .field("nuke", pf::field(&IMPACTcontrol::nuke))
        .field("nukeAlarmAlways", pf::field(&IMPACTcontrol::nukeAlarmAlways))
        .field("SpaceLazer", pf::field(&IMPACTcontrol::SpaceLazer))
        .field("Soundlevel", pf::field(&IMPACTcontrol::Soundlevel))
        .field("RecordNews", pf::field(&IMPACTcontrol::RecordNews))
        .field("TypeOfWeaponNews", pf::field(&IMPACTcontrol::TypeOfWeaponNews))
        .field("ParentOBJ", pf::field(&IMPACTcontrol::ParentOBJ));
    t.field("playsound", pf::field(&IMPACTcontrol::playsound));
    // The field is given as Euler angles but kept as a quaternion, hence the custom reader; if the
    // value can't be read, rot keeps what it had.
    t.field("rot", [](IMPACTcontrol& c, const pf::FieldValue& v, std::string& err) {
        pf::Vec3 euler{0.0f};
        if (!pf::read_value(v, euler, err)) return false;
        c.rot = pf::quat_from_euler(euler);
        return true;
    });
}

void IMPACTcontrol::on_start() {
    if (nuke) release_alarm();
    if (DetonateAuto) {
        // The delay varies by a fifteenth either way, so weapons with equal timers don't all go
        // off together: a nominal 15 s becomes 14 to 16 s.
        const float spread = DetonateTimer / 15.0f;
        invoke(&IMPACTcontrol::Detonate, random().range(DetonateTimer - spread, DetonateTimer + spread));
    }
}

void IMPACTcontrol::release_alarm() {
    pf::Object* listener = find(obj::AudioListener);
    if (!listener) return;
    if (nukeAlarmAlways) {
        play_alarm(*listener);
        return;
    }
    std::vector<pf::Object*> warners;
    find_all_with_tag(tag::NukeWarn, warners);
    // Starting from infinity makes an empty list fail the reach test. Squared lengths are
    // compared, so the limit of 4800 means a distance of about 69.3: an offset of (60, 0, 30)
    // gives 4500 and sounds the alarm, (60, 0, 40) gives 5200 and does not.
    float nearest = std::numeric_limits<float>::infinity();
    const pf::Vec3 here = object().position();
    for (const pf::Object* w : warners) {
        const pf::Vec3 d = w->position() - here;
        nearest = std::min(nearest, pf::dot(d, d));
    }
    if (nearest < kAlarmReachSquared) play_alarm(*listener);
}

void IMPACTcontrol::play_alarm(const pf::Object& listener) {
    // No clips, or an empty slot: the alarm is skipped.
    const pf::AudioClip* const* clip = random().pick(playsound);
    if (!clip || !*clip) {
        missing("alarm clip (playsound)");
        return;
    }
    pf::play_clip_at_point(game(), *clip, listener.position(), Soundlevel);
}

void IMPACTcontrol::white_flash() {
    pf::Object* white = find(obj::Whitetout);
    // A scene without this object simply gets no flash; only a missing animator is reported.
    if (!white) return;
    if (auto* a = white->get_component<pf::Animator>()) a->play(anim::WhiteOuts1kt);
    else missing("animator on \"Whitetout\"");
}

void IMPACTcontrol::explode(const pf::TemplateRef& explosion) {
    // A failed creation is reported but stops nothing: the callers still mark the weapon as spent
    // and remove it.
    if (!explosion.instantiate(game(), object().position(), rot))
        missing("explosion template of the weapon");
}

// Unlike a contact, the timer uses the land explosion wherever the weapon is, and a laser flashes
// and vanishes here without lingering. The ONCE test matters for a laser that has already hit,
// since it exists for 2 s more and its timer may run out in that time.
void IMPACTcontrol::Detonate() {
    if (!ONCE) return;
    if (nukeAlarmAlways) white_flash();
    explode(BombTNTground);
    if (RecordNews) {
        prefs::write(prefs(), keys::BRAKINGNEWSbomb, flag::BombDroped);
        prefs::write(prefs(), keys::BRAKINGNEWSbombtype, TypeOfWeaponNews);
    }
    ONCE = false;
    if (pf::Object* parent = ParentOBJ.get()) game().destroy(parent);
    game().destroy(&object());
}

void IMPACTcontrol::on_collision_enter(const pf::Collision& c) {
    if (!ONCE || !c.other) return;
    const pf::Object& other = c.other->object();
    // Water is tested first and returns, so a water contact never flashes the screen.
    if (other.compare_tag(tag::WaterRiver)) {
        land(BombTNTgroundWATER);
        return;
    }
    // ONCE is still true here, so a later contact or the timer can set the weapon off.
    if (!explodes_on(other, SmallBomb)) return;  // falls, bounces or rolls on
    if (nukeAlarmAlways && !SpaceLazer) white_flash();
    land(BombTNTground);
}

void IMPACTcontrol::land(const pf::TemplateRef& explosion) {
    if (!SpaceLazer) {
        explode(explosion);
        ONCE = false;
        game().destroy(&object());
        return;
    }
    // The laser stops where it hit and lingers.
    if (auto* box = object().get_component<pf::BoxCollider>()) box->set_enabled(false);
    // A kinematic body without gravity is no longer moved by forces or contacts, which holds the
    // flare at the point of impact.
    if (auto* body = object().get_component<pf::RigidBody>()) {
        body->set_use_gravity(false);
        body->set_kinematic(true);
    }
    explode(explosion);
    ONCE = false;
    if (object().get_component<pf::LensFlare>()) start_routine(FlareBrightness());
    // The 2 s outlast the 1.5 s fade, so the flare is already dark for the last 0.5 s.
    game().destroy(&object(), kLaserLinger);
}

pf::Routine IMPACTcontrol::FlareBrightness() {
    // The flare is fetched through the handle after every wait, because it may have been destroyed
    // in the meantime.
    pf::Handle<pf::LensFlare> flare(object().get_component<pf::LensFlare>());
    for (std::size_t i = 0; i < kFlareSteps.size(); ++i) {
        if (i > 0) co_await pf::wait(kFlareStep);
        if (pf::LensFlare* f = flare.get()) f->brightness = kFlareSteps[i];
    }
    co_await pf::wait(kFlareStep);
    if (pf::LensFlare* f = flare.get()) f->brightness = 0.0f;
}
