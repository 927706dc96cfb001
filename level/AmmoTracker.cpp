#include "level/AmmoTracker.hpp"

#include "level/NumberChecker.hpp"
#include "platform/core/game.hpp"

void AmmoTracker::describe(pf::TypeBuilder<AmmoTracker>& t) { t.method("Track", &AmmoTracker::Track); }

void AmmoTracker::on_start() {
    // Active objects below this one, itself included.
    std::vector<NumberChecker*> found;
    object().get_components_in_children(found);
    for (NumberChecker* c : found) AmmoCountBox.emplace_back(c);
}

void AmmoTracker::Track() {
    for (const pf::Handle<NumberChecker>& h : AmmoCountBox) {
        NumberChecker* c = h.get();
        if (c && c->active_and_enabled()) c->CheckData();
    }
}
