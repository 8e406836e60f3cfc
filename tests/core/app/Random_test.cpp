/*
 * Checks that seeded integer draws stay within inclusive bounds and repeat for equal seeds.
 */
#include "core/app/Random.h"

#include <gtest/gtest.h>
#include <set>

using vez3::MersenneRandom;

TEST(Random, RangeIsInclusiveAtBothEnds) {
  MersenneRandom r(7);
  std::set<int> seen;
  // With four possible values, 2000 roughly even draws leave practically no chance of one going
  // unseen.
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Int(20, 23);
    ASSERT_GE(v, 20);
    ASSERT_LE(v, 23);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{20, 21, 22, 23}));
  EXPECT_EQ(r.Int(5, 5), 5);
  EXPECT_EQ(r.Int(9, 3), 9); // an empty range gives its lower bound
}

TEST(Random, SameSeedSameSequence) {
  MersenneRandom a(42), b(42);
  // Draws alternate between the two generators, so a state shared by them would break the match.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.Int(0, 127), b.Int(0, 127));
}
