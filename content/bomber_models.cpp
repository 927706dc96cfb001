#include "content/bomber_models.hpp"

#include <array>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/material.hpp"

namespace content {

namespace {

// One box of a model: centre, size, and a turn about the vertical axis (degrees; wings sweep back).
struct Box {
    pf::Vec3 at;
    pf::Vec3 size;
    float yaw = 0.0f;
};

struct Shape {
    const BomberModel* model;
    pf::Color colour;
    std::vector<Box> boxes;
};

// A pair of boxes mirrored left and right of the body.
void mirrored(std::vector<Box>& out, const Box& right) {
    out.push_back(right);
    out.push_back({{-right.at.x, right.at.y, right.at.z}, right.size, -right.yaw});
}

std::vector<Shape> shapes() {
    std::vector<Shape> s;
    {
        // B52: slim 14-long body, wide wing swept 35 degrees, four twin-engine pods, tall fin.
        std::vector<Box> b{{{0, 0, 0}, {1.3f, 1.4f, 14.0f}},
                           {{0, 0.4f, 6.8f}, {1.0f, 1.0f, 1.2f}},      // cockpit
                           {{0, 2.2f, -6.2f}, {0.25f, 3.4f, 2.2f}},    // fin
                           {{0, 0.3f, -6.4f}, {5.0f, 0.15f, 1.4f}}};   // tailplane
        mirrored(b, {{4.2f, 0.55f, -0.8f}, {8.2f, 0.2f, 2.4f}, 35.0f});  // wing
        mirrored(b, {{2.9f, -0.4f, 0.9f}, {1.1f, 0.6f, 2.0f}});          // inner pod
        mirrored(b, {{5.8f, -0.2f, -1.2f}, {1.1f, 0.6f, 2.0f}});         // outer pod
        s.push_back({&kB52Model, {0.42f, 0.46f, 0.4f, 1.0f}, b});
    }
    {
        // B29SF: round 11-long body, long straight wing, four engines with propeller discs, round fin.
        std::vector<Box> b{{{0, 0, 0}, {1.6f, 1.6f, 11.0f}},
                           {{0, 0.1f, 5.6f}, {1.3f, 1.3f, 0.6f}},      // glazed nose
                           {{0, 1.9f, -4.8f}, {0.25f, 2.6f, 2.0f}},
                           {{0, 0.3f, -5.0f}, {5.6f, 0.15f, 1.5f}}};
        mirrored(b, {{4.6f, 0.0f, 0.8f}, {8.0f, 0.2f, 1.8f}});          // straight wing
        for (float x : {2.6f, 5.4f}) {
            mirrored(b, {{x, -0.15f, 1.9f}, {0.8f, 0.8f, 1.8f}});        // engine
            mirrored(b, {{x, -0.15f, 2.9f}, {2.4f, 0.12f, 0.08f}});      // propeller
        }
        s.push_back({&kB29SFModel, {0.78f, 0.8f, 0.82f, 1.0f}, b});
    }
    {
        // Tu-95: long 15 body, wing swept 30 degrees, four engines with big double propellers, swept fin.
        std::vector<Box> b{{{0, 0, 0}, {1.5f, 1.5f, 15.0f}},
                           {{0, 0.0f, 7.8f}, {0.6f, 0.6f, 1.2f}},      // refuelling probe
                           {{0, 2.0f, -6.6f}, {0.25f, 3.0f, 2.6f}, 0.0f},
                           {{0, 0.3f, -6.8f}, {5.4f, 0.15f, 1.6f}}};
        mirrored(b, {{4.4f, 0.0f, -0.4f}, {8.6f, 0.22f, 2.2f}, 30.0f});  // wing
        for (const auto& [x, z] : {std::pair{2.9f, 1.0f}, std::pair{5.8f, -0.7f}}) {
            mirrored(b, {{x, -0.2f, z}, {0.9f, 0.9f, 2.2f}});
            mirrored(b, {{x, -0.2f, z + 1.3f}, {3.0f, 0.14f, 0.1f}});    // front propeller
            mirrored(b, {{x, -0.2f, z + 1.5f}, {0.14f, 3.0f, 0.1f}});    // rear propeller, crossed
        }
        s.push_back({&kTu95Model, {0.62f, 0.68f, 0.76f, 1.0f}, b});
    }
    return s;
}

// The boxes as one mesh: each a copy of the unit cube, scaled, turned and moved.
void define_mesh_of(std::string_view name, const std::vector<Box>& boxes) {
    const pf::MeshRef cube = pf::find_mesh("Cube");
    std::vector<pf::Vec3> positions, normals;
    std::vector<std::uint32_t> indices;
    for (const Box& b : boxes) {
        const pf::Quat turn = pf::angle_axis(b.yaw, pf::Vec3(0.0f, 1.0f, 0.0f));
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (std::size_t i = 0; i < cube->positions().size(); ++i) {
            positions.push_back(b.at + turn * (cube->positions()[i] * b.size));
            normals.push_back(turn * cube->normals()[i]);
        }
        for (std::uint32_t i : cube->indices()) indices.push_back(base + i);
    }
    pf::define_mesh(name, std::move(positions), std::move(indices), std::move(normals));
}

}  // namespace

void define_bomber_models() {
    for (const Shape& s : shapes()) {
        for (std::string_view mesh : {s.model->side, s.model->top, s.model->full})
            if (!pf::has_mesh(mesh)) define_mesh_of(mesh, s.boxes);
        if (!pf::has_material(s.model->material))
            pf::define_material(pf::Material(std::string(s.model->material), s.colour));
    }
}

}  // namespace content
