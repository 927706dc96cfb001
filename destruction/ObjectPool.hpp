#pragma once
// The one object pool of a level, on "LevelControl": four lists of reusable debris objects (nuclear
// blood splats, blood splats, roof debris, window debris). An object is free while it is inactive; it
// goes back to its pool when something deactivates it (a DestroyObjectTimer on its template, usually).
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"
#include "platform/scene/fields.hpp"

class ObjectPool : public pf::Component {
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

    void on_start() override;

    // Each hands out the first free object of its list, placed at SpawnTrans, or grows the list by one
    // when all are in use. Null when the kind has no template or SpawnTrans is not set.
    pf::Object* GetObjectFromPool();  // nuclear blood splat
    pf::Object* GetBSFromPool();      // blood splat
    pf::Object* GetObjPoolwroof();    // roof debris
    pf::Object* GetObjPoolWindow();   // window debris

private:
    void fill(std::vector<pf::Handle<pf::Object>>& pool, const pf::TemplateRef& prefab, int count);
    pf::Object* hand_out(std::vector<pf::Handle<pf::Object>>& pool, const pf::TemplateRef& prefab);
    // By-name bindings (animation events, buttons) take no result.
    void get_object_from_pool() { GetObjectFromPool(); }
    void get_bs_from_pool() { GetBSFromPool(); }
    void get_obj_pool_wroof() { GetObjPoolwroof(); }
    void get_obj_pool_window() { GetObjPoolWindow(); }
};
