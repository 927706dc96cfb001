#pragma once
// The cab of a crane: when its segment breaks, the crane sections above fall (once), with a sound.
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
struct AudioClip;
}

class CraneCab : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    ObjectLink CranSectionTop1, CranSectionTop2, CranSectionTop3, CranSectionTop4, CranSectionTop5,
        CranSectionTop6, CranSectionTop7, CranSectionTop8, CranSectionTop9;  // sections with rigid bodies
    std::vector<const pf::AudioClip*> playsound;
    float Soundlevel = 1.0f;
    bool Once = true;

    contract::StageLog stages;

    static void describe(pf::TypeBuilder<CraneCab>& t);

    // Returns whether the sections fell (once).
    bool UnLinkCraneParts();
};
