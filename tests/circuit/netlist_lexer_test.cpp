// Where tokens, names and lines begin and end in a netlist file.
#include <gtest/gtest.h>

#include <sstream>

#include "circuit/netlist_lexer.h"
#include "common/errors.h"

namespace zolk {
namespace {

TEST(NetlistLexer, NamesEndAtABlankOrAfterFiveCharacters) {
  struct Case {
    const char* text;
    const char* name;
    const char* next;  // the token that follows
  };
  const Case cases[] = {
      {"r1 2", "R1", "2"},
      {"abcdefg 1", "ABCDE", "fg"},
      {"abcde 1", "ABCDE", "1"},  // the blank after the fifth character is not consumed
      {"x\t1 2", "X\t1", "2"},    // tabs belong to the name
      {"y\r\n3 4", "Y\r\n3", "4"},
      {"q\xe9z 5", "Q\xe9Z", "5"},  // only a to z change case
      {"end", "END", ""},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    NetlistLexer lexer(in);
    EXPECT_EQ(lexer.ReadName(), c.name) << c.text;
    EXPECT_EQ(lexer.ReadToken(), c.next) << c.text;
  }
}

TEST(NetlistLexer, LinesAndTheEndOfTheFile) {
  std::istringstream in("12 rest\r\n  7\t\r\nlast line\n\x1a" "99\n");
  NetlistLexer lexer(in);
  EXPECT_EQ(lexer.ReadInteger(), 12);
  lexer.SkipLine();
  EXPECT_FALSE(lexer.SeekLineEnd());
  EXPECT_EQ(lexer.ReadInteger(), 7);
  EXPECT_TRUE(lexer.SeekLineEnd());
  lexer.SkipLine();
  EXPECT_EQ(lexer.ReadRestOfLine(), "last line");
  EXPECT_TRUE(lexer.SeekEnd());
  EXPECT_EQ(lexer.ReadInteger(), 0);
  EXPECT_EQ(lexer.ReadReal(), 0);

  std::string longLine(300, 'a');
  std::istringstream longIn(longLine + "\nnext\n");
  NetlistLexer longLexer(longIn);
  EXPECT_EQ(longLexer.ReadRestOfLine(), longLine.substr(0, 255));
  EXPECT_EQ(longLexer.ReadToken(), "next");
}

TEST(NetlistLexer, IntegersAreDecimalAndSixteenBit) {
  struct Case {
    const char* token;
    int value;  // -99999: the token is refused
  };
  const Case cases[] = {{"0", 0},         {"-32768", -32768}, {"32767", 32767}, {"+5", 5},
                        {"32768", -99999}, {"-32769", -99999}, {"1e2", -99999}, {"$1F", -99999},
                        {"1.0", -99999},  {"+", -99999}};
  for (const Case& c : cases) {
    std::istringstream in(c.token);
    NetlistLexer lexer(in);
    if (c.value == -99999) {
      EXPECT_THROW(lexer.ReadInteger(), RunTimeErrorException) << c.token;
    } else {
      EXPECT_EQ(lexer.ReadInteger(), c.value) << c.token;
    }
  }
}

}  // namespace
}  // namespace zolk
