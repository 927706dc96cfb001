#pragma once
// The flares the bomber's flare launcher throws: bright burning balls (tag "Flares") with a body and a
// smoke trail, which shrink as they burn and end themselves (go inactive, back to the launcher's pool)
// after a few seconds.
#include <string_view>

namespace pf {
class Game;
}  // namespace pf

namespace content {

inline constexpr std::string_view kFlareTemplate = "Flare";
inline constexpr float kFlareBurn = 3.0f;        // seconds a flare burns
inline constexpr float kFlareDeployInterval = 0.25f;  // between the waves of a charge

void register_flare_templates(pf::Game& game);

}  // namespace content
