/*
 * Implements the objects of the scene tree: naming, tags, layers, activation, transforms and
 * attached components. Transform setters store local values and mark the whole subtree stale;
 * world values are rebuilt on the next read, parents first. The game hears of hierarchy changes at
 * once, but of other changes only when the object is in it. Tag and layer names sit in
 * process-wide tables that all games share and that take no lock.
 */
#include "platform/core/object.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>

#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/core/types.hpp"

namespace pf {

// ---------------------------------------------------------------- tags and layers

namespace {
// A TagId is an index into texts, and ids maps the text back to it, so both must grow together. A
// deque keeps the references handed out by tag_text valid while tags are appended.
struct TagTable {
    std::deque<std::string> texts{"Untagged"};
    std::unordered_map<std::string, TagId> ids{{"Untagged", 0}};
};
TagTable& tags() {
    static TagTable t;
    return t;
}
std::array<std::string, kLayerCount>& layers() {
    static std::array<std::string, kLayerCount> l = [] {
        // Slots not named here stay empty strings until set_layer_name fills them.
        std::array<std::string, kLayerCount> a{};
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return l;
}
}  // namespace

TagId intern_tag(std::string_view tag) {
    TagTable& t = tags();
    auto it = t.ids.find(std::string(tag));
    if (it != t.ids.end()) return it->second;
    // The size before the append is the new index: the first tag added after "Untagged" gets 1.
    TagId id = static_cast<TagId>(t.texts.size());
    t.texts.emplace_back(tag);
    t.ids.emplace(std::string(tag), id);
    return id;
}

const std::string& tag_text(TagId id) {
    TagTable& t = tags();
    // An id that was never issued reads as "Untagged".
    return id < t.texts.size() ? t.texts[id] : t.texts[0];
}

void set_layer_name(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) return;
    layers()[static_cast<std::size_t>(layer)] = std::string(name);
}

const std::string& layer_name(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kLayerCount) return empty;
    return layers()[static_cast<std::size_t>(layer)];
}

int layer_index(std::string_view name) {
    // Without this, an empty name would match the first unnamed slot, which is 3 by default.
    if (name.empty()) return -1;
    auto& l = layers();
    for (int i = 0; i < kLayerCount; ++i)
        if (l[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

LayerMask layer_mask(std::initializer_list<std::string_view> names) {
    LayerMask m = 0;
    for (auto n : names) m |= layer_bit(layer_index(n));
    return m;
}

// ---------------------------------------------------------------- object

Object::Object(Game& game, std::string_view name) : game_(&game), name_(name) {}

Object::~Object() = default;

void Object::set_name(std::string_view name) {
    if (name == name_) return;
    // The old text is kept for object_renamed, which runs when the new name is already in place.
    std::string old = std::move(name_);
    name_ = std::string(name);
    game_->hierarchy_changed();
    if (in_game_) game_->object_renamed(*this, old);
}

void Object::set_tag(std::string_view tag) {
    TagId t = intern_tag(tag);
    if (t == tag_) return;
    TagId old = tag_;
    tag_ = t;
    if (in_game_) game_->object_retagged(*this, old);
}

void Object::set_layer(int layer) {
    if (layer < 0 || layer >= kLayerCount || layer == layer_) return;
    layer_ = layer;
    report_change();
}

void Object::set_layer(std::string_view name) {
    int i = layer_index(name);
    if (i < 0) {
        log_once("layer:" + std::string(name), "Unknown layer \"" + std::string(name) + "\" set on \"" + name_ + "\"");
        return;
    }
    set_layer(i);
}

void Object::set_active(bool on) {
    if (on == active_self_) return;
    active_self_ = on;
    // A root counts as having an active parent.
    refresh_active(parent_ ? parent_->active_ : true);
}

// Recomputes the active-in-hierarchy flag of this subtree and tells the game about every change.
void Object::refresh_active(bool parent_active) {
    // The flag is stored before any call goes out, so callbacks read the new state. An unchanged
    // flag ends the descent, since the children depend on nothing else above them: a child already
    // switched off by itself stays off when its parent goes off, and its subtree is not visited.
    bool now = parent_active && active_self_;
    bool changed = now != active_;
    active_ = now;
    if (changed && in_game_) {
        if (now) {
            game_->activation_changed(*this, true);
            // Indexing copes with children_ growing during a callback, where a range-for would be
            // left with invalid iterators.
            for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refresh_active(now);
        } else {
            // Children go first so a parent's disable call sees its children already off.
            for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refresh_active(now);
            game_->activation_changed(*this, false);
        }
    } else if (changed) {
        // Outside the game the flags are updated without any callback.
        for (Object* c : children_) c->refresh_active(now);
    }
}

void Object::set_parent(Object* parent, bool keep_world) {
    if (parent == parent_) return;
    // A cycle would make the recursive walks, such as mark_moved and update_world, run without
    // end.
    if (parent && (parent == this || parent->is_descendant_of(this))) {
        log_error("set_parent: \"" + name_ + "\" cannot become a child of its own descendant");
        return;
    }
    // The world pose must be read before the unlinking, because it depends on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossy_scale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    game_->hierarchy_changed();
    if (keep_world) {
        if (parent_) {
            Quat pr = parent_->rotation();
            Vec3 ps = parent_->lossy_scale();
            local_rot_ = glm::normalize(glm::inverse(pr) * wr);
            local_pos_ = parent_->inverse_transform_point(wp);
            // A world scale of 6 under a parent scale of 2 gives a local 3. A zero parent scale
            // cannot be divided out, so the world value is kept as the local one.
            local_scale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z);
        } else {
            local_pos_ = wp;
            local_rot_ = wr;
            local_scale_ = ws;
        }
    }
    // Comes before refresh_active so that activation callbacks read the new pose, not a stale
    // cache. It is needed without keep_world too, as the same local values now mean another world
    // pose.
    mark_moved();
    refresh_active(parent_ ? parent_->active_ : true);
}

// Walks one name per level, so "a/b" is child a, then its child b. The first child with a matching
// name is taken without backtracking: if it has no b, a second child named a is not tried. An
// empty path gives null.
Object* Object::find_child(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : cur->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Object*>(cur);
}

// Depth first: a match deep under the first child wins over a direct second child of that name.
Object* Object::find_descendant(std::string_view name) const {
    for (Object* c : children_) {
        if (c->name_ == name) return c;
        if (Object* d = c->find_descendant(name)) return d;
    }
    return nullptr;
}

bool Object::is_descendant_of(const Object* ancestor) const {
    // Starts at the parent, so an object is not its own descendant, and a null ancestor gives
    // false.
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// ---------------------------------------------------------------- transform

void Object::mark_moved() {
    // There is no early exit for an object that is already dirty: transform_version_ has to rise
    // on each move, even if nobody read the pose in between.
    world_dirty_ = true;
    ++transform_version_;
    report_change();
    // The children are asked for together (a moved aircraft marks a few dozen parts, each a read of
    // memory elsewhere), then marked in turn.
    for (Object* c : children_) __builtin_prefetch(&c->transform_version_, 1);
    for (Object* c : children_) c->mark_moved();
}

void Object::report_change() {
    // change_reported_ stays set after a report, so further changes are folded into that one until
    // the flag is cleared.
    if (change_watched_ && !change_reported_ && in_game_) {
        change_reported_ = true;
        game_->object_changed(*this);
    }
}

void Object::update_world() const {
    if (!world_dirty_) return;
    // Read from the right: scale, then rotate, then translate.
    Mat4 local = glm::translate(Mat4(1.0f), local_pos_) * glm::mat4_cast(local_rot_) *
                 glm::scale(Mat4(1.0f), local_scale_);
    if (parent_) {
        world_ = parent_->world_matrix() * local;
        // The rotation is composed separately because the matrix also carries scale. Normalising
        // stops rounding errors from building up down the chain.
        world_rot_ = glm::normalize(parent_->rotation() * local_rot_);
    } else {
        world_ = local;
        world_rot_ = local_rot_;
    }
    world_dirty_ = false;
}

const Mat4& Object::world_matrix() const {
    update_world();
    return world_;
}

Vec3 Object::position() const {
    update_world();
    return Vec3(world_[3]);
}

Quat Object::rotation() const {
    update_world();
    return world_rot_;
}

Vec3 Object::lossy_scale() const {
    Vec3 s = local_scale_;
    // Multiplies component by component up to the root and ignores rotation, so it is only
    // approximate where a rotated child sits under an unevenly scaled parent. It is not cached;
    // each call walks the chain.
    for (const Object* o = parent_; o; o = o->parent_) s *= o->local_scale_;
    return s;
}

void Object::set_local_position(const Vec3& p) {
    local_pos_ = p;
    mark_moved();
}

void Object::set_local_rotation(const Quat& q) {
    local_rot_ = glm::normalize(q);
    mark_moved();
}

void Object::set_local_scale(const Vec3& s) {
    local_scale_ = s;
    mark_moved();
}

void Object::set_position(const Vec3& p) {
    // The parent's full inverse is used, scale included: with the parent at x = 10 and scale 2,
    // world x = 14 becomes local 2.
    local_pos_ = parent_ ? parent_->inverse_transform_point(p) : p;
    mark_moved();
}

void Object::set_rotation(const Quat& q) {
    local_rot_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    mark_moved();
}

void Object::set_pose(const Vec3& p, const Quat& q) {
    if (parent_) {
        local_pos_ = parent_->inverse_transform_point(p);
        local_rot_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        local_pos_ = p;
        local_rot_ = glm::normalize(q);
    }
    // Both parts are stored before this single call, so the subtree is walked once instead of
    // twice.
    mark_moved();
}

void Object::translate(const Vec3& delta, Space space) {
    // In Self space the delta is rotated but not scaled, so its length stays in world units.
    if (space == Space::Self)
        set_position(position() + rotation() * delta);
    else
        set_position(position() + delta);
}

// Gives the pose of set_rotation followed by a Self translate, but marks the subtree only once.
void Object::turn_and_translate(const Quat& q, const Vec3& delta) {
    // The position does not depend on the rotation; the facing is the one update_world would give.
    const Vec3 at = position();
    local_rot_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    const Quat facing = parent_ ? glm::normalize(parent_->rotation() * local_rot_) : local_rot_;
    const Vec3 p = at + facing * delta;
    local_pos_ = parent_ ? parent_->inverse_transform_point(p) : p;
    mark_moved();
}

void Object::rotate(const Vec3& euler_degrees, Space space) {
    Quat q = quat_from_euler(euler_degrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        set_local_rotation(local_rot_ * q);
    else
        set_rotation(q * rotation());
}

void Object::rotate(const Vec3& axis, float degrees, Space space) {
    Quat q = angle_axis(degrees, axis);
    // angle_axis returns the identity for an unusable axis or angle; leaving here spares the
    // subtree a needless marking.
    if (q == kIdentity) return;
    if (space == Space::Self)
        set_local_rotation(local_rot_ * q);
    else
        set_rotation(q * rotation());
}

void Object::rotate_around(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = angle_axis(degrees, axis);
    if (q == kIdentity) return;
    Vec3 p = position();
    // The offset from the point is turned and the facing turns with it: (1, 0, 0) taken 90 degrees
    // about up around the origin lands on (0, 0, -1).
    set_pose(point + q * (p - point), q * rotation());
}

void Object::look_at(const Vec3& world_target, const Vec3& world_up) {
    Vec3 d = world_target - position();
    // A target at the object's own position gives no direction, so the current rotation is kept.
    if (glm::length(d) < 1e-6f || !finite(d)) return;
    set_rotation(look_rotation(d, world_up));
}

Vec3 Object::transform_point(const Vec3& local) const {
    return Vec3(world_matrix() * Vec4(local, 1.0f));
}

Vec3 Object::inverse_transform_point(const Vec3& world) const {
    return Vec3(glm::inverse(world_matrix()) * Vec4(world, 1.0f));
}

Vec3 Object::inverse_transform_direction(const Vec3& world) const {
    // Only the rotation is undone, so unlike a point, a direction keeps its length whatever the
    // scale.
    return glm::inverse(rotation()) * world;
}

// ---------------------------------------------------------------- components

void Object::attach_component(std::unique_ptr<Component> c) {
    // Taken first because the move below empties c, which must not be null.
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    ++components_version_;
    report_change();
    // Comes last, so the game sees a component that is already owned and listed.
    if (in_game_) game_->component_added(*this, *raw);
}

Component* Object::add_component(const TypeInfo& type) {
    if (!type.make) return nullptr;
    auto c = type.make();
    Component* raw = c.get();
    // The type fields are filled in before attaching, because attach_component may report the
    // component to the game at once.
    raw->type_ = &type;
    raw->type_index_ = type.index;
    attach_component(std::move(c));
    return raw;
}

}  // namespace pf
