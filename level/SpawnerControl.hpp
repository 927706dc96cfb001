#pragma once
// The sweep volume that travels ahead of the bomber and wakes the map. Objects entering it are
// started, armed or revealed by tag and name (the wake-up table); objects leaving it give their
// information: info points type their texts, and sites, vehicles and buildings get a drone-view line
// and a targeting line from the bomber (the information table). Meeting the object tagged "END" ends
// the level, once.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class DronePopuptext;

class SpawnerControl : public pf::Component {
public:
    // Targeting-line templates: circle for civilian vehicles, square for military targets and sites,
    // big square for large buildings.
    pf::TemplateRef TargetLineCircle, TargetLineSquare, TargetLineSquareBig;
    pf::Handle<pf::Object> DronText;   // "Text.drone", found before the first frame; may be absent
    pf::Handle<pf::Object> LineSpawn;  // "LINEspawn"
    bool MapEndReached = false;        // the map's end is handled once per level

    static void describe(pf::TypeBuilder<SpawnerControl>& t);

    void on_start() override;
    void on_trigger_enter(pf::Collider& other) override;
    void on_trigger_exit(pf::Collider& other) override;

    // The two tables, by the object that entered or left (the collider's own object).
    void WakeUp(pf::Object& other);
    void GiveInformation(pf::Object& other);

    // What the tables do to an object (their rows call these).
    void MapEnd();
    void DroneLine(void (DronePopuptext::*line)());
    void TargetLine(const pf::TemplateRef SpawnerControl::*kind, pf::Object& target);
};
