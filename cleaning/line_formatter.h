#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "cleaning/output_format.h"

namespace vorlen {

// How speakers' names are shown: as the text has them, or each speaker in a colour of
// its own (bbcode, html; markdown writes the names in bold), the own character's in
// bold too, and emotes in italics.
enum class SpeakerStyle { plain, color };

// Who speaks a line, for a formatter that shows it.
struct SpeakerMarks {
  // The speaker's name in the line's text, in bytes; an empty range: none shown.
  std::size_t name_begin = 0;
  std::size_t name_end = 0;
  std::size_t number = 0;  // the speaker's number in the output, which picks its colour
  bool own = false;        // the log's own character
  bool emote = false;      // the line is an emote, told where speakers are coloured
  // The line continues the speaker's message (a line of it without a header): its
  // whole text is the speaker's, and the name range is empty.
  bool continued = false;
};

struct FormatOptions {
  OutputFormat format = OutputFormat::text;
  // Colour tags left in the cleaned text become colours (bbcode, html) or are
  // dropped (markdown). Set it exactly when CleaningOptions::keep_color is set:
  // when it is clear, the cleaner has already removed the tags, and what still
  // looks like one is text that the player's log holds.
  bool colors = false;
  HtmlTheme html_theme = HtmlTheme::light;
  SpeakerStyle speakers = SpeakerStyle::plain;
};

// Writes cleaned lines in one output format, appending bytes to a buffer that the
// caller writes out. One output is begin(), line() for each kept line in order,
// then end(); the same formatter may then start another output with begin().
//
// Line ends are the platform's (see platform_line_end). text writes exactly what
// the cleaner gave; the other formats write every kept line that is not empty as
// one line of their own, with a line end even when the cleaned text had none.
class LineFormatter {
 public:
  virtual ~LineFormatter() = default;

  // Starts an output. title names it (the input's file name; raw bytes).
  virtual void begin(std::string& out, std::string_view title) = 0;
  // One kept line: its cleaned text without the line end (raw bytes, perhaps not
  // UTF-8, perhaps empty), and whether the cleaned text ended in a line end.
  virtual void line(std::string& out, std::string_view text, bool had_line_end) = 0;
  // The same with its speaker, for the formats that show speakers; the others write
  // the text as line() does.
  virtual void spoken_line(std::string& out, std::string_view text, bool had_line_end,
                           const SpeakerMarks& /*marks*/) {
    line(out, text, had_line_end);
  }
  // Ends the output.
  virtual void end(std::string& out) = 0;
};

std::unique_ptr<LineFormatter> make_line_formatter(const FormatOptions& options);

// Passes a cleaner's result (which ends in '\n' or has no line end) to line().
void format_cleaned_line(LineFormatter& formatter, std::string& out, std::string_view cleaned);

}  // namespace vorlen
