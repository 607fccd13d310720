#include "cleaning/block_cleaner.h"

#include <algorithm>

#include "cleaning/line_blocks.h"
#include "cleaning/log_text.h"
#include "cleaning/speaker_finder.h"

namespace vorlen {
namespace {

// Whether a run puts only valid UTF-8 of its own into what it writes: the character's
// name in place of "You", and the aliases that hide names. Cleaned lines of valid
// text are then valid too.
bool inserts_only_utf8(const CleaningOptions& options) {
  return (!options.replace_charname || is_valid_utf8(options.charname)) &&
         std::all_of(options.names.aliases.begin(), options.names.aliases.end(),
                     [](const NameAlias& alias) { return is_valid_utf8(alias.alias); });
}

// Whether what the run puts in of its own holds no byte that HTML escapes or replaces
// either. Capitalising the name brings in no such byte.
bool inserts_no_markup_byte(const CleaningOptions& options) {
  return (!options.replace_charname || holds_no_markup_byte(options.charname)) &&
         std::all_of(options.names.aliases.begin(), options.names.aliases.end(),
                     [](const NameAlias& alias) { return holds_no_markup_byte(alias.alias); });
}

}  // namespace

FormatOptions format_of(const CleaningOptions& options) {
  FormatOptions format = options.output;
  format.colors = options.keep_color;
  return format;
}

BlockCleaner::BlockCleaner(const CleaningOptions& options, const SceneFilter& scene,
                           std::optional<BlockSpeakers> speakers, std::uint64_t limit)
    : filter_(options),
      scene_(scene),
      cleaner_(options),
      formatter_(make_line_formatter(format_of(options))),
      text_as_cleaned_(formatter_->writes_text_as_cleaned()),
      frame_(formatter_->plain_frame()),
      inserts_only_utf8_(inserts_only_utf8(options)),
      inserts_no_markup_(inserts_only_utf8_ && inserts_no_markup_byte(options)),
      limit_(limit) {
  if (!speakers) return;
  speakers_.emplace(options);
  if (speakers->met == nullptr) return;
  for (const std::string& note : *speakers->met) speakers_->meet(speaker_of_note(note));
}

void BlockCleaner::clean(WorkBlock& block) {
  filter_.resume_after(block.message_head);
  scene_.resume_after(block.message_head);
  // A block of valid UTF-8 is checked at once, not line by line: every line of it
  // is valid, since lines end at an ASCII byte.
  start_block(block.input.view());
  for_each_line(block.input.view(), [&](const LogLine& line) {
    ++block.lines_read;
    if (!keeps(line)) return true;
    append(line, block.output);
    ++block.lines_kept;
    if (limit_ == 0) return true;
    block.kept_ends.push_back({block.output.size(), block.lines_read});
    return block.lines_kept < limit_;
  });
}

void BlockCleaner::start_block(std::string_view block) {
  const BlockText text =
      frame_ != nullptr ? check_block_text(block) : BlockText{is_valid_utf8(block), false};
  block_utf8_ = text.valid_utf8;
  formatter_->know_utf8(block_utf8_ && inserts_only_utf8_);
  formatter_->know_markup_free(block_utf8_ && text.markup_free && inserts_no_markup_);
}

bool BlockCleaner::keeps(const LogLine& line) {
  // Both follow every line, whatever the other filters say; the words, which cost
  // the most, are sought last.
  const bool in_scene = scene_.in_range(line.text);
  const bool kept = filter_.keeps(line.text);
  return in_scene && kept && scene_.holds_a_word(line.text);
}

void BlockCleaner::append(const LogLine& line, std::string& out) {
  if (!speakers_) {
    append_unspoken(line, out);
    return;
  }
  cleaned_.clear();
  cleaner_.clean_into(filtered(line), work_, cleaned_, block_utf8_);
  format_spoken_line(*formatter_, out, *speakers_, line.text, filter_.head(), cleaned_, spoken_);
}

void BlockCleaner::append_unspoken(const LogLine& line, std::string& out) {
  if (text_as_cleaned_) {
    cleaner_.clean_into(filtered(line), work_, out, block_utf8_);
    return;
  }
  if (frame_) {
    append_framed(line, out);
    return;
  }
  cleaned_.clear();
  cleaner_.clean_into(filtered(line), work_, cleaned_, block_utf8_);
  format_cleaned_line(*formatter_, out, cleaned_);
}

void BlockCleaner::append_framed(const LogLine& line, std::string& out) {
  const std::size_t line_start = out.size();
  out.append(frame_->open);
  const std::size_t text_start = out.size();
  cleaner_.clean_into(filtered(line), work_, out, block_utf8_);
  std::size_t text_end = out.size();
  if (text_end > text_start && out[text_end - 1] == '\n') --text_end;
  if (formatter_->is_plain_text({out.data() + text_start, text_end - text_start})) {
    out.resize(text_end);
    out.append(frame_->close);
    return;
  }
  cleaned_.assign(out, text_start);
  out.resize(line_start);
  format_cleaned_line(*formatter_, out, cleaned_);
}

}  // namespace vorlen
