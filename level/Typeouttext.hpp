#pragma once
// A statistics-screen text typed out letter by letter: StartTypeing takes the text as the message,
// empties it and appends one character every 0.05 s until the message is complete.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Text;
}  // namespace pf

class Typeouttext : public pf::Component {
public:
    static constexpr double kTypingPause = 0.05;

    void StartTypeing();

    static void describe(pf::TypeBuilder<Typeouttext>& t);

    // The UI text on this object, or null (logged once).
    pf::Text* text() const;
    bool typing() const { return typing_ && routine_running(typing_); }

private:
    pf::Routine TypeText(std::string message);
    pf::RoutineId typing_{};
};
