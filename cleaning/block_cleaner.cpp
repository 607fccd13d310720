/*
 * Turns blocks of raw log lines into cleaned, formatted text. For each line clean() asks keeps(),
 * then append() cleans a kept one into a scratch string and formats it onto the block's output.
 * Filters and scratch strings change with each line, so threads can't share an instance.
 */
#include "cleaning/block_cleaner.h"

#include <utility>

#include "cleaning/line_blocks.h"
#include "cleaning/speaker_finder.h"

namespace vorlen {

FormatOptions format_of(const CleaningOptions& options) {
  FormatOptions format = options.output;
  format.colors = options.keep_color;
  return format;
}

BlockCleaner::BlockCleaner(const CleaningOptions& options, SceneFilter scene,
                           std::optional<BlockSpeakers> speakers, std::uint64_t limit)
    : filter_(options),
      scene_(std::move(scene)),
      cleaner_(options),
      formatter_(make_line_formatter(format_of(options))),
      limit_(limit) {
  if (!speakers) return;
  speakers_.emplace(options);
  if (speakers->met == nullptr) return;
  // Each cleaner replays the same notes in the same order, so cleaners on different threads start
  // with the same speakers.
  for (const std::string& note : *speakers->met) speakers_->meet(speaker_of_note(note));
}

void BlockCleaner::clean(WorkBlock& block) {
  // A block can start mid-message; the head replaces whatever state the previously cleaned block
  // left.
  filter_.resume_after(block.message_head);
  scene_.resume_after(block.message_head);
  for_each_line(block.input.view(), [&](const LogLine& line) {
    ++block.lines_read;
    if (!keeps(line)) return true;
    append(line, block.output);
    ++block.lines_kept;
    if (limit_ == 0) return true;
    // Recorded after the append, so output cut at this size includes the line: if the third kept
    // line is the tenth read, kept_ends[2] holds 10 lines read.
    block.kept_ends.push_back({block.output.size(), block.lines_read});
    return block.lines_kept < limit_;
  });
}

bool BlockCleaner::keeps(const LogLine& line) {
  // Both follow every line, whatever the other filters say; the words, which cost
  // the most, are sought last.
  const bool in_scene = scene_.in_range(line.text);
  const bool kept = filter_.keeps(line.text);
  return in_scene && kept && scene_.holds_a_word(line.text);
}

void BlockCleaner::append(const LogLine& line, std::string& out) {
  cleaned_.clear();
  cleaner_.clean_into(filtered(line), work_, cleaned_);
  if (speakers_) {
    format_spoken_line(*formatter_, out, *speakers_, line.text, filter_.head(), cleaned_, spoken_);
  } else {
    format_cleaned_line(*formatter_, out, cleaned_);
  }
}

}  // namespace vorlen
