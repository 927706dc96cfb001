#pragma once
// Scene objects: name, tag, layer, active flag, parent and children, transform, components.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace pf {

class Game;
class Component;
struct TypeInfo;

// Tags are interned process-wide; a tag compares exactly and case-sensitively.
using TagId = std::uint32_t;
TagId intern_tag(std::string_view tag);      // "Untagged" is id 0
const std::string& tag_text(TagId id);
inline constexpr TagId kUntagged = 0;
inline constexpr TagId kAnyTag = ~TagId{0};  // no tag in particular

// 32 named layers, process-wide. Unnamed layers have an empty name.
using LayerMask = std::uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
void set_layer_name(int layer, std::string_view name);
const std::string& layer_name(int layer);
int layer_index(std::string_view name);      // -1 when no layer has that name
LayerMask layer_mask(std::initializer_list<std::string_view> names);  // unknown names add nothing
inline constexpr LayerMask layer_bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

enum class Space { Self, World };

namespace detail {
// Whether a component is a T: worked out by dynamic_cast once per component type and then looked up,
// since every component of one type gives the same answer.
template <class T, class C>
T* component_as(C* c);
// The type record of a component (kept dependent on T so that Component may be incomplete here).
template <class T, class C>
const TypeInfo* type_record(const C* c) {
    return c->type_info();
}
}  // namespace detail
template <class T>
TypeInfo& type_info_of();

class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Game& game() const { return *game_; }
    Id id() const { return id_; }
    std::uint64_t serial() const { return serial_; }  // creation order

    const std::string& name() const { return name_; }
    void set_name(std::string_view name);

    TagId tag() const { return tag_; }
    const std::string& tag_name() const { return tag_text(tag_); }
    bool compare_tag(std::string_view tag) const { return tag_name() == tag; }
    void set_tag(std::string_view tag);

    int layer() const { return layer_; }
    void set_layer(int layer);
    void set_layer(std::string_view name);

    // Own flag, and the flag of the object and every ancestor.
    bool active_self() const { return active_self_; }
    bool active() const { return active_; }
    void set_active(bool on);
    bool destroy_requested() const { return destroy_requested_; }

    // ---- hierarchy
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    Object* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // keep_world: the object keeps its world pose (local pose recomputed under the new parent).
    void set_parent(Object* parent, bool keep_world = true);
    void detach() { set_parent(nullptr, true); }
    // A direct child by name, or a path "a/b/c" of child names. Inactive children are found too.
    Object* find_child(std::string_view path) const;
    // The first descendant (depth first) with this name, inactive ones included.
    Object* find_descendant(std::string_view name) const;
    bool is_descendant_of(const Object* ancestor) const;

    // ---- transform
    const Vec3& local_position() const { return local_pos_; }
    const Quat& local_rotation() const { return local_rot_; }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_position(const Vec3& p);
    void set_local_rotation(const Quat& q);
    void set_local_scale(const Vec3& s);
    Vec3 local_euler() const { return euler_from_quat(local_rot_); }
    void set_local_euler(const Vec3& degrees) { set_local_rotation(quat_from_euler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    const Mat4& world_matrix() const;  // local-to-world
    void set_position(const Vec3& p);
    void set_rotation(const Quat& q);
    void set_pose(const Vec3& p, const Quat& q);
    Vec3 euler() const { return euler_from_quat(rotation()); }
    void set_euler(const Vec3& degrees) { set_rotation(quat_from_euler(degrees)); }

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    void translate(const Vec3& delta, Space space = Space::Self);
    // set_rotation(q) and then translate(delta) along the new facing, exactly, with one move of the
    // hierarchy instead of two (a runner's turn and stride every tick).
    void turn_and_translate(const Quat& q, const Vec3& delta);
    // Turns by Euler angles (degrees), about the object's own axes or the world's.
    void rotate(const Vec3& euler_degrees, Space space = Space::Self);
    // Turns about an arbitrary axis; a zero, tiny or non-finite axis turns nothing.
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    // Turns about a world axis through a world point (the position moves too).
    void rotate_around(const Vec3& point, const Vec3& axis, float degrees);
    void look_at(const Vec3& world_target, const Vec3& world_up = kUp);

    Vec3 transform_point(const Vec3& local) const;
    Vec3 inverse_transform_point(const Vec3& world) const;
    Vec3 transform_direction(const Vec3& local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(const Vec3& world) const;

    // Bumped whenever this object's world pose may have changed (own or an ancestor's transform,
    // re-parenting). Systems compare it to see what moved.
    std::uint64_t transform_version() const { return transform_version_; }
    // For systems that mirror objects (the physics world): once watched, the object's first change
    // of pose, layer or components after each Game::take_changed_objects() puts it on the game's changed list,
    // so a mirror catches up without scanning everything it holds.
    void set_change_watched(bool on) { change_watched_ = on; }
    bool change_watched() const { return change_watched_; }
    // Bumped whenever a component is added (a watched object then reports a change too), so that a
    // mirror that cares what its objects' components do can look again.
    std::uint32_t components_version() const { return components_version_; }

    // ---- components
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T, class... Args>
    T* add_component(Args&&... args);

    // Adds a component built by its registered type (content data); null when the type has no factory.
    Component* add_component(const TypeInfo& type);

    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (auto* p = detail::component_as<T>(c.get())) return p;
        return nullptr;
    }
    // The component of exactly type T (one derived from T does not count). A comparison of type
    // records per component: for hot paths that look several types up on each of many objects.
    template <class T>
    T* exact_component() const {
        static const TypeInfo* const type = &type_info_of<T>();
        for (auto& c : components_)
            if (detail::type_record<T>(c.get()) == type) return static_cast<T*>(c.get());
        return nullptr;
    }
    // On this object, then its ancestors.
    template <class T>
    T* exact_component_in_parent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* p = o->exact_component<T>()) return p;
        return nullptr;
    }
    // On this object, then its ancestors.
    template <class T>
    T* get_component_in_parent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* p = o->get_component<T>()) return p;
        return nullptr;
    }
    // On this object, then its descendants (depth first). Inactive descendants only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (T* p = get_component<T>()) return p;
        for (Object* c : children_) {
            if (!include_inactive && !c->active_) continue;
            if (T* p = c->get_component_in_children<T>(include_inactive)) return p;
        }
        return nullptr;
    }
    template <class T>
    void get_components(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* p = detail::component_as<T>(c.get())) out.push_back(p);
    }
    template <class T>
    void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const {
        get_components(out);
        for (Object* c : children_)
            if (include_inactive || c->active_) c->get_components_in_children(out, include_inactive);
    }

private:
    friend class Game;
    friend class Component;
    Object(Game& game, std::string_view name);
    void attach_component(std::unique_ptr<Component> c);
    void mark_moved();
    void report_change();
    void update_world() const;
    void refresh_active(bool parent_active);

    Game* game_;
    Id id_{};
    std::uint64_t serial_ = 0;
    std::string name_;
    TagId tag_ = kUntagged;
    int layer_ = 0;
    bool active_self_ = true;
    bool active_ = true;
    bool destroy_requested_ = false;
    bool in_game_ = false;  // registered in the game's indexes
    bool change_watched_ = false;
    bool change_reported_ = false;  // on the game's changed list
    // What marking a moved subtree reads and writes sits together, beside the children.
    mutable bool world_dirty_ = true;
    std::uint32_t components_version_ = 0;
    std::uint64_t transform_version_ = 1;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 local_pos_{0.0f};
    Quat local_rot_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
    mutable Mat4 world_{1.0f};
    mutable Quat world_rot_{1.0f, 0.0f, 0.0f, 0.0f};
};

std::uint32_t type_count();  // (platform/core/types.hpp)

namespace detail {
template <class T, class C>
T* component_as(C* c) {
    // By type index: where the T sits inside a component of that type, or whether it is none.
    constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN, kNotA = PTRDIFF_MAX;
    static std::vector<std::ptrdiff_t> offsets;
    const std::uint32_t t = c->type_index();
    if (t == 0) return dynamic_cast<T*>(c);
    // Room for twice the types described by then (types are described at their first use, some
    // only in play), so that the first look-up of a kind in play does not grow the table.
    if (t >= offsets.size()) offsets.resize(std::max<std::size_t>(t + 1, 2 * std::size_t{type_count()}), kUnknown);
    std::ptrdiff_t& off = offsets[t];
    if (off == kUnknown) {
        T* p = dynamic_cast<T*>(c);
        off = p ? reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c) : kNotA;
    }
    return off == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
}
}  // namespace detail

}  // namespace pf
