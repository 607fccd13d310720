#pragma once

#include <cstdint>
#include <optional>

#include "platform/files.h"

namespace vorlen {

// The offset just after the last line end (LF or CR) among the bytes [from, size) of
// a file, looking back at most look_back bytes from size; nothing when there is none
// there. Reads the file backwards in blocks, holding one at a time.
std::optional<std::uint64_t> last_line_end(platform::FileHandle& file, std::uint64_t from,
                                           std::uint64_t size, std::uint64_t look_back);

}  // namespace vorlen
