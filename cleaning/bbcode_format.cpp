// BBCode for forums: "[color=#RRGGBB]...[/color]" for the game's colours.
//
// A "[" in the text is written followed by an invisible ZERO WIDTH SPACE (U+200B),
// so that no forum reads it as the start of a tag: no BBCode parser takes a tag
// name that begins with it. This suits every BBCode forum alike (phpBB, MyBB, SMF,
// vBulletin, XenForo, Invision), where [noparse] is known only to some of them and
// under different names ([noparse], [plain], [nobbc]). The text reads the same; a
// reader who copies it from the post gets the invisible character with it.
#include "cleaning/format_writers.h"
#include "cleaning/log_files.h"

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
};

}  // namespace

std::unique_ptr<LineFormatter> make_bbcode_formatter(bool colors) {
  return std::make_unique<BbcodeFormatter>(colors);
}

}  // namespace vorlen
