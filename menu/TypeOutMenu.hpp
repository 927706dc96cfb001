#pragma once
// A target profile typed out letter by letter: a goal tap types it at 0.02 s a letter with a typing
// clip after letters 1, 21, 41 ... and an end clip; a profile that types itself when shown does so
// silently at a pause drawn from 0.01..0.02 s. A new start stops the running typing first.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Text;
struct AudioClip;
}  // namespace pf

class TypeOutMenu : public pf::Component {
public:
    static constexpr double kLetterPause = 0.02;
    static constexpr float kSilentPauseMin = 0.01f, kSilentPauseMax = 0.02f;
    static constexpr float kSoundEvery = 20.0f;  // letters between typing clips
    static constexpr float kFirstCount = 19.0f;  // so the first clip comes after the first letter

    pf::Handle<pf::Text> InfoCopy;
    std::string OrigCopy;  // the text to type, taken from InfoCopy when created
    bool OnEnablePlay = false;
    float PlayOn = 0.0f;
    std::vector<const pf::AudioClip*> playsound, playsoundend;
    float Soundlevel = 1.0f;

    static void describe(pf::TypeBuilder<TypeOutMenu>& t);

    void on_create() override;
    void on_enable() override;
    void StartTypeing();
    void StartTypeing2();

    bool typing() const { return routine_running(typing_); }

private:
    void begin();
    pf::Routine Showtext(std::string text, double pause);
    pf::Routine ShowtextNoSound(std::string text, double pause);
    pf::RoutineId typing_{};
};
