#include <gtest/gtest.h>

#include "tests/support/TestSettingsStore.h"

// Every test binary's main: the tests run on a settings store of their own, wherever they are run
// from (ctest or the binary alone).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new engine::testing::TestSettingsStore());
    return RUN_ALL_TESTS();
}
