/*
 * Decides from the first non-blank line whether a source holds a raw log. The reader gathers a
 * bounded head of that line, across buffer boundaries if need be, and hands it to the line test,
 * which checks the date, the tag's position and the marker in turn.
 */
#include "cleaning/raw_log.h"

#include <array>
#include <string>

#include "platform/file_error.h"
#include "platform/files.h"

namespace vorlen {
namespace {

constexpr std::size_t timestamp_length = 20;    // characters
constexpr std::size_t marker_before = 40;       // characters
// The line test needs at most 39 characters up to the ")" and the 3 bytes of the marker, 39 * 4 +
// 3 = 159 bytes, so a head cut at 168 gives the same answer as the whole line.
constexpr std::size_t head_bytes = 4 * 40 + 8;  // room for 40 characters of 4 bytes

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool begins_with_date(std::string_view line) {
  static constexpr std::string_view shape = "dddd/dd/dd";
  if (line.size() < shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] == 'd' ? !is_digit(line[i]) : line[i] != shape[i]) return false;
  }
  return true;
}

// The number of characters in text: every byte but UTF-8 continuation bytes.
std::size_t characters_in(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The byte offset of character number position, or the size of text when it is shorter.
std::size_t offset_of_character(std::string_view text, std::size_t position) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Only lead bytes are counted: in "é(" position 1 gives byte offset 2, because the second byte
    // of "é" is passed over.
    if (seen++ == position) return i;
  }
  return text.size();
}

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

bool looks_like_raw_log_line(std::string_view line) {
  if (!begins_with_date(line)) return false;
  const std::size_t open = offset_of_character(line, timestamp_length);
  // A line of 20 characters or fewer gives its own size as the offset, which must be ruled out
  // before line[open] is read.
  if (open == line.size() || line[open] != '(') return false;
  const std::size_t close = line.find(')', open);
  if (close == std::string_view::npos || line.substr(close + 1, 3) != " * ") return false;
  // The count up to and including ")" is the marker's character position: 20 for the timestamp and
  // 5 for "(SAY)" give 25, which passes.
  return characters_in(line.substr(0, close + 1)) < marker_before;
}

bool looks_like_raw_log(ByteSource& source) {
  std::string head;  // the start of the line being read
  bool blank = true;
  std::array<char, 4096> buffer{};
  while (const std::size_t count = source.read(buffer.data(), buffer.size())) {
    for (std::size_t i = 0; i < count; ++i) {
      const char c = buffer[i];
      if (c == '\n' || c == '\r') {
        if (!blank) return looks_like_raw_log_line(head);
        head.clear();
        continue;
      }
      blank = blank && is_blank(c);
      if (head.size() < head_bytes) head.push_back(c);
      // A full head of blanks alone does not end the search, as the line may still prove empty.
      if (!blank && head.size() == head_bytes) return looks_like_raw_log_line(head);
    }
  }
  // The last line may end without a line break.
  return !blank && looks_like_raw_log_line(head);
}

bool looks_like_raw_log(const std::filesystem::path& path) {
  try {
    platform::FileHandle file = platform::open_input(path);
    FileSource source(file);
    return looks_like_raw_log(source);
  } catch (const FileError&) {
    return false;
  }
}

}  // namespace vorlen
