#include "destruction/ObjectPool.hpp"

#include "level/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"

void ObjectPool::describe(pf::TypeBuilder<ObjectPool>& t) {
    t.field("NBSplatprefab", pf::field(&ObjectPool::NBSplatprefab))
        .field("BloodSplatspfb", pf::field(&ObjectPool::BloodSplatspfb))
        .field("WhiteRoofTpfb", pf::field(&ObjectPool::WhiteRoofTpfb))
        .field("Windowpfb", pf::field(&ObjectPool::Windowpfb))
        .field("SpawnTrans", pf::field(&ObjectPool::SpawnTrans))
        .field("poolSize", pf::field(&ObjectPool::poolSize))
        .field("poolSizebs", pf::field(&ObjectPool::poolSizebs))
        .field("poolSizewr", pf::field(&ObjectPool::poolSizewr))
        .field("poolSizewind", pf::field(&ObjectPool::poolSizewind));
    t.method("GetObjectFromPool", &ObjectPool::get_object_from_pool);
    t.method("GetBSFromPool", &ObjectPool::get_bs_from_pool);
    t.method("GetObjPoolwroof", &ObjectPool::get_obj_pool_wroof);
    t.method("GetObjPoolWindow", &ObjectPool::get_obj_pool_window);
}

void ObjectPool::on_start() {
    // Only the stadium level keeps the large splat pools; elsewhere 20 of each are plenty.
    if (game().active_scene() != scene::AREA7) {
        poolSize = 20;
        poolSizebs = 20;
    }
    fill(objectPool, NBSplatprefab, poolSize);
    fill(objectPoolbs, BloodSplatspfb, poolSizebs);
    fill(objectPoolwrof, WhiteRoofTpfb, poolSizewr);
    fill(objectPoolwindow, Windowpfb, poolSizewind);
}

void ObjectPool::fill(std::vector<pf::Handle<pf::Object>>& pool, const pf::TemplateRef& prefab, int count) {
    if (prefab.empty() || count <= 0) return;
    pool.reserve(pool.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        pf::Object* o = game().instantiate(prefab.name);
        if (!o) return;  // unknown template: logged once by the engine
        o->set_active(false);
        pool.emplace_back(o);
    }
}

pf::Object* ObjectPool::hand_out(std::vector<pf::Handle<pf::Object>>& pool, const pf::TemplateRef& prefab) {
    if (prefab.empty()) return nullptr;
    pf::Object* at = SpawnTrans.get();
    if (!at) {
        pf::log_once("ObjectPool.SpawnTrans", "ObjectPool: SpawnTrans is not set; nothing handed out");
        return nullptr;
    }
    const pf::Vec3 where = at->position();
    for (std::size_t i = 0; i < pool.size();) {
        pf::Object* o = pool[i].get();
        // Entries that other components destroyed leave the pool; the rest keep their order.
        if (!o || o->destroy_requested()) {
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!o->active()) {
            o->set_position(where);
            o->set_active(true);
            return o;
        }
        ++i;
    }
    pf::Object* o = game().instantiate(prefab.name, where, pf::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (o) pool.emplace_back(o);
    return o;
}

pf::Object* ObjectPool::GetObjectFromPool() { return hand_out(objectPool, NBSplatprefab); }
pf::Object* ObjectPool::GetBSFromPool() { return hand_out(objectPoolbs, BloodSplatspfb); }
pf::Object* ObjectPool::GetObjPoolwroof() { return hand_out(objectPoolwrof, WhiteRoofTpfb); }
pf::Object* ObjectPool::GetObjPoolWindow() { return hand_out(objectPoolwindow, Windowpfb); }
