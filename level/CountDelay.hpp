#pragma once
// A count-up number box of the statistics screen. Each time it is enabled it reads the number its own
// text holds, shows 0, and from DelayTimer + 0.5 s on counts up in ones, one step per 0.05 s, until it
// reaches that number.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Text;
}  // namespace pf

class CountDelay : public pf::Component {
public:
    static constexpr double kFirstStart = 0.5;   // after DelayTimer
    static constexpr double kSecondStart = 8.0;  // after DelayTimer
    static constexpr float kStepTime = 0.05f;

    pf::Handle<pf::Text> CountUpText;  // the number that counts
    float DelayTimer = 0.0f;           // extra start delay
    float CountUp = 0.0f;              // the number to count to
    float CountUpTextcounter = 0.0f;   // the number shown
    bool counting = false;
    float Timer = 0.0f;
    float Addamout = 0.0f;
    std::string Numbers;  // the own text as it was read

    void on_enable() override;
    void on_physics_step() override;

    void StartNumberCount();
    void StopNumberCount();

    static void describe(pf::TypeBuilder<CountDelay>& t);
};
