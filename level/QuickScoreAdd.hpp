#pragma once
// Adds a fixed or random amount to one counter of the level state when its object starts: casualties
// of one kind, or economy cost and a turret, with promotion points and a statistics pass.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"

class QuickScoreAdd : public pf::Component {
public:
    float Ammount = 0;
    float Ammountorg = 0;  // the set amount, kept before a random draw replaces Ammount
    bool RandomAmount = false;
    int SpecialAmmount = 0;
    bool CasultiesAdd = false;
    bool CivilianCasuties = false;
    bool MilataryCasuties = false;
    bool EconamyAdd = false;
    bool Turret = false;

    static void describe(pf::TypeBuilder<QuickScoreAdd>& t);
    void on_start() override;
};
