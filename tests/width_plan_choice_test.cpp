#include <gtest/gtest.h>

#include <string>

#include "power_sums/detail/width_engine.h"

namespace varnok {
namespace {

struct TShapeCase {
  int Base;
  int Width;
  TPlanShape Shape;
};

class PlanShapeTest : public testing::TestWithParam<TShapeCase> {};

// At the edges of each tally format's counts and of each word of sums: a
// width gets the first format that holds its counts and its base, and words
// for width + 1 digits.
TEST_P(PlanShapeTest, IsTheFirstTallyThatHoldsTheWidth) {
  const TShapeCase& c = GetParam();
  EXPECT_EQ(PlanShapeOf({c.Base, 0, c.Width}, c.Width), c.Shape)
      << "base " << c.Base << ", width " << c.Width;
}

INSTANTIATE_TEST_SUITE_P(
    NibbleBases, PlanShapeTest,
    testing::Values(TShapeCase{10, 15, {"narrow", 1}}, TShapeCase{10, 16, {"narrow", 2}},
                    TShapeCase{10, 63, {"narrow", 4}}, TShapeCase{10, 64, {"narrow long", 5}},
                    TShapeCase{10, 111, {"narrow long", 7}},
                    TShapeCase{10, 112, {"narrow long", 8}},
                    TShapeCase{10, 127, {"narrow long", 8}}, TShapeCase{10, 128, {"wide", 9}},
                    TShapeCase{11, 15, {"narrow", 1}}, TShapeCase{11, 16, {"narrow", 2}},
                    TShapeCase{11, 63, {"narrow", 4}}, TShapeCase{11, 64, {"wide", 5}},
                    TShapeCase{11, 111, {"wide", 7}}, TShapeCase{11, 112, {"wide", 8}},
                    TShapeCase{11, 127, {"wide", 8}}, TShapeCase{11, 128, {"wide", 9}},
                    TShapeCase{12, 1, {"wide", 1}}, TShapeCase{16, 198, {"wide", 13}}));

}  // namespace
}  // namespace varnok
