#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorlen {

// Lines in a buffer of raw log bytes. As everywhere in the program, CR LF, CR and LF
// each end a line. Positions are byte offsets into the buffer.
struct LineBounds {
  std::size_t begin = 0;
  std::size_t end = 0;   // where the text ends, before the line end
  std::size_t next = 0;  // where the next line begins
};

// The line that begins at begin, within the bytes up to limit (the line ends at
// limit when no line end comes before it).
LineBounds line_at(const char* data, std::size_t begin, std::size_t limit);

// The line that holds the byte at pos; its search for the line's start goes back no
// further than floor, a line start.
LineBounds line_around(const char* data, std::size_t floor, std::size_t pos, std::size_t limit);

// The start of the line before the one that begins at begin (begin > floor, a line
// start).
std::size_t previous_line_start(const char* data, std::size_t floor, std::size_t begin);

// Where the complete lines of a buffer end: after its last line end, or size when the
// file ends there. A CR as the very last byte waits, for the LF that may follow it.
// 0 when the buffer holds no complete line.
std::size_t complete_lines_end(const char* data, std::size_t size, bool file_ends);

// The line ends between two line starts.
std::uint64_t count_line_ends(const char* data, std::size_t from, std::size_t to);

// Appends the line without its colour tags.
void append_without_color_tags(std::string_view line, std::string& out);

}  // namespace vorlen
