#pragma once
// The laptop: a tap zooms the camera in and, after 0.8 s and 0.4 s more, swaps the office's texts for
// the laptop's canvas; its exit button swaps back and lights the bomber display again after a random
// whole number of seconds; its lights button switches the warehouse lights.
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/types.hpp"

class ComputerControl : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;
    static constexpr double kTextDelay = 0.8;    // tap to the office texts going
    static constexpr double kCanvasDelay = 0.4;  // then to the laptop's canvas
    static constexpr int kLightsMin = 1, kLightsEnd = 80;  // plane lights after 1..79 whole seconds

    ObjectLink CAM;  // "Main Camera", found before the first frame
    ObjectLink LaptopCanvas, MenuCanvas, OnscreenText, WarehouseLight1, WarehouseLight2, PlaneLights;
    bool Lights = true;  // set: the warehouse lights are off

    static void describe(pf::TypeBuilder<ComputerControl>& t);

    void on_start() override;
    void LaptopOn();
    void Exitlaptop();
    void LightsOnOff();

    bool plane_lights_pending() const { return routine_running(lights_); }

private:
    pf::Routine Swithiton();
    pf::Routine PlaneLightsON(int seconds);
    pf::RoutineId lights_{};
};
