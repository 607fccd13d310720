/*
 * Merges the entries of several logs into one output. Each log offers one head, its next unread
 * entry; the loop moves the earliest head into a window where copies from different logs can meet,
 * refills that log, then writes or drops the lines that leave the window's front. Both entry
 * points open the inputs, run the loop and copy its counts into the result, inside a wrapper that
 * turns a stop or an error into the result's end. Lines live in the window's pool and are passed
 * around by index, which may be used only until it is released.
 */
#include "merge/log_merge.h"

#include <functional>
#include <limits>
#include <new>
#include <optional>

#include "cleaning/clean_output.h"
#include "merge/copy_window.h"
#include "merge/merge_inputs.h"
#include "merge/merged_writer.h"
#include "merge/message_key.h"

namespace vorlen {
namespace {

// Counted in entries over all logs together: an entry of several lines moves the count by one.
constexpr std::uint64_t lines_between_questions = 4096;

// Thrown by ask_observer to unwind the loop from any depth; guarded turns it into
// CleanEnd::cancelled.
struct MergeStopped {};

std::vector<std::int64_t> offsets_of(const std::vector<MergeLogReport>& reports) {
  std::vector<std::int64_t> offsets;
  offsets.reserve(reports.size());
  for (const MergeLogReport& report : reports) offsets.push_back(report.offset);
  return offsets;
}

std::vector<std::size_t> characters_of(const std::vector<MergeInput>& inputs) {
  std::vector<std::size_t> characters;
  characters.reserve(inputs.size());
  for (const MergeInput& input : inputs) characters.push_back(input.character);
  return characters;
}

// The k-way merge of the logs' entries into the window, and out of it into the writer.
class MergeLoop {
 public:
  // Copies the offsets out of the reports, so open_merge_inputs must have set them before. The
  // observer may be null.
  MergeLoop(std::vector<MergeInput>& inputs, std::vector<MergeLogReport>& reports,
            std::int64_t tolerance, CleanRunObserver* observer)
      : inputs_(inputs),
        reports_(reports),
        observer_(observer),
        window_(characters_of(inputs), tolerance),
        offsets_(offsets_of(reports)),
        heads_(inputs.size(), no_head),
        head_times_(inputs.size(), no_time) {
    // advance reads through readers_[log], so the readers are made before the first heads are
    // fetched.
    for (const MergeInput& input : inputs_) {
      readers_.push_back(std::make_unique<EntryReader>(*input.source));
      progress_.input_size += input.info.size;
    }
    for (std::size_t log = 0; log < inputs_.size(); ++log) advance(log);
  }

  // The log that gave a line is refilled before the frontier is taken, so the frontier takes in
  // that log's following entry too. With heads at 100 and 103, the line at 100 enters the window,
  // its log refills with 101, and the frontier is 101.
  void run(BufferedWriter& out) {
    std::vector<std::string> names;
    for (const MergeInput& input : inputs_) names.push_back(input.name);
    MergedWriter writer(out, offsets_, std::move(names), window_.many_characters());
    for (std::size_t log = earliest_head(); log != no_log; log = earliest_head()) {
      window_.add(heads_[log]);
      // advance leaves the head alone at the end of a log, so it is cleared first; otherwise the
      // finished log would offer the same line again.
      heads_[log] = no_head;
      advance(log);
      const std::int64_t frontier = earliest_time();
      // A full window gives up its front even when the frontier does not yet allow it, which keeps
      // memory bounded.
      while (!window_.empty() && (window_.front_ready(frontier) || window_.full())) {
        leave(writer);
      }
    }
    while (!window_.empty()) leave(writer);
    writer.finish();
  }

  const LineCounts& counts() const { return progress_.counts; }

 private:
  // Reads the log's next entry into its head, in the room of the line there.
  void advance(std::size_t log) {
    // The room is taken before the read so that the reader fills it in place. At the end of the
    // log it goes straight back and the head stays no_head.
    const std::size_t index = window_.new_line();
    WindowLine& line = window_.line(index);
    if (!readers_[log]->next(line.entry)) {
      window_.release(index);
      return;
    }
    heads_[log] = index;
    reports_[log].lines_read += line.entry.line_count;
    progress_.counts.orig_lines += line.entry.line_count;
    prepare(line, log);
    // Must follow prepare, which sets the time. The copy lets earliest_head compare logs without
    // going to the window.
    head_times_[log] = line.time;
    if (++entries_ % lines_between_questions == 0) ask_observer();
  }

  // The room may have held an earlier entry, so the fields are reset before the early returns.
  // words is not reset and means something only when chat is true.
  void prepare(WindowLine& line, std::size_t log) {
    line.log = log;
    line.time = no_time;
    line.chat = line.first_person = line.kept = false;
    line.key.clear();
    line.key_hash = line.bytes_hash = 0;
    // Done before the check for a time, so that an entry without one gets its hash too. The
    // timestamp is left out, so copies written on different clocks hash alike.
    if (window_.shares_character(log)) {
      line.bytes_hash = std::hash<std::string_view>{}(after_timestamp(line.entry));
    }
    // The entry keeps no_time, by which the writer knows not to put a timestamp over its text.
    if (!line.entry.time) return;
    // Puts the time on the merge's clock: 12:00:05 in a log with an offset of -5 counts as
    // 12:00:00.
    line.time = *line.entry.time + offsets_[log];
    const std::string_view first = first_line(line.entry);
    const ChatLineParts parts = read_chat_line(first);
    if (!parts.chat) return;
    line.chat = true;
    line.first_person = parts.first_person;
    line.words = word_spans(first, parts);
    if (window_.many_characters()) {
      append_message_key(parts, speakers_.key_of(parts, inputs_[log].character_key),
                         std::string_view(line.entry.text).substr(first.size()), line.key);
      line.key_hash = std::hash<std::string>{}(line.key);
    }
  }

  // The log whose next entry comes first (the first such log on a tie), or no_log.
  std::size_t earliest_head() const {
    std::size_t earliest = no_log;
    for (std::size_t log = 0; log < heads_.size(); ++log) {
      if (heads_[log] != no_head &&
          (earliest == no_log || head_times_[log] < head_times_[earliest])) {
        earliest = log;
      }
    }
    return earliest;
  }

  // With all logs at their end this is the largest time there is, a frontier that no line lies
  // beyond.
  std::int64_t earliest_time() const {
    const std::size_t log = earliest_head();
    return log == no_log ? std::numeric_limits<std::int64_t>::max() : head_times_[log];
  }

  // prepare sets kept to false, so only the window can have set it by the time it is read here.
  // Each entry adds its lines to exactly one of lines_written and duplicates_dropped. The release
  // comes last because line refers to the room it gives back.
  void leave(MergedWriter& writer) {
    const std::size_t index = window_.take_front(verbs_);
    const WindowLine& line = window_.line(index);
    MergeLogReport& report = reports_[line.log];
    if (line.kept) {
      writer.write(line, verbs_);
      report.lines_written += line.entry.line_count;
      progress_.counts.filtered_lines += line.entry.line_count;
    } else {
      report.duplicates_dropped += line.entry.line_count;
    }
    window_.release(index);
  }

  void ask_observer() {
    if (!observer_) return;
    if (observer_->cancelled()) throw MergeStopped{};
    // Summed afresh each time, since consumed() gives a reader's total so far and not what was
    // added since the last question.
    progress_.bytes_read = 0;
    for (const auto& reader : readers_) progress_.bytes_read += reader->consumed();
    observer_->progress(progress_);
  }

  std::vector<MergeInput>& inputs_;
  std::vector<MergeLogReport>& reports_;
  CleanRunObserver* observer_;
  CopyWindow window_;
  VerbForms verbs_;
  SpeakerKeys speakers_;
  std::vector<std::int64_t> offsets_;  // by log
  static constexpr std::size_t no_head = std::numeric_limits<std::size_t>::max();
  static constexpr std::size_t no_log = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> heads_;        // by log, its next entry in the window's pool, or no_head
  std::vector<std::int64_t> head_times_;  // by log, the time of its next entry
  CleanProgress progress_;
  std::uint64_t entries_ = 0;
  // Each reads from a source owned by inputs_, so the inputs must outlive the loop.
  std::vector<std::unique_ptr<EntryReader>> readers_;
};

// Whether the merge may write output, which holds what existing describes.
CleanEnd check_output(const std::vector<MergeInput>& inputs, const std::filesystem::path& output,
                      const std::optional<platform::FileInfo>& existing,
                      CleanRunObserver* observer) {
  std::vector<platform::FileIdentity> identities;
  identities.reserve(inputs.size());
  for (const MergeInput& input : inputs) identities.push_back(input.info.identity);
  return check_output_file(output, existing, identities,
                           "is one of the logs to merge; choose another output file so that no "
                           "log is overwritten",
                           observer);
}

// Runs a step of the merge, turning what it throws into the result's end and error.
MergeResult guarded(const std::function<void(MergeResult&)>& step) {
  // Keeps what the step filled in before it threw: the reports hold the lines counted so far,
  // while run.counts is copied only after the loop has returned.
  MergeResult result;
  const auto fail = [&result](FileError error) {
    result.run.end = CleanEnd::failed;
    result.run.error = std::move(error);
  };
  try {
    step(result);
  } catch (const MergeStopped&) {
    result.run.end = CleanEnd::cancelled;
  } catch (const FileError& error) {
    fail(error);
  } catch (const std::bad_alloc&) {
    fail(FileError("merge", "not enough memory to merge the logs (a line too long?)"));
  }
  return result;
}

}  // namespace

MergeResult merge_logs(const MergeRequest& request, const std::filesystem::path& output,
                       CleanRunObserver* observer) {
  return guarded([&](MergeResult& result) {
    std::vector<MergeInput> inputs = open_merge_inputs(request, result);
    // Looked up once and given to both the check and the output, so that both go by the same state
    // of the file.
    const std::optional<platform::FileInfo> existing = platform::file_info(output);
    result.run.end = check_output(inputs, output, existing, observer);
    // A refused output returns here, before CleanOutput is made.
    if (result.run.end != CleanEnd::done) return;
    CleanOutput out(output, existing);
    if (observer) observer->started();
    MergeLoop loop(inputs, result.logs, request.tolerance_seconds, observer);
    loop.run(out.writer());
    result.run.counts = loop.counts();
    // Reached only when the whole loop has run; a stop or an error throws past it.
    out.commit();
  });
}

MergeResult merge_logs_into(const MergeRequest& request, platform::FileHandle& output,
                            CleanRunObserver* observer) {
  return guarded([&](MergeResult& result) {
    std::vector<MergeInput> inputs = open_merge_inputs(request, result);
    BufferedWriter writer(output);
    if (observer) observer->started();
    MergeLoop loop(inputs, result.logs, request.tolerance_seconds, observer);
    loop.run(writer);
    result.run.counts = loop.counts();
    // Sends out what the writer still buffers. Whatever reached the output before a stop or an
    // error stays there, as nothing here is committed at the end.
    writer.flush();
  });
}

}  // namespace vorlen
