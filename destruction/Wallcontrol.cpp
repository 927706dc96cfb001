/*
 * Runs a wall's damage stages: each one tests the shared flags first, then swaps the mesh by name
 * and notes itself in stages. A stage that has run therefore decides which later ones still can,
 * and a refused stage returns false before it touches anything.
 */
#include "destruction/Wallcontrol.hpp"

#include "contract/SceneContract.hpp"
#include "destruction/PartOps.hpp"
#include "platform/render/renderer.hpp"
#include "platform/fields/fields.hpp"

using namespace destruction;

void Wallcontrol::describe(pf::TypeBuilder<Wallcontrol>& t) {
    t.field("WallsemiDes", pf::field(&Wallcontrol::WallsemiDes));
    t.field("WalltotalDes", pf::field(&Wallcontrol::WalltotalDes));
}

void Wallcontrol::on_start() { mesh(); }

pf::MeshRenderer* Wallcontrol::mesh() {
    // Looked up again while the handle is empty, so a stage that comes before on_start can still
    // find the mesh.
    if (!MF) MF = mesh_of(&object());
    return MF.get();
}

bool Wallcontrol::DestroyWallsemi() {
    if (!Once || DestroyDone || destroyed_) return false;
    spawn_at(object(), res::WALLwoodp1);
    set_mesh(mesh(), WallsemiDes);
    // The first partial hit leaves Count at 1 and Once true; the second makes it 2, which reaches
    // kPartialHits and clears Once.
    Count += 1.0f;
    if (Count >= kPartialHits) Once = false;  // frozen: not even DestroyWalltotal changes it now
    return stages.note(true, "DestroyWallsemi");
}

bool Wallcontrol::DestroyWalltotal() {
    if (!Once || destroyed_) return false;
    object().set_tag(tag::Untagged);
    spawn_at(object(), res::WALLwoodp2);
    set_mesh(mesh(), WalltotalDes);
    Once = false;
    destroyed_ = true;
    return stages.note(true, "DestroyWalltotal");
}

bool Wallcontrol::DestroyWalltotalNuke() {
    // Only the mesh changes (the tag stays "WALL"); a wall destroyed once is not destroyed again.
    if (destroyed_) return false;
    set_mesh(mesh(), WalltotalDes);
    destroyed_ = true;
    return stages.note(true, "DestroyWalltotalNuke");
}
