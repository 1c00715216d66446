#include "platform/files/files.h"

#include <gtest/gtest.h>

namespace {

TEST(GlobalMemory, BlocksKnowTheirSizeAndAreFreedOnce) {
    const HGLOBAL log = GlobalAlloc(GMEM_ZEROINIT, 65500);
    ASSERT_NE(log, nullptr);
    const HGLOBAL other = GlobalAlloc(GMEM_MOVEABLE, 10);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(log, other);
    EXPECT_EQ(GlobalSize(log), 65500u);
    EXPECT_EQ(GlobalSize(other), 10u);

    EXPECT_EQ(GlobalFree(log), nullptr);
    EXPECT_EQ(GlobalSize(log), 0u);
    EXPECT_EQ(GlobalFree(log), log) << "a second free is refused";
    EXPECT_EQ(GlobalSize(nullptr), 0u);
    EXPECT_EQ(GlobalSize(other), 10u);
    EXPECT_EQ(GlobalFree(other), nullptr);
}

// The status reply tells free memory in kilobytes; here that is far more than
// any 16-bit figure.
TEST(GlobalMemory, FreeSpaceIsTheRealFigure) {
    EXPECT_GT(GetFreeSpace(0), 64u * 1024);
}

} // namespace
