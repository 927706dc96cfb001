/*
 * Builds two animator controllers in code and registers each under a name: a beacon that loops
 * unprompted and a door driven by one boolean parameter.
 */
#include "content/DemoPresentation.hpp"

#include "platform/anim/clip.hpp"

namespace content {

void register_demo_animations() {
    pf::AnimatorController beacon;
    // The height goes 2, 2.5, 2, ending where it began, so the loop restarts without a jump.
    beacon.states = {{.name = "Blink",
                      .length = 2.0f,
                      .loop = true,
                      .tracks = {{.path = "Lamp",
                                  .property = pf::TrackProperty::Active,
                                  .keys = {{0.0f, {1, 0, 0}}, {1.0f, {0, 0, 0}}}},
                                 {.path = "",
                                  .property = pf::TrackProperty::Position,
                                  .keys = {{0.0f, {-6, 2, 10}}, {1.0f, {-6, 2.5f, 10}}, {2.0f, {-6, 2, 10}}}}}}};
    pf::register_animator_controller("DemoBeacon", beacon);

    pf::AnimatorController door;
    door.default_state = "Closed";
    // Starting false agrees with the Closed default state, since the way to Open needs true.
    door.parameters = {{"OpenDoor", false}};
    const pf::Track closed{.path = "Leaf", .property = pf::TrackProperty::Rotation, .keys = {{0.0f, {0, 0, 0}}}};
    const pf::Track open{.path = "Leaf", .property = pf::TrackProperty::Rotation, .keys = {{0.0f, {0, 0, 0}}, {1.0f, {0, 100, 0}}}};
    door.states = {{.name = "Closed", .length = 1.0f, .loop = true, .tracks = {closed}},
                   {.name = "Open", .length = 1.0f, .tracks = {open}}};
    // Opening needs no blend because its clip starts at the closed angle. Closing has no clip of
    // its own, so the blend eases the leaf back from 100 degrees.
    door.transitions = {{.from = "Closed", .to = "Open", .conditions = {{"OpenDoor", true}}},
                        {.from = "Open", .to = "Closed", .conditions = {{"OpenDoor", false}}, .blend = 0.5f}};
    pf::register_animator_controller("DemoDoor", door);
}

}  // namespace content
