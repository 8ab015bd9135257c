// The text reader's places: a malformed number names the file, the line its token stands
// on (CR LF, LF and a lone CR each end one line) and the token, and nothing after the
// end-of-file character is read.
#include <gtest/gtest.h>

#include <sstream>

#include "common/errors.h"
#include "common/text_reader.h"

namespace zolk {
namespace {

TEST(TextReader, AMalformedNumberSaysWhereItIs) {
  struct Case {
    const char* text;
    int integers;  // integers read before the malformed one
    const char* where;
  } cases[] = {
      {"1\n2\nabc\n", 2, "f.bat line 3: \"abc\""},
      {"1\r\n2\r\n\r\n 4x 5\r\n", 2, "f.bat line 4: \"4x\""},
      {"1\r2\r3.5\r", 2, "f.bat line 3: \"3.5\""},
      {"\n\n\n1 -\n", 1, "f.bat line 4: \"-\""},
      {"70000\n", 0, "f.bat line 1: \"70000\""},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    TextReader reader(in, "f.bat");
    for (int i = 0; i < c.integers; ++i) reader.ReadInteger();
    try {
      reader.ReadInteger();
      ADD_FAILURE() << c.text << ": no error";
    } catch (const RunTimeErrorException& e) {
      EXPECT_EQ(e.code(), InvalidNumericalFormat);
      EXPECT_EQ(e.where(), c.where) << c.text;
      EXPECT_EQ(std::string(e.what()), std::string("Invalid numerical format: ") + c.where);
    }
  }
}

TEST(TextReader, TheEndOfFileCharacterEndsTheFile) {
  std::istringstream in("12 x\x1a" "abc\n");
  TextReader reader(in);
  EXPECT_EQ(reader.ReadInteger(), 12);
  EXPECT_EQ(reader.ReadToken(), "x");
  EXPECT_EQ(reader.ReadToken(), "");
  EXPECT_TRUE(reader.SeekEnd());
  EXPECT_EQ(reader.ReadReal(), 0) << "a value missing at the end reads as 0";
}

}  // namespace
}  // namespace zolk
