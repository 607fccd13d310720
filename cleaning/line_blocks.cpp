#include "cleaning/line_blocks.h"

#include <cstring>

#include "cleaning/log_time.h"

namespace vorlen {
namespace {

// Where the block may be cut: just after its last line end at or after from that
// cannot be the CR of a pair whose LF is still to come; npos when there is none.
std::size_t cut_of(std::string_view block, std::size_t from) {
  const std::string_view fresh = block.substr(from);
  const std::size_t line_feed = fresh.rfind('\n');
  if (line_feed != std::string_view::npos) return from + line_feed + 1;
  if (fresh.size() < 2) return std::string_view::npos;
  const std::size_t carriage_return = fresh.rfind('\r', fresh.size() - 2);
  return carriage_return == std::string_view::npos ? carriage_return : from + carriage_return + 1;
}

}  // namespace

// A timestamp holds a ":" at its 14th byte: the lines without one are passed over in
// one search. A block of short lines or of line ends alone, which holds none at all,
// is told so by one quick search forward, which finds one at once in any other.
std::string_view last_message_head(std::string_view block) {
  constexpr std::string_view line_ends = "\r\n";
  if (block.empty() || std::memchr(block.data(), ':', block.size()) == nullptr) return {};
  for (std::size_t end = block.size(); end > 0;) {
    const std::size_t colon = block.rfind(':', end - 1);
    if (colon == std::string_view::npos) break;
    const std::size_t line_end_before = block.find_last_of(line_ends, colon);
    const std::size_t start = line_end_before == std::string_view::npos ? 0 : line_end_before + 1;
    const std::string_view line =
        block.substr(start, block.find_first_of(line_ends, start) - start);
    if (begins_with_timestamp(line)) return line;
    end = start;
  }
  return {};
}

BlockReader::BlockReader(ByteSource& source, std::size_t block_size)
    : source_(source), block_size_(block_size) {}

bool BlockReader::read_more(ByteBlock& block) {
  if (at_end_) return false;
  const std::size_t had = block.size();
  const std::size_t count = source_.read(block.extend(block_size_), block_size_);
  block.shrink(had + count);
  at_end_ = count == 0;
  return !at_end_;
}

bool BlockReader::next(ByteBlock& block) {
  block.assign(rest_);
  std::size_t cut = std::string::npos;
  while (cut == std::string::npos) {
    // A CR that ended the bytes before may have its pair in the bytes read now.
    const std::size_t from = block.empty() ? 0 : block.size() - 1;
    if (!read_more(block)) {
      cut = block.size();
      break;
    }
    cut = cut_of(block.view(), from);
  }
  rest_.assign(block.view().substr(cut));
  block.shrink(cut);
  return !block.empty();
}

}  // namespace vorlen
