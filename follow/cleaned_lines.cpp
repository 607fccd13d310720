/*
 * Turns pieces of log lines into formatted output: a line's first piece is counted, judged and
 * cleaned, and later pieces follow the verdict remembered from it.
 */
#include "follow/cleaned_lines.h"

namespace vorlen {
namespace {

FormatOptions format_of(const CleaningOptions& options) {
  FormatOptions format = options.output;
  format.colors = options.keep_color;
  return format;
}

}  // namespace

CleanedLines::CleanedLines(const CleaningOptions& options)
    : filter_(options, SpeakerPass::wanted(options)),
      scene_(options.scene),
      cleaner_(options),
      formatter_(make_line_formatter(format_of(options))) {
  if (SpeakerPass::wanted(options)) speakers_.emplace(options);
}

void CleanedLines::add(const LinePiece& piece, std::string& out) {
  if (!piece.starts_line) {
    if (keeping_) formatter_->line(out, piece.text, piece.has_line_end);
    return;
  }
  ++counts_.orig_lines;
  // Both follow every line, whatever the other filters say.
  const bool in_scene = scene_.in_range(piece.text);
  const bool kept = filter_.keeps(piece.text);
  // The filter has already run by now, so the short circuit cannot make it miss a line outside the
  // scene.
  keeping_ = in_scene && kept && scene_.holds_a_word(piece.text);
  if (!keeping_) return;
  ++counts_.filtered_lines;
  line_.assign(piece.text);
  // Whatever ended the line in the log, the cleaner gets a single LF, or none for a part cut from
  // a long line.
  if (piece.has_line_end) line_.push_back('\n');
  cleaned_.clear();
  cleaner_.clean_into(line_, work_, cleaned_);
  if (speakers_) {
    format_spoken_line(*formatter_, out, *speakers_, piece.text, filter_.head(), cleaned_, spoken_);
  } else {
    format_cleaned_line(*formatter_, out, cleaned_);
  }
}

}  // namespace vorlen
