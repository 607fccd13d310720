#include "cleaning/clean_file.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include "cleaning/block_cleaner.h"
#include "cleaning/clean_output.h"
#include "cleaning/line_blocks.h"
#include "cleaning/ordered_blocks.h"
#include "cleaning/raw_log.h"
#include "cleaning/scene_filter.h"
#include "cleaning/speaker_finder.h"
#include "cleaning/speaker_pass.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

constexpr std::uint64_t progress_interval = 1 << 16;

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

// Throws std::invalid_argument, before any output is opened, for a range that
// starts after its end.
SceneFilter scene_filter_of(const CleaningOptions& options) {
  return SceneFilter(options.scene);
}

// One run of the cleaner over a log: every run, whatever it keeps and wherever it
// writes, reads the log in blocks of whole lines, cleans them on up to four threads
// when the machine has the processors, and writes them in the log's order.
class CleanRun {
 public:
  // max_kept: the run stops once that many lines are kept (0: no limit).
  CleanRun(const CleanInput& input, const CleaningOptions& options, CleanRunObserver* observer,
           std::uint64_t max_kept = 0)
      : options_(options),
        observer_(observer),
        source_(input.source),
        title_(title_of(input.path)),
        max_kept_(max_kept) {
    progress_.input_size = input.size;
  }

  // Cleans the log into writer, within the format's frame; cancelled when the
  // observer asked to stop.
  template <typename Writer>
  CleanEnd clean_into(Writer& writer, LineCounts& counts, const SceneFilter& scene) {
    const std::unique_ptr<LineFormatter> formatter = make_line_formatter(format_of(options_));
    std::string frame;
    formatter->begin(frame, title_);
    writer.write(frame);
    const bool speakers = SpeakerPass::wanted(options_);
    std::optional<std::vector<std::string>> met;
    if (speakers && reads_speakers_first() && source_.restart()) met = meet_speakers(scene);
    if (cancelled_) return CleanEnd::cancelled;
    // Speakers learnt as the lines come are learnt in the log's order, on one thread.
    const int helpers = !speakers || met ? block_helpers() : 0;
    std::optional<BlockSpeakers> block_speakers;
    if (speakers) block_speakers = BlockSpeakers{met ? &*met : nullptr};
    clean_blocks(writer, counts, scene, block_speakers, helpers);
    if (cancelled_ || asks_to_stop()) return CleanEnd::cancelled;
    frame.clear();
    formatter->end(frame);
    writer.write(frame);
    return CleanEnd::done;
  }

 private:
  // The speakers are met on a first reading, which numbers and names them from the
  // first line on: a name mentioned before its owner first speaks is hidden too. A
  // run that stops early reads the log once unless names are hidden, learning its
  // speakers as they come, as a log that can be read only once (a pipe) does.
  bool reads_speakers_first() const { return max_kept_ == 0 || options_.names.anonymise; }

  template <typename Writer>
  void clean_blocks(Writer& writer, LineCounts& counts, const SceneFilter& scene,
                    const std::optional<BlockSpeakers>& speakers, int helpers) {
    std::vector<std::optional<BlockCleaner>> cleaners(workers(helpers));
    BlockReader reader(source_);
    std::string head;
    BlockSteps steps;
    steps.fill = [&](WorkBlock& block) { return fill_block(reader, block, head); };
    steps.work = [&](WorkBlock& block, int worker) {
      if (!cleaners[worker]) cleaners[worker].emplace(options_, scene, speakers, max_kept_);
      cleaners[worker]->clean(block);
    };
    steps.take = [&](WorkBlock& block) { return take_block(writer, counts, block); };
    run_blocks_in_order(steps, helpers);
  }

  // Writes a cleaned block and counts it; false once the run has kept all it keeps,
  // or is to stop.
  template <typename Writer>
  bool take_block(Writer& writer, LineCounts& counts, const WorkBlock& block) {
    if (cancelled_) return false;
    const std::uint64_t before = counts.orig_lines;
    const std::uint64_t wanted = max_kept_ - counts.filtered_lines;
    const bool last = max_kept_ != 0 && block.lines_kept >= wanted;
    if (last) {
      const WorkBlock::KeptEnd& end = block.kept_ends[wanted - 1];
      writer.write(std::string_view(block.output).substr(0, end.output_size));
      counts.orig_lines += end.lines_read;
      counts.filtered_lines += wanted;
    } else {
      writer.write(block.output);
      counts.orig_lines += block.lines_read;
      counts.filtered_lines += block.lines_kept;
    }
    if (observer_ && before / progress_interval != counts.orig_lines / progress_interval) {
      report_progress(counts);
    }
    return !last;
  }

  // The first reading of a run that shows speakers or hides names, on several threads:
  // the notes of the kept lines' speakers in the order they first speak, each
  // spelling once. The source is then read again from its start.
  std::vector<std::string> meet_speakers(const SceneFilter& scene) {
    std::vector<std::optional<SpeakerFinder>> finders(workers(block_helpers()));
    std::vector<std::string> met;
    std::unordered_set<std::string> known;
    {
      BlockReader reader(source_);
      std::string head;
      BlockSteps steps;
      steps.fill = [&](WorkBlock& block) { return fill_block(reader, block, head); };
      steps.work = [&](WorkBlock& block, int worker) {
        if (!finders[worker]) finders[worker].emplace(options_, scene);
        finders[worker]->find(block.input.view(), block.message_head, block.notes);
      };
      steps.take = [&](WorkBlock& block) {
        for (std::string& note : block.notes) {
          if (known.insert(note).second) met.push_back(std::move(note));
        }
        return !cancelled_;
      };
      run_blocks_in_order(steps, block_helpers());
    }
    source_.restart();
    return met;
  }

  // The next block, told the last timestamped line before it; head is that line,
  // carried from one block to the next. False at the end of the log, or when the
  // observer asks to stop.
  bool fill_block(BlockReader& reader, WorkBlock& block, std::string& head) {
    if (asks_to_stop()) return false;
    block.message_head.assign(head);
    if (!reader.next(block.input)) return false;
    if (const std::string_view last = last_message_head(block.input.view()); !last.empty()) {
      head.assign(last);
    }
    return true;
  }

  // Whether the observer asks to stop; once it has, the run stops.
  bool asks_to_stop() {
    if (!cancelled_ && observer_ != nullptr) cancelled_ = observer_->cancelled();
    return cancelled_;
  }

  // The helpers that clean blocks beside the calling thread, one for each further
  // processor up to max_block_helpers, exist only for speed: see the figures in
  // docs/benchmarks.md.
  static int block_helpers() {
    const unsigned processors = std::thread::hardware_concurrency();
    return processors < 2 ? 0
                          : static_cast<int>(std::min<unsigned>(processors - 1, max_block_helpers));
  }
  static std::size_t workers(int helpers) { return static_cast<std::size_t>(helpers) + 1; }

  void report_progress(const LineCounts& counts) {
    progress_.counts = counts;
    progress_.bytes_read = source_.bytes();
    observer_->progress(progress_);
  }

  const CleaningOptions& options_;
  CleanRunObserver* observer_;
  CountingSource source_;
  std::string title_;
  std::uint64_t max_kept_;
  CleanProgress progress_;
  bool cancelled_ = false;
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
  const SceneFilter scene = scene_filter_of(options);
  const std::optional<platform::FileInfo> existing = platform::file_info(output);
  result.end = check_output(input, output, existing, observer);
  if (result.end != CleanEnd::done) return;
  if (observer && observer->cancelled()) {
    result.end = CleanEnd::cancelled;
    return;
  }
  CleanOutput out(output, existing);
  if (observer) observer->started();
  result.end = CleanRun(input, options, observer).clean_into(out.writer(), result.counts, scene);
  if (result.end == CleanEnd::done) out.commit();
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
    const SceneFilter scene = scene_filter_of(options);
    BufferedWriter writer(output);
    if (observer) observer->started();
    result.end = CleanRun(input, options, observer).clean_into(writer, result.counts, scene);
    if (result.end == CleanEnd::done) writer.flush();
  });
}

CleanResult clean_to_memory(const CleanInput& input, std::string& out,
                            const CleaningOptions& options, std::uint64_t max_kept,
                            CleanRunObserver* observer) {
  return guarded(input, [&](CleanResult& result) {
    const SceneFilter scene = scene_filter_of(options);
    StringWriter writer{out};
    result.end =
        CleanRun(input, options, observer, max_kept).clean_into(writer, result.counts, scene);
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
