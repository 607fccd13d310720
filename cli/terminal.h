#pragma once

#include <cstddef>

namespace vorlen::cli {

// The width of the terminal on standard output; else $COLUMNS; else 80.
std::size_t terminal_width();

}  // namespace vorlen::cli
