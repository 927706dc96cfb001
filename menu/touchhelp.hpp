#pragma once
// A tap tutorial that no scene of the game loads and no code starts: taps pop hexagons and collect
// trash and a chest, its buttons step through its animation states, and its end would load a scene
// "OceanTest" that the game does not have (logged, nothing loads).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

namespace pf {
class Animator;
class Text;
struct AudioClip;
}  // namespace pf

class touchhelp : public pf::Component {
public:
    static constexpr int kTrashGoal = 20;
    static constexpr int kTokenGoal = 10;
    static constexpr double kTapPause = 0.1;   // Waitasec
    static constexpr double kStartDelay = 8.0;  // StartGame
    static constexpr float kHexScaleDivisor = 22.0f;
    static constexpr std::string_view kEndScene = "OceanTest";

    pf::Handle<pf::Object> AwardsAni, CAM;
    pf::Handle<pf::Text> TrashcountTask1;
    std::uint32_t Maskedlayers = 0xFFFFFFFFu;
    int TrashCount = 0, TokenCount = 0;
    bool OnOff = true;
    pf::TemplateRef DestroyBubbles, HEXdestroy, HEXdestroyRec, HEXpointTokenCash, HEXpointTokenRec, DestroyChest,
        HEXpointTokenTresure;
    std::vector<const pf::AudioClip*> TrashSound;
    float Volume = 1.0f;

    static void describe(pf::TypeBuilder<touchhelp>& t);

    void on_start() override;
    void on_physics_step() override;
    void Tick1();
    void Tick2();
    void Tick2back();
    void Tick3back();
    void Tick3();
    void SKIP();

    void tap(const pf::Vec2& screen_point);

private:
    void play(std::string_view state);
    void leave(pf::Object& hit, std::initializer_list<const pf::TemplateRef*> left_behind, float scale);
    pf::Routine Waitasec();
    pf::Routine StartGame();
    bool intro1_played_ = false, intro2_played_ = false;
};
