#pragma once
// On a numeric stock text of the head-up display: colours its group's dot ("REDarmA" for guns,
// "REDarmB" for bombs) green while the shown stock is above 0 and red at 0.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"

class NumberChecker : public pf::Component {
public:
    bool AAGUNS = false;  // belongs to the gun group
    bool BOMBS = false;   // belongs to the bomb group (wins when both are set)
    pf::Handle<pf::Object> WeaponDot;

    static constexpr pf::Vec4 kStockLeft{0.0f, 0.88235295f, 0.0f, 1.0f};
    static constexpr pf::Vec4 kStockEmpty{1.0f, 0.0f, 0.0f, 1.0f};

    static void describe(pf::TypeBuilder<NumberChecker>& t);
    void on_enable() override;
    // While the dot is active: reads this object's text as a number and colours the dot. A text that
    // is not a number leaves the dot as it is (logged once); an empty text is not checked.
    void CheckData();

    float ammo_count() const { return AmmoCount; }

private:
    float AmmoCount = 0;
    std::string AmmoText;
};
