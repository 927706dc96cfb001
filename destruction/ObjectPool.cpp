/*
 * Keeps four lists of reusable debris objects and hands out the lowest-numbered free one. Start-up
 * fills the lists and then tops them up from a count of the scene. Each listed object carries a
 * PooledObject whose enable and disable callbacks keep a bit per entry in the pool's FreeSet, so
 * hand_out reads bits instead of walking objects. A destroyed object only marks its list stale.
 * The list must then be compacted before its size or indexes are used again, because compacting
 * renumbers both the entries and their PooledObjects.
 */
#include "destruction/ObjectPool.hpp"

#include <bit>

#include "contract/SceneContract.hpp"
#include "destruction/RoofControl.hpp"
#include "destruction/WindowDoor.hpp"
#include "platform/core/game.hpp"
#include "world/Crowdcontrol.hpp"
#include "world/NPCcontrol.hpp"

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
        // Overwrites whatever sizes the described fields brought in, so outside that scene
        // poolSize and poolSizebs have no effect; the roof and window sizes are kept.
        poolSize = 20;
        poolSizebs = 20;
    }
    fill(NuclearSplat, NBSplatprefab, poolSize);
    fill(BloodSplat, BloodSplatspfb, poolSizebs);
    fill(RoofDebris, WhiteRoofTpfb, poolSizewr);
    fill(WindowDebris, Windowpfb, poolSizewind);
    warm_for_largest_blast();
}

void ObjectPool::warm_for_largest_blast() {
    std::size_t panes = 0, roofs = 0, persons = 0, crowds = 0;
    {
        std::vector<WindowDoor*> found;
        game().find_all_of_type(found, true);
        // Adds 1 for each WindowDoor whose Door is not set, and 0 for the others.
        for (const WindowDoor* w : found) panes += !w->Door;
    }
    {
        std::vector<RoofControl*> found;
        game().find_all_of_type(found, true);
        // Blown off (Roof set) it leaves two; dented, one.
        for (const RoofControl* r : found)
            if (!r->TileRoof && !r->TileRoofWH) roofs += r->Roof ? 2 : r->DentActive ? 1 : 0;
    }
    {
        std::vector<NPCcontrol*> found;
        game().find_all_of_type(found, true);
        persons = found.size();
    }
    {
        std::vector<Crowdcontrol*> found;
        game().find_all_of_type(found, true);
        crowds = found.size();
    }
    top_up(NuclearSplat, NBSplatprefab, persons + crowds);
    top_up(BloodSplat, BloodSplatspfb, persons);
    // One roof that blows off and two that only dent count 2 + 1 + 1 = 4; a list already filled to
    // 20 gains nothing.
    top_up(RoofDebris, WhiteRoofTpfb, roofs);
    top_up(WindowDebris, Windowpfb, panes);
}

// Adds objects to a list until it holds `size` (entries destroyed elsewhere do not count).
void ObjectPool::top_up(Kind kind, const pf::TemplateRef& prefab, std::size_t size) {
    // Destroyed entries still take up places in the vector, so without this they would be counted
    // as usable objects.
    if (tracking_[kind].stale) compact(kind);
    const std::size_t have = list(kind).size();
    // The comparison also guards the unsigned subtraction, which would wrap if the list were
    // already longer. With 80 held and 130 wanted, 50 are added.
    if (size > have) fill(kind, prefab, static_cast<int>(size - have));
}

std::vector<pf::Handle<pf::Object>>& ObjectPool::list(Kind k) {
    switch (k) {
        case NuclearSplat: return objectPool;
        case BloodSplat: return objectPoolbs;
        case RoofDebris: return objectPoolwrof;
        default: return objectPoolwindow;
    }
}

// ---- free entries

void ObjectPool::FreeSet::set(std::size_t i) {
    // Entry 70 is bit 6 of word 1, and word 1 is bit 1 of summary word 0.
    const std::size_t w = i / 64;
    if (w >= words_.size()) {
        words_.resize(w + 1, 0);
        summary_.resize(w / 64 + 1, 0);
    }
    words_[w] |= std::uint64_t{1} << (i % 64);
    summary_[w / 64] |= std::uint64_t{1} << (w % 64);
}

void ObjectPool::FreeSet::clear(std::size_t i) {
    const std::size_t w = i / 64;
    // An index past the last word was never set, so there is nothing to clear.
    if (w >= words_.size()) return;
    words_[w] &= ~(std::uint64_t{1} << (i % 64));
    // The summary bit may go only with the word's last bit. first() relies on a set summary bit
    // meaning a non-zero word, since countr_zero of 0 gives 64 and so an index in the next word.
    if (!words_[w]) summary_[w / 64] &= ~(std::uint64_t{1} << (w % 64));
}

std::size_t ObjectPool::FreeSet::first() const {
    for (std::size_t s = 0; s < summary_.size(); ++s) {
        if (!summary_[s]) continue;
        // With entries 70 and 130 free, summary word 0 has bits 1 and 2 set; the lower gives word
        // 1, whose lowest bit is 6, so the result is 64 + 6 = 70.
        const std::size_t w = s * 64 + static_cast<std::size_t>(std::countr_zero(summary_[s]));
        return w * 64 + static_cast<std::size_t>(std::countr_zero(words_[w]));
    }
    return npos;
}

void PooledObject::on_enable() {
    // Runs for an activation by anyone, so an object switched on outside hand_out is not handed
    // out while in use.
    if (ObjectPool* pool = pool_.get()) pool->tracking_[kind_].free.clear(index_);
}

void PooledObject::on_disable() {
    if (ObjectPool* pool = pool_.get()) pool->tracking_[kind_].free.set(index_);
}

void PooledObject::on_destroy() {
    // Removal waits for compact, so several destroyed entries cost one pass and no index shifts in
    // the meantime.
    if (ObjectPool* pool = pool_.get()) pool->tracking_[kind_].stale = true;
}

// The pool keeps track of an object it appends to a list (at the list's end).
void ObjectPool::track(Kind kind, pf::Object& o) {
    auto& pool = list(kind);
    // The index is the list's size before the append, which is the place the object takes two
    // lines below.
    o.add_component<PooledObject>(pf::Handle<ObjectPool>(this), kind, pool.size());
    if (!o.active()) tracking_[kind].free.set(pool.size());
    pool.emplace_back(&o);
}

// Drops the entries that were destroyed (or are being destroyed); the rest keep their order.
void ObjectPool::compact(Kind kind) {
    auto& pool = list(kind);
    Tracking& t = tracking_[kind];
    t.stale = false;
    // Entries move down over the gaps, so the old bits would point at the wrong objects; they are
    // rebuilt from each survivor's active state.
    t.free.reset();
    std::size_t n = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        pf::Object* o = pool[i].get();
        if (!o) continue;
        auto* entry = o->get_component<PooledObject>();
        if (o->destroy_requested()) {
            // Such an object still exists and can still be disabled; with its old index it would
            // mark a place that may now belong to another entry.
            if (entry) entry->pool_.reset();  // its last calls are no longer about this list
            continue;
        }
        if (entry) entry->index_ = n;
        if (!o->active()) t.free.set(n);
        // If entries 1 and 3 of five are gone, 0, 2 and 4 move to 0, 1 and 2, and the resize drops
        // the tail.
        pool[n++] = pool[i];
    }
    pool.resize(n);
}

void ObjectPool::fill(Kind kind, const pf::TemplateRef& prefab, int count) {
    if (prefab.empty() || count <= 0) return;
    auto& pool = list(kind);
    pool.reserve(pool.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        pf::Object* o = game().instantiate(prefab.name);
        if (!o) return;  // unknown template: logged once by the engine
        // Tracked while still as instantiated, so that the deactivation reaches on_disable and
        // sets the free bit.
        track(kind, *o);
        o->set_active(false);
    }
}

// The first free object in list order, or a new one when every object is in use.
pf::Object* ObjectPool::hand_out(Kind kind, const pf::TemplateRef& prefab) {
    if (prefab.empty()) return nullptr;
    pf::Object* at = SpawnTrans.get();
    if (!at) {
        missing("SpawnTrans");
        return nullptr;
    }
    const pf::Vec3 where = at->position();
    auto& pool = list(kind);
    Tracking& t = tracking_[kind];
    if (t.stale) compact(kind);
    pf::Object* found = nullptr;
    for (std::size_t i; !found && (i = t.free.first()) != FreeSet::npos;) {
        // Clearing the bit before looking at the entry makes the loop end: a destroyed or already
        // active entry is passed over once and not found again.
        t.free.clear(i);
        pf::Object* o = i < pool.size() ? pool[i].get() : nullptr;
        // Entries that other components destroyed leave the pool; the rest keep their order.
        if (!o || o->destroy_requested()) {
            t.stale = true;
            continue;
        }
        if (!o->active()) found = o;
    }
    // A found object is still inactive here, so compacting marks it free again under its new
    // index; the activation below clears that bit through on_enable.
    if (t.stale) compact(kind);
    if (found) {
        // Moved before it is activated, so whatever starts on enabling starts at the new place.
        // Only the position is set, not the rotation.
        found->set_position(where);
        found->set_active(true);
        return found;
    }
    pf::Object* o = game().instantiate(prefab.name, where, pf::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The new object stays active, so it joins the list as in use and becomes free at its first
    // deactivation.
    if (o) track(kind, *o);
    return o;
}

pf::Object* ObjectPool::GetObjectFromPool() { return hand_out(NuclearSplat, NBSplatprefab); }
pf::Object* ObjectPool::GetBSFromPool() { return hand_out(BloodSplat, BloodSplatspfb); }

pf::Object* ObjectPool::blood_splat_at(pf::Object& at) {
    // SpawnTrans keeps pointing at this object afterwards, so a later request that does not set it
    // lands here too.
    SpawnTrans = &at;
    return GetBSFromPool();
}
pf::Object* ObjectPool::GetObjPoolwroof() { return hand_out(RoofDebris, WhiteRoofTpfb); }
pf::Object* ObjectPool::GetObjPoolWindow() { return hand_out(WindowDebris, Windowpfb); }
