#pragma once
// A spawn point (tagged "SPAWNER") that the sweep wakes: it reveals a hidden object or creates a
// template at its own place. Its marker mesh and label are hidden in play.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class SPAWNER : public pf::Component {
public:
    bool SpawnPrefab = false;         // create Prefab instead of revealing EnableOBJ
    pf::TemplateRef Prefab;           // the template to create
    pf::Handle<pf::Object> EnableOBJ;   // the object to reveal
    pf::Handle<pf::Object> ObjectName;  // a 3D text label, hidden in play

    static void describe(pf::TypeBuilder<SPAWNER>& t);

    void on_create() override;

    void SpawnObjectGroup();
};
