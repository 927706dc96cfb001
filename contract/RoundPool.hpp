#pragma once
// Spent gun rounds (the bomber's and the enemy guns') and their hit effects are used again instead of
// piling up as inactive objects for the rest of the level: an instance is free while it is an inactive
// root (a round switches itself off when its life ends, an effect through its DestroyObjectTimer), and
// spawn() hands a free one out at the new pose, switched on again, before it creates another. Get it
// with game.system<RoundPool>(); it empties with every scene.
//
// A level warms the pool before play (warm()): the guns make as many rounds and effects as they can
// have out at once, so steady firing takes free ones and builds nothing.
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

    // Makes free instances of the template until the pool holds `count` of it (free and in use; one
    // that holds more keeps them). Each is built and switched off at once, before it takes part in
    // anything, and draws nothing from the game's generator; the list keeps room for them. Unknown or
    // empty names make nothing.
    void warm(const pf::TemplateRef& templ, std::size_t count);
    // For one more gun of the level that fires the template beside the others (enemy guns fire at the
    // same time): the pool is warmed to what was asked before plus `count`.
    void warm_beside(const pf::TemplateRef& templ, std::size_t count);
    // What warm() and warm_beside() asked of the template so far.
    std::size_t warm_size(std::string_view templ) const;

    // How many of a pooled thing are out at once at most, when `per_second` are handed out evenly and
    // each stays out `life` seconds: those handed out within the last `life` seconds, the newest
    // included.
    static std::size_t out_at_once(double per_second, double life);
    // Physics steps a gun's timer takes to pass `limit` when it starts at `from` and gains one fixed
    // step a step, as the guns count their cool-downs in float (at most `longest`).
    static int steps_past(float from, float limit, int longest = 10000);
    // An instance of the template held by the pool (the first made), making one when it holds none, so
    // that a level can read what the template's objects are (a round's life, an effect's); null for an
    // empty or unknown name.
    pf::Object* sample(const pf::TemplateRef& templ);

    // Instances made of a template so far (free and in use).
    std::size_t instances(std::string_view templ) const;
    // Of those, the ones handed out and not free again.
    std::size_t in_use(std::string_view templ) const;

    void scene_unloading() override { lists_.clear(); }

private:
    struct List {
        std::string name;
        std::vector<pf::Handle<pf::Object>> items;
        std::size_t cursor = 0;  // where the search for a free one starts: rounds end in firing order
        std::size_t warm = 0;    // what the level's guns asked to be made before play
    };
    std::size_t list(std::string_view name);  // its index, made when new
    const List* find(std::string_view name) const;
    // A new instance, switched off and kept in the list (in a slot left by a destroyed one, if any).
    pf::Object* make_free(std::size_t list);
    void fill(std::size_t list);  // free instances until the list holds its warm size

    pf::Game& game_;
    std::vector<List> lists_;  // a handful of templates: a linear search by name is the cheapest
};
