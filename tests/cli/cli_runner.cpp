/*
 * Builds one shell command that sets the environment, limits the run time and redirects the
 * streams to files, then reads the files back.
 */
#include "cli_runner.h"

#include <sys/wait.h>

#include <cstdlib>

#include "platform/files.h"
#include "platform/process.h"
#include "support/temp_folder.h"

namespace orv::test {

CliResult run_cli(const std::vector<std::string>& args, const CliEnvironment& env,
                  const std::string& program) {
    TempFolder streams;
    // Inherited values are dropped first, so the developer's own settings cannot leak into a test.
    std::string command =
        "env -u ORVLAUNCHER_DIR -u XDG_DATA_HOME HOME=" + platform::sh_引用(env.home);
    if (!env.data_home.empty()) command += " XDG_DATA_HOME=" + platform::sh_引用(env.data_home);
    for (const auto& [name, value] : env.extra)
        command += " " + name + "=" + platform::sh_引用(value);
    // No test may hang: a run that does not end is killed.
    command += " timeout 120 " + platform::sh_命令文本(program, args) + " >" +
               platform::sh_引用(streams / "out") + " 2>" + platform::sh_引用(streams / "err") +
               " </dev/null";
    CliResult r;
    int raw = std::system(command.c_str());
    // A run stopped by timeout shows up as 124, that tool's own exit status, not as -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // The files must be read before streams goes out of scope with its folder.
    r.out = platform::read_file(streams / "out").value_or("");
    r.err = platform::read_file(streams / "err").value_or("");
    return r;
}

}  // namespace orv::test
