#pragma once
// The one object pool of a level, on "LevelControl": four lists of reusable debris objects (nuclear
// blood splats, blood splats, roof debris, window debris). An object is free while it is inactive; it
// goes back to its pool when something deactivates it (a DestroyObjectTimer on its template, usually).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "contract/SplatPool.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/fields/fields.hpp"

class ObjectPool : public pf::Component, public contract::SplatPool {
public:
    // Templates of the four kinds; an empty name hands out nothing.
    pf::TemplateRef NBSplatprefab;   // nuclear blood splat
    pf::TemplateRef BloodSplatspfb;  // blood splat
    pf::TemplateRef WhiteRoofTpfb;   // roof debris
    pf::TemplateRef Windowpfb;       // window debris
    // Where the next object handed out is placed; every caller sets it right before a request.
    pf::Handle<pf::Object> SpawnTrans;
    int poolSize = 80;      // nuclear blood splats (20 outside "AREA7")
    int poolSizebs = 40;    // blood splats (20 outside "AREA7")
    int poolSizewr = 20;    // roof debris
    int poolSizewind = 20;  // window debris
    // The four pools, in creation order.
    std::vector<pf::Handle<pf::Object>> objectPool, objectPoolbs, objectPoolwrof, objectPoolwindow;

    static void describe(pf::TypeBuilder<ObjectPool>& t);

    // Fills the lists at level load: the sizes above, then up to what the largest blast could take
    // from each at once (warm_for_largest_blast).
    void on_start() override;
    // Tops each list up to what the largest blast the game has (whose reach takes in a whole map)
    // hands out from it at once, so that such a blast reactivates objects instead of building them:
    // a window debris per pane, two roof debris per breakable roof that leaves pooled debris (one
    // per roof that only dents), a blood splat per person, a nuclear splat per person or crowd, of the
    // scene as it stands, objects the map holds back (inactive) included (no blast takes more from
    // any of them). Lists never shrink. Run by on_start,
    // and again by whatever adds such objects to a running level.
    void warm_for_largest_blast();

    // Each hands out the first free object of its list, placed at SpawnTrans, or grows the list by one
    // when all are in use. Null when the kind has no template or SpawnTrans is not set.
    pf::Object* GetObjectFromPool();  // nuclear blood splat
    pf::Object* GetBSFromPool();      // blood splat
    pf::Object* GetObjPoolwroof();    // roof debris
    pf::Object* GetObjPoolWindow();   // window debris
    // A blood splat at `at` (SpawnTrans set to it first).
    pf::Object* blood_splat_at(pf::Object& at) override;

private:
    friend class PooledObject;
    enum Kind { NuclearSplat, BloodSplat, RoofDebris, WindowDebris, kKinds };
    // The free entries of one list, by index: a bit per entry, set while the entry is inactive, with
    // a summary bit per word, so the first free entry is found in constant time.
    class FreeSet {
    public:
        static constexpr std::size_t npos = static_cast<std::size_t>(-1);
        void set(std::size_t i);
        void clear(std::size_t i);
        std::size_t first() const;
        void reset() {
            words_.clear();
            summary_.clear();
        }

    private:
        std::vector<std::uint64_t> words_, summary_;
    };
    struct Tracking {
        FreeSet free;
        bool stale = false;  // an entry was destroyed: the list is compacted before it is used
    };
    std::vector<pf::Handle<pf::Object>>& list(Kind k);
    void fill(Kind kind, const pf::TemplateRef& prefab, int count);
    void top_up(Kind kind, const pf::TemplateRef& prefab, std::size_t size);
    pf::Object* hand_out(Kind kind, const pf::TemplateRef& prefab);
    void track(Kind kind, pf::Object& o);
    void compact(Kind kind);
    std::array<Tracking, kKinds> tracking_;
    // By-name bindings (animation events, buttons) take no result.
    void get_object_from_pool() { GetObjectFromPool(); }
    void get_bs_from_pool() { GetBSFromPool(); }
    void get_obj_pool_wroof() { GetObjPoolwroof(); }
    void get_obj_pool_window() { GetObjPoolWindow(); }
};

// Put on every object of an ObjectPool list: tells the pool when its object is freed (deactivated),
// taken (activated, by the pool or anyone else) or destroyed, so that handing out never walks the list.
class PooledObject : public pf::Component {
public:
    PooledObject(pf::Handle<ObjectPool> pool, int kind, std::size_t index) : pool_(pool), kind_(kind), index_(index) {}
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    friend class ObjectPool;
    pf::Handle<ObjectPool> pool_;  // empty once the pool has dropped this entry
    int kind_;
    std::size_t index_;  // position in the pool's list
};
