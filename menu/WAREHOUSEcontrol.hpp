#pragma once
// The warehouse on "HanggerTable": shows the saved stocks as boxes, rows of items, single items and
// surplus piles. Its display objects are found by name below it; a band that asks for more objects
// than the scene has fills those there are.
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

class WAREHOUSEcontrol : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    // Stock copies, read from the store at every redraw.
    float typeBombTNTammo = 0, typeBombbunkerbusterammo = 0, typeBombMotherOfallBombsammo = 0, typeNuke2ktonesammo = 0,
          typeNuke15ktonesammo = 0, typeNuke1megatonesammo = 0, typeNuke100megatonesammo = 0, typeFuelbombammo = 0,
          typeToxicammo = 0, typeNaparmammo = 0, typeWhitephosphorusammo = 0, typeSpaceLazerammo = 0, AirStrikeammo = 0,
          typeMissileStrikeUserGuidedammo = 0, Gunammo = 0, CentreGunammo = 0, ValcenGunammo = 0;
    // Surplus piles per kind (a stock below its first band keeps the count) and their sum.
    float SurpusCountCentreGunammo = 0, SurpusCountValcenGunammo = 0, SurpusCountBombTNTammo = 0,
          SurpusCountBombBUNKERBusterammo = 0, SurpusCountTotal = 0;
    std::vector<ObjectLink> SupplySurplus;  // the piles in order; empty: "SupplySurplus1", "SupplySurplus2", ...

    static void describe(pf::TypeBuilder<WAREHOUSEcontrol>& t);

    void on_start() override { CheckAmmoLevels(); }
    void CheckAmmoLevels();

private:
    void resolve();
    std::vector<ObjectLink> numbered(std::string_view first, std::string_view prefix, int from, int to) const;
    static void show_first(const std::vector<ObjectLink>& objects, std::size_t k);
    static void show_boxes_of_seven(const std::vector<ObjectLink>& boxes, float stock, bool has_sixth);

    bool resolved_ = false;
    std::vector<ObjectLink> gatling_, cannon_, tnt_, bunker_, phosphorus_, napalm_, fuel_, air_strike_, guided_, toxic_;
    std::array<ObjectLink, 6> singles_{};  // the large bombs, in the order of kSingles
};
