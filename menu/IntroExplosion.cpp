/*
 * Runs a timed chain from creation to the menu: slow the game, wait, start the routine, wait again
 * and load the menu scene.
 */
#include "menu/IntroExplosion.hpp"

#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/fields/fields.hpp"

void IntroExplosion::describe(pf::TypeBuilder<IntroExplosion>& t) {
    t.method("nukeCAM", &IntroExplosion::nukeCAM).field("CameraAnimation", pf::field(&IntroExplosion::CameraAnimation));
}

void IntroExplosion::on_create() {
    game().set_time_scale(kTimeScale);
    // Both waits run in slowed time: 1 s and 5 s at 0.6 last about 10 real seconds.
    invoke(&IntroExplosion::nukeCAM, kCameraDelay);
}

void IntroExplosion::nukeCAM() { start_routine(Backtomenu()); }

pf::Routine IntroExplosion::Backtomenu() {
    co_await pf::wait(kMenuDelay);
    game().load_scene(scene::ZORBMENU);
}
