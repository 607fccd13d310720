#include "cleaning/clean_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include "cleaning/clean_output.h"
#include "cleaning/line_blocks.h"
#include "cleaning/line_cleaner.h"
#include "cleaning/log_text.h"
#include "cleaning/message_filter.h"
#include "cleaning/ordered_blocks.h"
#include "cleaning/raw_log.h"
#include "cleaning/scene_filter.h"
#include "cleaning/speaker_finder.h"
#include "cleaning/speaker_pass.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

constexpr std::uint64_t progress_interval = 1 << 16;
constexpr std::uint64_t cancel_interval = 1 << 10;

// Thrown between lines when the observer asks to stop.
struct RunCancelled {};

// Counts the bytes a source gives, for the progress reports.
class CountingSource final : public ByteSource {
 public:
  explicit CountingSource(ByteSource& source) : source_(source) {}
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t count = source_.read(buffer, capacity);
    bytes_ += count;
    return count;
  }
  bool restart() override {
    bytes_ = 0;
    return source_.restart();
  }
  std::uint64_t bytes() const { return bytes_; }

 private:
  ByteSource& source_;
  std::uint64_t bytes_ = 0;
};

// Collects the output in memory, up to a number of kept lines.
struct StringWriter {
  std::string& out;
  void write(std::string_view bytes) { out.append(bytes); }
};

// The input's file name, the title of a formatted output.
std::string title_of(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

FormatOptions format_of(const CleaningOptions& options) {
  FormatOptions format = options.output;
  format.colors = options.keep_color;
  return format;
}

// Throws std::invalid_argument, before any output is opened, for a range that
// starts after its end.
SceneFilter scene_filter_of(const CleaningOptions& options) {
  return SceneFilter(options.scene);
}

// What a run does to each line it keeps: the filter, the cleaner and the formatter,
// with their scratch space. One for each thread that cleans; copy_heads as for the
// MessageFilter.
class LineWork {
 public:
  explicit LineWork(const CleaningOptions& options, bool copy_heads = false)
      : filter_(options, copy_heads),
        cleaner_(options),
        formatter_(make_line_formatter(format_of(options))),
        text_as_cleaned_(formatter_->writes_text_as_cleaned()),
        frame_(formatter_->plain_frame()) {}

  MessageFilter& filter() { return filter_; }
  LineFormatter& formatter() { return *formatter_; }
  bool text_as_cleaned() const { return text_as_cleaned_; }

  // The line the filter has just kept, cleaned into cleaned (which it replaces);
  // known_utf8 when the line is known to be valid UTF-8.
  void clean(const LogLine& line, std::string& cleaned, bool known_utf8 = false) {
    cleaned.clear();
    cleaner_.clean_into(filtered(line), work_, cleaned, known_utf8);
  }

  // Appends the line the filter has just kept, cleaned and formatted, to out.
  void append(const LogLine& line, std::string& out, bool known_utf8 = false) {
    if (text_as_cleaned_) {
      cleaner_.clean_into(filtered(line), work_, out, known_utf8);
      return;
    }
    if (frame_) {
      append_framed(line, out, known_utf8);
      return;
    }
    clean(line, cleaned_, known_utf8);
    format_cleaned_line(*formatter_, out, cleaned_);
  }

 private:
  // The line the filter has just kept, with what the filter found of its header.
  CleanerLine filtered(const LogLine& line) const {
    return {line.text, line.has_line_end, filter_.line_has_header()};
  }

  // Cleans the line straight into out, inside the format's frame; a line whose text
  // needs more than the frame is taken out again and given to the formatter.
  void append_framed(const LogLine& line, std::string& out, bool known_utf8) {
    const std::size_t line_start = out.size();
    out.append(frame_->open);
    const std::size_t text_start = out.size();
    cleaner_.clean_into(filtered(line), work_, out, known_utf8);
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

  MessageFilter filter_;
  LineCleaner cleaner_;
  std::unique_ptr<LineFormatter> formatter_;
  bool text_as_cleaned_;
  const LineFormatter::LineFrame* frame_;
  std::string work_;
  std::string cleaned_;
};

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

// One thread's part of a run over blocks: its line work and, when speakers are shown
// or names hidden, a speaker pass of its own that has met every speaker of the log.
class BlockWorker {
 public:
  // met: the notes of every speaker in the order they first speak; nullptr: no speakers.
  BlockWorker(const CleaningOptions& options, const std::vector<std::string>* met)
      : work_(options),
        inserts_only_utf8_(inserts_only_utf8(options)),
        inserts_no_markup_(inserts_only_utf8_ && inserts_no_markup_byte(options)),
        looks_for_markup_(work_.formatter().plain_frame() != nullptr) {
    if (met == nullptr) return;
    speakers_.emplace(options);
    for (const std::string& note : *met) speakers_->meet(speaker_of_note(note));
  }

  MessageFilter& filter() { return work_.filter(); }

  // Before the lines of a block: whether the block is valid UTF-8, and for a format
  // that frames its lines, whether it holds no byte that HTML escapes. Its lines are
  // then cleaned, and formatted, as known so. The filter goes on after head, the
  // last timestamped line before the block.
  void start_block(std::string_view block, std::string_view head) {
    work_.filter().resume_after(head);
    const BlockText text =
        looks_for_markup_ ? check_block_text(block) : BlockText{is_valid_utf8(block), false};
    block_utf8_ = text.valid_utf8;
    work_.formatter().know_utf8(block_utf8_ && inserts_only_utf8_);
    work_.formatter().know_markup_free(block_utf8_ && text.markup_free && inserts_no_markup_);
  }

  // Appends the line cleaned and formatted to out.
  void append(const LogLine& line, std::string& out) {
    if (!speakers_) {
      work_.append(line, out, block_utf8_);
      return;
    }
    work_.clean(line, cleaned_, block_utf8_);
    format_spoken_line(work_.formatter(), out, *speakers_, line.text, work_.filter().head(),
                       cleaned_, spoken_);
  }

 private:
  LineWork work_;
  bool inserts_only_utf8_;
  bool inserts_no_markup_;
  bool looks_for_markup_;
  bool block_utf8_ = false;
  std::optional<SpeakerPass> speakers_;
  std::string cleaned_;
  std::string spoken_;
};

class LineRun {
 public:
  LineRun(const CleanInput& input, const CleaningOptions& options, CleanRunObserver* observer)
      : options_(options),
        observer_(observer),
        source_(input.source),
        title_(title_of(input.path)) {
    progress_.input_size = input.size;
  }

  // Stops once max_kept lines are kept (0: no limit).
  template <typename Writer>
  void clean_into(Writer& writer, LineCounts& counts, SceneFilter scene,
                  std::uint64_t max_kept = 0) {
    std::optional<SpeakerPass> speakers;
    if (SpeakerPass::wanted(options_)) speakers.emplace(options_);
    // Lines read one at a time are gone before the speaker of a message's next lines
    // is asked: the head is copied then.
    LineWork line_work(options_, speakers.has_value());
    std::string formatted;
    line_work.formatter().begin(formatted, title_);
    writer.write(formatted);
    // Speakers are met on a first reading, which a log read once (a pipe) cannot have.
    if (max_kept == 0 && !scene.has_range() && (!speakers || source_.restart())) {
      std::optional<std::vector<std::string>> met;
      if (speakers) met = meet_speakers_in_blocks(scene);
      clean_blocks(writer, counts, scene, met ? &*met : nullptr);
    } else {
      clean_lines(writer, counts, scene, max_kept, line_work, speakers);
    }
    if (observer_ && observer_->cancelled()) throw RunCancelled{};
    formatted.clear();
    line_work.formatter().end(formatted);
    writer.write(formatted);
  }

 private:
  // Line by line, on this thread: for what follows the lines in order (a time range),
  // for speakers in a log read once (learnt as they come), and for a run that stops
  // early.
  template <typename Writer>
  void clean_lines(Writer& writer, LineCounts& counts, SceneFilter& scene, std::uint64_t max_kept,
                   LineWork& line_work, std::optional<SpeakerPass>& speakers) {
    if (speakers && options_.names.anonymise) meet_speakers_first(scene, *speakers);
    LineReader reader(source_);
    std::string cleaned;
    std::string formatted;
    std::string spoken;
    LogLine read;
    while (reader.next(read)) {
      ++counts.orig_lines;
      if (counts.orig_lines % cancel_interval == 0) between_lines(counts);
      // Both follow every line, whatever the other filters say.
      const bool in_scene = scene.in_range(read.text);
      const bool kept = line_work.filter().keeps(read.text);
      if (!in_scene || !kept || !scene.holds_a_word(read.text)) continue;
      line_work.clean(read, cleaned);
      if (speakers) {
        formatted.clear();
        format_spoken_line(line_work.formatter(), formatted, *speakers, read.text,
                           line_work.filter().head(), cleaned, spoken);
        writer.write(formatted);
      } else if (line_work.text_as_cleaned()) {
        writer.write(cleaned);
      } else {
        formatted.clear();
        format_cleaned_line(line_work.formatter(), formatted, cleaned);
        writer.write(formatted);
      }
      ++counts.filtered_lines;
      if (max_kept != 0 && counts.filtered_lines >= max_kept) break;
    }
  }

  // Every line cleaned on its own: blocks of lines are cleaned on two threads when
  // the machine has two processors, and written in the log's order. met: the speakers
  // of the log in the order they first speak, when speakers are shown or names hidden.
  template <typename Writer>
  void clean_blocks(Writer& writer, LineCounts& counts, const SceneFilter& scene,
                    const std::vector<std::string>* met) {
    std::array<std::optional<BlockWorker>, 2> workers;
    BlockReader reader(source_);
    std::string head;
    BlockSteps steps;
    steps.fill = [&](WorkBlock& block) { return fill_block(reader, block, head); };
    steps.work = [&](WorkBlock& block, int worker) {
      if (!workers[worker]) workers[worker].emplace(options_, met);
      BlockWorker& line_work = *workers[worker];
      // A block of valid UTF-8 is checked at once, not line by line: every line of it
      // is valid, since lines end at an ASCII byte.
      line_work.start_block(block.input.view(), block.message_head);
      for_each_line(block.input.view(), [&](const LogLine& line) {
        ++block.lines_read;
        if (!line_work.filter().keeps(line.text) || !scene.holds_a_word(line.text)) return;
        line_work.append(line, block.output);
        ++block.lines_kept;
      });
    };
    steps.take = [&](WorkBlock& block) {
      writer.write(block.output);
      const std::uint64_t before = counts.orig_lines;
      counts.orig_lines += block.lines_read;
      counts.filtered_lines += block.lines_kept;
      if (observer_ && before / progress_interval != counts.orig_lines / progress_interval) {
        report_progress(counts);
      }
    };
    run_blocks_in_order(steps, two_processors());
  }

  // The first reading of a run that shows speakers or hides names, on two threads:
  // the notes of the kept lines' speakers in the order they first speak, each
  // spelling once. The source is then read again from its start.
  std::vector<std::string> meet_speakers_in_blocks(const SceneFilter& scene) {
    std::array<std::optional<SpeakerFinder>, 2> finders;
    std::vector<std::string> met;
    std::unordered_set<std::string> known;
    {
      BlockReader reader(source_);
      std::string head;
      BlockSteps steps;
      steps.fill = [&](WorkBlock& block) { return fill_block(reader, block, head); };
      steps.work = [&](WorkBlock& block, int worker) {
        if (!finders[worker]) finders[worker].emplace(options_);
        finders[worker]->find(block.input.view(), block.message_head, scene, block.notes);
      };
      steps.take = [&](WorkBlock& block) {
        for (std::string& note : block.notes) {
          if (known.insert(note).second) met.push_back(std::move(note));
        }
      };
      run_blocks_in_order(steps, two_processors());
    }
    source_.restart();
    return met;
  }

  // The next block, told the last timestamped line before it; head is that line,
  // carried from one block to the next.
  bool fill_block(BlockReader& reader, WorkBlock& block, std::string& head) {
    if (observer_ && observer_->cancelled()) throw RunCancelled{};
    block.message_head.assign(head);
    if (!reader.next(block.input)) return false;
    if (const std::string_view last = last_message_head(block.input.view()); !last.empty()) {
      head.assign(last);
    }
    return true;
  }

  static bool two_processors() { return std::thread::hardware_concurrency() >= 2; }

  // Reads the whole log once before cleaning it, when it can be read twice, so that
  // the speakers are numbered and named from the first line on: a name mentioned
  // before its owner first speaks is hidden too. Only what tells a kept line's
  // speaker is done here; a log read once learns its speakers as they come.
  void meet_speakers_first(SceneFilter scene, SpeakerPass& speakers) {
    if (!source_.restart()) return;
    {
      MessageFilter filter(options_, true);
      LineReader reader(source_);
      LogLine read;
      for (std::uint64_t lines = 1; reader.next(read); ++lines) {
        if (lines % cancel_interval == 0 && observer_ && observer_->cancelled()) {
          throw RunCancelled{};
        }
        const bool in_scene = scene.in_range(read.text);
        const bool kept = filter.keeps(read.text);
        if (in_scene && kept && scene.holds_a_word(read.text)) speakers.meet(filter.head());
      }
    }
    source_.restart();
  }

  void between_lines(const LineCounts& counts) {
    if (!observer_) return;
    if (observer_->cancelled()) throw RunCancelled{};
    if (counts.orig_lines % progress_interval == 0) report_progress(counts);
  }

  void report_progress(const LineCounts& counts) {
    progress_.counts = counts;
    progress_.bytes_read = source_.bytes();
    observer_->progress(progress_);
  }

  const CleaningOptions& options_;
  CleanRunObserver* observer_;
  CountingSource source_;
  std::string title_;
  CleanProgress progress_;
};

// Whether the run may write output, which holds what existing describes.
CleanEnd check_output(const CleanInput& input, const std::filesystem::path& output,
                      const std::optional<platform::FileInfo>& existing,
                      CleanRunObserver* observer) {
  std::vector<platform::FileIdentity> inputs;
  if (input.identity) inputs.push_back(*input.identity);
  return check_output_file(output, existing, inputs,
                           "is the input file itself; choose another output file so that the log "
                           "is not overwritten",
                           observer);
}

void run(const CleanInput& input, const std::filesystem::path& output,
         const CleaningOptions& options, CleanRunObserver* observer, CleanResult& result) {
  SceneFilter scene = scene_filter_of(options);
  const std::optional<platform::FileInfo> existing = platform::file_info(output);
  result.end = check_output(input, output, existing, observer);
  if (result.end != CleanEnd::done) return;
  if (observer && observer->cancelled()) throw RunCancelled{};
  CleanOutput out(output, existing);
  if (observer) observer->started();
  LineRun(input, options, observer).clean_into(out.writer(), result.counts, std::move(scene));
  out.commit();
}

}  // namespace

CleanEnd check_output_file(const std::filesystem::path& output,
                           const std::optional<platform::FileInfo>& existing,
                           const std::vector<platform::FileIdentity>& inputs,
                           std::string_view input_reason, CleanRunObserver* observer) {
  if (!existing) return CleanEnd::done;
  for (const platform::FileIdentity& input : inputs) {
    if (existing->identity == input) {
      throw FileError(platform::path_to_utf8(output), std::string(input_reason));
    }
  }
  if (existing->kind == platform::FileKind::regular && looks_like_raw_log(output) &&
      !(observer && observer->replace_raw_log(output))) {
    return CleanEnd::declined;
  }
  return CleanEnd::done;
}

std::string processing_done_text(const LineCounts& counts) {
  return "Processing done! (" + std::to_string(counts.filtered_lines) + " lines kept out of " +
         std::to_string(counts.orig_lines) + " original lines)";
}

namespace {

// Runs a cleaning step, turning what it throws into the result's end and error.
template <typename Step>
CleanResult guarded(const CleanInput& input, Step step) {
  CleanResult result;
  const auto fail = [&result](FileError error) {
    result.end = CleanEnd::failed;
    result.error = std::move(error);
  };
  try {
    step(result);
  } catch (const RunCancelled&) {
    result.end = CleanEnd::cancelled;
  } catch (const FileError& error) {
    fail(error);
  } catch (const std::bad_alloc&) {
    fail(FileError(input.path, "not enough memory to clean it (a line too long?)"));
  } catch (const std::exception& error) {
    fail(FileError(input.path, error.what()));
  }
  return result;
}

}  // namespace

CleanResult clean_source(const CleanInput& input, const std::filesystem::path& output,
                         const CleaningOptions& options, CleanRunObserver* observer) {
  return guarded(input,
                 [&](CleanResult& result) { run(input, output, options, observer, result); });
}

CleanResult clean_to_handle(const CleanInput& input, platform::FileHandle& output,
                            const CleaningOptions& options, CleanRunObserver* observer) {
  return guarded(input, [&](CleanResult& result) {
    SceneFilter scene = scene_filter_of(options);
    BufferedWriter writer(output);
    if (observer) observer->started();
    LineRun(input, options, observer).clean_into(writer, result.counts, std::move(scene));
    writer.flush();
  });
}

CleanResult clean_to_memory(const CleanInput& input, std::string& out,
                            const CleaningOptions& options, std::uint64_t max_kept,
                            CleanRunObserver* observer) {
  return guarded(input, [&](CleanResult& result) {
    SceneFilter scene = scene_filter_of(options);
    StringWriter writer{out};
    LineRun(input, options, observer).clean_into(writer, result.counts, std::move(scene), max_kept);
  });
}

CleanResult clean_file(const std::filesystem::path& input, const std::filesystem::path& output,
                       const CleaningOptions& options, CleanRunObserver* observer) {
  platform::FileHandle file;
  platform::FileInfo info;
  try {
    file = platform::open_input(input);
    info = file.info();
  } catch (const FileError& error) {
    CleanResult result;
    result.end = CleanEnd::failed;
    result.error = error;
    return result;
  }
  FileSource source(file, info.kind == platform::FileKind::regular);
  return clean_source({source, platform::path_to_utf8(input), info.identity, info.size}, output,
                      options, observer);
}

}  // namespace vorlen
