#pragma once
// The player's flag (1..13, stored in "FlagNumber"): a tap on the flag shows the next one (13 wraps to
// 1) and refreshes the other flag displays. FlagTextureChSprite and FlagTexturePlayer show the stored
// flag once, as a picture or as the mesh of a skinned mesh.
#include <array>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace menu {
inline constexpr int kFlagCount = 13;
// The flag a stored number shows: 1..13 as they are; 0 and anything else flag 1.
constexpr int shown_flag(int stored) { return stored >= 1 && stored <= kFlagCount ? stored : 1; }
using FlagNames = std::array<std::string, kFlagCount>;  // mesh or picture names of flags 1..13
}  // namespace menu

class FlagChange : public pf::Component {
public:
    int FlagNumber = 1;
    pf::Handle<pf::Object> Flag;  // shows the flag
    bool UseSprite = false;       // a picture instead of a mesh
    menu::FlagNames meshes;       // Flag1 .. Flag13
    menu::FlagNames pictures;     // Flag1SP .. Flag13SP
    pf::Handle<pf::Object> FlagSel1, FlagSel2, FlagSel3;  // other displays to refresh

    static void describe(pf::TypeBuilder<FlagChange>& t);

    void on_start() override;
    void ChangeFlagImage();
    void CheckFlagImage();
};

class FlagTextureChSprite : public pf::Component {
public:
    int FlagNumber = 0;
    menu::FlagNames pictures;  // Flag1SP .. Flag13SP

    static void describe(pf::TypeBuilder<FlagTextureChSprite>& t);
    void on_start() override;
};

class FlagTexturePlayer : public pf::Component {
public:
    int FlagNumber = 0;
    menu::FlagNames meshes;  // Flag1 .. Flag13

    static void describe(pf::TypeBuilder<FlagTexturePlayer>& t);
    void on_start() override;
};
