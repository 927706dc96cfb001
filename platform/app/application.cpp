/*
 * Checks web addresses, starts programs and keeps track of the children until they finish.
 * open_url passes an address through is_https_url first and hands it to the launcher only when
 * that succeeds. The default launcher calls spawn_process and stores the process id, and end_frame
 * later collects the exit status without blocking.
 */
#include "platform/app/application.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/log.hpp"

extern char** environ;

namespace pf {

namespace {
constexpr std::size_t kMaxUrlLength = 2048;

// Plain ASCII ranges, so the result does not depend on the locale and bytes of UTF-8 text do not
// count as letters.
bool is_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Characters allowed after the host: unreserved, sub-delims except quotes, ':', '@', '/', '?', '#', '%'.
bool is_tail_char(char c) {
    if (is_alnum(c)) return true;
    switch (c) {
        case '-': case '.': case '_': case '~':
        case '!': case '$': case '&': case '(': case ')': case '*': case '+': case ',': case ';': case '=':
        case ':': case '@': case '/': case '?': case '#': case '%':
            return true;
        default:
            return false;
    }
}

// Lets each check refuse in a single return statement; the reason is dropped when the caller
// passed no string.
bool fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

// The address as it may appear in the log: printable ASCII, the rest escaped, cut short.
std::string printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 200)) {
        // Unsigned, because a negative char would give a negative index into the hex digits below.
        // A newline comes out as \x0a, so an address cannot break a log line in two.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f) {
            out += c;
        } else {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    if (s.size() > 200) out += "...";
    return out;
}
}  // namespace

bool is_https_url(std::string_view url, std::string* why) {
    constexpr std::string_view scheme = "https://";
    if (url.size() > kMaxUrlLength) return fail(why, "address too long");
    if (url.substr(0, scheme.size()) != scheme) return fail(why, "not an https address");
    std::string_view rest = url.substr(scheme.size());
    const std::size_t host_end = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, host_end);
    std::string_view tail = rest.substr(host_end);
    if (authority.find('@') != std::string_view::npos) return fail(why, "user info is not allowed in the address");
    std::string_view host = authority, port;
    // Splits at the first colon, so a bracketed IPv6 address is refused: its remainder is not all
    // digits.
    if (auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        // At most five digits reach std::stoi, so it can neither throw nor overflow.
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return fail(why, "bad port");
        if (std::stoi(std::string(port)) < 1 || std::stoi(std::string(port)) > 65535) return fail(why, "bad port");
    }
    if (host.empty() || host.size() > 253) return fail(why, "bad host name");
    // Host names: dot-separated labels of letters, digits and inner hyphens.
    std::size_t start = 0;
    // The comparison includes the end so that a trailing dot yields one last empty label, which is
    // refused: "a.com." fails while "a.com" passes.
    while (start <= host.size()) {
        std::size_t dot = host.find('.', start);
        std::string_view label = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            !std::all_of(label.begin(), label.end(), [](char c) { return is_alnum(c) || c == '-'; }))
            return fail(why, "bad host name");
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if (!is_tail_char(c)) return fail(why, "the address holds a character that is not allowed");
        // Two hex digits must follow within the tail; the length test comes first so that "%4" at
        // the very end is not read past.
        if (c == '%' && (i + 2 >= tail.size() || !is_hex(tail[i + 1]) || !is_hex(tail[i + 2])))
            return fail(why, "bad percent escape");
    }
    return true;
}

int spawn_process(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        log_error("Cannot start a program: no program named");
        return -1;
    }
    std::vector<char*> args;
    // The array holds pointers into argv's own strings and must end with a null pointer, so argv
    // has to stay unchanged until the spawn call returns.
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, which is why the message uses rc and not
    // errno.
    const int rc = posix_spawnp(&pid, argv[0].c_str(), nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        log_error("Cannot start \"" + printable(argv[0]) + "\": " + std::strerror(rc));
        return -1;
    }
    return static_cast<int>(pid);
}

Application::Application(Game& game) : game_(game) {
    // Only this default launcher records process ids; one given to set_launcher has to look after
    // its own children.
    launcher_ = [this](const std::vector<std::string>& argv) {
        const int pid = spawn_process(argv);
        if (pid > 0) children_.push_back(pid);
        return pid > 0;
    };
}

Application::~Application() {
    // Reap what has finished; a browser starter still running is left to finish on its own.
    end_frame();
}

void Application::quit() {
    game_.quit();
    game_.prefs().flush();  // safe from a power loss too
}

bool Application::open_url(std::string_view url) {
    std::string why;
    if (!is_https_url(url, &why)) {
        log_error("Refused to open the web page \"" + printable(url) + "\": " + why);
        return false;
    }
    const std::vector<std::string> argv{"xdg-open", std::string(url)};
    // Success means that the starter was launched, not that a page was shown, as nobody waits for
    // its exit status.
    if (!launcher_ || !launcher_(argv)) {
        log_error("Could not open the web page \"" + printable(url) + "\"");
        return false;
    }
    log_info("Opened the web page " + std::string(url));
    return true;
}

void Application::end_frame() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        // waitpid gives 0 while the child runs, its id once it has ended and -1 when it is not our
        // child. Only the first case stays in the list; collecting the others keeps finished
        // children from lingering as zombies.
        const pid_t r = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
        return r != 0;  // done (or not ours any more)
    });
}

}  // namespace pf
