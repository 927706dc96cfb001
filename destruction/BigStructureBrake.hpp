#pragma once
// A big structure (tag "Fallover", with a rigid body) that falls over once: by a blast, or by a
// control or event (DestroySemi), which may also stop a fan on it first.
#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class BigStructureBrake : public pf::Component {
public:
    bool DestroyDone = false;  // cleared before the first frame, set by the blast
    pf::Handle<pf::Object> OtherGameobject;  // carries the fan's RandomRotate
    bool DisableFanRotate = false;

    contract::StageLog stages;

    static void describe(pf::TypeBuilder<BigStructureBrake>& t);
    void on_start() override;

    // Each returns whether the structure fell.
    bool DestroyTotal();
    bool DestroySemi();

    bool fallen() const { return fallen_; }

private:
    void destroy_semi() { DestroySemi(); }
    bool fall_over();
    bool fallen_ = false;
};
