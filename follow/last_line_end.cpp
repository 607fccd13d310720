/*
 * Searches a file's tail for its last line end, block by block from the back.
 */
#include "follow/last_line_end.h"

#include <vector>

namespace vorlen {

std::optional<std::uint64_t> last_line_end(platform::FileHandle& file, std::uint64_t from,
                                           std::uint64_t size, std::uint64_t look_back) {
  constexpr std::size_t block_size = std::size_t{64} * 1024;
  std::vector<char> block(block_size);
  // Comparing the difference first keeps size - look_back from wrapping below zero. With from 0,
  // size 100 and look_back 30, the search stops at 70.
  const std::uint64_t lowest = size - from > look_back ? size - look_back : from;
  for (std::uint64_t end = size; end > lowest;) {
    const std::uint64_t begin = end - lowest > block_size ? end - block_size : lowest;
    const std::size_t count = file.read_at(begin, block.data(), end - begin);
    for (std::size_t at = count; at > 0; --at) {
      if (block[at - 1] == '\n' || block[at - 1] == '\r') return begin + at;
    }
    end = begin;
  }
  return std::nullopt;
}

}  // namespace vorlen
