#pragma once
// Spent gun rounds (the bomber's and the enemy guns') and their hit effects are used again instead of
// piling up as inactive objects for the rest of the level: an instance is free while it is an inactive
// root (a round switches itself off when its life ends, an effect through its DestroyObjectTimer), and
// spawn() hands a free one out at the new pose, switched on again, before it creates another. Get it
// with game.system<RoundPool>(); it empties with every scene.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/fields/fields.hpp"

class RoundPool : public pf::System {
public:
    explicit RoundPool(pf::Game& game) : game_(game) {}

    // A free instance of the template, or a new one; null for an empty or unknown template name.
    pf::Object* spawn(const pf::TemplateRef& templ, const pf::Vec3& position, const pf::Quat& rotation);

    // Instances made of a template so far (free and in use).
    std::size_t instances(std::string_view templ) const;

    void scene_unloading() override { lists_.clear(); }

private:
    struct List {
        std::string name;
        std::vector<pf::Handle<pf::Object>> items;
        std::size_t cursor = 0;  // where the search for a free one starts: rounds end in firing order
    };
    List& list(std::string_view name);

    pf::Game& game_;
    std::vector<List> lists_;  // a handful of templates: a linear search by name is the cheapest
};
