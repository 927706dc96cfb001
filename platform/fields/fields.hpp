#pragma once
// Settings of components as content data sets them. A component describes its fields with
//   static void describe(pf::TypeBuilder<T>& t) {
//       t.field("speed", pf::field(&T::speed));          // bool, int, float, double, string, Vec2,
//       t.field("Target", pf::field(&T::Target));        // Vec3, Vec4 colour, layer mask, vectors,
//   }                                                    // TemplateRef, Handle<Object|Component>
// This is the floor the component folders build on: it includes only platform/core. Readers of a
// folder's own value types sit in that folder: pf::Color and camera viewports
// (platform/render/render_fields.hpp), clip links (platform/audio/audio_fields.hpp), particle ranges
// (platform/particles/particle_fields.hpp), UI method events (platform/ui/method_event.hpp).
// Field setters only store values: content checking runs them on components that belong to no object.
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game.hpp"
#include "platform/core/math.hpp"
#include "platform/core/types.hpp"

namespace pf {

using Json = nlohmann::ordered_json;

// A template link: the name of a registered template. Loading a template by resource path and a
// template link set on a component are the same thing: both are this name.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    explicit operator bool() const { return !name.empty(); }
    // Game::instantiate by name (created and enabled calls run inside); null for an empty or unknown name.
    Object* instantiate(Game& game, const Vec3& position, const Quat& rotation, Object* parent = nullptr) const;
    Object* instantiate(Game& game, Object* parent = nullptr) const;
};

// What a field setter may ask of the content loader.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The game whose content this is, and the same game while a layout is being built into it (null
    // while the content is only checked: setters then check names and store nothing that needs it).
    virtual const Game& game() const = 0;
    virtual Game* building() const = 0;
    virtual bool has_template(std::string_view name) const = 0;
    // Queues a link to the layout object named `path` ("Name", or "Name/child/..." below it). `bind`
    // runs once the whole layout is built; it returns false with a reason when the object does not fit.
    // While content is only checked, the name is checked and `bind` never runs; `accepts` (for links
    // to a component) then tells whether a component the layout gives the target object would do.
    virtual void link_object(std::string path, std::function<bool(Object&, std::string& error)> bind,
                             std::function<bool(const Component&)> accepts = {}) = 0;
};

// One value from content data, as a field setter receives it.
struct FieldValue {
    const Json& json;
    FieldContext* context = nullptr;  // null outside the loader: links and template names then fail
};

// ---------------------------------------------------------------- value readers

namespace detail {
std::string json_kind(const Json& j);
bool read_number(const Json& j, double& out, std::string& err);  // finite numbers only (NaN refused)
bool read_integer(const Json& j, long long lo, long long hi, long long& out, std::string& err);
bool read_floats(const Json& j, std::size_t n, float* out, std::string& err);
bool read_colour(const Json& j, Vec4& out, std::string& err);   // [r,g,b], [r,g,b,a], "#RRGGBB[AA]"
bool read_layer_mask(const Json& j, std::uint32_t& out, std::string& err);  // layer names or a number
bool read_template(const FieldValue& v, TemplateRef& out, std::string& err);
bool link_to_object(const FieldValue& v, std::function<bool(Object&, std::string&)> bind, std::string& err,
                    std::function<bool(const Component&)> accepts = {});
std::string component_label(const TypeInfo& t);
}  // namespace detail

template <class M>
struct FieldCodec;  // read(const FieldValue&, M&, std::string& err) -> bool

template <class M>
bool read_value(const FieldValue& v, M& out, std::string& err) {
    return FieldCodec<M>::read(v, out, err);
}

template <>
struct FieldCodec<bool> {
    static bool read(const FieldValue& v, bool& out, std::string& err) {
        if (!v.json.is_boolean()) {
            err = "expected true or false, got " + detail::json_kind(v.json);
            return false;
        }
        out = v.json.get<bool>();
        return true;
    }
};

template <>
struct FieldCodec<int> {
    static bool read(const FieldValue& v, int& out, std::string& err) {
        long long x = 0;
        if (!detail::read_integer(v.json, INT32_MIN, INT32_MAX, x, err)) return false;
        out = static_cast<int>(x);
        return true;
    }
};

template <>
struct FieldCodec<double> {
    static bool read(const FieldValue& v, double& out, std::string& err) { return detail::read_number(v.json, out, err); }
};

template <>
struct FieldCodec<float> {
    static bool read(const FieldValue& v, float& out, std::string& err) {
        double d = 0.0;
        if (!detail::read_number(v.json, d, err)) return false;
        if (!std::isfinite(static_cast<float>(d))) {
            err = "number out of range";
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const FieldValue& v, std::string& out, std::string& err) {
        if (!v.json.is_string()) {
            err = "expected a string, got " + detail::json_kind(v.json);
            return false;
        }
        out = v.json.get<std::string>();
        return true;
    }
};

// A name: a string that is not empty.
inline bool read_name(const FieldValue& v, std::string& out, std::string& err) {
    if (!FieldCodec<std::string>::read(v, out, err)) return false;
    if (out.empty()) {
        err = "expected a name";
        return false;
    }
    return true;
}

template <>
struct FieldCodec<Vec2> {
    static bool read(const FieldValue& v, Vec2& out, std::string& err) { return detail::read_floats(v.json, 2, &out.x, err); }
};
template <>
struct FieldCodec<Vec3> {
    static bool read(const FieldValue& v, Vec3& out, std::string& err) { return detail::read_floats(v.json, 3, &out.x, err); }
};
// Vec4 fields are colours.
template <>
struct FieldCodec<Vec4> {
    static bool read(const FieldValue& v, Vec4& out, std::string& err) { return detail::read_colour(v.json, out, err); }
};
// std::uint32_t fields are layer masks: a list of layer names (or a plain number).
template <>
struct FieldCodec<std::uint32_t> {
    static bool read(const FieldValue& v, std::uint32_t& out, std::string& err) {
        return detail::read_layer_mask(v.json, out, err);
    }
};

template <>
struct FieldCodec<TemplateRef> {
    static bool read(const FieldValue& v, TemplateRef& out, std::string& err) { return detail::read_template(v, out, err); }
};

// An object link, or a link to a component of type T on the named object. null leaves it empty.
template <class T>
struct FieldCodec<Handle<T>> {
    static bool read(const FieldValue& v, Handle<T>& out, std::string& err) {
        out.reset();
        if (v.json.is_null()) return true;
        return detail::link_to_object(
            v,
            [&out](Object& o, std::string& e) {
                if constexpr (std::is_same_v<T, Object>) {
                    out = Handle<Object>(&o);
                    return true;
                } else {
                    T* c = o.get_component<T>();
                    if (!c) {
                        e = "object \"" + o.name() + "\" has no " + detail::component_label(type_info_of<T>());
                        return false;
                    }
                    out = Handle<T>(c);
                    return true;
                }
            },
            err, accepts());
    }
    static std::function<bool(const Component&)> accepts() {
        if constexpr (std::is_same_v<T, Object>)
            return {};
        else
            return [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static bool read(const FieldValue& v, std::vector<E>& out, std::string& err) {
        if (!v.json.is_array()) {
            err = "expected a list, got " + detail::json_kind(v.json);
            return false;
        }
        out.clear();
        out.resize(v.json.size());  // sized once: object links bind to these elements later
        for (std::size_t i = 0; i < v.json.size(); ++i) {
            FieldValue ev{v.json[i], v.context};
            std::string e;
            if (!FieldCodec<E>::read(ev, out[i], e)) {
                err = "element " + std::to_string(i) + ": " + e;
                return false;
            }
        }
        return true;
    }
};

// ---------------------------------------------------------------- setters for TypeBuilder::field

// A setter that reads content data straight into a member.
template <class C, class M>
auto field(M C::*member) {
    return [member](C& c, const FieldValue& v, std::string& err) { return read_value(v, c.*member, err); };
}

// A setter for an enum member named by strings: enum_field(&Text::alignment, {{"UpperLeft", ...}, ...}).
template <class C, class E>
auto enum_field(E C::*member, std::initializer_list<std::pair<std::string_view, E>> names) {
    std::vector<std::pair<std::string, E>> table;
    for (auto& [n, e] : names) table.emplace_back(std::string(n), e);
    return [member, table = std::move(table)](C& c, const FieldValue& v, std::string& err) {
        if (v.json.is_string()) {
            const auto& s = v.json.template get_ref<const std::string&>();
            for (auto& [n, e] : table)
                if (n == s) {
                    c.*member = e;
                    return true;
                }
        }
        err = "expected one of";
        for (auto& [n, e] : table) err += " \"" + n + "\"";
        err += ", got " + (v.json.is_string() ? "\"" + v.json.template get<std::string>() + "\"" : detail::json_kind(v.json));
        return false;
    };
}

}  // namespace pf
