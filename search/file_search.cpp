#include "search/file_search.h"

#include <cstring>

namespace vorlen {
namespace {

// Small enough to stay in the processor's cache from the read that fills it to the
// scan: over a 1 GB archive of day files, 1 MiB blocks took 1.6 times as long.
constexpr std::size_t block_size = std::size_t{64} << 10;
constexpr std::string_view marker = " * ";

std::string_view text_of(const char* data, const LineBounds& line) {
  return {data + line.begin, line.end - line.begin};
}

// Whether the message of a line surely begins before at: the text before it holds the
// marker and no colour tag, which taken out could make a marker or hide one (nor one
// that begins at at - 1).
bool message_begins_by(std::string_view line, std::size_t at) {
  const std::string_view head = line.substr(0, at);
  return head.find(marker) != std::string_view::npos &&
         line.substr(0, at + 1).find("@{") == std::string_view::npos;
}

}  // namespace

struct FileSearch::State {
  State(const FileToSearch& searched, SearchProgress before)
      : file(searched), character_key(speaker_key(searched.character)), progress_base(before) {}

  const FileToSearch& file;
  std::string character_key;
  SearchProgress progress_base;
  std::size_t size = 0;                      // bytes in the buffer
  std::size_t scan = 0;                      // where the lines not yet searched begin
  std::uint64_t base = 0;                    // where the buffer begins in the file
  std::size_t counted_pos = 0;               // line ends before it are counted ...
  std::uint64_t counted_lines = 0;           // ... here
  std::string last_dated;                    // the last dated line before the buffer's lines
  std::size_t dated_at = std::string::npos;  // the last dated line seen in the buffer ...
  std::size_t dated_known_to = 0;            // ... before this line start
  std::size_t after_left = 0;                // context lines still to show after the last hit
  std::uint64_t last_shown = 0;              // the number of the last line shown; 0: none
  std::uint64_t hits = 0;
  bool ends = false;
  bool stop = false;
  bool cancelled = false;
};

FileSearch::FileSearch(const SearchOptions& options, SearchSink& sink)
    : options_(options),
      sink_(sink),
      matcher_(options.patterns, options.whole_words),
      scan_(matcher_.folded_patterns()),
      filter_(options),
      sure_hits_(options.count_only && matcher_.matches_raw_ascii() && !filter_.filters_lines()) {}

FileOutcome FileSearch::run(ByteSource& source, const FileToSearch& file,
                            SearchProgress progress_base) {
  State state(file, progress_base);
  if (buffer_.size() < block_size) buffer_.resize(block_size);
  scan_.restart();
  FileOutcome outcome;
  try {
    read_all(source, state);
  } catch (const FileError& error) {
    outcome.error = error;
  }
  outcome.hits = state.hits;
  outcome.bytes = state.base + state.size;
  outcome.stopped = state.cancelled;
  return outcome;
}

void FileSearch::read_all(ByteSource& source, State& state) {
  const SearchProgress progress_base = state.progress_base;
  while (!state.stop) {
    fill(source, state);
    const std::size_t complete = complete_lines_end(buffer_.data(), state.size, state.ends);
    const bool has_new_lines = complete > state.scan;
    if (has_new_lines) search_region(state, complete);
    if (state.ends || state.stop) break;
    if (sink_.cancelled()) {
      state.stop = state.cancelled = true;
      break;
    }
    sink_.progress({progress_base.files, progress_base.bytes + state.base + complete});
    if (has_new_lines) {
      keep_for_next_block(state, complete);
    } else if (state.size == buffer_.size()) {
      buffer_.resize(buffer_.size() * 2);  // a line longer than the block
    }
  }
}

void FileSearch::fill(ByteSource& source, State& state) {
  while (state.size < buffer_.size()) {
    const std::size_t count = source.read(buffer_.data() + state.size, buffer_.size() - state.size);
    if (count == 0) {
      state.ends = true;
      return;
    }
    state.size += count;
  }
}

void FileSearch::search_region(State& state, std::size_t to) {
  const char* data = buffer_.data();
  std::size_t pos = state.scan;
  while (pos < to && !state.stop) {
    LineBounds line;
    std::size_t candidate = std::string::npos;
    if (matcher_.matches_everything() || state.after_left > 0) {
      line = line_at(data, pos, to);
    } else {
      candidate = scan_.next(data, pos, to);
      if (candidate >= to) break;
      line = line_around(data, pos, candidate, to);
    }
    consider(state, line, candidate);
    pos = line.next;
  }
  state.scan = to;
}

void FileSearch::consider(State& state, const LineBounds& line, std::size_t candidate) {
  if (options_.count_only) {
    if (is_sure_hit(line, candidate) || is_hit(state, line)) count_hit(state);
  } else if (is_hit(state, line)) {
    emit_hit(state, line);
  } else if (state.after_left > 0) {
    emit_context(state, line, line_number(state, buffer_.data(), line.begin));
    --state.after_left;
  }
}

// A count needs no more than the pattern found where the scan stopped, in the message.
// Only for speed, where is_hit would do: it takes 23 % off the time of a count of a
// word on 4 % of the lines over a 1 GB archive (27 % over one 1 GB log).
bool FileSearch::is_sure_hit(const LineBounds& line, std::size_t candidate) const {
  if (!sure_hits_ || candidate == std::string::npos) return false;
  const std::string_view text = text_of(buffer_.data(), line);
  const std::size_t at = candidate - line.begin;
  return matcher_.sure_match_at(text, at) && message_begins_by(text, at);
}

bool FileSearch::is_hit(State& state, const LineBounds& line) {
  display_.clear();
  append_without_color_tags(text_of(buffer_.data(), line), display_);
  const std::size_t marker_at = display_.find(marker);
  const std::size_t offset = marker_at == std::string::npos ? 0 : marker_at + marker.size();
  const std::string_view message = std::string_view(display_).substr(offset);
  if (filter_.filters_lines() &&
      !filter_.passes(dated_line_for(state, line), state.character_key)) {
    return false;
  }
  if (!matcher_.find(message, spans_)) return false;
  for (TextSpan& span : spans_) {
    span.begin += offset;
    span.end += offset;
  }
  return true;
}

std::size_t FileSearch::nearest_dated_line(State& state, std::size_t begin) const {
  const char* data = buffer_.data();
  for (std::size_t at = begin; at > state.dated_known_to;) {
    at = previous_line_start(data, state.dated_known_to, at);
    if (read_line_time(text_of(data, line_at(data, at, begin)))) {
      state.dated_at = at;
      break;
    }
  }
  state.dated_known_to = begin;
  return state.dated_at;
}

std::string_view FileSearch::dated_line_for(State& state, const LineBounds& line) const {
  const char* data = buffer_.data();
  if (read_line_time(text_of(data, line))) {
    state.dated_at = state.dated_known_to = line.begin;
    return text_of(data, line);
  }
  const std::size_t at = nearest_dated_line(state, line.begin);
  if (at == std::string::npos) return state.last_dated;
  return text_of(data, line_at(data, at, line.begin));
}

void FileSearch::emit_hit(State& state, const LineBounds& line) {
  const std::uint64_t number = line_number(state, buffer_.data(), line.begin);
  emit_context_before(state, line, number);
  const LineHeader header = read_line_header(dated_line_for(state, line));
  SearchLine out;
  out.path = state.file.path;
  out.number = number;
  out.byte_offset = state.base + line.begin;
  out.text = display_;
  out.hit = true;
  out.matches = spans_;
  out.time = header.time;
  out.channel = header.channel;
  out.speaker = header.speaker;
  out.character = state.file.character;
  sink_.line(out);
  state.last_shown = number;
  state.after_left = options_.after;
  count_hit(state);
}

void FileSearch::count_hit(State& state) {
  ++state.hits;
  if (options_.hits_per_file != 0 && state.hits >= options_.hits_per_file) state.stop = true;
  if (sink_.cancelled()) state.stop = state.cancelled = true;
}

void FileSearch::emit_context_before(State& state, const LineBounds& hit, std::uint64_t number) {
  const bool with_context = options_.before > 0 || options_.after > 0;
  std::uint64_t first = number > options_.before ? number - options_.before : 1;
  if (first <= state.last_shown) first = state.last_shown + 1;
  if (with_context && state.last_shown > 0 && first > state.last_shown + 1) sink_.group_break();
  starts_.clear();
  for (std::size_t begin = hit.begin; starts_.size() < number - first && begin > 0;) {
    begin = previous_line_start(buffer_.data(), 0, begin);
    starts_.push_back(begin);
  }
  for (std::size_t k = starts_.size(); k-- > 0;) {
    emit_context(state, line_at(buffer_.data(), starts_[k], hit.begin), number - (k + 1));
  }
}

void FileSearch::emit_context(State& state, const LineBounds& line, std::uint64_t number) {
  context_display_.clear();
  append_without_color_tags(text_of(buffer_.data(), line), context_display_);
  SearchLine out;
  out.path = state.file.path;
  out.number = number;
  out.byte_offset = state.base + line.begin;
  out.text = context_display_;
  out.character = state.file.character;
  sink_.line(out);
  state.last_shown = number;
}

std::uint64_t FileSearch::line_number(State& state, const char* data, std::size_t begin) {
  state.counted_lines += count_line_ends(data, state.counted_pos, begin);
  state.counted_pos = begin;
  return state.counted_lines + 1;
}

void FileSearch::keep_for_next_block(State& state, std::size_t complete) {
  char* data = buffer_.data();
  if (!options_.count_only) line_number(state, data, complete);
  if (const std::size_t at = nearest_dated_line(state, complete); at != std::string::npos) {
    state.last_dated.assign(text_of(data, line_at(data, at, complete)));
  }
  std::size_t keep = complete;  // the lines that context before a hit may show
  for (std::size_t lines = 0; lines < options_.before && keep > 0; ++lines) {
    keep = previous_line_start(data, 0, keep);
  }
  std::memmove(data, data + keep, state.size - keep);
  state.size -= keep;
  state.base += keep;
  state.scan = complete - keep;
  state.counted_pos -= keep;
  state.dated_at = std::string::npos;  // last_dated holds it now
  state.dated_known_to = state.scan;
  scan_.restart();
  if (state.size > buffer_.size() / 2) buffer_.resize(buffer_.size() * 2);
}

}  // namespace vorlen
