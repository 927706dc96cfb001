// The game executable: `payload --help` explains the command line.
#include <iostream>

#include "app/host.hpp"
#include "app/options.hpp"

// Help is shown only after a good parse, so --help beside an unknown option still ends with
// kUsageError. Usage goes to stdout, errors to stderr.
int main(int argc, char** argv) {
    const app::ParseResult parsed = app::parse_command_line(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "payload: " << parsed.error << "\n(see payload --help)\n";
        return app::kUsageError;
    }
    if (parsed.options.help) {
        std::cout << app::usage_text("payload", app::opening_scene());
        return 0;
    }
    return app::run(parsed.options, std::cout, std::cerr);
}
