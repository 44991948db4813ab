#include "cli/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/temporary_stream.h"

namespace varnok {
namespace {

// A stream that is no terminal gets the progress only when a log of it is
// asked for, one line a text and no carriage return; the last text always.
TEST(StatusLine, WritesProgressToALogOnlyWhenAskedTo) {
  const std::vector<std::pair<bool, std::string>> cases = {
      {false, "done\n"},
      {true, "1 of 2 tasks\n2 of 2 tasks\ndone\n"},
  };
  for (const auto& [logged, text] : cases) {
    const test::TTemporaryStream stream;
    TStatusLine status(stream.Stream(), logged);
    EXPECT_FALSE(status.InPlace());
    status.Show("1 of 2 tasks");
    status.Hide();
    status.Restore();
    status.Show("2 of 2 tasks");
    status.Finish("done");
    EXPECT_EQ(stream.Text(), text) << logged;
  }
}

}  // namespace
}  // namespace varnok
