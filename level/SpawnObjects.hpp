#pragma once
// Keeps a child object hidden until ShowObject (bound to a control or an animation event) reveals it.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class SpawnObjects : public pf::Component {
public:
    pf::Handle<pf::Object> ChildObject;

    static void describe(pf::TypeBuilder<SpawnObjects>& t);

    void on_create() override;
    void ShowObject();
};
