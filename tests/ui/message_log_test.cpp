// The message log: what reaches the text area and what reaches the transcript file,
// read back from the file while the log is still alive (so it must have been flushed).
#include <gtest/gtest.h>
#include "test_paths.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "ui/message_log.h"
#include "ui/text_area.h"
#include "ui_fixture.h"

namespace zolk {
namespace {

class MessageLogTest : public UiScreenTest {
protected:
  void SetUp() override {
    UiScreenTest::SetUp();
    window = &MakeWindow("Messages", 320, 0, 319, 239);
    build.textCapacity = 10000;
    area = &CreateObject(build, ObjectKind::TextArea);
    path = zolk::test::TempPath("zolk_message_log_test.txt");
    std::remove(path.c_str());
  }
  void TearDown() override { std::remove(path.c_str()); }

  UiObject* window = nullptr;
  UiObject* area = nullptr;
  std::string path;
};

TEST_F(MessageLogTest, EveryTextReachesTheAreaAndTheTranscriptAtOnce) {
  {
    std::ofstream old(path);
    old << "an earlier run\n";
  }
  MessageLog log(ui);
  log.SetArea(area);
  ASSERT_TRUE(log.SetTranscript(path));
  EXPECT_EQ(test::FileText(path), "an earlier run\n");  // a transcript is appended to

  log.WriteMessage("Reading netlist");
  EXPECT_EQ(test::FileText(path), "an earlier run\nReading netlist\r\n");
  log.AppendText("Analyzing...");
  log.AppendText("3 ");
  const std::string expected = "Reading netlist\r\nAnalyzing...3 ";
  EXPECT_EQ(test::FileText(path), "an earlier run\n" + expected);
  EXPECT_EQ(StoredText(*area), expected);
  EXPECT_TRUE(window->frame.isOpen);
  EXPECT_EQ(ui.topWindow, window);
}

TEST_F(MessageLogTest, TheTranscriptKeepsTextTheAreaCouldNotTake) {
  MessageLog log(ui);
  log.SetArea(area);
  ASSERT_TRUE(log.SetTranscript(path));
  log.WriteMessage("one");
  UiObject& over = MakeWindow("Over", 400, 100, 200, 200);
  EXPECT_TRUE(OpenWindow(ui, over));
  memory.SetLimit(memory.Used());  // the log window cannot be raised any more
  log.WriteMessage("two");
  EXPECT_EQ(StoredText(*area), "one\r\n");
  EXPECT_EQ(test::FileText(path), "one\r\ntwo\r\n");
}

TEST_F(MessageLogTest, WithoutAreaOrTranscriptNothingBreaks) {
  MessageLog log(ui);
  log.WriteMessage("to nowhere");
  EXPECT_FALSE(log.SetTranscript(zolk::test::TempPath("no_such_dir/x/log.txt")));
  log.SetArea(area);
  log.WriteMessage("to the area");
  EXPECT_EQ(StoredText(*area), "to the area\r\n");
  ASSERT_TRUE(log.SetTranscript(path));
  ASSERT_TRUE(log.SetTranscript(""));  // no transcript any more
  log.WriteMessage("area only");
  EXPECT_EQ(test::FileText(path), "");
}

}  // namespace
}  // namespace zolk
