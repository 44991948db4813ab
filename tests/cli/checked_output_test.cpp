#include "cli/checked_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "tests/cli/temporary_stream.h"

namespace varnok {
namespace {

TEST(CheckedOutputTest, WritesTextAndLines) {
  test::TTemporaryStream file;
  TCheckedOutput output(file.Stream());
  output.Write("153");
  output.WriteLine(" 370");
  output.WriteLine("");
  output.Flush();
  EXPECT_FALSE(output.Failed());
  EXPECT_EQ(output.Error(), 0);
  EXPECT_EQ(file.Text(), "153 370\n\n");
}

// /dev/full takes no byte.
class CheckedOutputOnFullDeviceTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(full_, nullptr); }

  std::FILE* full_ = std::fopen("/dev/full", "w");
  TCheckedOutput output_{full_};
};

// Each line is flushed, so the first one fails.
TEST_F(CheckedOutputOnFullDeviceTest, FailsAtTheFirstLine) {
  output_.WriteLine("1");
  EXPECT_EQ(output_.Error(), ENOSPC);
  output_.WriteLine("2");
  output_.Close();
  EXPECT_EQ(output_.Error(), ENOSPC);
}

// Text that stays in the buffer fails only when it is flushed, at the
// latest when the stream is closed.
TEST_F(CheckedOutputOnFullDeviceTest, BufferedTextFailsWhenClosed) {
  output_.Write("usage: ...\n");
  EXPECT_FALSE(output_.Failed());
  output_.Close();
  EXPECT_EQ(output_.Error(), ENOSPC);
}

// A stream open for reading only is what a closed stdout becomes.
TEST(CheckedOutputTest, StreamThatCannotBeWrittenIsABadDescriptor) {
  std::FILE* readOnly = std::fopen("/dev/null", "r");
  ASSERT_NE(readOnly, nullptr);
  TCheckedOutput output(readOnly);
  output.WriteLine("1");
  EXPECT_EQ(output.Error(), EBADF);
  output.Close();
}

TEST(CheckedOutputTest, WriteAfterCloseIsAFailure) {
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  TCheckedOutput output(stream);
  output.WriteLine("1");
  output.Close();
  EXPECT_FALSE(output.Failed());
  output.WriteLine("2");
  EXPECT_EQ(output.Error(), EBADF);
}

}  // namespace
}  // namespace varnok
