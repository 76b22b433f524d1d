/*
 * Collects the candidate folders from the option, the environment, the executable and the user's
 * data home, then picks one by fixed precedence. Collecting and choosing are separate steps, so a
 * choice can be made for given inputs, though it still looks at the program folder on disk and at
 * the current folder. Each chosen path goes through absolute(); the folder itself is not created
 * here.
 */
#include "platform/run_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/files.h"

namespace orv::platform {
namespace {

std::string home_folder() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are tested. The
    // strings it finds point into buf, hence the copy on return.
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string current_folder() {
    std::vector<char> buf(4096);
    return ::getcwd(buf.data(), buf.size()) ? std::string(buf.data()) : std::string();
}

// Works on the text alone: links and ".." stay as they are. "/srv/orv//" becomes "/srv/orv", while
// "/" keeps its only slash.
std::string absolute(std::string path) {
    if (!path.empty() && path[0] != '/') path = join_path(current_folder(), path);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool is_bin_folder(std::string_view folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    // The slash in the suffix makes it a whole folder name: "/usr/bin" matches, "/opt/cabin" does
    // not.
    return folder == "bin" || folder.ends_with("/bin");
}

bool portable_folder(const std::string& folder) {
    // Comes before the other tests, so a folder that already holds settings stays in use even when
    // it is a "bin" folder or has become read-only.
    if (file_exists(join_path(folder, "vrnconfig.ini"))) return true;
    return !is_bin_folder(folder) && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace

run_folder_choice choose_run_folder(const run_folder_inputs& in) {
    if (!in.option.empty()) return {absolute(in.option), run_folder_source::option};
    if (!in.environment.empty()) return {absolute(in.environment), run_folder_source::environment};
    if (portable_folder(in.program_folder) || in.data_home.empty())
        return {absolute(in.program_folder), run_folder_source::program_folder};
    return {absolute(join_path(in.data_home, "orvlauncher")), run_folder_source::data_home};
}

run_folder_inputs run_folder_inputs_of_process(std::string option) {
    run_folder_inputs in;
    in.option = std::move(option);
    if (const char* env = std::getenv("ORVLAUNCHER_DIR")) in.environment = env;
    in.program_folder = executable_folder();
    in.data_home = user_data_home();
    return in;
}

std::string user_data_home() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
    std::string home = home_folder();
    return home.empty() ? std::string() : join_path(home, ".local/share");
}

}  // namespace orv::platform
