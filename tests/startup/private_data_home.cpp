/*
 * Points XDG_DATA_HOME at a temporary folder for the whole program. The environment is registered
 * during static initialization, so GoogleTest runs its SetUp before the first test, and GoogleTest
 * owns the object.
 */
#include "private_data_home.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_folder.h"

namespace orv::test {
namespace {

class PrivateDataHome : public ::testing::Environment {
  public:
    void SetUp() override { ::setenv("XDG_DATA_HOME", folder_.path().c_str(), 1); }
    const std::string& path() const { return folder_.path(); }

  private:
    TempFolder folder_;
};

PrivateDataHome* const kHome =
    static_cast<PrivateDataHome*>(::testing::AddGlobalTestEnvironment(new PrivateDataHome));

}  // namespace

const std::string& private_data_home() {
    return kHome->path();
}

}  // namespace orv::test
