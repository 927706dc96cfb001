#include "level/AmmoTracker.hpp"

#include "level/NumberChecker.hpp"
#include "platform/core/game.hpp"

void AmmoTracker::describe(pf::TypeBuilder<AmmoTracker>& t) { t.method("Track", &AmmoTracker::Track); }

void AmmoTracker::on_start() {
    // Every object below this one, itself included, also those hidden now (the weapon kinds not
    // armed): Track skips the hidden ones.
    std::vector<NumberChecker*> found;
    object().get_components_in_children(found, true);
    for (NumberChecker* c : found) AmmoCountBox.emplace_back(c);
}

void AmmoTracker::Track() {
    for (const pf::Handle<NumberChecker>& h : AmmoCountBox) {
        NumberChecker* c = h.get();
        if (c && c->active_and_enabled()) c->CheckData();
    }
}
