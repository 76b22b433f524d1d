// orv-demo-mirror: the loopback mirror, authentication, unified-login and status server of the
// demo. See usage_text() in command_line.cpp.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "demo_names.h"
#include "mirror_server.h"
#include "platform/files.h"
#include "run_folder.h"
#include "startup/java_runtime.h"

namespace {

using namespace orv::demo;

// Its result doubles as the exit code, so callers can write return fail(...). A run that fails
// exits with 1, while main() keeps 2 for a command line that did not parse.
int fail(const std::string& message) {
    std::fprintf(stderr, "orv-demo-mirror: %s\n", message.c_str());
    return 1;
}

// endpoints.ini and the prepared run folder, for a mirror at base_url.
std::string write_folders(const CommandLine& c, const std::string& base_url,
                          const DemoContent& content) {
    if (!c.write_endpoints.empty()) {
        if (auto error = write_endpoints(c.write_endpoints, base_url); !error.empty()) return error;
    }
    if (c.prepare_run_folder.empty()) return {};
    RunFolderSetup setup{base_url, content.forge_descriptor(),
                         c.java_path.empty() ? find_system_java() : c.java_path,
                         !c.empty_run_folder};
    if (setup.java_path.empty()) return "no java found; pass --java PATH";
    if (auto error = prepare_run_folder(c.prepare_run_folder, setup); !error.empty()) return error;
    if (!c.runtime_version) return {};
    return write_version(c.prepare_run_folder, kRuntimeVersion, content.runtime_descriptor());
}

int write_only(const CommandLine& c) {
    std::string error;
    auto content =
        DemoContent::load(c.mirror.files_dir, c.mirror.java_major, c.mirror.system_java, error);
    if (!content) return fail(error);
    const std::string base = "http://" + c.mirror.host + ":" + std::to_string(c.mirror.port);
    error = write_folders(c, base, *content);
    return error.empty() ? 0 : fail(error);
}

int serve(const CommandLine& c) {
    // The stop signals wait for sigwait below; every server thread inherits the mask.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // This has to come before mirror.start() creates its threads. With the signals unblocked in
    // some thread, their default action would end the process before the cleanup below.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    DemoMirror mirror(c.mirror);
    if (auto error = mirror.start(); !error.empty()) return fail(error);
    // Runs after start() because a port of 0 becomes a real number only once bound, and because
    // content() dereferences what start() loaded.
    if (auto error = write_folders(c, mirror.base_url(), mirror.content()); !error.empty()) {
        return fail(error);
    }
    // Written once the folders are complete. A failure here returns through the mirror's
    // destructor, which stops the servers.
    if (!c.pid_file.empty() &&
        !orv::platform::write_file_atomic(c.pid_file, std::to_string(getpid()) + "\n")) {
        return fail("cannot write " + c.pid_file);
    }
    if (c.print_ports) {
        std::printf("http-port %d\nstatus-port %d\n", mirror.port(), mirror.status_port());
    }
    std::printf("ready %s\n", mirror.base_url().c_str());
    // Stdout is fully buffered when it is a pipe, so without the flush a waiting parent would not
    // see the ready line while this thread sits in sigwait.
    std::fflush(stdout);

    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    mirror.stop();
    if (!c.pid_file.empty()) orv::platform::remove_file(c.pid_file);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto command_line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!command_line) {
        std::fprintf(stderr, "orv-demo-mirror: %s\n\n%s", error.c_str(), usage_text().c_str());
        return 2;
    }
    if (command_line->help) {
        std::printf("%s", usage_text().c_str());
        return 0;
    }
    // The game version asks for the Java the run folder's settings name.
    if (!command_line->java_path.empty()) {
        command_line->mirror.java_major = orv::JAVA_程序主版本(command_line->java_path);
        command_line->mirror.system_java = command_line->java_path;
    }
    try {
        return command_line->no_serve ? write_only(*command_line) : serve(*command_line);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
