/*
 * Summarises an organised archive from its file names alone, without reading a file's content.
 * summarise_archive() takes each folder directly below the archive as a character,
 * summarise_character() walks that folder, and read_day_file_name() decides which files count
 * towards the number of days and the date range. Folders without a day file are left out, and the
 * rest are sorted by name.
 */
#include "organise/archive_summary.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

#include "platform/file_error.h"
#include "platform/path_utf8.h"

namespace vorlen {

namespace {

// A whole number of decimal digits that fills text; false otherwise.
template <class Number>
bool read_number(std::string_view text, Number& number) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character that does not fit without reporting an error, so "05x"
  // is refused only by the check of end.
  return error == std::errc() && end == text.data() + text.size();
}

void count_day(ArchiveCharacter& character, const ArchiveDay& day) {
  // A count of zero means first and last are still unset, so it is raised only after both
  // comparisons.
  if (character.days == 0 || day < character.first) character.first = day;
  if (character.days == 0 || day > character.last) character.last = day;
  ++character.days;
}

// The day files below a character's folder, at the depth the organiser writes them.
ArchiveCharacter summarise_character(const std::filesystem::path& folder, const std::string& name) {
  ArchiveCharacter character{name, 0, {}, {}};
  std::error_code error;
  std::filesystem::recursive_directory_iterator walk(folder, error);
  for (; !error && walk != std::filesystem::recursive_directory_iterator(); walk.increment(error)) {
    // Entries directly in folder have depth 0, so a day file below year and month has depth 2;
    // folders at that depth are not entered.
    if (walk.depth() >= 2) walk.disable_recursion_pending();
    ArchiveDay day;
    if (walk.depth() == 2 && walk->is_regular_file(error) &&
        read_day_file_name(platform::path_to_utf8(walk->path().filename()), name, day)) {
      count_day(character, day);
    }
  }
  return character;
}

}  // namespace

bool read_day_file_name(const std::string& file_name, const std::string& name, ArchiveDay& day) {
  const std::string head = "log_" + name + "_";
  const std::string_view tail = ".log";
  std::string_view text(file_name);
  if (!text.starts_with(head) || !text.ends_with(tail)) return false;
  // The head ends in "_", which the tail does not hold, so they cannot overlap and the size cannot
  // wrap: "log_anna_2024_05_01.log" leaves "2024_05_01".
  text = text.substr(head.size(), text.size() - head.size() - tail.size());
  const std::size_t first = text.find('_');
  // Without a first "_" the search starts at npos and finds nothing; npos + 1 would wrap to 0.
  const std::size_t second = text.find('_', first == std::string_view::npos ? first : first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return false;
  return read_number(text.substr(0, first), day.year) &&
         read_number(text.substr(first + 1, second - first - 1), day.month) &&
         read_number(text.substr(second + 1), day.day);
}

std::vector<ArchiveCharacter> summarise_archive(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::directory_iterator names(folder, error);
  if (error) throw FileError(platform::path_to_utf8(folder), error.message());
  std::vector<ArchiveCharacter> characters;
  for (; !error && names != std::filesystem::directory_iterator(); names.increment(error)) {
    if (!names->is_directory(error)) continue;
    ArchiveCharacter character =
        summarise_character(names->path(), platform::path_to_utf8(names->path().filename()));
    if (character.days > 0) characters.push_back(std::move(character));
  }
  std::sort(characters.begin(), characters.end(),
            [](const ArchiveCharacter& a, const ArchiveCharacter& b) { return a.name < b.name; });
  return characters;
}

}  // namespace vorlen
