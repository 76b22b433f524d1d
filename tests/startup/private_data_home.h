// The per-user key file of this test program lives in a temporary data home (XDG_DATA_HOME is
// set before the first test), so tests never create or read the real user's key.
#pragma once
#include <string>

namespace orv::test {

const std::string& private_data_home();

}  // namespace orv::test
