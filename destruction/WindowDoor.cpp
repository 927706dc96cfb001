/*
 * Turns hits on a pane or a door into physics, sound, material and debris changes. The stages
 * share one path: test the flags, refresh the component handles through cache, then branch on
 * Door. Bomb and nuclear hits both go through shatter, which sets DestroyTotal1 and so shuts out
 * every later stage. A cracked pane leaves that flag clear and can still shatter.
 */
#include "destruction/WindowDoor.hpp"

#include "contract/SceneContract.hpp"
#include "contract/SpawnTemplate.hpp"
#include "destruction/PartOps.hpp"
#include "platform/audio/audio_fields.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/renderer.hpp"

using namespace destruction;

void WindowDoor::describe(pf::TypeBuilder<WindowDoor>& t) {
    using T = WindowDoor;
    t.field("Window", pf::field(&T::Window));
    t.field("Door", pf::field(&T::Door));
    t.field("WindowDesTex1", pf::field(&T::WindowDesTex1));
    t.field("WindowDesTex1semi1", pf::field(&T::WindowDesTex1semi1));
    t.field("WindowDesTex2semi2", pf::field(&T::WindowDesTex2semi2));
    t.field("WindowDesTex2", pf::field(&T::WindowDesTex2));
    t.field("Debre", pf::field(&T::Debre));
    t.field("playsound", pf::field(&T::playsound));
    t.field("Soundlevel", pf::field(&T::Soundlevel));
}

void WindowDoor::on_start() {
    // Overwrites any earlier value, so pane_sound stays silent until AudioTF is set after this
    // point.
    AudioTF = false;
    cache();
}

// The object's own parts; looked up again when a blast comes before the first frame.
void WindowDoor::cache() {
    if (!rb) rb = object().get_component<pf::RigidBody>();
    if (!bc) bc = object().get_component<pf::BoxCollider>();
    if (!mc) mc = object().get_component<pf::MeshCollider>();
    if (!mr) mr = object().get_component<pf::MeshRenderer>();
    if (!LevelControl) LevelControl = find(obj::LevelControl);
}

void WindowDoor::door_falls_out() {
    // A kinematic body ignores gravity and a trigger collider blocks nothing, so both are switched
    // for the door to drop and hit what is around it.
    if (pf::RigidBody* body = rb.get()) {
        body->set_kinematic(false);
        body->set_use_gravity(true);
    }
    if (pf::BoxCollider* c = bc.get()) c->set_trigger(false);
    if (pf::MeshCollider* c = mc.get()) c->set_trigger(false);
}

void WindowDoor::pane_sound() {
    if (AudioTF) play_one_of(game(), playsound, object().position(), Soundlevel);
}

void WindowDoor::window_debris() { pooled_window_debris(level_pool(LevelControl, *this), object()); }

bool WindowDoor::DestroySemi() {
    // A pane cracks again on every hit until it is shattered.
    if (DestroyDone || DestroyTotal1) return false;
    cache();
    // A door has no cracked state: its first hit is final, so DestroyTotal1 is set here and a
    // later shatter returns false.
    if (Door) {
        door_falls_out();
        DestroyTotal1 = true;
        return stages.note(true, "DestroySemi");
    }
    pane_sound();
    if (pf::BoxCollider* c = bc.get()) c->set_enabled(false);
    // Three draws, the later overriding the earlier; a look that is not set is not drawn for.
    if (!WindowDesTex1.empty() && draw_hits(random(), 1, 2, 2)) set_material(mr.get(), WindowDesTex1);
    if (!WindowDesTex1semi1.empty() && draw_hits(random(), 1, 2, 2)) set_material(mr.get(), WindowDesTex1semi1);
    // Drawn at 1 in 3, the two looks above at 1 in 2. With all three set, none of them hits in 1/2
    // * 1/2 * 2/3 = 1/6 of the cracks, and the pane then keeps the material it had.
    if (!WindowDesTex2semi2.empty() && draw_hits(random(), 1, 3, 2)) set_material(mr.get(), WindowDesTex2semi2);
    window_debris();
    return stages.note(true, "DestroySemi");
}

// The common body of both total stages; nuclear drops the sound and the blue glass and raises the
// chance of shards. DestroyDone is not tested here, so only DestroyTotal1 can refuse the call.
bool WindowDoor::shatter(bool nuclear) {
    if (DestroyTotal1) return false;
    cache();
    if (Door) {
        door_falls_out();
    } else {
        if (!nuclear) pane_sound();
        if (pf::BoxCollider* c = bc.get()) c->set_enabled(false);
        // Shards 1 in 2 from a nuclear blast, 1 in 3 from a bomb; a routine needs an active pane.
        if (!Debre.empty() && draw_hits(random(), 1, nuclear ? 2 : 3, 2) && object().active())
            start_routine(SliteDelay1());
        set_material(mr.get(), WindowDesTex2);
        window_debris();
        if (!nuclear) spawn_at(object(), res::WindowBlueP2);
    }
    DestroyTotal1 = true;
    return true;
}

bool WindowDoor::DestroyTotal() { return stages.note(shatter(false), "DestroyTotal"); }

bool WindowDoor::DestroyTotalNuke() { return stages.note(shatter(true), "DestroyTotalNuke"); }

// Shards a moment after the pane shatters.
pf::Routine WindowDoor::SliteDelay1() {
    co_await pf::wait(random().range(0.05f, 0.06f));
    // The position is read after the wait, so the shard appears where the pane is by then.
    if (const pf::TemplateRef* shard = random().pick(Debre))
        contract::spawn_template(game(), shard->name, object().position());
    co_await pf::wait(4.0);
}
