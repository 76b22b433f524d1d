// The two Java launchers of an installation: the one with a console (debug launches, whose
// output goes to the debug log) and the windowed one (normal launches). On Linux both are
// "java"; the launch keeps swapping between them so other systems need only this pair.
#pragma once
#include <string_view>

namespace orv::platform {

struct JavaProgramNames {
    std::string_view console;
    std::string_view windowed;
};

constexpr JavaProgramNames java_program_names() {
    return {"java", "java"};
}

}  // namespace orv::platform
