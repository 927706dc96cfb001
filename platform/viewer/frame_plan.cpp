/*
 * Empties a plan's six lists, leaving its width and height alone, and counts objects by instances.
 */
#include "platform/viewer/frame_plan.hpp"

namespace pf::viewer {

void FramePlan::clear() {
    passes.clear();
    batches.clear();
    instances.clear();
    unlit.clear();
    ui.clear();
    runs.clear();
}

std::size_t FramePlan::object_count() const { return instances.size(); }

}  // namespace pf::viewer
