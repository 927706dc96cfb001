#pragma once
// The capture stopwatch of an area with eleven capture targets, on "LevelControl": it adds each
// flight's time until all eleven are held, shows it on the head-up display and, through CheckResults,
// on the statistics screen, where a finished capture settles the best time.
#include <array>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Text;
}  // namespace pf

class AreaTakeOver : public pf::Component {
public:
    static constexpr float kNoBestTime = 1'000'000.0f;  // seconds, when none is stored
    static constexpr std::size_t kTargets = 11;

    std::string TargetName1, TargetName2, TargetName3, TargetName4, TargetName5, TargetName6, TargetName7,
        TargetName8, TargetName9, TargetName10, TargetName11;
    float timetaken = 0.0f;
    float BestTime = 0.0f;
    bool Count = false;
    int minutes = 0, seconds = 0;
    pf::Handle<pf::Text> timertext, timertext2;

    static void describe(pf::TypeBuilder<AreaTakeOver>& t);

    void on_create() override;
    void on_physics_step() override;

    // Statistics screen: the time line, and the best time once every capture is done.
    void CheckResults();

    // Whether every one of the eleven targets is done in the active scene.
    bool all_captured() const;
    // "m:ss", the minutes in as many digits as they need.
    static std::string clock_text(int minutes, int seconds);

    using NameField = std::string AreaTakeOver::*;
    static const std::array<NameField, kTargets>& target_names();

private:
    void split_time();
};
