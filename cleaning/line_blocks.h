#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "cleaning/byte_block.h"
#include "cleaning/log_files.h"

namespace vorlen {

// Reads a source in blocks of whole lines, for cleaning them apart: each block ends
// just after a line end (never between the CR and the LF of a pair), except the
// last, whose last line may have none. A line longer than a block makes its block
// as long as it is, so a block is held whole, as a line is.
class BlockReader {
 public:
  explicit BlockReader(ByteSource& source, std::size_t block_size = std::size_t{512} * 1024);

  // Replaces block with the next lines; false at the end of the source.
  bool next(ByteBlock& block);

 private:
  // Appends what one read gives; false at the end of the source.
  bool read_more(ByteBlock& block);

  ByteSource& source_;
  std::size_t block_size_;
  std::string rest_;  // the start of a line that the last block did not end
  bool at_end_ = false;
};

// Calls each(line) for every line of a block from BlockReader, in order, as
// LineReader would give them: CR LF, CR and LF each end one line. each returns
// whether to go on.
template <typename Each>
void for_each_line(std::string_view block, Each&& each) {
  const char* p = block.data();
  const char* const end = p + block.size();
  const auto find = [end](const char* from, char c) {
    const auto* found = static_cast<const char*>(std::memchr(from, c, end - from));
    return found ? found : end;
  };
  const char* carriage_return = find(p, '\r');  // most logs hold none: one search
  while (p < end) {
    if (carriage_return < p) carriage_return = find(p, '\r');
    const char* const line_feed = find(p, '\n');
    const char* const stop = carriage_return < line_feed ? carriage_return : line_feed;
    if (!each(LogLine{std::string_view(p, static_cast<std::size_t>(stop - p)), stop != end})) {
      return;
    }
    p = stop == end ? end : stop + 1;
    if (stop == carriage_return && p < end && *p == '\n') ++p;
  }
}

// The last line of a block from BlockReader that begins with a timestamp, without
// its line end: the head of the message that the lines after it belong to. Empty
// when no line of the block begins with one. Sought from the block's end, where the
// head nearly always is the last line.
std::string_view last_message_head(std::string_view block);

}  // namespace vorlen
