#pragma once

#include <cstddef>
#include <optional>

namespace vorlen {

// Whether bytes are strictly valid UTF-8 (as is_valid_utf8 defines it), checked 32
// bytes at a time on a processor with AVX2: every byte against the one, two and three
// before it, by table look-ups of their high and low halves, in one pass without
// branches. Nothing when the processor has no AVX2: the caller then checks byte by byte.
std::optional<bool> wide_valid_utf8(const unsigned char* bytes, std::size_t size);

}  // namespace vorlen
