/*
 * Turns JSON values from content data into the types that component fields hold. The readers share
 * one contract: true with the result written, or false with a reason in err. They build on each
 * other, colours on read_floats() and that on read_number(), so the refusal of non-finite values
 * is in one place. Template and object links also need the context that comes with the value, and
 * are refused without it.
 */
#include "platform/fields/fields.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace pf {

Object* TemplateRef::instantiate(Game& game, const Vec3& position, const Quat& rotation, Object* parent) const {
    // An empty name means that no template is set, and yields null without asking the game.
    if (name.empty()) return nullptr;
    return game.instantiate(name, position, rotation, parent);
}

Object* TemplateRef::instantiate(Game& game, Object* parent) const {
    if (name.empty()) return nullptr;
    return game.instantiate(name, parent);
}

namespace detail {

std::string json_kind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

namespace {
std::string lower(std::string_view s) {
    std::string r(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}
// Texts a designer may type for a value that is not a number.
bool names_non_finite(std::string_view s) {
    std::string l = lower(s);
    // Drops one sign, so \"-Infinity\" and \"+inf\" are recognised as well.
    if (!l.empty() && (l[0] == '-' || l[0] == '+')) l.erase(0, 1);
    return l == "nan" || l == "inf" || l == "infinity";
}
}  // namespace

bool read_number(const Json& j, double& out, std::string& err) {
    if (j.is_number()) {
        double d = j.get<double>();
        // JSON text has no NaN or infinity, but a Json value built in code can hold one.
        if (!std::isfinite(d)) {
            err = "not a finite number";
            return false;
        }
        out = d;
        return true;
    }
    // A text such as \"NaN\" gets a message of its own; other texts fall through to the general
    // one.
    if (j.is_string() && names_non_finite(j.get_ref<const std::string&>())) {
        err = "NaN or infinity (\"" + j.get<std::string>() + "\") is not a number this field takes";
        return false;
    }
    err = "expected a number, got " + json_kind(j);
    return false;
}

bool read_integer(const Json& j, long long lo, long long hi, long long& out, std::string& err) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Compared as unsigned before the conversion: 18446744073709551615 would turn into -1 as a
        // long long and be judged by the wrong value.
        if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(hi)) {
            err = "number out of range";
            return false;
        }
        long long v = j.get<long long>();
        if (v < lo || v > hi) {
            err = "number out of range";
            return false;
        }
        out = v;
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (!std::isfinite(d)) {
            err = "not a finite number";
            return false;
        }
        // A number written with a decimal point is accepted when it is whole: 3.0 gives 3, while
        // 3.5 is refused.
        if (d != std::floor(d)) {
            err = "expected a whole number, got " + std::to_string(d);
            return false;
        }
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
            err = "number out of range";
            return false;
        }
        out = static_cast<long long>(d);
        return true;
    }
    // No kind of number gets this far, so read_number() is called only for its message and the
    // result is false either way.
    double ignored = 0.0;
    if (!read_number(j, ignored, err)) return false;
    return false;
}

// Elements are written as they are read: a fault at element 2 leaves out[0] and out[1] already
// changed, so a caller that must keep its old value reads into a temporary, as read_colour() does.
bool read_floats(const Json& j, std::size_t n, float* out, std::string& err) {
    if (!j.is_array() || j.size() != n) {
        err = "expected a list of " + std::to_string(n) + " numbers, got " +
              (j.is_array() ? "a list of " + std::to_string(j.size()) : json_kind(j));
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        double d = 0.0;
        std::string e;
        // 1e39 is finite as a double but not as a float; e is empty in that case, which selects
        // the out-of-range message.
        if (!read_number(j[i], d, e) || !std::isfinite(static_cast<float>(d))) {
            err = "element " + std::to_string(i) + ": " + (e.empty() ? std::string("number out of range") : e);
            return false;
        }
        out[i] = static_cast<float>(d);
    }
    return true;
}

namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool read_colour(const Json& j, Vec4& out, std::string& err) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1, so the short form is opaque: \"#FF8000\" gives 1, 128/255 (about
            // 0.502), 0 and alpha 1.
            float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            bool ok = true;
            // Runs three times for 7 characters and four times for 9, one pair of digits each
            // time.
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = hex_digit(s[1 + i * 2]), lo = hex_digit(s[2 + i * 2]);
                if (hi < 0 || lo < 0) ok = false;
                else c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = Vec4(c[0], c[1], c[2], c[3]);
                return true;
            }
        }
        // Reached by every text that is not a well-formed hex colour, including one with the right
        // length and a bad digit.
        if (names_non_finite(s)) {
            err = "NaN or infinity (\"" + s + "\") is not a colour";
            return false;
        }
        err = "expected a colour ([r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"), got \"" + s + "\"";
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        if (!read_floats(j, j.size(), c, err)) return false;
        out = Vec4(c[0], c[1], c[2], c[3]);
        return true;
    }
    err = "expected a colour ([r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"), got " + json_kind(j);
    return false;
}

bool read_layer_mask(const Json& j, std::uint32_t& out, std::string& err) {
    if (j.is_number()) {
        long long v = 0;
        // A number is taken as the mask itself, so 5 sets bits 0 and 2; the bounds make the cast
        // below lossless.
        if (!read_integer(j, 0, std::numeric_limits<std::uint32_t>::max(), v, err)) return false;
        out = static_cast<std::uint32_t>(v);
        return true;
    }
    if (!j.is_array()) {
        err = "expected a list of layer names, got " + json_kind(j);
        return false;
    }
    // Collected apart from out, which keeps its value if a later name is unknown. An empty list
    // gives 0, and a repeated name changes nothing.
    std::uint32_t m = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string()) {
            err = "element " + std::to_string(i) + ": expected a layer name, got " + json_kind(j[i]);
            return false;
        }
        int l = layer_index(j[i].get_ref<const std::string&>());
        if (l < 0) {
            err = "unknown layer \"" + j[i].get<std::string>() + "\"";
            return false;
        }
        m |= layer_bit(l);
    }
    out = m;
    return true;
}

bool read_template(const FieldValue& v, TemplateRef& out, std::string& err) {
    // Null clears the link, and an empty text does the same below without needing a context;
    // instantiate() then returns null.
    if (v.json.is_null()) {
        out.name.clear();
        return true;
    }
    if (!v.json.is_string()) {
        err = "expected a template name, got " + json_kind(v.json);
        return false;
    }
    const std::string& name = v.json.get_ref<const std::string&>();
    if (!name.empty()) {
        if (!v.context) {
            err = "template links can only be set by content data";
            return false;
        }
        // Checked when the field is set, so a misspelt name is reported with the content data and
        // not at the first instantiate().
        if (!v.context->has_template(name)) {
            err = "unknown template \"" + name + "\"";
            return false;
        }
    }
    out.name = name;
    return true;
}

bool link_to_object(const FieldValue& v, std::function<bool(Object&, std::string&)> bind, std::string& err,
                    std::function<bool(const Component&)> accepts) {
    if (!v.json.is_string() || v.json.get_ref<const std::string&>().empty()) {
        err = "expected the name of an object of the layout, got " + json_kind(v.json);
        return false;
    }
    if (!v.context) {
        err = "object links can only be set by content data";
        return false;
    }
    // Only hands the name and both callbacks to the context; true means that the link was passed
    // on, not that such an object was found.
    v.context->link_object(v.json.get<std::string>(), std::move(bind), std::move(accepts));
    return true;
}

std::string component_label(const TypeInfo& t) {
    // A type has no name until it is registered, so the label falls back to a general wording.
    return t.name.empty() ? std::string("component of the linked type") : "component " + t.name;
}

}  // namespace detail
}  // namespace pf
