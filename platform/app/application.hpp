#pragma once
// Application services: quitting, and opening a web page in the system's browser. Only https
// addresses are opened; the browser is started with an argument vector (posix_spawnp of "xdg-open"
// with the address as its one argument), never through a shell.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game.hpp"

namespace pf {

// Strict check of a web address: "https://" host [":" port] [path, query, fragment], printable ASCII
// only, no spaces, quotes, backslashes or user info, at most 2048 characters. `why` gets the reason.
bool is_https_url(std::string_view url, std::string* why = nullptr);

// Starts argv[0] (found on PATH) with these arguments, without a shell, and does not wait.
// Returns the child's process id, or -1 (logged).
int spawn_process(const std::vector<std::string>& argv);

class Application : public System {
public:
    // Starts a program from an argument vector; returns false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit Application(Game& game);
    ~Application() override;

    // Commits the store, flushes it to disk and asks the host loop to stop.
    void quit();
    // Opens an https page; any other address is refused and logged. True when the browser was started.
    bool open_url(std::string_view url);
    // Replaces how programs are started (tests record the argument vector instead).
    void set_launcher(Launcher launcher) { launcher_ = std::move(launcher); }

    void end_frame() override;  // reaps finished browser starters

private:
    Game& game_;
    Launcher launcher_;
    std::vector<int> children_;
};

}  // namespace pf
