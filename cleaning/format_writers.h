#pragma once

// The formatters of each output format; make_line_formatter() picks one from the
// table of format_table.h.

#include <memory>
#include <string>
#include <string_view>

#include "cleaning/color_tag.h"
#include "cleaning/line_formatter.h"

namespace vorlen {

// The frame of the formats that write each kept line as one line of markup:
// splits a line at its colour tags (when colours are on) and hands the parts to
// the hooks below. A line with no text once its colour tags are out writes
// nothing; a colour with no text after it opens nothing.
class MarkupFormatter : public LineFormatter {
 public:
  explicit MarkupFormatter(bool colors, SpeakerStyle speakers = SpeakerStyle::plain)
      : colors_(colors), speakers_(speakers) {}

  // No frame around the lines, unless a format adds one.
  void begin(std::string& /*out*/, std::string_view /*title*/) override {}
  void end(std::string& /*out*/) override {}

  void line(std::string& out, std::string_view text, bool had_line_end) final;
  void spoken_line(std::string& out, std::string_view text, bool had_line_end,
                   const SpeakerMarks& marks) final;

 protected:
  // Whether colour tags in the text become colours.
  bool colors() const { return colors_; }

  // Before the first text of a line.
  virtual void open_line(std::string& out) = 0;
  // A stretch of text, written so that nothing in it reads as markup.
  virtual void write_text(std::string& out, std::string_view text) = 0;
  virtual void open_color(std::string& out, const CssColor& color) = 0;
  virtual void close_color(std::string& out) = 0;
  // After the last text of a line, a colour that is open already closed.
  virtual void close_line(std::string& out) = 0;
  // Around a speaker's name and around an emote line's text (inside the line),
  // when speakers are shown.
  virtual void open_speaker(std::string& out, const SpeakerMarks& marks) = 0;
  virtual void close_speaker(std::string& out, const SpeakerMarks& marks) = 0;
  virtual void open_emote(std::string& out) = 0;
  virtual void close_emote(std::string& out) = 0;
  // Around the whole text of a line that continues a speaker's message
  // (SpeakerMarks::continued), inside an emote's: the speaker's colour, for the
  // formats that have colours.
  virtual void open_continued(std::string& /*out*/, const SpeakerMarks& /*marks*/) {}
  virtual void close_continued(std::string& /*out*/) {}

 private:
  void write_line(std::string& out, std::string_view text, const SpeakerMarks* marks);
  void write_marked_text(std::string& out, std::string_view part, std::size_t offset,
                         const SpeakerMarks& marks);
  // What opens and closes a line's text inside the line, as its marks say.
  void open_marked(std::string& out, const SpeakerMarks* marks);
  void close_marked(std::string& out, const SpeakerMarks* marks);

  bool colors_;
  SpeakerStyle speakers_;
};

// One writer per output format, each taking what it uses of the options; the table of
// format_table.h names them.
std::unique_ptr<LineFormatter> make_text_formatter(const FormatOptions& options);
std::unique_ptr<LineFormatter> make_bbcode_formatter(const FormatOptions& options);
std::unique_ptr<LineFormatter> make_html_formatter(const FormatOptions& options);
std::unique_ptr<LineFormatter> make_markdown_formatter(const FormatOptions& options);

}  // namespace vorlen
