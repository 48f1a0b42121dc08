// The journey's tests start in a TJourneyApplication. This main takes the place of the one
// every other test program links (tests/support/TestMain.cpp): that one comes from a static
// library, and the linker takes no object from it for a symbol already defined here.
#include <gtest/gtest.h>

#include "tests/designer/journey/JourneyApplication.h"

int main(int argc, char **argv)
{
    return brxtest::RunInJourneyApplication(argc, argv, [&] {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    });
}
