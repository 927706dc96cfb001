#pragma once
// An object that exists only with the effects setting on.
#include "platform/core/component.hpp"

class EFFECTSon : public pf::Component {
public:
    void on_create() override;
};
