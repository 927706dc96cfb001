/*
 * Decides which UI element a touch belongs to and in what order elements are drawn, with one
 * ordering for both. begin_frame() turns the input's touches into calls on Selectables: a press
 * remembers its target when the touch begins, and later moves and the end go to that target
 * wherever the finger is. Focus is kept in two places, the handle here and the flag in the
 * InputField; set_focus() and InputField::end_edit() call each other to keep them in step. The
 * constructor also lets the input find elements by name and deliver text to the focused field.
 */
#include "platform/ui/event_system.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/core/scratch.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/text.hpp"

namespace pf {

namespace {

// Drawing order of UI elements: canvas sorting layer, canvas order, then the element's place in the
// scene hierarchy (depth first: later is drawn on top).
struct Order {
    int layer = 0;
    int order = 0;
    std::size_t index = 0;
    // The first differing part decides: {1, 0, 2} is drawn after {0, 9, 50} because its layer is
    // higher.
    friend bool operator<(const Order& a, const Order& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    }
};

class HierarchyIndex {
public:
    explicit HierarchyIndex(const Game& game) {
        std::vector<Object*> roots;
        game.roots(roots);
        for (Object* r : roots) walk(r);
    }
    std::size_t of(const Object* o) const {
        auto it = index_.find(o);
        return it == index_.end() ? 0 : it->second;
    }

private:
    void walk(const Object* o) {
        // The size is read before the new entry is made (the right side of an assignment is
        // evaluated first since C++17), so the first root gets 0. For a root A with children B and
        // C, and D under B, the numbers are A 0, B 1, D 2, C 3.
        index_[o] = index_.size();
        for (Object* c : o->children()) walk(c);
    }
    std::unordered_map<const Object*, std::size_t> index_;
};

Order order_of(const Canvas& c, const Object& o, const HierarchyIndex& h) {
    return {c.sorting_layer_index(), c.sorting_order, h.of(&o)};
}

bool canvas_shown(const Canvas* c) { return c && c->active_and_enabled(); }

}  // namespace

EventSystem::EventSystem(Game& game) : game_(game), input_(game.system<Input>()) {
    // Both callbacks hold this, so they may run only while this system exists.
    input_.set_ui_locator([this](std::string_view name) { return locate(name); });
    input_.set_text_sink([this](std::string_view text) {
        InputField* f = focused_.get();
        if (!f || !f->focused()) return false;
        // One delivery is a whole entry: the text is added, then the edit ends, so
        // on_value_changed comes before on_end_edit. False above means that no field took the
        // text.
        f->type_text(text);
        f->end_edit();
        return true;
    });
}

Selectable* EventSystem::hit_test(const Vec2& p) const {
    std::vector<Selectable*> all;
    game_.find_all_of_type(all);
    const Vec2 screen = input_.screen_size();
    Selectable* best = nullptr;
    Order best_order;
    std::optional<HierarchyIndex> h;
    for (Selectable* s : all) {
        if (!s->accepts_touches()) continue;
        const RectTransform* rt = s->rect();
        if (!rt || !rt->screen_rect(screen.x, screen.y).contains(p)) continue;
        // Numbering the hierarchy walks the whole scene, so it waits for the first element under
        // the point; a touch that hits nothing does not pay for it.
        if (!h) h.emplace(game_);
        const Canvas* c = s->object().get_component_in_parent<Canvas>();
        Order o = order_of(*c, s->object(), *h);
        // Strictly less, so of two elements with equal order, such as two on one object, the first
        // found wins.
        if (!best || best_order < o) {
            best = s;
            best_order = o;
        }
    }
    return best;
}

void EventSystem::draw_list(std::vector<UiDrawItem>& out) const {
    std::vector<Graphic*> all;
    game_.find_all_of_type(all);
    const Vec2 screen = input_.screen_size();
    HierarchyIndex h(game_);
    std::vector<std::pair<Order, UiDrawItem>> items;
    for (Graphic* g : all) {
        if (!g->active_and_enabled()) continue;
        Canvas* c = g->object().get_component_in_parent<Canvas>();
        if (!canvas_shown(c)) continue;
        const RectTransform* rt = g->rect();
        // A graphic without a RectTransform covers the whole screen. hit_test() differs here: it
        // skips elements that have none.
        Rect r = rt ? rt->screen_rect(screen.x, screen.y) : Rect{0.0f, 0.0f, screen.x, screen.y};
        items.push_back({order_of(*c, g->object(), h), UiDrawItem{g, c, r}});
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Items are added after whatever the caller's list already holds; it is not cleared first.
    for (auto& [o, item] : items) out.push_back(item);
}

std::optional<Vec2> EventSystem::locate(std::string_view object_name) const {
    Object* o = game_.find(object_name);
    if (!o) return std::nullopt;
    const RectTransform* rt = o->get_component<RectTransform>();
    if (!rt) return std::nullopt;
    const Vec2 screen = input_.screen_size();
    return rt->screen_rect(screen.x, screen.y).center();
}

void EventSystem::set_focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // The new field is stored before the old one's edit ends. InputField::end_edit() clears the
    // focus only if it still points to that field, so the other order would pass through an
    // unfocused state. The new field's own flag is not set here; InputField::focus() does that.
    focused_ = Handle<InputField>(field);
    if (old && old->focused()) old->end_edit();
}

void EventSystem::begin_frame() {
    const Vec2 screen = input_.screen_size();
    // Keys edit the focused field: Backspace deletes, Enter ends the edit.
    if (InputField* f = focused_.get(); f && f->focused()) {
        if (input_.key_pressed(Key::Backspace)) f->backspace();
        if (input_.key_pressed(Key::Enter)) f->end_edit();
    }
    copy_into(touches_now_, input_.touches());  // callbacks may change the input
    const std::vector<Touch>& touches = touches_now_;
    auto find_press = [this](int id) {
        return std::find_if(presses_.begin(), presses_.end(), [id](const Press& p) { return p.touch == id; });
    };
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began: {
                Selectable* s = hit_test(t.position);
                // A touch anywhere else ends the edit of the focused field.
                if (InputField* f = focused_.get(); f && static_cast<Selectable*>(f) != s) f->end_edit();
                if (!s) break;
                input_.mark_over_ui(t.id);
                // At most one press is kept per touch id. If an id begins again while an earlier
                // press is still listed, the old one goes, or find_press() would keep returning
                // its target.
                if (auto it = find_press(t.id); it != presses_.end()) presses_.erase(it);
                presses_.push_back({t.id, Handle<Selectable>(s)});
                if (const RectTransform* rt = s->rect()) s->touch_began(t.position, rt->screen_rect(screen.x, screen.y));
                break;
            }
            case TouchPhase::Moved: {
                // A touch that began off the UI has no press, so sliding it onto an element does
                // nothing.
                auto it = find_press(t.id);
                if (it == presses_.end()) break;
                Selectable* s = it->target.get();
                // The press stays listed while its target refuses touches, so moves reach it again
                // once it accepts them.
                if (s && s->accepts_touches())
                    if (const RectTransform* rt = s->rect()) s->touch_moved(t.position, rt->screen_rect(screen.x, screen.y));
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                auto it = find_press(t.id);
                if (it == presses_.end()) break;
                // The handle is copied and the press erased before touch_ended(), because a click
                // can run game code that changes presses_, for example through scene_unloading(),
                // and would leave the iterator dangling.
                Handle<Selectable> target = it->target;
                presses_.erase(it);
                Selectable* s = target.get();
                if (!s || t.phase == TouchPhase::Canceled) break;
                const RectTransform* rt = s->rect();
                // Judged by where the element is now, not where it was when the touch began. An
                // element that stopped taking touches in the meantime counts as outside, so a
                // button disabled under the finger does not click.
                const bool inside =
                    s->accepts_touches() && rt && rt->screen_rect(screen.x, screen.y).contains(t.position);
                s->touch_ended(t.position, inside);
                break;
            }
            case TouchPhase::Stationary: break;
        }
    }
}

void EventSystem::scene_unloading() {
    // The focus is dropped without end_edit(), so no on_end_edit call comes from here while the
    // scene goes away.
    presses_.clear();
    focused_.reset();
}

void register_ui_types() {
    register_type<Canvas>("Canvas");
    register_type<RectTransform>("RectTransform");
    register_type<Text>("Text");
    register_type<Image>("Image");
    register_type<Button>("Button");
    register_type<InputField>("InputField");
    register_type<Scrollbar>("Scrollbar");
}

}  // namespace pf
