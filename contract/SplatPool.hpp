#pragma once
// The level's pool of blood splats, for the people's gory deaths: the pool (on "LevelControl")
// implements it, so the people, who may not reach the effects code, can take a splat from it.
namespace pf {
class Object;
}  // namespace pf

namespace contract {

class SplatPool {
public:
    virtual ~SplatPool() = default;
    // A blood splat placed where `at` is; null when the pool has none to give.
    virtual pf::Object* blood_splat_at(pf::Object& at) = 0;
};

}  // namespace contract
