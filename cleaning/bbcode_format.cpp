// BBCode for forums: "[color=#RRGGBB]...[/color]" for the game's colours, as the
// game has them (a forum's background is not known). Speakers' names take the
// colours of the palette for a light page, where most forums are.
//
// A "[" in the text is written followed by an invisible ZERO WIDTH SPACE (U+200B),
// so that no forum reads it as the start of a tag: no BBCode parser takes a tag
// name that begins with it. This suits every BBCode forum alike (phpBB, MyBB, SMF,
// vBulletin, XenForo, Invision), where [noparse] is known only to some of them and
// under different names ([noparse], [plain], [nobbc]). The text reads the same; a
// reader who copies it from the post gets the invisible character with it.
#include "cleaning/color_contrast.h"
#include "cleaning/format_writers.h"
#include "cleaning/log_files.h"
#include "cleaning/speaker_palette.h"

namespace vorlen {
namespace {

constexpr std::string_view open_bracket = "[\xE2\x80\x8B";  // "[" + U+200B

class BbcodeFormatter final : public MarkupFormatter {
 public:
  using MarkupFormatter::MarkupFormatter;

 private:
  void open_line(std::string& /*out*/) override {}

  void write_text(std::string& out, std::string_view text) override {
    std::size_t start = 0;
    for (std::size_t pos = text.find('['); pos != std::string_view::npos;
         pos = text.find('[', start)) {
      out.append(text.substr(start, pos - start));
      out.append(open_bracket);
      start = pos + 1;
    }
    out.append(text.substr(start));
  }

  void open_color(std::string& out, const CssColor& color) override {
    out.append("[color=");
    out.append(color.text());
    out.push_back(']');
  }

  void close_color(std::string& out) override { out.append("[/color]"); }

  void close_line(std::string& out) override { out.append(platform_line_end); }

  void open_speaker(std::string& out, const SpeakerMarks& marks) override {
    open_color(out, css_color_of(speaker_color(marks.number, HtmlTheme::light)));
    if (marks.own) out.append("[b]");
  }

  void close_speaker(std::string& out, const SpeakerMarks& marks) override {
    if (marks.own) out.append("[/b]");
    close_color(out);
  }

  void open_emote(std::string& out) override { out.append("[i]"); }
  void close_emote(std::string& out) override { out.append("[/i]"); }

  void open_continued(std::string& out, const SpeakerMarks& marks) override {
    open_color(out, css_color_of(speaker_color(marks.number, HtmlTheme::light)));
  }
  void close_continued(std::string& out) override { close_color(out); }
};

}  // namespace

std::unique_ptr<LineFormatter> make_bbcode_formatter(const FormatOptions& options) {
  return std::make_unique<BbcodeFormatter>(options.colors, options.speakers);
}

}  // namespace vorlen
