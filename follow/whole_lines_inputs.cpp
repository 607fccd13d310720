/*
 * Limits a reader to the whole lines a file holds now: the last line end after the current
 * position sets how many bytes the source will hand out.
 */
#include "follow/whole_lines_inputs.h"

#include <algorithm>

#include "follow/last_line_end.h"
#include "follow/line_assembler.h"

namespace vorlen {
namespace {

// A file read from where it stands, up to an offset.
class BoundedSource final : public ByteSource {
 public:
  BoundedSource(platform::FileHandle& file, std::uint64_t left) : file_(file), left_(left) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, left_));
    if (wanted == 0) return 0;
    const std::size_t count = file_.read(buffer, wanted);
    left_ -= count;
    return count;
  }

 private:
  // Held by reference, so the file must outlive the source.
  platform::FileHandle& file_;
  std::uint64_t left_;
};

}  // namespace

std::unique_ptr<ByteSource> WholeLinesInputs::source(platform::FileHandle& file,
                                                     const std::filesystem::path& /*path*/) {
  constexpr std::uint64_t look_back = LineAssembler::default_longest_piece;
  const std::uint64_t start = file.position();
  // A file now shorter than its read position counts as having nothing left, which keeps the
  // subtractions below from wrapping.
  const std::uint64_t size = std::max(file.info().size, start);
  std::uint64_t end = size;
  if (const auto line_end = last_line_end(file, start, size, look_back)) {
    end = *line_end;
  } else if (size - start <= look_back) {
    // A short unfinished line is held back entirely; with more than look_back bytes and no line
    // end found, everything up to size is given.
    end = start;
  }
  return std::make_unique<BoundedSource>(file, end - start);
}

}  // namespace vorlen
