#pragma once
// A wall, tagged "WALL". It crumbles in two steps (two partial hits, after which it changes no more)
// or is destroyed at once ("Untagged" then); a nuclear blast only swaps its mesh. Each stage runs once.
#include <string>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class MeshRenderer;
}

class Wallcontrol : public pf::Component {
public:
    // ---- settings: mesh names of the damaged and the destroyed shape
    std::string WallsemiDes, WalltotalDes;

    // ---- state
    bool Once = true;          // the wall can still change
    float Count = 0.0f;        // partial hits taken
    bool DestroyDone = false;  // set by the blast after a total destruction
    pf::Handle<pf::MeshRenderer> MF;  // its mesh, cached before the first frame

    contract::StageLog stages;

    static constexpr float kPartialHits = 2.0f;  // after two the wall is frozen

    static void describe(pf::TypeBuilder<Wallcontrol>& t);
    void on_start() override;

    // Each returns whether its stage ran.
    bool DestroyWallsemi();
    bool DestroyWalltotal();
    bool DestroyWalltotalNuke();

private:
    pf::MeshRenderer* mesh();
    bool destroyed_ = false;  // destroyed, by a bomb or a nuclear blast
};
