#pragma once
// The message channels of a level scene: TextPopUp on "BOMBERPLANE" with its five UI texts and
// the crate icon image, and DronePopuptext on the drone view's text "Text.drone". Texts and the icon
// the scene already placed are kept and given what they lack; missing ones go on a message canvas.
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

namespace content {

inline constexpr std::string_view kMessageCanvas = "MessageCanvas";
inline constexpr std::string_view kDroneCanvas = "DroneViewCanvas";

// Builds them into the scene being loaded, after the bomber (which is made when missing).
void build_message_channels(pf::Game& game);

}  // namespace content
