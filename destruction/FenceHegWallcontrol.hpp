#pragma once
// A fence or hedge, tagged "FenceHedge". It breaks partly once (some halves and extras fall by chance)
// and totally once (everything falls); its barbed wire is moved onto the halves and mangled. A totally
// broken fence ignores a later partial break.
#include <string>

#include "contract/StageLog.hpp"
#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/types.hpp"

namespace pf {
class MeshRenderer;
class RigidBody;
}  // namespace pf

class FenceHegWallcontrol : public pf::Component {
public:
    using ObjectLink = pf::Handle<pf::Object>;

    // ---- settings
    bool PicketFenceWhite1 = false;  // a white picket fence: splinters instead of its own particles
    ObjectLink Part1, Part2;         // the two halves (hidden, each with a rigid body)
    ObjectLink Part3extras, Part4extras;  // extra pieces with rigid bodies; may be empty
    ObjectLink Part1Partical, Part2Partical;  // particle objects of the two halves
    ObjectLink BarbWire1, BarbWire2;          // barbed wire strands; may be empty
    std::string BarbWire1mangled11, BarbWire1mangled12;  // two mangled wire shapes (mesh names)

    // ---- state
    bool DestroyDone = false;      // totally broken
    bool DestroySemiDone = false;  // partly broken
    pf::Handle<pf::RigidBody> rd1, rd2;  // bodies of the halves, cached before the first frame
    pf::Handle<pf::MeshRenderer> mf1, mf2;  // meshes of the wires, cached before the first frame

    contract::StageLog stages;

    static void describe(pf::TypeBuilder<FenceHegWallcontrol>& t);
    void on_start() override;

    // Each returns whether its stage ran.
    bool DestroyFencesemi();
    bool DestroyFencetotal();

private:
    void cache();
    void open_up(const std::string& wire1_mesh, const std::string& wire2_mesh);
    void half_falls(const ObjectLink& part, const ObjectLink& particles, pf::RigidBody* body);
};
