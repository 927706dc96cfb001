#pragma once
// Animation data of the demo scene: a beacon that bobs and blinks, and a door that opens on "OpenDoor".
namespace content {

void register_demo_animations();

}  // namespace content
