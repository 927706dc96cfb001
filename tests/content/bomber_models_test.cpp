// The three bombers' grey-box models: each type of its own shape and colour, the same shape in every
// view.
#include <gtest/gtest.h>

#include <array>

#include "content/bomber_models.hpp"
#include "platform/render/assets.hpp"
#include "platform/render/material.hpp"

namespace {

TEST(BomberModels, EachTypeHasItsOwnShapeAndColourInEveryView) {
    content::define_bomber_models();
    const std::array<const content::BomberModel*, 3> types{&content::kB52Model, &content::kB29SFModel,
                                                          &content::kTu95Model};
    for (const auto* t : types) {
        SCOPED_TRACE(std::string(t->type));
        const pf::MeshRef side = pf::find_mesh(t->side);
        ASSERT_TRUE(side);
        for (std::string_view view : {t->top, t->full}) {
            const pf::MeshRef m = pf::find_mesh(view);
            ASSERT_TRUE(m) << view;
            EXPECT_TRUE(m->same_geometry(*side)) << view;
        }
        // Nose forward: longer than it is tall, wider (wings) than its body.
        const pf::Vec3 size = side->bounds_max() - side->bounds_min();
        EXPECT_GT(size.z, 10.0f);
        EXPECT_GT(size.x, 12.0f);
        EXPECT_LT(size.y, size.x);
        ASSERT_TRUE(pf::has_material(t->material));
    }
    for (std::size_t i = 0; i < types.size(); ++i)
        for (std::size_t k = i + 1; k < types.size(); ++k) {
            SCOPED_TRACE(std::string(types[i]->type) + " and " + std::string(types[k]->type));
            EXPECT_FALSE(pf::find_mesh(types[i]->side)->same_geometry(*pf::find_mesh(types[k]->side)));
            EXPECT_NE(pf::find_material(types[i]->material)->color, pf::find_material(types[k]->material)->color);
        }
}

}  // namespace
