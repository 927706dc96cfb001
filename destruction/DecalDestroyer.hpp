#pragma once
// A decal that, 1 in 5, charges a small economy cost when created, and removes itself after lifeTime.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

class DecalDestroyer : public pf::Component {
public:
    float lifeTime = 5.0f;
    pf::Handle<pf::Object> LevelControl;  // "LevelControl", found when the cost is charged

    static void describe(pf::TypeBuilder<DecalDestroyer>& t);
    void on_create() override;
    void on_start() override;

private:
    pf::Routine RemoveLater();
};
