#include <gtest/gtest.h>
TEST(PersianTextConverterFriBidiTest, Placeholder) { GTEST_SKIP() << "pending"; }
