#include "command_line.h"

#include <charconv>
#include <functional>
#include <map>

namespace orv::demo {
namespace {

// The whole text has to be a decimal number within low..high, both ends included. from_chars takes
// no leading space or plus sign and reports overflow through ec; comparing end with the end of the
// text refuses trailing characters. With 0 and 65535, "8080" gives 8080, while "80x", "", "70000"
// and "-1" give nothing.
std::optional<int> number(const std::string& text, int low, int high) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

using Setter = std::function<bool(CommandLine&, const std::string&)>;

// The member pointer lets both port options share one setter. A refused number leaves the field as
// it was; 0 passes, since it asks for any free port.
Setter port_of(int MirrorOptions::*field) {
    return [field](CommandLine& c, const std::string& v) {
        auto n = number(v, 0, 65535);
        if (n) c.mirror.*field = *n;
        return n.has_value();
    };
}

using Text = std::function<std::string&(CommandLine&)>;
using Texts = std::function<std::vector<std::string>&(CommandLine&)>;

// A non-empty text, stored where field says.
Setter text_into(Text field) {
    // The value is stored before it is tested; an empty one makes parse_command_line drop the
    // whole CommandLine, so it is never seen.
    return [field](CommandLine& c, const std::string& v) {
        field(c) = v;
        return !v.empty();
    };
}

// A non-empty text, added to a list (options that may be repeated).
Setter text_added_to(Texts field) {
    return [field](CommandLine& c, const std::string& v) {
        field(c).push_back(v);
        return !v.empty();
    };
}

// Options that take a value.
const std::map<std::string, Setter>& valued_options() {
    using C = CommandLine&;
    // Built on the first call and kept until the program ends. Each "-> auto&" is needed: without
    // it the lambda would return a copy, not the field to be written. A function, unlike a single
    // member pointer, also reaches nested fields such as mirror.account.user.
    static const std::map<std::string, Setter> options = {
        {"--port", port_of(&MirrorOptions::port)},
        {"--status-port", port_of(&MirrorOptions::status_port)},
        {"--write-endpoints", text_into([](C c) -> auto& { return c.write_endpoints; })},
        {"--prepare-run-folder", text_into([](C c) -> auto& { return c.prepare_run_folder; })},
        {"--pid-file", text_into([](C c) -> auto& { return c.pid_file; })},
        {"--java", text_into([](C c) -> auto& { return c.java_path; })},
        {"--files", text_into([](C c) -> auto& { return c.mirror.files_dir; })},
        {"--user", text_into([](C c) -> auto& { return c.mirror.account.user; })},
        {"--password", text_into([](C c) -> auto& { return c.mirror.account.password; })},
        {"--profile-name", text_into([](C c) -> auto& { return c.mirror.account.profile_name; })},
        {"--newest-version", text_into([](C c) -> auto& { return c.mirror.newest_version; })},
        {"--fail", text_added_to([](C c) -> auto& { return c.mirror.fail_paths; })},
        {"--truncate", text_added_to([](C c) -> auto& { return c.mirror.truncate_paths; })},
        {"--latency-ms",
         [](CommandLine& c, const std::string& v) {
             auto n = number(v, 0, 600000);
             if (n) c.mirror.latency_ms = *n;
             return n.has_value();
         }},
        // It becomes a path segment of the unified-login addresses.
        {"--unified-id",
         [](CommandLine& c, const std::string& v) {
             c.mirror.unified_id = v;
             return !v.empty() && v.find('/') == std::string::npos;
         }},
    };
    return options;
}

const std::map<std::string, std::function<void(CommandLine&)>>& switches() {
    static const std::map<std::string, std::function<void(CommandLine&)>> options = {
        {"--print-ports", [](CommandLine& c) { c.print_ports = true; }},
        {"--no-serve", [](CommandLine& c) { c.no_serve = true; }},
        {"--empty-run-folder", [](CommandLine& c) { c.empty_run_folder = true; }},
        {"--runtime-version", [](CommandLine& c) { c.runtime_version = true; }},
        {"--tokens-expire", [](CommandLine& c) { c.mirror.account.tokens_expire = true; }},
        {"--log", [](CommandLine& c) { c.mirror.log_requests = true; }},
        {"--help", [](CommandLine& c) { c.help = true; }},
        {"-h", [](CommandLine& c) { c.help = true; }},
    };
    return options;
}

}  // namespace

constexpr std::string_view kMicrosoftOption = "--msa-";

std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        if (auto s = switches().find(args[i]); s != switches().end()) {
            s->second(c);
            continue;
        }
        if (args[i].starts_with(kMicrosoftOption)) {
            if (i + 1 >= args.size()) {
                error = "missing value for " + args[i];
                return std::nullopt;
            }
            if (!apply_microsoft_switch(c.mirror.microsoft, args[i].substr(kMicrosoftOption.size()),
                                        args[i + 1], error)) {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        auto v = valued_options().find(args[i]);
        if (v == valued_options().end()) {
            error = "unknown option: " + args[i];
            return std::nullopt;
        }
        if (i + 1 >= args.size() || !v->second(c, args[i + 1])) {
            error = "bad or missing value for " + args[i];
            return std::nullopt;
        }
        ++i;
    }
    if (c.no_serve && (c.mirror.port == 0 || c.mirror.status_port == 0)) {
        error = "--no-serve needs fixed --port and --status-port (the files name them)";
        return std::nullopt;
    }
    return c;
}

std::string usage_text() {
    return R"(Usage: orv-demo-mirror [options]
Serves the demo game, its descriptors, libraries, assets and catalogues, the demo
authentication and unified-login services and a game status server on 127.0.0.1.

  --port N                 HTTP port (default 0: any free port)
  --status-port N          game status port (default 0: any free port)
  --write-endpoints DIR    write DIR/endpoints.ini pointing the launcher at this mirror
  --prepare-run-folder DIR endpoints.ini, the Forge-style child version only, and a
                           vrnconfig.ini (offline player DemoPlayer, 512 MB, system java)
  --empty-run-folder       with --prepare-run-folder: no version and none chosen, for a
                           run that installs the demo Forge version itself
  --runtime-version        with --prepare-run-folder: also the version demo-1.0-runtime,
                           which asks for a Java only the demo's runtime provides
  --java PATH              java path for vrnconfig.ini, whose major version the game
                           version's descriptor asks for (default: the system's java)
  --no-serve               write the files and exit (needs --port and --status-port)
  --print-ports            print "http-port N" and "status-port N" before "ready"
  --files DIR              folder of the built demo jars
  --pid-file FILE          write the process id there (removed on exit)
  --user U --password P    the demo account (default demo@orv.test / demo-password)
  --profile-name NAME      its game profile name (default OrvDemo)
  --unified-id ID          the unified-login server id (default demoserver)
  --tokens-expire          every token validation fails (launchers must refresh)
  --newest-version N       served as newver.ini (default 234, the current launcher)
  --fail PATH              answer 500 for PATH (trailing * = prefix); repeatable
  --truncate PATH          send half of PATH's body, then close; repeatable
  --latency-ms N           wait N ms before every HTTP answer
  --msa-xsts-error N       XSTS refuses with this XErr (2148916233 no Xbox account,
                           2148916235 country, 2148916236/7 adult check, 2148916238 child)
  --msa-no-license 1       the Microsoft account owns no game and has no profile
  --msa-refuse-refresh 1   every Microsoft refresh token is refused (invalid_grant)
  --msa-game-token-seconds N  life of a game token (default 86400; 0: expired at once)
  --msa-pending-polls N    polls answered authorization_pending first (default 2)
  --msa-slow-down-polls N  polls answered slow_down before those
  --msa-poll-error NAME    the poll then answers this error (expired_token,
                           authorization_declined) instead of approving
  --msa-complete-uri 0     the device code names no verification_uri_complete
  --msa-interval N         the poll interval the device code names (default 5 s)
                           (the same names work at POST /msa-demo/switches?NAME=VALUE)
  --log                    one line per request on stderr
Prints "ready http://127.0.0.1:PORT" once serving; SIGTERM or SIGINT stops it.
)";
}

}  // namespace orv::demo
