#pragma once
// An info point (tagged "INFOcube"). When the sweep leaves it, it gives its information once: its
// texts on the big and small channels and the drone view, and a targeting line to it; or, instead of
// texts, it releases aircraft from "FlySpawnPoint".
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class INFOcubeControl : public pf::Component {
public:
    static constexpr double kTextDelay = 3.5, kTextDelayLong = 15.5;
    static constexpr double kLineDelay = 1.0, kLineDelayLong = 10.4;
    static constexpr double kSubTextDelay = 2.0;

    // ---- editor settings
    std::string InfoText;     // big channel
    std::string InfoTextSUB;  // small channel and drone view
    bool SubText = false;
    bool DronText = false;
    bool ExtraTime = false;
    bool AddTargetLine = false;
    pf::TemplateRef TargetLine;
    bool SpawnPlane = false;
    std::vector<pf::TemplateRef> PlaneList;

    // ---- state
    bool Just1 = true;  // the point has not given its information yet
    pf::Handle<pf::Object> PlaneMain, DronTextControl;  // "BOMBERPLANE", "Text.drone"

    static void describe(pf::TypeBuilder<INFOcubeControl>& t);

    void on_start() override;

    void GiveInfo();
    void Displaytextdelay();
    void SubCopy();
    void DronTextdisplay();
    void LoadTargetLine();
};
