/*
 * Copies the lines and group breaks of one file's search, to replay them into another sink later.
 * line() adds each line's size to a running total; past the limit it sets overflowed_, which
 * cancelled() reports back to the search. take() clears total and flag for the next file, so
 * overflowed() has to be asked before it.
 */
#include "search/line_recorder.h"

#include <utility>

namespace vorlen {

RecordedLines LineRecorder::take() {
  RecordedLines taken = std::move(kept_);
  kept_ = RecordedLines();
  bytes_ = 0;
  overflowed_ = false;
  return taken;
}

void LineRecorder::line(const SearchLine& line) {
  // Counted before the test, so a refused line stays in the total and later lines are refused too,
  // until take().
  bytes_ += sizeof(RecordedLines::Line) + line.text.size() + line.channel.size() +
            line.speaker.name.size() + line.matches.size() * sizeof(TextSpan);
  if (bytes_ > max_bytes_) {
    overflowed_ = true;
    return;
  }
  kept_.lines_.push_back({false, line.number, line.byte_offset, std::string(line.text), line.hit,
                          std::vector<TextSpan>(line.matches.begin(), line.matches.end()),
                          line.time, std::string(line.channel), line.speaker.kind,
                          std::string(line.speaker.name)});
}

void LineRecorder::group_break() {
  RecordedLines::Line group_break;
  group_break.group_break = true;
  kept_.lines_.push_back(std::move(group_break));
}

void RecordedLines::replay(SearchSink& sink, std::string_view path,
                           std::string_view character) const {
  for (const Line& kept : lines_) {
    if (kept.group_break) {
      sink.group_break();
      continue;
    }
    sink.line({path, kept.number, kept.byte_offset, kept.text, kept.hit, kept.matches, kept.time,
               kept.channel, LineSpeaker{kept.speaker_kind, kept.speaker}, character});
  }
}

}  // namespace vorlen
