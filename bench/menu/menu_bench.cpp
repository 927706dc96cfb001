// The menu office headless: loading "ZORBMENU" to the end of its first frame (target <= 50 ms), a page
// selection and a page turn of the open file (each <= 0.5 ms), one office tap from the pointer's
// screen point to its action (<= 0.1 ms), a shop buy with its warehouse redraw (<= 0.3 ms) and the
// vault's redraw over ten boxes of bars (<= 1 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/content.hpp"
#include "contract/SceneContract.hpp"
#include "menu/FileControl.hpp"
#include "menu/GoldWarehouseControl.hpp"
#include "menu/MenuControlmain.hpp"
#include "menu/SHOPwindow.hpp"
#include "menu/TouchObjects2.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/scene/layout.hpp"

namespace {

namespace fs = std::filesystem;

// A game with every scene registered, its store in a fresh temporary file.
struct Office {
    fs::path file;
    pf::Game game;
    static fs::path store_file() {
        return fs::temp_directory_path() / ("payload-bench-menu-" + std::to_string(::getpid()) + ".sqlite");
    }
    Office() : file(store_file()), game(file) {
        pf::set_content_root(fs::path(PAYLOAD_SOURCE_DIR) / "content");
        content::register_all(game);
        game.system<pf::Input>().set_screen_size(1920.0f, 1080.0f);
        game.load_scene_now(scene::ZORBMENU);
        game.step_frame();
    }
    ~Office() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix, ec);
    }
    MenuControlmain& menu() { return *game.find("Office")->get_component<MenuControlmain>(); }
};

void BM_MenuLoadToEndOfFirstFrame(benchmark::State& state) {
    pf::LogCapture quiet;
    Office o;
    for (auto _ : state) {
        o.game.load_scene_now(scene::ZORBMENU);
        o.game.step_frame();
    }
}
BENCHMARK(BM_MenuLoadToEndOfFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PageSelection(benchmark::State& state) {
    pf::LogCapture quiet;
    Office o;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (flip) o.menu().Area2select();
        else o.menu().Area3select();
    }
}
BENCHMARK(BM_PageSelection)->Unit(benchmark::kMicrosecond);

void BM_PageTurn(benchmark::State& state) {
    pf::LogCapture quiet;
    Office o;
    o.menu().Area2select();
    auto* file = o.game.find("AREA2folder")->get_component<FileControl>();
    bool forward = false;
    for (auto _ : state) {
        forward = !forward;
        if (forward) file->OpenFileSwitch();
        else file->BackFileSwitch();
    }
}
BENCHMARK(BM_PageTurn)->Unit(benchmark::kMicrosecond);

void BM_OfficeTap(benchmark::State& state) {
    pf::LogCapture quiet;
    Office o;
    std::string why;
    const auto point = o.game.system<pf::Input>().locate_world("Wrench", why);  // the maintenance option
    auto* taps = o.game.find("Office")->get_component<TouchObjects2>();
    for (auto _ : state) benchmark::DoNotOptimize(taps->tap(*point));
}
BENCHMARK(BM_OfficeTap)->Unit(benchmark::kMicrosecond);

void BM_ShopBuy(benchmark::State& state) {
    pf::LogCapture quiet;
    Office o;
    auto* shop = o.game.find("Laptop")->get_component<SHOPwindow>();
    shop->HARDCASH2 = 1e9f;  // every buy is paid
    for (auto _ : state) shop->call_method("BuyTNTbombammo");
}
BENCHMARK(BM_ShopBuy)->Unit(benchmark::kMicrosecond);

// The vault's redraw over ten boxes: all full (1000 bars), or nine full and one of 99 bars.
void BM_VaultRedraw(benchmark::State& state) {
    pf::LogCapture quiet;
    Office o;
    o.game.prefs().set_float("GovernmentCredits2", static_cast<float>(state.range(0)));
    auto* vault = o.game.find("Volt")->get_component<GoldWarehouseControl>();
    for (auto _ : state) vault->CheckGoldBoxes();
}
BENCHMARK(BM_VaultRedraw)->Arg(1000)->Arg(999)->Unit(benchmark::kMicrosecond);

}  // namespace
