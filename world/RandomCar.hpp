#pragma once
// A placeholder that puts one random vehicle template in its place (or none, 32 draws in 54) when it
// is created, then removes itself.
#include "platform/core/component.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class RandomCar : public pf::Component {
public:
    // The templates (each may be empty): CarType1X5 for draws 1-5, CarType2 ... CarType17 for 6-21,
    // CarType18 for 22 one time in four.
    pf::TemplateRef CarType1X5, CarType2, CarType3, CarType4, CarType5, CarType6, CarType7, CarType8, CarType9,
        CarType10, CarType11, CarType12, CarType13, CarType14, CarType15, CarType16, CarType17, CarType18;
    float CarRandomSelect = 0.0f;  // the draw, 1..54
    bool Once = true;

    static constexpr int kDraws = 54;

    static void describe(pf::TypeBuilder<RandomCar>& t);
    void on_create() override;
    // The template number (1..18) a draw of 1..54 gives, 0 for none; `extra` is the further 1-in-4 draw
    // that draw 22 needs (1..4, 1 hits).
    static int type_for(int draw, int extra);
    const pf::TemplateRef& type(int n) const;
};
