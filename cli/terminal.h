#pragma once

#include <cstddef>

namespace vorlen::cli {

// Whether standard error is a terminal (progress is shown only there).
bool stderr_is_terminal();

// The width of the terminal on standard output; else $COLUMNS; else 80.
std::size_t terminal_width();

}  // namespace vorlen::cli
