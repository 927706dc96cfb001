/*
 * Turns one integer draw into a template number through a table of bands, spawns that template at
 * its own position and rotation, and then asks the game to destroy its object. type_for makes no
 * draws itself, so its two arguments alone decide the result.
 */
#include "world/RandomCar.hpp"

#include <array>

#include "contract/SpawnTemplate.hpp"
#include "platform/core/game.hpp"
#include "platform/core/random.hpp"

namespace {

using Link = pf::TemplateRef RandomCar::*;
// Entry n - 1 is template n. The names below follow the same order, because describe pairs the two
// arrays by index.
constexpr std::array<Link, 18> kTypes{
    &RandomCar::CarType1X5, &RandomCar::CarType2,  &RandomCar::CarType3,  &RandomCar::CarType4,
    &RandomCar::CarType5,   &RandomCar::CarType6,  &RandomCar::CarType7,  &RandomCar::CarType8,
    &RandomCar::CarType9,   &RandomCar::CarType10, &RandomCar::CarType11, &RandomCar::CarType12,
    &RandomCar::CarType13,  &RandomCar::CarType14, &RandomCar::CarType15, &RandomCar::CarType16,
    &RandomCar::CarType17,  &RandomCar::CarType18};
constexpr std::array<const char*, 18> kNames{
    "CarType1X5", "CarType2",  "CarType3",  "CarType4",  "CarType5",  "CarType6",  "CarType7",  "CarType8",  "CarType9",
    "CarType10",  "CarType11", "CarType12", "CarType13", "CarType14", "CarType15", "CarType16", "CarType17", "CarType18"};

// Draw bands: draws lo..hi give template first + (draw - lo) x step; `one_in_four` needs the extra draw.
struct Band {
    int lo, hi, first, step;
    bool one_in_four;
};
// Step 0 gives a whole band one template. With step 1, draw 9 falls in 6..21 and gives 2 + (9 - 6)
// x 1 = 5, so CarType5.
constexpr std::array<Band, 3> kBands{{
    {1, 5, 1, 0, false},
    {6, 21, 2, 1, false},
    {22, 22, 18, 0, true},
}};  // 23..54: nothing

}  // namespace

void RandomCar::describe(pf::TypeBuilder<RandomCar>& t) {
    for (std::size_t i = 0; i < kTypes.size(); ++i) t.field(kNames[i], pf::field(kTypes[i]));
}

int RandomCar::type_for(int draw, int extra) {
    for (const Band& b : kBands)
        if (draw >= b.lo && draw <= b.hi) return b.one_in_four && extra != 1 ? 0 : b.first + (draw - b.lo) * b.step;
    return 0;
}

// n must be 1..18; on_create tests for 0 before it calls this.
const pf::TemplateRef& RandomCar::type(int n) const { return this->*kTypes[std::size_t(n - 1)]; }

void RandomCar::on_create() {
    Once = true;
    // The upper end is left out, hence the + 1 that makes 54 possible.
    const int draw = random().range(1, kDraws + 1);
    CarRandomSelect = float(draw);
    const int extra = draw == 22 ? random().range(1, 5) : 0;
    if (const int n = type_for(draw, extra)) {
        pf::Object& self = object();
        contract::spawn_template(game(), type(n), self.position(), self.rotation());
    }
    Once = false;
    game().destroy(&object());
}
