/*
 * Adds up one scene at a time: begin clears the counts, add takes each line with its time, and
 * summary can be read at any point. Each line feeds the word count, the time range and the speaker
 * rows, where an undated line goes to the last dated line's speaker, if it had one.
 */
#include "scenes/scene_tally.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "cleaning/color_tag.h"
#include "cleaning/log_time.h"
#include "cleaning/speaker_names.h"
#include "scenes/scene_splitter.h"

namespace vorlen {
namespace {

constexpr std::string_view marker = " * ";

bool is_word_break(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::int64_t SceneSummary::duration_seconds() const {
  return start && end ? seconds_between(*start, *end) : 0;
}

std::string duration_text(std::int64_t seconds) {
  std::array<char, 32> text{};
  // 3725 seconds give 1:02:05; hours are not wrapped, so a full day reads 24:00:00.
  std::snprintf(text.data(), text.size(), "%lld:%02lld:%02lld",
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60));
  return text.data();
}

std::uint64_t message_words(std::string_view raw_line) {
  // A line that continues a message (no timestamp) is message text throughout.
  const std::size_t p =
      begins_with_timestamp(raw_line) ? raw_line.find(marker) : std::string_view::npos;
  const std::string_view message =
      p == std::string_view::npos ? raw_line : raw_line.substr(p + marker.size());
  std::uint64_t words = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if (message[i] == '@' && is_color_tag_at(message, i)) {
      // The loop's own ++i takes the tag's last byte. in_word stays as it was, so a tag inside a
      // word doesn't split it into two.
      i += color_tag_size - 1;
      continue;
    }
    const bool breaks = is_word_break(message[i]);
    if (!breaks && !in_word) ++words;
    in_word = !breaks;
  }
  return words;
}

SceneTally::SceneTally(std::string own_name, bool anonymise)
    : own_name_(std::move(own_name)), own_(own_name_), anonymise_(anonymise) {}

void SceneTally::begin(std::size_t number) {
  others_ = 0;
  scene_ = SceneSummary{};
  scene_.number = number;
  speaker_rows_.clear();
  last_speaker_.reset();
}

void SceneTally::add(std::string_view raw_line, const std::optional<LogTime>& time) {
  ++scene_.lines;
  scene_.words += message_words(raw_line);
  if (time) {
    if (!scene_.start) scene_.start = time;
    scene_.end = time;
  }
  count_speaker(raw_line, time.has_value());
}

void SceneTally::count_speaker(std::string_view raw_line, bool dated) {
  if (dated) {
    // Cleared before the early return, so undated lines after a line without a speaker aren't
    // credited to an earlier one.
    last_speaker_.reset();
    const LineSpeaker speaker = speaker_of(raw_line);
    if (speaker.kind == SpeakerKind::none) return;
    const bool own = speaker.kind == SpeakerKind::own;
    const SpeakerIndex::Entry row = speaker_rows_.find_or_add(speaker);
    if (row.added) {
      std::string name(speaker.name);
      if (own && !own_name_.empty()) name = own_name_;
      if (!own && anonymise_) name = anonymous_name(++others_);
      // Rows are only appended within a scene, which keeps the index's numbers valid as positions
      // here.
      scene_.speakers.push_back({std::move(name), 0});
    }
    last_speaker_ = row.number;
  }
  if (last_speaker_) ++scene_.speakers[*last_speaker_].lines;
}

// The line's speaker; the own character also where the line names it ("Anna says"
// in Anna's log).
LineSpeaker SceneTally::speaker_of(std::string_view raw_line) const {
  LineSpeaker speaker = line_speaker(raw_line);
  if (speaker.kind == SpeakerKind::other && own_.matches(speaker.name)) {
    speaker.kind = SpeakerKind::own;
  }
  return speaker;
}

SceneSummary SceneTally::summary() const {
  // Sorts a copy: last_speaker_ and speaker_rows_ hold positions in scene_.speakers, and
  // reordering that would credit later lines to the wrong speaker.
  SceneSummary summary = scene_;
  std::stable_sort(summary.speakers.begin(), summary.speakers.end(),
                   [](const SceneSpeaker& a, const SceneSpeaker& b) { return a.lines > b.lines; });
  return summary;
}

}  // namespace vorlen
