#pragma once
// The drone view's line service, on "Text.drone" (which carries the text it writes). It types short
// intelligence and kill lines, holds them 8 s and fades them out. Each fixed-text operation types
// one line drawn from its own list; RandomTEXT types PlaceHolderCopy. A call while a line is still
// typing is dropped.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

namespace pf {
class Text;
}  // namespace pf

class DronePopuptext : public pf::Component {
public:
    bool ShowText = true;  // the drone channel is free
    std::string PlaceHolderCopy;

    // ---- fixed-text operations
    void OILtanks();
    void PowerTransformer();
    void EnemieVehicle();
    void EnemieSAMsite();
    void FriendlySAMsite();
    void EnemieGUNsite();
    void FriendlyGUNsite();
    void CivilianKilled();
    void SoldierKilled();
    void LiveStockKilled();
    void Tank();
    void SAMsitetext();
    void Hitlistargetext();
    void SOStext();
    void DropSiteText();
    void FuelTrucktext();
    void ShippingContainers();
    void SkySkraperBuilding();
    // Types PlaceHolderCopy, with the same rules as the fixed-text operations.
    void RandomTEXT();
    // The opening line, 5 s after the first frame.
    void StartText();

    void on_start() override;

    static void describe(pf::TypeBuilder<DronePopuptext>& t);

    // The UI text on this object, or null (the step is skipped; the first miss is logged).
    pf::Text* text() const;

    // A fixed-text operation and the lines it draws from (uniformly).
    struct LineList {
        std::string_view operation;
        std::array<std::string_view, 4> lines;
        std::size_t count;
        std::span<const std::string_view> items() const { return {lines.data(), count}; }
    };

private:
    pf::Routine Typewrite(std::string message);
    void Say(std::size_t list);
    void SayLine(std::string_view line);
};
