/*
 * Writes cleaned lines into an output buffer, either as plain text or wrapped in line, colour and
 * speaker markup. Both entry points of MarkupFormatter end in write_line(), which cuts the text at
 * colour tags and opens markup only when the first text arrives. The nesting is fixed: line,
 * emote, continued message, colour, speaker's name. make_line_formatter() takes the formatter from
 * the row of the chosen format.
 */
#include "cleaning/line_formatter.h"

#include <algorithm>
#include <optional>

#include "cleaning/format_table.h"
#include "cleaning/format_writers.h"
#include "cleaning/log_files.h"

namespace vorlen {
namespace {

// Today's output: the cleaned text as it is, its line end the platform's.
class TextFormatter final : public LineFormatter {
 public:
  void begin(std::string& /*out*/, std::string_view /*title*/) override {}
  void line(std::string& out, std::string_view text, bool had_line_end) override {
    out.append(text);
    if (had_line_end) out.append(platform_line_end);
  }
  void end(std::string& /*out*/) override {}
};

}  // namespace

void MarkupFormatter::line(std::string& out, std::string_view text, bool /*had_line_end*/) {
  write_line(out, text, nullptr);
}

void MarkupFormatter::spoken_line(std::string& out, std::string_view text, bool /*had_line_end*/,
                                  const SpeakerMarks& marks) {
  // Null marks make write_line() treat the line as one without a speaker.
  write_line(out, text, speakers_ == SpeakerStyle::color ? &marks : nullptr);
}

void MarkupFormatter::write_line(std::string& out, std::string_view text,
                                 const SpeakerMarks* marks) {
  bool line_open = false;
  bool color_open = false;
  // A colour waits here until text follows it. Of two tags in a row only the second is opened, and
  // a tag at the end of the line opens nothing.
  std::optional<CssColor> pending;
  const auto on_text = [&](std::string_view part) {
    if (!line_open) {
      open_line(out);
      open_marked(out, marks);
      line_open = true;
    }
    if (pending) {
      // The old colour closes before the next opens, so colours never nest.
      if (color_open) close_color(out);
      open_color(out, *pending);
      color_open = true;
      pending.reset();
    }
    if (marks) {
      // The offset is a pointer difference, so each part must point into text itself, not into a
      // copy.
      write_marked_text(out, part, static_cast<std::size_t>(part.data() - text.data()), *marks);
    } else {
      write_text(out, part);
    }
  };
  const auto on_color = [&](const CssColor& color) { pending = color; };
  if (colors_) {
    split_color_tags(text, on_text, on_color);
  } else if (!text.empty()) {
    on_text(text);
  }
  // Closing runs in the reverse of the order in which on_text opened things.
  if (color_open) close_color(out);
  if (line_open) {
    close_marked(out, marks);
    close_line(out);
  }
}

void MarkupFormatter::open_marked(std::string& out, const SpeakerMarks* marks) {
  if (!marks) return;
  if (marks->emote) open_emote(out);
  if (marks->continued) open_continued(out, *marks);
}

// The reverse of open_marked(): the emote is the outer pair.
void MarkupFormatter::close_marked(std::string& out, const SpeakerMarks* marks) {
  if (!marks) return;
  if (marks->continued) close_continued(out);
  if (marks->emote) close_emote(out);
}

// A stretch of text that starts offset bytes into the line, with the part of the
// speaker's name in it marked.
void MarkupFormatter::write_marked_text(std::string& out, std::string_view part, std::size_t offset,
                                        const SpeakerMarks& marks) {
  const std::size_t end = offset + part.size();
  // Clamping cuts the name down to this stretch. With offset 20, 10 bytes and a name at 25 to 33,
  // the marked range is 25 to 30: five plain bytes, then five marked ones. A name wholly outside
  // gives an empty range.
  const std::size_t name_begin = std::clamp(marks.name_begin, offset, end);
  const std::size_t name_end = std::clamp(marks.name_end, name_begin, end);
  if (name_begin == name_end) {
    write_text(out, part);
    return;
  }
  if (name_begin > offset) write_text(out, part.substr(0, name_begin - offset));
  open_speaker(out, marks);
  write_text(out, part.substr(name_begin - offset, name_end - name_begin));
  close_speaker(out, marks);
  if (name_end < end) write_text(out, part.substr(name_end - offset));
}

std::unique_ptr<LineFormatter> make_text_formatter(const FormatOptions& /*options*/) {
  return std::make_unique<TextFormatter>();
}

std::unique_ptr<LineFormatter> make_line_formatter(const FormatOptions& options) {
  return output_format_row(options.format).make(options);
}

// Only one '\n' is taken off. A lone "\n" becomes empty text with a line end, an empty result
// becomes empty text without one.
void format_cleaned_line(LineFormatter& formatter, std::string& out, std::string_view cleaned) {
  const bool had_line_end = !cleaned.empty() && cleaned.back() == '\n';
  if (had_line_end) cleaned.remove_suffix(1);
  formatter.line(out, cleaned, had_line_end);
}

}  // namespace vorlen
