#pragma once

// The terminal the program runs in, for help text wrapped to its width.

#include <cstddef>
#include <optional>

namespace vorlen::platform {

// The width in columns of the terminal on standard output; nothing when standard
// output is not a terminal or its width cannot be read.
std::optional<std::size_t> standard_output_columns();

}  // namespace vorlen::platform
