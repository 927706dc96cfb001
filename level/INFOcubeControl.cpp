/*
 * Gives out an info point's message a single time. GiveInfo closes the Just1 gate, then either
 * passes PlaneList to the spawner and stops there, or looks up the bomber and schedules the text
 * and, if wanted, the targeting line. Displaytextdelay writes to the bomber's popup and leads on
 * to SubCopy and DronTextdisplay, which both show InfoTextSUB. The steps that need the bomber
 * resolve PlaneMain again when they run, because it can go away during the delay.
 */
#include "level/INFOcubeControl.hpp"

#include "contract/SceneContract.hpp"
#include "level/DronePopuptext.hpp"
#include "level/TargetLineSetting.hpp"
#include "level/TextPopUp.hpp"
#include "platform/core/game.hpp"
#include "platform/render/renderer.hpp"
#include "world/PlaneSpawner.hpp"

void INFOcubeControl::describe(pf::TypeBuilder<INFOcubeControl>& t) {
    t.method("GiveInfo", &INFOcubeControl::GiveInfo)
        .method("Displaytextdelay", &INFOcubeControl::Displaytextdelay)
        .method("SubCopy", &INFOcubeControl::SubCopy)
        .method("DronTextdisplay", &INFOcubeControl::DronTextdisplay)
        .method("LoadTargetLine", &INFOcubeControl::LoadTargetLine);
    t.field("InfoText", pf::field(&INFOcubeControl::InfoText))
        .field("InfoTextSUB", pf::field(&INFOcubeControl::InfoTextSUB))
        .field("SubText", pf::field(&INFOcubeControl::SubText))
        .field("DronText", pf::field(&INFOcubeControl::DronText))
        .field("ExtraTime", pf::field(&INFOcubeControl::ExtraTime))
        .field("AddTargetLine", pf::field(&INFOcubeControl::AddTargetLine))
        .field("TargetLine", pf::field(&INFOcubeControl::TargetLine))
        .field("SpawnPlane", pf::field(&INFOcubeControl::SpawnPlane))
        .field("PlaneList", pf::field(&INFOcubeControl::PlaneList));
}

void INFOcubeControl::on_start() {
    Just1 = true;
    if (auto* mesh = object().get_component<pf::MeshRenderer>()) mesh->set_enabled(false);
}

void INFOcubeControl::GiveInfo() {
    if (!Just1) return;
    // The gate closes before any lookup, so a point whose spawner is not found is used up as well.
    Just1 = false;
    if (SpawnPlane) {
        pf::Object* point = find(obj::FlySpawnPoint);
        auto* spawner = point ? point->get_component<PlaneSpawner>() : nullptr;
        if (!spawner) {
            missing("PlaneSpawner on \"FlySpawnPoint\"");
            return;
        }
        spawner->InfoSpawnList = PlaneList;
        spawner->SpawnFromList();
        return;
    }
    PlaneMain = find(obj::BOMBERPLANE);
    // ExtraTime moves both delays: text at 3.5 s and line at 1 s become 15.5 s and 10.4 s, so the
    // line comes before the text either way.
    invoke(&INFOcubeControl::Displaytextdelay, ExtraTime ? kTextDelayLong : kTextDelay);
    if (AddTargetLine && TargetLine) invoke(&INFOcubeControl::LoadTargetLine, ExtraTime ? kLineDelayLong : kLineDelay);
}

void INFOcubeControl::Displaytextdelay() {
    // The bomber may be gone by now (the level ended meanwhile).
    pf::Object* plane = PlaneMain.get();
    auto* popup = plane && plane->active() ? plane->get_component<TextPopUp>() : nullptr;
    if (popup) {
        popup->PlaceHolderText = InfoText;
        popup->INFOcubeDisplay();
    } else {
        missing("TextPopUp on \"BOMBERPLANE\"");
    }
    // This also runs when the popup was not found. The small text follows 2 s after the big one,
    // at 5.5 s or 17.5 s after GiveInfo.
    if (SubText) invoke(&INFOcubeControl::SubCopy, kSubTextDelay);
    if (DronText) DronTextdisplay();
}

void INFOcubeControl::SubCopy() {
    pf::Object* plane = PlaneMain.get();
    auto* popup = plane && plane->active() ? plane->get_component<TextPopUp>() : nullptr;
    if (!popup) {
        missing("TextPopUp on \"BOMBERPLANE\"");
        return;
    }
    popup->PlaceHolderText = InfoTextSUB;
    popup->SubTextCopy();
}

void INFOcubeControl::DronTextdisplay() {
    DronTextControl = find(obj::Text_drone);
    auto* drone = DronTextControl ? DronTextControl->get_component<DronePopuptext>() : nullptr;
    if (!drone) {
        missing("DronePopuptext on \"Text.drone\"");
        return;
    }
    drone->PlaceHolderCopy = InfoTextSUB;
    drone->RandomTEXT();
}

void INFOcubeControl::LoadTargetLine() {
    pf::Object* line = TargetLine.instantiate(game(), object().position(), object().rotation());
    if (!line) {
        missing("targeting line template \"" + TargetLine.name + "\"");
        return;
    }
    // The line ends at this info point, which is also where it was created.
    if (auto* setting = line->get_component<TargetLineSetting>())
        setting->LinePositionEnd = &object();
    else
        missing("TargetLineSetting on the targeting line");
}
