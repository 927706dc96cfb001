/*
 * Copies the gun model's active state to the mark each frame; an empty Gun counts as not selected
 * and hides the mark, while an empty Mark ends the frame's work.
 */
#include "aircraft/SelectedGunMark.hpp"

#include "platform/fields/fields.hpp"
#include "platform/ui/image.hpp"

void SelectedGunMark::describe(pf::TypeBuilder<SelectedGunMark>& t) {
    t.field("Gun", pf::field(&SelectedGunMark::Gun)).field("Mark", pf::field(&SelectedGunMark::Mark));
}

void SelectedGunMark::on_frame() {
    pf::Image* mark = Mark.get();
    if (!mark) return;
    const pf::Object* gun = Gun.get();
    const bool selected = gun && gun->active();
    if (mark->enabled() != selected) mark->set_enabled(selected);
}
