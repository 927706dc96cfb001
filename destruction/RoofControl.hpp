#pragma once
// A roof, tagged "ROOF". Blasts dent it, blow it off or vaporise it; big gun rounds break it partly.
// A dent and a partial break may come again and again; blowing off or vaporising happens once.
// Debris: white particles (TileRoofWH), tile particles (TileRoof) or the level's pooled roof debris.
#include <string>
#include <vector>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class RoofControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    // ---- settings
    bool Roof = false;        // a breakable roof; without it only the dent works
    bool TileRoof = false;    // debris: tile particles
    bool TileRoofWH = false;  // debris: white particles (wins over TileRoof)
    std::vector<std::string> MeshsemiDes;  // dented shapes (mesh names), one drawn at random
    ObjectLink Roofbit1, Roofbit2, Roofbit3, Roofbit4;  // main pieces: hidden children, shown and released
    ObjectLink Roofbit5, Roofbit6, Roofbit7, Roofbit8;  // further pieces, released by chance
    ObjectLink Roofbitextra1, Roofbitextra2, Roofbitextra3, Roofbitextra4;
    ObjectLink RoofAddon;                  // antenna, chimney: falls when the roof is blown off
    std::vector<pf::TemplateRef> DecalsType;  // hit decals that gun rounds place on this roof
    bool DentActive = false;
    bool DisableMeshCollider = false;  // a break also switches off the mesh collider

    // ---- state
    bool DestroyDone = false;  // destroyed; set by DestroyTotal and by the blast
    ObjectLink LevelControl;   // "LevelControl", found before the first frame (for the pool)

    // What ran, for tests and the blast's counts.
    contract::StageLog stages;

    static void describe(pf::TypeBuilder<RoofControl>& t);
    void on_start() override;

    // Each returns whether its stage ran.
    bool DestroyDent();       // a dented shape and one debris (only with DentActive)
    bool DestroySemi();       // partial break (until the roof is destroyed; with Roof)
    bool DestroyTotal();      // blown off: "Untagged", pieces, two debris, the add-on falls (once)
    bool DestroyTotalNuke();  // vaporised in pieces: no debris, the tag stays (once, not after a blow-off)

    // The roof has been blown off (DestroyTotal) or vaporised (DestroyTotalNuke).
    bool blown_off() const { return blown_off_; }
    bool vaporised() const { return vaporised_; }

private:
    void debris();
    void open_up();  // renderer off, colliders off, main pieces shown and released
    void release_further(int one_in);
    bool blown_off_ = false;
    bool vaporised_ = false;
};
