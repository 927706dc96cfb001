#pragma once
// A scorch mark under an explosion, 0.3 s after creation, drawn from a list; off with effects off.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class ScorchADD : public pf::Component {
public:
    std::vector<pf::TemplateRef> ExplosionScorch;  // templates, one drawn uniformly
    bool ExpOnce = false;
    bool SpawnScorch = true;

    static void describe(pf::TypeBuilder<ScorchADD>& t);
    void on_create() override;
    void AS();
};
