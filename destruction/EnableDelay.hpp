/*
 * EnableTime is read once, in on_start, so a later change does not move the call; OBJenable1 is
 * looked up only when EnableObject runs.
 */
#pragma once
// Shows OBJenable1 EnableTime seconds after the first frame.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class EnableDelay : public pf::Component {
public:
    pf::Handle<pf::Object> OBJenable1;
    float EnableTime = 0.0f;

    static void describe(pf::TypeBuilder<EnableDelay>& t);
    void on_start() override { invoke(&EnableDelay::EnableObject, EnableTime); }
    void EnableObject();
};
