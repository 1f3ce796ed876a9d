// The five read modes of the line reader, driven as the records drive them.
#include <gtest/gtest.h>

#include <string>

#include "richdoc/rvf/RVFLineReader.h"

namespace richdoc::rvf {
namespace {

// Drives RVFLineReader directly over byte buffers, switching modes between lines as record parsing
// does, and checks the lines returned and when consumeLineEnd succeeds. span and str convert
// between std::string and byte spans, so buffers with embedded zeros can be written as literals
// with explicit lengths. In text mode a line ends at CR, LF or a zero byte. After a CR LF,
// kTextThenBinary moves on to kBinary, and kLastUnicode returns to text after its separator.
std::span<const uint8_t> span(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
std::string str(std::span<const uint8_t> s) { return {reinterpret_cast<const char*>(s.data()), s.size()}; }

TEST(RvfLineModes, TextLinesEndAtCrLfOrZeroAndSkipOneCrThenOneLf) {
  // The explicit length keeps the zero byte and the f after it.
  const std::string buffer("a\r\nb\nc\rd\r\r\ne\0f", 14);
  RVFLineReader reader(span(buffer));
  std::vector<std::string> lines;
  // The ten-line cap ends the loop, because a stalled reader keeps reporting more input.
  while (reader.hasMore() && lines.size() < 10) {
    std::span<const uint8_t> line;
    ASSERT_TRUE(reader.readLine(line));
    lines.push_back(str(line));
    // consumeLineEnd succeeds even at the stall, so only lastLineStalled reveals it.
    ASSERT_TRUE(reader.consumeLineEnd());
  }
  // "d\r\r\n": one CR is skipped, then no LF follows, so an empty line comes next. The zero byte
  // is never consumed: the reader stalls on it.
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e", "", "", "", ""}));
  EXPECT_TRUE(reader.lastLineStalled());
}

TEST(RvfLineModes, BinaryChunkAfterCrLf) {
  // The binary chunk is a 4-byte little-endian count, 3 here, followed by that many bytes, which
  // may include an LF.
  const std::string buffer(
      "name\r\n\x03\x00\x00\x00"
      "a\nbnext",
      17);
  RVFLineReader reader(span(buffer));
  std::span<const uint8_t> line;
  reader.setMode(ReadMode::kTextThenBinary);
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(str(line), "name");
  ASSERT_TRUE(reader.consumeLineEnd());
  // Consuming the CR LF is what switches the reader into binary mode.
  EXPECT_EQ(reader.mode(), ReadMode::kBinary);
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(str(line), "a\nb");
  ASSERT_TRUE(reader.consumeLineEnd());
  // After the chunk the reader returns to text mode by itself.
  EXPECT_EQ(reader.mode(), ReadMode::kText);
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(str(line), "next");
}

TEST(RvfLineModes, CrLfIsRequiredBeforeBinaryAndUnicodeRuns) {
  for (ReadMode mode : {ReadMode::kTextThenBinary, ReadMode::kTextThenUnicode}) {
    // Only an exact CR LF counts: a lone LF, a lone CR, end of input and CR CR LF all fail.
    for (std::string buffer : {"x\n....", "x\r....", "x", "x\r\r\n"}) {
      RVFLineReader reader(span(buffer));
      reader.setMode(mode);
      std::span<const uint8_t> line;
      ASSERT_TRUE(reader.readLine(line));
      EXPECT_FALSE(reader.consumeLineEnd()) << buffer;
    }
  }
}

TEST(RvfLineModes, BinaryChunkCountsAreChecked) {
  // A count of 5 with four bytes behind it, a count field cut to two bytes, and a count of
  // 0xFFFFFFFF whose addition to the position could wrap all fail.
  for (const std::string& buffer : {std::string("\x05\x00\x00\x00"
                                                "abcd",
                                                8),
                                    std::string("\x01\x00", 2),
                                    std::string("\xff\xff\xff\xff"
                                                "abc",
                                                7)}) {
    RVFLineReader reader(span(buffer));
    reader.setMode(ReadMode::kBinary);
    std::span<const uint8_t> line;
    EXPECT_FALSE(reader.readLine(line));
  }
  // A zero count is a valid empty chunk that consumes all four count bytes.
  const std::string exact("\x00\x00\x00\x00", 4);
  RVFLineReader empty(span(exact));
  empty.setMode(ReadMode::kBinary);
  std::span<const uint8_t> line;
  EXPECT_TRUE(empty.readLine(line));
  EXPECT_TRUE(line.empty());
  EXPECT_FALSE(empty.hasMore());
}

TEST(RvfLineModes, RawUnicodeLinesEndAtParagraphSeparatorOrZero) {
  // "hi" U+2029 "yo" U+2029 then the next header.
  const std::string buffer(
      "h\0i\0\x29\x20y\0o\0\x29\x20"
      "0 1",
      15);
  // In Unicode mode a line ends at U+2029 in UTF-16 little-endian, and its size counts bytes, so
  // "hi" is 4.
  RVFLineReader reader(span(buffer));
  reader.setMode(ReadMode::kUnicode);
  std::span<const uint8_t> line;
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.size(), 4u);
  ASSERT_TRUE(reader.consumeLineEnd());
  EXPECT_EQ(reader.mode(), ReadMode::kUnicode);
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line.size(), 4u);
  reader.setMode(ReadMode::kLastUnicode);  // what the record does after its last line
  ASSERT_TRUE(reader.consumeLineEnd());
  // kLastUnicode consumes the separator and drops back to text, so the next header reads as plain
  // bytes.
  EXPECT_EQ(reader.mode(), ReadMode::kText);
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(str(line), "0 1");

  // A zero UTF-16 unit also ends a Unicode line but is not consumed, so the next read returns an
  // empty line and the reader stalls.
  const std::string zero("a\0\0\0b\0", 6);
  RVFLineReader stalled(span(zero));
  stalled.setMode(ReadMode::kUnicode);
  ASSERT_TRUE(stalled.readLine(line));
  EXPECT_EQ(line.size(), 2u);
  ASSERT_TRUE(stalled.consumeLineEnd());
  ASSERT_TRUE(stalled.readLine(line));
  EXPECT_TRUE(line.empty());
  ASSERT_TRUE(stalled.consumeLineEnd());
  EXPECT_TRUE(stalled.lastLineStalled());
}

}  // namespace
}  // namespace richdoc::rvf
