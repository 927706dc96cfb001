/*
 * Switches between the office view and the laptop by showing and hiding canvases, clearing the
 * camera's animator booleans and starting timed routines. Opening runs through a routine with two
 * waits; leaving acts at once, except for the plane lights, whose return is left to a timer held
 * in lights_.
 */
#include "menu/ComputerControl.hpp"

#include "contract/SceneContract.hpp"
#include "menu/MenuLinks.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"
#include "platform/fields/fields.hpp"

namespace {
constexpr std::string_view kOwner = "ComputerControl";
}

void ComputerControl::describe(pf::TypeBuilder<ComputerControl>& t) {
    using T = ComputerControl;
    t.method("LaptopOn", &T::LaptopOn).method("Exitlaptop", &T::Exitlaptop).method("LightsOnOff", &T::LightsOnOff);
    t.field("LaptopCanvas", pf::field(&T::LaptopCanvas))
        .field("MenuCanvas", pf::field(&T::MenuCanvas))
        .field("OnscreenText", pf::field(&T::OnscreenText))
        .field("WarehouseLight1", pf::field(&T::WarehouseLight1))
        .field("WarehouseLight2", pf::field(&T::WarehouseLight2))
        .field("PlaneLights", pf::field(&T::PlaneLights));
}

void ComputerControl::on_start() {
    menu::show(WarehouseLight1, false, kOwner, "WarehouseLight1");
    menu::show(LaptopCanvas, false, kOwner, "LaptopCanvas");
    menu::show(MenuCanvas, true, kOwner, "MenuCanvas");
    CAM = find(obj::Main_Camera);
}

void ComputerControl::LaptopOn() { start_routine(Swithiton()); }

// The laptop's canvas appears 1.2 s after the tap (0.8 + 0.4); the plane lights go off just before
// it.
pf::Routine ComputerControl::Swithiton() {
    co_await pf::wait(kTextDelay);
    menu::show(OnscreenText, false, kOwner, "OnscreenText");
    co_await pf::wait(kCanvasDelay);
    if (pf::Object* lights = PlaneLights.get()) lights->set_active(false);
    menu::show(LaptopCanvas, true, kOwner, "LaptopCanvas");
}

void ComputerControl::Exitlaptop() {
    pf::Object* cam = CAM.get();
    pf::Animator* anim = cam ? cam->get_component<pf::Animator>() : nullptr;
    menu::set_bool(anim, param::TABLEclose, false);
    menu::set_bool(anim, param::Contract, false);
    menu::set_bool(anim, param::Computer, false);
    menu::show(LaptopCanvas, false, kOwner, "LaptopCanvas");
    menu::show(OnscreenText, true, kOwner, "OnscreenText");
    // Only the last exit's timer lights the display.
    if (lights_) stop_routine(lights_);
    // The id is kept so that the next exit can stop this timer and plane_lights_pending() can
    // report on it.
    lights_ = start_routine(PlaneLightsON(random().range(kLightsMin, kLightsEnd)));
}

// The link is resolved after the wait, since the object may be gone by then.
pf::Routine ComputerControl::PlaneLightsON(int seconds) {
    co_await pf::wait(seconds);
    if (pf::Object* lights = PlaneLights.get()) lights->set_active(true);
}

void ComputerControl::LightsOnOff() {
    // True means off: the first press turns the initial true into false, and both lights are
    // shown.
    Lights = !Lights;
    menu::show(WarehouseLight1, !Lights, kOwner, "WarehouseLight1");
    menu::show(WarehouseLight2, !Lights, kOwner, "WarehouseLight2");
}
