#pragma once
// A scorch mark under an explosion, 0.3 s after creation, drawn from a list; off with effects off.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class ScorchADD : public pf::Component {
public:
    std::vector<std::string> ExplosionScorch;  // templates, one drawn uniformly
    bool ExpOnce = false;
    bool SpawnScorch = true;

    static void describe(pf::TypeBuilder<ScorchADD>& t) { t.method("AS", &ScorchADD::AS); }
    void on_create() override;
    void AS();
};
