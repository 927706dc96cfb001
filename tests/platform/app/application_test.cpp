// The web-page opener: https addresses only, started with an argument vector and never a shell.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/application.hpp"
#include "platform/core/game.hpp"
#include "platform/core/log.hpp"
#include "support/temp_dir.hpp"

namespace {

struct UrlCase {
    const char* url;
    bool ok;
};

const UrlCase kUrls[] = {
    {"https://example.org/privacy", true},
    {"https://example.org", true},
    {"https://sub.example-site.org:8443/a/b?x=1&y=2#top", true},
    {"https://example.org/p%20q", true},
    {"http://example.org/privacy", false},
    {"HTTPS://example.org", false},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"https://", false},
    {"https://user:pw@example.org", false},
    {"https://example.org/a b", false},
    {"https://example.org/\"quoted\"", false},
    {"https://example.org/$(reboot)", true},  // legal in an address, and harmless: no shell reads it
    {"https://example.org/`id`", false},
    {"https://example.org/a\\b", false},
    {"https://example.org/\nnext", false},
    {"https://-bad.example.org", false},
    {"https://example..org", false},
    {"https://example.org:0", false},
    {"https://example.org:99999", false},
    {"https://example.org/%zz", false},
    {"-https://example.org", false},
    {" https://example.org", false},
    {"", false},
};

TEST(WebPage, OnlyStrictHttpsAddressesPass) {
    for (const UrlCase& c : kUrls) {
        SCOPED_TRACE(c.url);
        std::string why;
        EXPECT_EQ(pf::is_https_url(c.url, &why), c.ok) << why;
    }
    EXPECT_FALSE(pf::is_https_url("https://example.org/" + std::string(3000, 'a')));
}

TEST(WebPage, OpenerPassesTheAddressAsOneArgumentAndRefusesOthers) {
    pf::Game game;
    auto& app = game.system<pf::Application>();
    std::vector<std::vector<std::string>> launched;
    app.set_launcher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    const std::string url = "https://example.org/privacy?a=1;b=2&c=(3)";
    EXPECT_TRUE(app.open_url(url));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));

    pf::LogCapture log;
    EXPECT_FALSE(app.open_url("http://example.org"));
    EXPECT_FALSE(app.open_url("https://example.org/a b; rm -rf ~"));
    EXPECT_EQ(launched.size(), 1u);  // nothing was started for them
    EXPECT_EQ(log.count("Refused to open the web page"), 2u);

    // A launcher that fails is reported, not taken for success.
    app.set_launcher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(app.open_url(url));
    EXPECT_TRUE(log.contains("Could not open the web page"));
}

TEST(WebPage, ProgramsStartWithoutAShell) {
    testsupport::TempDir dir;
    const auto marker = dir.path() / "marker";
    pf::LogCapture log;
    // Through a shell this would run `touch`; as a program name it names no program at all.
    const std::string line = "true; touch " + marker.string();
    EXPECT_EQ(pf::spawn_process({line}), -1);
    EXPECT_TRUE(log.contains("Cannot start"));
    // A real program gets its arguments as given, metacharacters and all: one argument, one file.
    const std::string odd = (dir.path() / "a;b $(c)").string();
    const int pid = pf::spawn_process({"touch", odd});
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(Application, QuitCommitsTheStoreAndStopsTheLoop) {
    testsupport::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite";
    {
        pf::Game game(file);
        game.prefs().set_int("Saved", 5);
        game.system<pf::Application>().quit();
        EXPECT_TRUE(game.quit_requested());
        // Another connection reads the committed value at once (a second store object would be
        // refused: the game owns the file).
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* read = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT ival FROM kv WHERE key = 'Saved'", -1, &read, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(read, 0), 5);
        sqlite3_finalize(read);
        sqlite3_close(other);
    }
}

}  // namespace
