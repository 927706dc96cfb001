/*
 * Drives the tutorial from the physics step: it refreshes the trash counter, plays a state when a
 * count has reached its goal, then turns new presses into taps. A tap casts a ray from CAM, and
 * the tag of the object hit decides which counter rises and which templates replace the object.
 * The methods registered by name step AwardsAni through its states; Tick3 and SKIP also write the
 * preference and start the closing wait.
 */
#include "menu/touchhelp.hpp"

#include <string>

#include "menu/MenuLinks.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/numfmt.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/text.hpp"

namespace {
constexpr std::string_view kHexagon = "HEXAGON", kHexagonRec = "HEXAGONrec", kTrash = "Trash",
                           kTreasureChest = "TreasureChest";
// The tutorial's own key: written when it is skipped or finished.
constexpr std::string_view kIntroLoadKey = "INTROLOAD", kIntroLoadFirst = "INTROLOADFIRST";
}  // namespace

void touchhelp::describe(pf::TypeBuilder<touchhelp>& t) {
    using T = touchhelp;
    // These strings are the names the methods and fields are looked up by, so renaming a member
    // must leave its string alone unless the data that uses it changes too.
    t.method("Tick1", &T::Tick1)
        .method("Tick2", &T::Tick2)
        .method("Tick2back", &T::Tick2back)
        .method("Tick3back", &T::Tick3back)
        .method("Tick3", &T::Tick3)
        .method("SKIP", &T::SKIP);
    t.field("AwardsAni", pf::field(&T::AwardsAni))
        .field("CAM", pf::field(&T::CAM))
        .field("TrashcountTask1", pf::field(&T::TrashcountTask1))
        .field("Maskedlayers", pf::field(&T::Maskedlayers))
        .field("DestroyBubbles", pf::field(&T::DestroyBubbles))
        .field("HEXdestroy", pf::field(&T::HEXdestroy))
        .field("HEXdestroyRec", pf::field(&T::HEXdestroyRec))
        .field("HEXpointTokenCash", pf::field(&T::HEXpointTokenCash))
        .field("HEXpointTokenRec", pf::field(&T::HEXpointTokenRec))
        .field("DestroyChest", pf::field(&T::DestroyChest))
        .field("HEXpointTokenTresure", pf::field(&T::HEXpointTokenTresure))
        .field("TrashSound", pf::field(&T::TrashSound))
        .field("Volume", pf::field(&T::Volume));
}

void touchhelp::on_start() {
    // Only reports the missing animator; the component goes on running and counting taps.
    if (!AwardsAni || !AwardsAni->get_component<pf::Animator>())
        pf::log_once("touchhelp:AwardsAni", "touchhelp: AwardsAni has no animation controller");
}

void touchhelp::play(std::string_view state) { menu::play(AwardsAni, state, "touchhelp", "AwardsAni"); }

void touchhelp::on_physics_step() {
    if (pf::Text* t = TrashcountTask1.get()) t->text = pf::format_number(TrashCount) + " / 20";
    // The count stays at or above its goal on every later step, so the flag is what keeps INTRO1
    // from restarting each time. The goals are checked before this step's taps, so the 20th piece
    // of trash takes effect on the next step.
    if (TrashCount >= kTrashGoal && !intro1_played_) {
        intro1_played_ = true;
        play("INTRO1");
    }
    if (TokenCount >= kTokenGoal && !intro2_played_) {
        intro2_played_ = true;
        play("INTRO2");
    }
    const pf::Input& input = game().system<pf::Input>();
    // The mouse press and the touches are separate sources of taps; a touch with id 0 is passed
    // over in the loop, and several fingers landing in one step each tap.
    if (input.mouse_pressed()) tap(input.mouse_position());
    for (const pf::Touch& touch : input.touches())
        if (touch.phase == pf::TouchPhase::Began && touch.id != 0) tap(touch.position);
}

// Replaces the hit object by new ones at its position and rotation. A scale of 0 means that the
// templates keep their own scale, and a template that yields no object is passed over.
void touchhelp::leave(pf::Object& hit, std::initializer_list<const pf::TemplateRef*> left_behind, float scale) {
    const pf::Vec3 at = hit.position();
    const pf::Quat rot = hit.rotation();
    for (const pf::TemplateRef* ref : left_behind)
        if (pf::Object* o = ref->instantiate(game(), at, rot); o && scale > 0.0f) o->set_local_scale(pf::Vec3(scale));
    // Destroyed last, after its position and rotation have been read; callers must likewise take
    // what they need from the object (tag, scale) before calling.
    game().destroy(&hit);
}

void touchhelp::tap(const pf::Vec2& screen_point) {
    pf::Object* hit = menu::tap_ray(CAM, screen_point, Maskedlayers);
    if (!hit) return;
    pf::Object& o = *hit;
    bool counted = false;
    // OnOff holds back hexagons only: during the pause after a counted tap, trash and chests can
    // still be collected.
    if (OnOff && (o.compare_tag(kHexagon) || o.compare_tag(kHexagonRec))) {
        ++TokenCount;
        // Sizes the burst to the hexagon: a world scale of 44 gives 44 / 22 = 2.
        const float scale = o.lossy_scale().x / kHexScaleDivisor;
        leave(o, {&DestroyBubbles, o.compare_tag(kHexagon) ? &HEXdestroy : &HEXdestroyRec}, scale);
        counted = true;
    } else if (o.compare_tag(kTrash)) {
        ++TrashCount;
        menu::play_one(game(), TrashSound, o.position(), Volume);
        leave(o, {&HEXpointTokenCash, &HEXpointTokenRec, &DestroyBubbles}, 0.0f);
        counted = true;
    } else if (o.compare_tag(kTreasureChest)) {
        // A chest raises neither counter, but starts the pause like the others.
        leave(o, {&DestroyChest, &HEXpointTokenTresure, &DestroyBubbles}, 0.0f);
        counted = true;
    }
    // A ray that hits something with another tag, or a hexagon during the pause, starts no new
    // pause.
    if (counted) start_routine(Waitasec());
}

pf::Routine touchhelp::Waitasec() {
    OnOff = false;
    co_await pf::wait(kTapPause);
    OnOff = true;
}

void touchhelp::Tick1() { play("INTRO3"); }
void touchhelp::Tick2() { play("INTRO4"); }
void touchhelp::Tick2back() { play("INTRO3back"); }
void touchhelp::Tick3back() { play("INTRO5"); }

void touchhelp::Tick3() {
    // The key is written before the eight-second wait, so it does not depend on StartGame running
    // to its end.
    prefs().set_string(kIntroLoadKey, kIntroLoadFirst);
    play("INTRO5");
    start_routine(StartGame());
}

// Writes the same key and value as Tick3 and ends in the same routine; only the state played
// differs.
void touchhelp::SKIP() {
    prefs().set_string(kIntroLoadKey, kIntroLoadFirst);
    play("INTRO1");
    start_routine(StartGame());
}

pf::Routine touchhelp::StartGame() {
    co_await pf::wait(kStartDelay);
    // The tutorial's scene is not part of the game: nothing loads.
    pf::log_info("touchhelp: the scene \"" + std::string(kEndScene) + "\" is not part of the game; staying here");
}
