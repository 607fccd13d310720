#pragma once

// The formatters of each output format; make_line_formatter() picks one.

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
  explicit MarkupFormatter(bool colors) : colors_(colors) {}

  // No frame around the lines, unless a format adds one.
  void begin(std::string& /*out*/, std::string_view /*title*/) override {}
  void end(std::string& /*out*/) override {}

  void line(std::string& out, std::string_view text, bool had_line_end) final;

 protected:
  // Before the first text of a line.
  virtual void open_line(std::string& out) = 0;
  // A stretch of text, written so that nothing in it reads as markup.
  virtual void write_text(std::string& out, std::string_view text) = 0;
  virtual void open_color(std::string& out, const CssColor& color) = 0;
  virtual void close_color(std::string& out) = 0;
  // After the last text of a line, a colour that is open already closed.
  virtual void close_line(std::string& out) = 0;

 private:
  bool colors_;
};

std::unique_ptr<LineFormatter> make_text_formatter();
std::unique_ptr<LineFormatter> make_bbcode_formatter(bool colors);
std::unique_ptr<LineFormatter> make_html_formatter(bool colors, HtmlTheme theme);
std::unique_ptr<LineFormatter> make_markdown_formatter(bool colors);

}  // namespace vorlen
