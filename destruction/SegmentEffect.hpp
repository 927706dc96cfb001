#pragma once
// A building piece, tagged "BuildingSegment": it crumbles with brick dust at most twice and is
// destroyed once ("Untagged" then). A destroyed piece crumbles no more.
#include <string>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class SegmentEffect : public pf::Component {
public:
    std::string MeshsemiDes, MeshTotalDes;  // damaged and destroyed shapes (mesh names); may be empty
    bool Once = true;    // not yet destroyed
    bool Once2 = true;   // can still crumble
    float Count = 0.0f;  // partial hits taken

    contract::StageLog stages;

    static constexpr float kPartialHits = 2.0f;

    static void describe(pf::TypeBuilder<SegmentEffect>& t);

    // Each returns whether its stage ran.
    bool SemiDamage();
    bool DestroyObjtotal();
};
