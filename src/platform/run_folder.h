// Where the launcher keeps its settings and game files (the run folder). A copy unpacked
// into a folder of its own is portable and uses that folder; an installed copy (in a "bin"
// folder or one the user cannot write) uses a folder in the user's data home instead.
#pragma once
#include <string>
#include <string_view>

namespace orv::platform {

enum class run_folder_source {
    option,          // --dir
    environment,     // ORVLAUNCHER_DIR
    program_folder,  // the executable's own folder
    data_home,       // $XDG_DATA_HOME/orvlauncher
};

struct run_folder_inputs {
    std::string option;          // --dir as given; empty when absent
    std::string environment;     // ORVLAUNCHER_DIR; empty when unset
    std::string program_folder;  // folder of the executable
    std::string data_home;       // the user's data home (see user_data_home)
};

struct run_folder_choice {
    std::string path;  // absolute, without a trailing '/'
    run_folder_source source = run_folder_source::program_folder;
};

// --dir, else ORVLAUNCHER_DIR, else the program folder when it already holds vrnconfig.ini or
// is writable and not a "bin" folder (a program folder on PATH is no place for game files),
// else <data home>/orvlauncher (the program folder again when no data home is known). Relative
// paths are taken from the current folder.
run_folder_choice choose_run_folder(const run_folder_inputs& in);

// The inputs of this process: its environment and executable, with the given --dir.
run_folder_inputs run_folder_inputs_of_process(std::string option);

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share (HOME from the password
// database when unset); empty when neither is known.
std::string user_data_home();

}  // namespace orv::platform
