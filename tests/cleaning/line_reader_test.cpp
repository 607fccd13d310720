#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cleaning/line_blocks.h"
#include "cleaning/log_files.h"
#include "string_source.h"

namespace vorlen {
namespace {

using test::StringSource;

// Each line as its text with "\n" appended when it had a line end.
std::vector<std::string> read_lines(const std::string& data, std::size_t buffer_size,
                                    std::size_t chunk = 1 << 20) {
  StringSource source(data, chunk);
  LineReader reader(source, buffer_size);
  std::vector<std::string> lines;
  LogLine line;
  while (reader.next(line))
    lines.push_back(std::string(line.text) + (line.has_line_end ? "\n" : ""));
  return lines;
}

using Lines = std::vector<std::string>;

// The same lines as read_lines gives, through blocks of whole lines; every block but
// the last must end in a line end whose pair, if any, is in it.
std::vector<std::string> read_blocks(const std::string& data, std::size_t block_size,
                                     std::size_t chunk = 1 << 20) {
  StringSource source(data, chunk);
  BlockReader reader(source, block_size);
  std::vector<std::string> lines;
  ByteBlock bytes;
  std::size_t read = 0;
  while (reader.next(bytes)) {
    const std::string_view block = bytes.view();
    read += block.size();
    const bool last = read == data.size();
    const bool ends_a_line = block.back() == '\n' || (block.back() == '\r' && data[read] != '\n');
    EXPECT_TRUE(last || ends_a_line) << "a block cut inside a line, at " << read;
    for_each_line(block, [&](const LogLine& line) {
      lines.push_back(std::string(line.text) + (line.has_line_end ? "\n" : ""));
      return true;
    });
  }
  EXPECT_EQ(read, data.size());
  return lines;
}

struct ReaderCase {
  const char* what;
  std::string data;
  Lines lines;
};

void PrintTo(const ReaderCase& c, std::ostream* os) {
  *os << c.what;
}

class LineReaderCases : public testing::TestWithParam<ReaderCase> {};

// Every buffer size, so that every line end also falls across a buffer boundary.
TEST_P(LineReaderCases, SplitsLinesWhateverTheBufferSize) {
  const ReaderCase& c = GetParam();
  for (std::size_t size = 1; size <= c.data.size() + 1; ++size) {
    EXPECT_EQ(read_lines(c.data, size), c.lines) << c.what << ", buffer " << size;
    EXPECT_EQ(read_lines(c.data, 64, size), c.lines) << c.what << ", chunk " << size;
  }
}

TEST_P(LineReaderCases, BlocksOfWholeLinesSplitTheSame) {
  const ReaderCase& c = GetParam();
  for (std::size_t size = 1; size <= c.data.size() + 1; ++size) {
    EXPECT_EQ(read_blocks(c.data, size), c.lines) << c.what << ", block " << size;
    EXPECT_EQ(read_blocks(c.data, 4, size), c.lines) << c.what << ", chunk " << size;
  }
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, LineReaderCases,
    testing::Values(ReaderCase{"LF", "a\nbc\n", Lines{"a\n", "bc\n"}},
                    ReaderCase{"CR LF", "a\r\nbc\r\n", Lines{"a\n", "bc\n"}},
                    ReaderCase{"CR", "a\rbc\r", Lines{"a\n", "bc\n"}},
                    ReaderCase{"mixed", "a\r\nb\rc\nd", Lines{"a\n", "b\n", "c\n", "d"}},
                    ReaderCase{"LF CR is two line ends", "a\n\rb", Lines{"a\n", "\n", "b"}},
                    ReaderCase{"CR CR LF", "a\r\r\nb", Lines{"a\n", "\n", "b"}},
                    ReaderCase{"no last line end", "abc", Lines{"abc"}},
                    ReaderCase{"only line ends", "\n\r\n\r", Lines{"\n", "\n", "\n"}},
                    ReaderCase{"empty", "", Lines{}},
                    ReaderCase{"other separators stay in the line", "a\u2028b\fc\vd\u0085e\n",
                               Lines{"a\u2028b\fc\vd\u0085e\n"}},
                    ReaderCase{"NUL bytes stay", std::string("a\0b\n", 4),
                               Lines{std::string("a\0b\n", 4)}}));

// The head that a block hands on is the last of its lines, as for_each_line splits
// them, that begins with a timestamp: whatever the block size and line ends.
TEST(LastMessageHead, IsTheBlocksLastTimestampedLine) {
  const std::string ts = "2023/01/15 12:34:56 ";
  struct Case {
    const char* what;
    std::string data;
    std::string head;  // of the whole data as one block
  };
  const Case cases[] = {
      {"last line", ts + "(SAY) * a\n" + ts + "(SAY) * b\n", ts + "(SAY) * b"},
      {"before continuations", ts + "(SAY) * a\nrest\r\nmore\r", ts + "(SAY) * a"},
      {"CR LF", "x\r\n" + ts + "(SAY) * a\r\n", ts + "(SAY) * a"},
      {"LF CR", ts + "(SAY) * a\n\r", ts + "(SAY) * a"},
      {"no last line end", "rest\n" + ts + "(TELL) * b", ts + "(TELL) * b"},
      {"first line", ts + "(SAY) * a\nrest", ts + "(SAY) * a"},
      {"none", "rest\nmore\r\n\n", ""},
      {"a cut timestamp is none", "2023/01/15 12:34 (SAY) * a\n", ""},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(last_message_head(c.data), c.head) << c.what;
    for (std::size_t size = 1; size <= c.data.size() + 1; ++size) {
      StringSource source(c.data, 1 << 20);
      BlockReader reader(source, size);
      ByteBlock bytes;
      while (reader.next(bytes)) {
        std::string_view last;
        for_each_line(bytes.view(), [&](const LogLine& line) {
          if (line.text.starts_with("2023/01/15 12:34:56")) last = line.text;
          return true;
        });
        EXPECT_EQ(last_message_head(bytes.view()), last) << c.what << ", block " << size;
      }
    }
  }
}

// A run that has kept all it wants stops inside a block: no line after the one that
// said so is given, whatever its line end.
TEST(ForEachLine, StopsAtTheLineThatSaysSo) {
  const std::string block = "a\nb\r\nc\rd\n\ne";
  const Lines all = {"a", "b", "c", "d", "", "e"};
  for (std::size_t stop_at = 1; stop_at <= all.size() + 1; ++stop_at) {
    Lines seen;
    for_each_line(block, [&](const LogLine& line) {
      seen.emplace_back(line.text);
      return seen.size() < stop_at;
    });
    EXPECT_EQ(seen, Lines(all.begin(), all.begin() + std::min(stop_at, all.size())))
        << "stop at " << stop_at;
  }
}

TEST(LineReader, LineLongerThanManyBuffers) {
  const std::string long_line(100000, 'x');
  EXPECT_EQ(read_lines(long_line + "\r\n" + "y", 4096), (Lines{long_line + "\n", "y"}));
  EXPECT_EQ(read_blocks(long_line + "\r\n" + "y", 4096), (Lines{long_line + "\n", "y"}));
  EXPECT_EQ(read_blocks("a\r" + long_line + "\r", 4096), (Lines{"a\n", long_line + "\n"}));
}

}  // namespace
}  // namespace vorlen
