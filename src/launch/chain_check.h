// Whether a version's chain can be launched at all, checked before anything is fetched or
// started: a damaged descriptor or a chain without a main class would start Java with an empty
// class name or without a parent's libraries, and a ':' in a path on the class path splits it.
#pragma once
#include <string>

#include "launch/command_line.h"
#include "launch/version_chain.h"

namespace orv::launch {

// The message for the user, or empty when the chain can be launched. With 父版本可缺 a parent
// whose descriptor is not there at all is left to the file check, which fetches it; the main
// class is judged only once the whole chain is there.
std::string 版本链错误(const 启动目录& dirs, const std::string& 版本, const 版本链& chain,
                       bool 父版本可缺);

}  // namespace orv::launch
