#pragma once

#include <string>
#include <string_view>

#include "cleaning/cleaning_options.h"

namespace vorlen {

// A line without its line end, as a run that has read and filtered it knows it.
struct CleanerLine {
  std::string_view text;
  bool has_line_end = false;
  bool has_header = false;  // begins_with_timestamp(text)
};

// Turns one kept log line into the text written for it: drops what the options
// say not to keep (colour tags, channel tag, timestamp, language flag, original or
// translated text), puts the character's name in place of "You", "Vous" or "Du",
// removes the " * " marker and the leading white space.
//
// A line is raw bytes as read, ending in one '\n' or, for the last line of a file,
// in none. Positions count characters; bytes that are not UTF-8 count one each and
// come out unchanged. The cleaner keeps nothing from one line to the next.
//
// A line that does not begin with a timestamp continues a message (the game writes
// a message that holds a line break as several lines): it has no header, so only its
// colour tags, language flag, translation parts and leading white space are cleaned.
class LineCleaner {
 public:
  explicit LineCleaner(const CleaningOptions& options);

  std::string clean(std::string_view line) const;

  // Same as clean(), appending to out; work is scratch space reused between calls.
  void clean_into(std::string_view line, std::string& work, std::string& out) const;
  // The same for a line given without its line end, and whether it had one.
  void clean_into(std::string_view text, bool has_line_end, std::string& work,
                  std::string& out) const;
  // The same for a line whose header the caller has looked for already.
  void clean_into(const CleanerLine& line, std::string& work, std::string& out) const;

 private:
  void remove_channel_and_timestamp(std::string& text) const;
  void remove_translation_parts(std::string& text) const;
  // The character's name in place of the subject, then the first " * " out.
  void remove_marker_and_subject(std::string& text) const;
  // Puts the character's name in place of the first-person subject; marker_at is
  // where the first " * " stands (npos: none). Returns where the name was put, or
  // npos when the text did not change.
  std::size_t replace_charname(std::string& text, std::size_t marker_at) const;

  bool keep_color_;
  bool keep_channel_;
  bool keep_lang_flag_;
  bool keep_original_part_;
  bool keep_translated_part_;
  bool keep_timestamp_;
  bool replace_charname_;
  std::string charname_;  // capitalised, working form
  bool charname_has_escapes_;
};

}  // namespace vorlen
