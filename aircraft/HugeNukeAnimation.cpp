/*
 * Creation sets the stage at once: it hides the far view, stops the aircraft, turns off the clouds
 * and the bomber's cameras, then starts one routine that carries the rest through timed waits.
 * That routine steps the global time scale, swaps the near view for the far one, plays the
 * aftermath and hands over to the statistics screen. BomberCams links the two stages: the camera
 * controller is fetched through it again after the waits, not kept as a raw pointer.
 */
#include "aircraft/HugeNukeAnimation.hpp"

#include <array>
#include <string>
#include <vector>

#include "aircraft/AnroidMoveArrowcontrol.hpp"
#include "aircraft/CameraControl.hpp"
#include "contract/SceneContract.hpp"
#include "destruction/PlayConstantSound.hpp"
#include "level/LevelPointControl.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/fields/fields.hpp"

namespace {

void set_active(const pf::Handle<pf::Object>& link, bool on) {
    if (pf::Object* o = link.get()) o->set_active(on);
}

// What the far view clears, tag by tag in this order.
constexpr std::array<std::string_view, 5> kClearedTags{tag::FIRE, tag::Debre, tag::NUKEDISABLE, tag::CARpart, tag::NPC};

// An object of the scene by name, inactive ones included.
pf::Object* find_in_scene(const pf::Game& game, std::string_view name) {
    // Each root is tested before its own descendants and the first match in root order wins, so a
    // later object of the same name is not returned.
    std::vector<pf::Object*> roots;
    game.roots(roots);
    for (pf::Object* r : roots) {
        if (r->name() == name) return r;
        if (pf::Object* o = r->find_descendant(name)) return o;
    }
    return nullptr;
}

// Gives null both for no object and for an object without the component, but reports only the
// second; an absent object is left to the caller to report.
CameraControl* cameras_of(const pf::Component& who, pf::Object* bombdrop) {
    if (!bombdrop) return nullptr;
    auto* cams = bombdrop->get_component<CameraControl>();
    if (!cams) who.missing("CameraControl on \"Bombdrop\"");
    return cams;
}

}  // namespace

void HugeNukeAnimation::describe(pf::TypeBuilder<HugeNukeAnimation>& t) {
    t.field("CameraNuke", pf::field(&HugeNukeAnimation::CameraNuke))
        .field("CameraNukeFar", pf::field(&HugeNukeAnimation::CameraNukeFar))
        .field("CloseNuke", pf::field(&HugeNukeAnimation::CloseNuke))
        .field("FarNuke", pf::field(&HugeNukeAnimation::FarNuke))
        .field("DustStorm", pf::field(&HugeNukeAnimation::DustStorm));
    t.field("playsound", pf::field(&HugeNukeAnimation::playsound));
}

void HugeNukeAnimation::on_create() {
    set_active(CameraNukeFar, false);
    set_active(FarNuke, false);
    set_active(DustStorm, false);

    if (pf::Object* bomber = find(obj::BOMBERPLANE)) {
        // The speed is zeroed even when the controller has no body linked; only the velocity is
        // skipped then.
        if (auto* flight = bomber->get_component<AnroidMoveArrowcontrol>()) {
            if (pf::RigidBody* body = flight->RD.get()) body->set_velocity(pf::Vec3(0.0f));
            else missing("rigid body of the flight controller");
            flight->speed = 0.0f;
        } else {
            missing("AnroidMoveArrowcontrol on \"BOMBERPLANE\"");
        }
    } else {
        missing(obj::BOMBERPLANE);
    }

    // The clouds may already be off (the view the drop switched to hides them): only an absent
    // object is missing.
    if (pf::Object* clouds = find_in_scene(game(), obj::CloudsSky)) clouds->set_active(false);
    else missing(obj::CloudsSky);

    BomberCams = find(obj::Bombdrop);
    // The second test keeps a "Bombdrop" without CameraControl from being reported twice, as
    // cameras_of has already done so.
    if (CameraControl* cams = cameras_of(*this, BomberCams.get())) cams->DisableAllCams();
    else if (!BomberCams) missing(obj::Bombdrop);

    start_routine(WeaponTimeSlow());
}

pf::Routine HugeNukeAnimation::WeaponTimeSlow() {
    co_await pf::wait(0.01);
    game().set_time_scale(0.2);
    co_await pf::wait(0.1);
    game().set_time_scale(0.25);
    co_await pf::wait(0.1);
    game().set_time_scale(0.3);
    co_await pf::wait(0.1);
    game().set_time_scale(0.35);
    co_await pf::wait(0.2);
    set_active(DustStorm, true);
    co_await pf::wait(0.5);
    co_await pf::wait(1.0);

    // The far view: the world below is gone.
    game().set_time_scale(0.9);
    if (CameraControl* cams = cameras_of(*this, BomberCams.get())) cams->DisableAllmesh();
    set_active(CameraNuke, false);
    set_active(CameraNukeFar, true);
    set_active(CloseNuke, false);
    set_active(FarNuke, true);
    std::vector<pf::Object*> found;
    for (std::string_view t : kClearedTags) {
        find_all_with_tag(t, found);
        for (pf::Object* o : found) o->set_active(false);
    }
    if (pf::Object* bombdrop = find(obj::Bombdrop)) {
        // Only the sound component is disabled; the object stays active, and its CameraControl is
        // needed again at the end.
        if (auto* engine = bombdrop->get_component<PlayConstantSound>()) engine->set_enabled(false);
        else missing("PlayConstantSound on \"Bombdrop\"");
    }

    // The four sounds come 6, 13, 20 and 27 s after the far view appears, each louder than the one
    // before.
    co_await pf::wait(6.0);
    aftermath(0.05f);
    co_await pf::wait(7.0);
    aftermath(0.06f);
    co_await pf::wait(7.0);
    aftermath(0.08f);
    co_await pf::wait(7.0);
    aftermath(0.14f);
    game().set_time_scale(0.82);

    // A level that has already ended (another ending came first) keeps the reason its statistics
    // screen shows.
    CameraControl* cams = cameras_of(*this, BomberCams ? BomberCams.get() : find(obj::Bombdrop));
    // The reason must be in place before StatsScreen is called. Without a camera controller
    // nothing tells whether the level has ended, and the reason is written anyway.
    if (!cams || !cams->level_ended())
        if (LevelPointControl* level = level_state(*this)) level->ReasonLevelEnd = std::string(kReason);
    if (cams) cams->StatsScreen();
    else missing(obj::Bombdrop);
    // This comes last because the routine runs on the object it hides.
    object().set_active(false);
}

// The clip is played at the listener's own position, so the volume passed in sets the loudness,
// not the distance to the blast. Without a listener it returns silently, while a missing clip is
// reported.
void HugeNukeAnimation::aftermath(float volume) {
    pf::Object* listener = find(obj::AudioListener);
    if (!listener) return;
    // No clips, or an empty slot: that sound is skipped.
    const pf::AudioClip* const* clip = random().pick(playsound);
    if (!clip || !*clip) {
        missing("aftermath clip");
        return;
    }
    pf::play_clip_at_point(game(), *clip, listener->position(), volume);
}
