/*
 * Shows how a function returns a value or an error message through Result, and success or a
 * message through Status. Fail converts to either type, and testing the object as a bool tells
 * which outcome it holds.
 */
#include "engine/platform/Result.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Fail;
using engine::Result;
using engine::Status;

// Half(8) gives 4; Half(7) leaves a remainder and fails.
Result<int> Half(int n) {
  if (n % 2) return Fail("odd number " + std::to_string(n));
  return n / 2;
}

TEST(Result, CarriesEitherTheValueOrThePlainMessage) {
  auto good = Half(8);
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, 4);
  EXPECT_EQ(good.error(), "");

  auto bad = Half(7);
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.error(), "odd number 7");
  EXPECT_EQ(bad.value_or(-1), -1);
}

TEST(Result, MovesOutValuesThatCannotBeCopied) {
  Result<std::unique_ptr<int>> r = std::make_unique<int>(5);
  // A unique_ptr cannot be copied, so value() is called on an rvalue to hand the pointer over.
  std::unique_ptr<int> taken = std::move(r).value();
  ASSERT_TRUE(taken);
  EXPECT_EQ(*taken, 5);
}

TEST(Result, StatusIsOkUnlessGivenAnError) {
  Status ok = Status::Ok();
  EXPECT_TRUE(ok);
  Status failed = Fail("disk full");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), "disk full");
}

}  // namespace
