/*
 * Turns the state of a running game into a plan of draw data for one frame. Components are first
 * sorted by class into lists, then meshes are grouped into instanced batches that all camera
 * passes share. Each camera then gets a pass with its own slice of unlit triangles, because
 * ribbons and particles are turned towards that camera, and its 3D labels are added as screen
 * text. The canvas UI comes last, so it follows the labels in the plan's UI list. The component
 * lists are scratch space refilled by each build.
 */
#include "platform/viewer/frame_builder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/particles/particle_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"

namespace pf::viewer {
namespace {

// Render queues from this one up are drawn blended, after the opaque ones.
constexpr int kTransparentQueue = 2500;
// Fog starts at this share of the camera's far plane and is complete at the far plane.
constexpr float kFogStartShare = 0.25f;

Vec4 to_vec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Vec4 mul(const Vec4& a, const Vec4& b) { return a * b; }

// Only the first material of a renderer counts here. The result may be null, and callers then use
// white.
const Material* first_material(const Renderer& r) {
    const MaterialRef& m = r.shared_materials().empty() ? MaterialRef() : r.shared_materials()[0];
    return m.get();
}

// Emits the triangles a-b-c and a-c-d, six vertices without an index. The corners must be passed
// in order around the edge; a crossed order would fold the quad.
void push_quad(std::vector<ColorVertex>& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
               const Vec4& ca, const Vec4& cb, const Vec4& cc, const Vec4& cd) {
    // a-b-c-d around the quad.
    out.push_back({a, ca});
    out.push_back({b, cb});
    out.push_back({c, cc});
    out.push_back({a, ca});
    out.push_back({c, cc});
    out.push_back({d, cd});
}

// A ribbon through points facing the eye; width and colour per point.
void push_ribbon(std::vector<ColorVertex>& out, const std::vector<Vec3>& pts, const std::vector<float>& widths,
                 const std::vector<Vec4>& colors, const Vec3& eye) {
    if (pts.size() < 2) return;
    // One offset per point, shared by the two segments that meet there, so the ribbon has no gaps
    // at its bends. widths and colors must be at least as long as pts.
    std::vector<Vec3> side(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // Inner points take their direction from both neighbours; the two end points use
        // themselves in place of the missing one.
        const Vec3 prev = pts[i > 0 ? i - 1 : i];
        const Vec3 next = pts[i + 1 < pts.size() ? i + 1 : i];
        Vec3 dir = next - prev;
        const Vec3 to_eye = eye - pts[i];
        Vec3 s = glm::cross(dir, to_eye);
        const float len = glm::length(s);
        // The cross product vanishes when points coincide or the line runs straight at the eye; a
        // fixed up vector then avoids a division by zero.
        s = len > 1e-6f ? s / len : Vec3(0.0f, 1.0f, 0.0f);
        side[i] = s * (widths[i] * 0.5f);
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        push_quad(out, pts[i] - side[i], pts[i] + side[i], pts[i + 1] + side[i + 1], pts[i + 1] - side[i + 1],
                  colors[i], colors[i], colors[i + 1], colors[i + 1]);
}

}  // namespace

FrameBuilder::Kind FrameBuilder::kind_of(Component& c) {
    const TypeInfo* t = c.type_info();
    auto it = kinds_.find(t);
    if (it != kinds_.end()) return it->second;
    // First component of this type: classify by its class once.
    Kind k = Kind::Other;
    // The first match wins, so a class derived from one of these gets the kind of its base.
    if (dynamic_cast<MeshRenderer*>(&c)) k = Kind::Mesh;
    else if (dynamic_cast<SkinnedMeshRenderer*>(&c)) k = Kind::Skinned;
    else if (dynamic_cast<LineRenderer*>(&c)) k = Kind::Line;
    else if (dynamic_cast<TrailRenderer*>(&c)) k = Kind::Trail;
    else if (dynamic_cast<SpriteRenderer*>(&c)) k = Kind::Sprite;
    else if (dynamic_cast<ParticleSystem*>(&c)) k = Kind::Particles;
    else if (dynamic_cast<TextMesh*>(&c)) k = Kind::Text3D;
    else if (dynamic_cast<Light*>(&c)) k = Kind::Light;
    // A component without type info has no key to cache under and is classified again each time.
    if (t) kinds_.emplace(t, k);
    return k;
}

void FrameBuilder::collect(Game& game) {
    // The later static_casts rely on this sorting: a list holds only components that passed the
    // matching dynamic_cast in kind_of, and only active, enabled ones.
    all_.clear();
    meshes_.clear();
    skinned_.clear();
    lines_.clear();
    trails_.clear();
    sprites_.clear();
    particles_.clear();
    labels_.clear();
    lights_.clear();
    game.find_all_of_type<Component>(all_);
    for (Component* c : all_) {
        if (!c->active_and_enabled()) continue;
        switch (kind_of(*c)) {
        case Kind::Mesh: meshes_.push_back(c); break;
        case Kind::Skinned: skinned_.push_back(c); break;
        case Kind::Line: lines_.push_back(c); break;
        case Kind::Trail: trails_.push_back(c); break;
        case Kind::Sprite: sprites_.push_back(c); break;
        case Kind::Particles: particles_.push_back(c); break;
        case Kind::Text3D: labels_.push_back(c); break;
        case Kind::Light: lights_.push_back(c); break;
        case Kind::Other: break;
        }
    }
    // The order of this list becomes the order of the passes in the plan.
    cameras_by_depth(game, cameras_);
}

void FrameBuilder::build_batches(FramePlan& plan) {
    pending_.clear();
    groups_.clear();
    group_of_opaque_.clear();
    group_of_transparent_.clear();
    // Puts one renderer into the group for its mesh. The same mesh can have two groups, one opaque
    // and one blended. Colour is kept per instance, so renderers that differ only in colour share
    // a batch.
    auto add = [&](Component* c, const MeshRef& mesh) {
        if (!mesh) return;
        const auto& r = static_cast<const Renderer&>(*c);
        const Material* m = first_material(r);
        const Vec4 color = m ? to_vec4(m->color) : Vec4(1.0f);
        // The fallback queue lies below kTransparentQueue, so a mesh without a material is drawn
        // opaque.
        const int queue = m ? m->render_queue : 2000;
        const bool transparent = queue >= kTransparentQueue;
        auto& index = transparent ? group_of_transparent_ : group_of_opaque_;
        const Mesh* key = mesh.get();
        // The index stored for a new mesh is the slot that the push_back below fills, so the two
        // must stay together.
        auto [it, fresh] = index.try_emplace(key, static_cast<std::uint32_t>(groups_.size()));
        if (fresh) {
            Group g;
            g.key = key;
            g.geometry.owner = mesh;
            g.geometry.positions = key->positions();
            g.geometry.normals = key->normals();
            g.geometry.indices = key->indices();
            g.transparent = transparent;
            g.queue = queue;
            groups_.push_back(std::move(g));
        }
        Group& g = groups_[it->second];
        // A group takes the highest queue of its members: instances with queues 3000 and 3100 are
        // all drawn at 3100.
        g.queue = std::max(g.queue, queue);
        ++g.count;
        // Refers to the group by number, as groups_ can still grow and move its elements.
        pending_.push_back({it->second, {c->object().world_matrix(), color}});
    };
    for (Component* c : meshes_) add(c, static_cast<MeshRenderer*>(c)->mesh());
    for (Component* c : skinned_) add(c, static_cast<SkinnedMeshRenderer*>(c)->shared_mesh());
    // Opaque groups first, then blended ones by render queue.
    std::vector<std::uint32_t> order(groups_.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Two opaque groups compare as equal whatever their queues, and the stable sort keeps them in
    // the order they were first met.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (groups_[a].transparent != groups_[b].transparent) return !groups_[a].transparent;
        return groups_[a].transparent && groups_[a].queue < groups_[b].queue;
    });
    const auto base = static_cast<std::uint32_t>(plan.instances.size());
    std::uint32_t next = base;
    for (std::uint32_t gi : order) {
        Group& g = groups_[gi];
        // The group's write position, starting at the first slot of its slice of plan.instances.
        g.fill = next;
        MeshBatch b;
        b.geometry = g.geometry;
        b.transparent = g.transparent;
        b.queue = g.queue;
        b.first = next;
        b.count = g.count;
        plan.batches.push_back(std::move(b));
        next += g.count;
    }
    plan.instances.resize(next);
    // Spreads the instances into their slices. With group A of 2 at slot 0 and group B of 1 at
    // slot 2, pending A, B, A goes to slots 0, 2, 1. Order within a group is kept.
    for (const Pending& p : pending_) plan.instances[groups_[p.group].fill++] = p.instance;
}

void FrameBuilder::build_pass(Camera& cam, FramePlan& plan, int width, int height) {
    CameraPass pass;
    pass.view = cam.view_matrix();
    pass.projection = cam.projection_matrix();
    const Object& co = cam.object();
    pass.eye = co.position();
    const ViewportRect& v = cam.viewport;
    // The edges are clamped, not the size, so a viewport partly off screen is cut rather than
    // shifted: x = -0.25 with width 1 gives 0 to 0.75, or 600 of 800 pixels.
    const float x0 = std::clamp(v.x, 0.0f, 1.0f), y0 = std::clamp(v.y, 0.0f, 1.0f);
    const float x1 = std::clamp(v.x + v.width, 0.0f, 1.0f), y1 = std::clamp(v.y + v.height, 0.0f, 1.0f);
    pass.viewport = {static_cast<int>(std::lround(x0 * width)), static_cast<int>(std::lround(y0 * height)),
                     static_cast<int>(std::lround((x1 - x0) * width)), static_cast<int>(std::lround((y1 - y0) * height))};
    pass.background = to_vec4(cam.background);
    pass.fog_end = cam.far_clip;
    pass.fog_start = cam.far_clip * kFogStartShare;
    // The first active directional light sets the pass's light. Other lights are ignored, and
    // without a directional one the pass keeps its default values.
    for (Component* c : lights_) {
        auto* l = static_cast<Light*>(c);
        if (l->type != Light::Type::Directional) continue;
        pass.light_direction = l->object().forward();
        pass.light_color = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        break;
    }
    // Every pass refers to all batches, so build_batches must have run before the first pass is
    // built.
    pass.batch_first = 0;
    pass.batch_count = static_cast<std::uint32_t>(plan.batches.size());

    // Unlit triangles: everything that faces this camera.
    auto& out = plan.unlit;
    // All passes append to the same vertex list; this start and the count taken after the sprites
    // mark the part that belongs to this camera.
    pass.unlit_first = static_cast<std::uint32_t>(out.size());
    const Mat4 cam_to_world = glm::inverse(pass.view);
    // The first two columns of the camera's world matrix are its right and up axes in world space.
    const Vec3 right = Vec3(cam_to_world[0]);
    const Vec3 up = Vec3(cam_to_world[1]);
    std::vector<Vec3> pts;
    std::vector<float> widths;
    std::vector<Vec4> colors;

    for (Component* c : lines_) {
        auto* l = static_cast<LineRenderer*>(c);
        pts = l->world_positions();
        // Closes the loop by repeating the first point. With only two points that would just run
        // back over the same segment.
        if (l->loop && pts.size() > 2) pts.push_back(pts.front());
        if (pts.size() < 2) continue;
        const Material* m = first_material(*l);
        const Vec4 tint = m ? to_vec4(m->color) : Vec4(1.0f);
        widths.resize(pts.size());
        colors.resize(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // Goes by point index, not by distance: five points give 0, 0.25, 0.5, 0.75 and 1. The
            // size check above keeps the divisor from being 0.
            const float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
            widths[i] = lerp(l->start_width, l->end_width, t);
            colors[i] = mul(to_vec4(pf::lerp(l->start_color, l->end_color, t)), tint);
        }
        push_ribbon(out, pts, widths, colors, pass.eye);
    }
    for (Component* c : trails_) {
        auto* tr = static_cast<TrailRenderer*>(c);
        const auto& tp = tr->points();
        pts.clear();
        // Newest first: the trail starts at the object.
        pts.push_back(tr->object().position());
        for (auto it = tp.rbegin(); it != tp.rend(); ++it)
            if (glm::length(it->position - pts.back()) > 1e-5f) pts.push_back(it->position);
        // Recorded points almost on top of the last kept one were dropped, so an object that has
        // not moved leaves a single point and no ribbon.
        if (pts.size() < 2) continue;
        const Material* m = first_material(*tr);
        const Vec4 tint = m ? to_vec4(m->color) : Vec4(1.0f);
        widths.resize(pts.size());
        colors.resize(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
            // t is 0 at the object, so the start width and colour belong to the newest end of the
            // trail.
            widths[i] = lerp(tr->start_width, tr->end_width, t);
            colors[i] = mul(to_vec4(pf::lerp(tr->start_color, tr->end_color, t)), tint);
        }
        push_ribbon(out, pts, widths, colors, pass.eye);
    }
    for (Component* c : particles_) {
        auto* ps = static_cast<ParticleSystem*>(c);
        for (const Particle& p : ps->particles()) {
            Vec4 col = to_vec4(p.color);
            col.w *= p.fade();
            if (col.w <= 0.0f) continue;
            // Half the particle's size along the camera's axes, which keeps the quad parallel to
            // the view plane.
            const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            push_quad(out, p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, col, col,
                      col, col);
        }
    }
    for (Component* c : sprites_) {
        auto* sp = static_cast<SpriteRenderer*>(c);
        if (sp->sprite.empty()) continue;
        const Material* m = first_material(*sp);
        const Vec4 col = mul(to_vec4(sp->color), m ? to_vec4(m->color) : Vec4(1.0f));
        const Object& o = sp->object();
        // A unit square around the object's origin in its local xy plane. Its corners go through
        // the object's transform, so unlike a particle it does not turn to the camera.
        push_quad(out, o.transform_point({-0.5f, -0.5f, 0.0f}), o.transform_point({0.5f, -0.5f, 0.0f}),
                  o.transform_point({0.5f, 0.5f, 0.0f}), o.transform_point({-0.5f, 0.5f, 0.0f}), col, col, col, col);
    }
    // Must follow the last push into the unlit list, or the pass would miss triangles.
    pass.unlit_count = static_cast<std::uint32_t>(out.size()) - pass.unlit_first;

    // 3D labels: drawn as screen text at the projected point, sized by distance.
    const float vp_h = static_cast<float>(pass.viewport.h);
    // The clamp keeps the angle off 0 and 180 degrees, where the tangent would be zero or blow up.
    const float tan_half = std::tan(glm::radians(std::clamp(cam.field_of_view, 1.0f, 179.0f)) * 0.5f);
    for (Component* c : labels_) {
        auto* tm = static_cast<TextMesh*>(c);
        if (tm->text.empty()) continue;
        const Vec3 sp = cam.world_to_screen_point(tm->object().position());
        // Depth is the divisor below, so labels at or before the near plane are dropped first.
        if (sp.z <= cam.near_clip) continue;
        // The view is 2 * tan_half * depth units high at that depth. With a 90 degree field of
        // view, depth 10 and 600 pixels, one unit is 600 / 20 = 30 pixels.
        const float size = tm->character_size * tm->object().lossy_scale().y * vp_h / (2.0f * tan_half * sp.z);
        if (size < 1.0f) continue;
        UiItem item;
        item.kind = UiItem::Kind::Text;
        item.x = sp.x;
        item.y = sp.y;
        item.wrap = false;
        // Works only while the anchor values run row by row with three columns each, in the order
        // of HAlign and VAlign.
        const int a = static_cast<int>(tm->anchor);
        item.halign = static_cast<HAlign>(a % 3);
        item.valign = static_cast<VAlign>(a / 3);
        item.first_run = static_cast<std::uint32_t>(plan.runs.size());
        item.run_count = 1;
        // The label's text goes in as one run, without any markup parsing. Each camera that sees
        // the label adds its own item.
        plan.runs.push_back({tm->text, size, false, false, to_vec4(tm->color)});
        plan.ui.push_back(item);
    }
    plan.passes.push_back(pass);
}

// The order matters: collect fills the lists the other steps read, and the passes record how many
// batches there are.
void FrameBuilder::build(Game& game, int width, int height, FramePlan& plan) {
    plan.clear();
    plan.width = width;
    plan.height = height;
    collect(game);
    build_batches(plan);
    for (Camera* cam : cameras_) build_pass(*cam, plan, width, height);
    build_ui(game, plan, width, height);
}

void FrameBuilder::build_ui(Game& game, FramePlan& plan, int width, int height) {
    EventSystem* events = game.find_system<EventSystem>();
    // Without an event system no canvas UI is drawn; labels already added by the passes remain.
    if (!events) return;
    ui_items_.clear();
    events->draw_list(ui_items_);
    const InputField* focused = events->focused_input();
    const Text* focused_text = focused ? focused->text_component.get() : nullptr;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (const UiDrawItem& d : ui_items_) {
        UiItem item;
        item.x = d.rect.x;
        item.y = d.rect.y;
        item.w = d.rect.w;
        item.h = d.rect.h;
        if (auto* img = dynamic_cast<Image*>(d.graphic)) {
            item.kind = UiItem::Kind::Rect;
            item.color = img->drawn_color();
            item.fill = img->fill();
            switch (img->fill_method) {
            case Image::FillMethod::Horizontal: item.fill_method = UiItem::Fill::Horizontal; break;
            case Image::FillMethod::Vertical: item.fill_method = UiItem::Fill::Vertical; break;
            case Image::FillMethod::Radial360: item.fill_method = UiItem::Fill::Radial360; break;
            }
            plan.ui.push_back(item);
        } else if (auto* text = dynamic_cast<Text*>(d.graphic)) {
            item.kind = UiItem::Kind::Text;
            // TextAlign runs row by row, so MiddleRight, which is 5, gives column 2 and row 1.
            const int a = static_cast<int>(text->alignment);
            item.halign = static_cast<HAlign>(a % 3);
            item.valign = static_cast<VAlign>(a / 3);
            item.caret = text == focused_text;
            // Font sizes are in canvas units and become pixels here: size 14 at scale 2 is drawn
            // at 28.
            const float scale = d.canvas ? d.canvas->scale_factor(w, h) : 1.0f;
            const TextStyle base = text->base_style();
            item.first_run = static_cast<std::uint32_t>(plan.runs.size());
            // runs() returns a fresh vector, so the strings can be moved out without touching the
            // component.
            for (TextRun& r : text->runs()) {
                Vec4 color = r.style.color;
                // Markup colours keep the element's fade.
                if (color != base.color) color.w *= text->alpha();
                plan.runs.push_back({std::move(r.text), static_cast<float>(r.style.size) * scale, r.style.bold,
                                     r.style.italic, color});
            }
            item.run_count = static_cast<std::uint32_t>(plan.runs.size()) - item.first_run;
            // Empty text is left out unless it has the caret, so a focused empty input field still
            // gets an item to show it.
            if (item.run_count > 0 || item.caret) plan.ui.push_back(item);
        }
    }
}

}  // namespace pf::viewer
