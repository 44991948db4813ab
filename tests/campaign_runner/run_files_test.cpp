#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "campaign_runner/file_replace.h"
#include "campaign_runner/run_log.h"
#include "scratch_folder.h"

namespace varnok {
namespace {

TEST(ReplaceFile, WritesTheFileWholeAndLeavesNoTemporaryOne) {
  const TScratchFolder folder;
  const std::string path = folder.Path() + "/part1.journal.xz";
  WriteFileText(path, "old");
  EXPECT_EQ(ReplaceFile(path, "new text"), "");
  EXPECT_EQ(FileText(path), "new text");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(ReplaceFile, KeepsTheOldFileWhenTheNewOneCannotBeWritten) {
  const TScratchFolder folder;
  const std::string path = folder.Path() + "/part1.journal.xz";
  WriteFileText(path, "old");
  // A folder where the temporary file would go: nothing can be written there.
  std::filesystem::create_directory(path + ".tmp");
  EXPECT_EQ(ReplaceFile(path, "new"), path + " cannot be written: Is a directory");
  EXPECT_EQ(FileText(path), "old");
  EXPECT_EQ(ReplaceFile(folder.Path() + "/gone/file", "new"),
            folder.Path() + "/gone/file cannot be written: No such file or directory");
}

TEST(RunLog, AddsTheRowsTheFileLacksAndKeepsThoseWrittenAnewUnderIt) {
  const TScratchFolder folder;
  const std::string path = folder.Path() + "/processor-time.tsv";
  TRunLog log(path, "End\tHost");
  EXPECT_EQ(log.Store(), "");
  EXPECT_FALSE(std::filesystem::exists(path)) << "no row, no file";
  log.Add("1\tvm");
  EXPECT_EQ(log.Store(), "");
  EXPECT_EQ(FileText(path), "End\tHost\n1\tvm\n");
  // Rows of other runs, added meanwhile, stay; the file's last line ended.
  WriteFileText(path, "End\tHost\n1\tvm\n0\tnode1");
  log.Add("2\tvm");
  EXPECT_EQ(log.Store(), "");
  EXPECT_EQ(FileText(path), "End\tHost\n1\tvm\n0\tnode1\n2\tvm\n");
  // A checkout writes the file as it was before the run: the run's rows come back.
  WriteFileText(path, "End\tHost\n0\tnode1\n");
  EXPECT_EQ(log.Store(), "");
  EXPECT_EQ(FileText(path), "End\tHost\n0\tnode1\n1\tvm\n2\tvm\n");
}

}  // namespace
}  // namespace varnok
