#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

TEST(LineReader, LineLongerThanManyBuffers) {
  const std::string long_line(100000, 'x');
  EXPECT_EQ(read_lines(long_line + "\r\n" + "y", 4096), (Lines{long_line + "\n", "y"}));
}

}  // namespace
}  // namespace vorlen
