// The whole game repeats itself frame for frame: the scripted AREA2 flight with bombs (every weapon
// kind but the 100 Mt nuke, the three guns, the blasts on the town), flown twice in this process and
// once more in a fresh one (this test binary started again), leaves every object in the same pose
// and the store in the same state at every checkpoint. Where two runs part, the test names the first
// checkpoint frame at which they do, and whether the poses or the store parted first.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/area2_flight.hpp"
#include "app/run_payload.hpp"
#include "app/store_dump.hpp"
#include "contract/SceneContract.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/host/level_end.hpp"
#include "platform/input/input.hpp"
#include "support/start_shift.hpp"

namespace {

namespace fs = std::filesystem;
using testing_app::TempDir;

// Set in the fresh process: the file it writes its checkpoints to, instead of comparing.
constexpr const char* kTraceVariable = "PAYLOAD_DETERMINISM_TRACE";
constexpr std::uint64_t kSeed = 5;      // as the headless flight of the executable is run
constexpr int kStartShift = -11;        // the bomber's start shift the script was written for
constexpr std::int64_t kCheckEvery = 10;  // frames between checkpoints (0.2 s)
constexpr std::int64_t kFrameCap = 4000;  // the flight ends at the map's end after about 2400 frames
constexpr double kFrameSeconds = 0.02;

// 64-bit FNV-1a over the exact bytes of what is fed in.
struct Hash {
    std::uint64_t value = 14695981039346656037ull;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    void text(const std::string& s) {
        const std::uint64_t n = s.size();
        bytes(&n, sizeof n);
        bytes(s.data(), s.size());
    }
    void floats(const float* f, std::size_t n) { bytes(f, n * sizeof(float)); }
};

struct Checkpoint {
    std::int64_t frame = 0;
    std::uint64_t objects = 0;  // how many objects the scene holds
    std::uint64_t poses = 0;    // every object's name, activity, world position, rotation and scale
    std::uint64_t store = 0;    // every row of the store file
    bool operator==(const Checkpoint&) const = default;
};

void hash_tree(const pf::Object& o, Hash& h, std::uint64_t& count) {
    ++count;
    h.text(o.name());
    const char active = o.active() ? 1 : 0;
    h.bytes(&active, 1);
    const pf::Vec3 p = o.position();
    const pf::Quat q = o.rotation();
    const pf::Vec3 s = o.lossy_scale();
    const float pose[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z};
    h.floats(pose, std::size(pose));
    for (const pf::Object* c : o.children()) hash_tree(*c, h, count);
}

Checkpoint checkpoint(const pf::Game& game, const fs::path& store_file) {
    Checkpoint c;
    c.frame = static_cast<std::int64_t>(game.time().frame);
    std::vector<pf::Object*> roots;
    game.roots(roots);
    Hash poses;
    for (const pf::Object* r : roots) hash_tree(*r, poses, c.objects);
    c.poses = poses.value;
    Hash store;
    store.text(testing_app::dump_store(store_file));  // the engine commits at the end of every frame
    c.store = store.value;
    return c;
}

// The flight as the executable flies it headless (seed, types, clip table, content, key bindings,
// screen, store seeded with the stocks), with a checkpoint every kCheckEvery frames and at the last.
std::vector<Checkpoint> fly(const fs::path& folder) {
    pf::LogCapture quiet;  // the flight's log is not what this test looks at
    const fs::path store = folder / "prefs.sqlite";
    area2_flight::seed_store(store);
    pf::Game game(store);
    area2_flight::set_up_as_executable(game, kSeed);
    std::vector<Checkpoint> trace;
    if (!game.load_scene_now(scene::AREA2)) {
        ADD_FAILURE() << "AREA2 did not load";
        return trace;
    }
    game.system<pf::Input>().script(area2_flight::read_script(area2_flight::kScript));
    if (!testsupport::force_start_shift(game, kStartShift, kFrameSeconds)) ADD_FAILURE() << "the start shift was not fixed";
    const auto& ends = game.system<pf::LevelEndReport>().reports();
    for (std::int64_t f = 1; f <= kFrameCap && ends.empty(); ++f) {
        game.step_frame(kFrameSeconds);
        if (f % kCheckEvery == 0) trace.push_back(checkpoint(game, store));
    }
    EXPECT_FALSE(ends.empty()) << "the flight did not reach the map's end";
    trace.push_back(checkpoint(game, store));
    game.quit();
    return trace;
}

std::string write_trace(const std::vector<Checkpoint>& trace) {
    std::ostringstream out;
    for (const Checkpoint& c : trace) out << c.frame << ' ' << c.objects << ' ' << c.poses << ' ' << c.store << '\n';
    return out.str();
}

std::vector<Checkpoint> read_trace(const std::string& text) {
    std::vector<Checkpoint> trace;
    std::istringstream in(text);
    Checkpoint c;
    while (in >> c.frame >> c.objects >> c.poses >> c.store) trace.push_back(c);
    return trace;
}

// Empty when the runs agree at every checkpoint, else where they first part.
std::string first_parting(const std::vector<Checkpoint>& a, const std::vector<Checkpoint>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        std::ostringstream why;
        const std::string since = i ? " (the same at frame " + std::to_string(a[i - 1].frame) + ")" : "";
        why << "the runs part at frame " << a[i].frame << since << ':';
        if (a[i].frame != b[i].frame) why << " checkpoint frames " << a[i].frame << " and " << b[i].frame;
        if (a[i].objects != b[i].objects) why << " objects " << a[i].objects << " and " << b[i].objects;
        if (a[i].poses != b[i].poses) why << " poses differ";
        if (a[i].store != b[i].store) why << " the store differs";
        return why.str();
    }
    if (a.size() != b.size())
        return "one run ends after " + std::to_string(a.size()) + " checkpoints, the other after " +
               std::to_string(b.size());
    return {};
}

TEST(Determinism, Area2FlightWithBombsRepeatsFrameForFrameInThisProcessAndAFreshOne) {
    if (const char* trace_file = std::getenv(kTraceVariable)) {  // the fresh process: fly and report
        TempDir dir("determinism-fresh");
        std::ofstream(trace_file, std::ios::binary) << write_trace(fly(dir.path()));
        return;
    }
    TempDir dir("determinism");
    fs::create_directories(dir / "first");
    fs::create_directories(dir / "second");
    const std::vector<Checkpoint> first = fly(dir / "first");
    const std::vector<Checkpoint> second = fly(dir / "second");
    ASSERT_GT(first.size(), 100u) << "the flight ended early";

    const fs::path trace_file = dir / "fresh.txt";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto child = testing_app::run_program(
        "/proc/self/exe", {std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()}, dir,
        {std::string(kTraceVariable) + "=" + trace_file.string()});
    ASSERT_EQ(child.status, 0) << child.out << child.err;
    const std::vector<Checkpoint> fresh = read_trace(testing_app::read_file(trace_file));

    const std::string again = first_parting(first, second);
    EXPECT_TRUE(again.empty()) << "second run in this process: " << again;
    const std::string elsewhere = first_parting(first, fresh);
    EXPECT_TRUE(elsewhere.empty()) << "run in a fresh process: " << elsewhere;
}

}  // namespace
