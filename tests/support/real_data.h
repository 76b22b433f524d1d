#pragma once
// Where the published game files live for the tests that read them (descriptors, loader
// profiles, asset indexes as their makers publish them).
#include <gtest/gtest.h>

#include <filesystem>

namespace orv::test {

inline std::filesystem::path real_data_dir() {
    return std::filesystem::path(ORV_REAL_DATA);
}

inline std::filesystem::path real_data(const std::filesystem::path& relative) {
    return real_data_dir() / relative;
}

}  // namespace orv::test

// Skips the test when the published files are not beside the checkout (they are in CI).
#define ORV_REQUIRE_REAL_DATA()                                                                   \
    do {                                                                                          \
        if (!std::filesystem::is_directory(::orv::test::real_data_dir()))                         \
            GTEST_SKIP() << "published game files not found at " << ::orv::test::real_data_dir(); \
    } while (0)
