// Throughput of the output formats on generated, real-shaped log lines: the
// formatting alone, and cleaning plus formatting (the work a run does per line,
// without reading and writing files). Compare html with text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "cleaning/line_cleaner.h"
#include "cleaning/line_filter.h"
#include "cleaning/line_formatter.h"
#include "cleaning/log_files.h"
#include "cleaning/message_filter.h"
#include "platform/files.h"

namespace {

using vorlen::OutputFormat;

const std::vector<std::string> speakers = {"You", "Ann", "Bjørn", "Élodie", "Zhao", "[G]Kira"};
// "(SAY)" stands twice so that it is drawn twice as often as each other tag, 2 times in 7.
const std::vector<std::string> tags = {"(SAY)",   "(SAY)",      "(SAY/EMT)",  "(GUILD)",
                                       "(SHOUT)", "(UNIVERSE)", "(SYSTEM/XP)"};
const std::vector<std::string> words = {
    "the",   "forest", "café",   "is",    "quiet", "tonight", "we",   "should", "go",    "north",
    "to",    "the",    "market", "😀",     "déjà",  "vu",      "über", "garden", "river", "friend",
    "ready", "?",      "!",      "bring", "bread", "and",     "tea",  "it's",   "<3",    "R&D"};

// Lines as a log holds them: about one in three with colours, a little markup.
std::vector<std::string> raw_lines(std::size_t count) {
  // The fixed seed gives the same lines on each call, so the benchmarks work on the same text and
  // their figures can be compared.
  std::mt19937 random(42);
  const auto pick = [&](const std::vector<std::string>& from) -> const std::string& {
    return from[random() % from.size()];
  };
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < count; ++i) {
    std::string line = "2023/01/15 21:30:15 " + pick(tags) + " * ";
    // Drawn once per line, so that a line has both colour codes or neither.
    const bool colored = random() % 3 == 0;
    if (colored) line += "@{FF8F}";
    line += pick(speakers) + " says: ";
    if (colored) line += "@{EEFF}";
    // Between 4 and 18 words.
    const std::size_t length = 4 + random() % 15;
    for (std::size_t w = 0; w < length; ++w) line += (w ? " " : "") + pick(words);
    lines.push_back(line + "\n");
  }
  return lines;
}

vorlen::CleaningOptions options_with_colors(bool colors = true) {
  vorlen::CleaningOptions options = vorlen::CleaningOptions::initial();
  options.keep_color = colors;
  return options;
}

// Prepares the input of format_only, so that the cost of cleaning stays out of its timing.
std::vector<std::string> cleaned_lines(const std::vector<std::string>& raw) {
  const vorlen::LineCleaner cleaner(options_with_colors());
  std::vector<std::string> cleaned;
  for (const std::string& line : raw) cleaned.push_back(cleaner.clean(line));
  return cleaned;
}

std::int64_t total_size(const std::vector<std::string>& lines) {
  std::int64_t size = 0;
  for (const std::string& line : lines) size += static_cast<std::int64_t>(line.size());
  return size;
}

constexpr std::size_t line_count = 20000;

void format_only(benchmark::State& state, OutputFormat format) {
  // What stands before the state loop is not timed, so generating and cleaning the lines does not
  // count.
  const std::vector<std::string> lines = cleaned_lines(raw_lines(line_count));
  auto formatter = vorlen::make_line_formatter({format, true, vorlen::HtmlTheme::light});
  std::string out;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      // Clearing in place of a new string lets the buffer be reused, which keeps repeated
      // allocation out of the figure.
      out.clear();
      vorlen::format_cleaned_line(*formatter, out, line);
      // Makes the result count as used; otherwise the compiler could drop work whose output nobody
      // reads.
      benchmark::DoNotOptimize(out.data());
    }
  }
  // Counts the bytes of the cleaned lines, while clean_and_format counts raw ones. The rates of
  // the two therefore have different bases; compare formats within one benchmark.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * total_size(lines));
}

void clean_and_format(benchmark::State& state, OutputFormat format) {
  const std::vector<std::string> lines = raw_lines(line_count);
  const vorlen::LineCleaner cleaner(options_with_colors());
  auto formatter = vorlen::make_line_formatter({format, true, vorlen::HtmlTheme::light});
  // The three strings live outside the loop so that their storage carries over from line to line.
  std::string work;
  std::string cleaned;
  std::string out;
  for (auto _ : state) {
    for (const std::string& line : lines) {
      cleaned.clear();
      cleaner.clean_into(line, work, cleaned);
      out.clear();
      vorlen::format_cleaned_line(*formatter, out, cleaned);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * total_size(lines));
}

// The channel filter alone, with the default channels and with every one.
void filter_only(benchmark::State& state, bool every_channel) {
  const std::vector<std::string> lines = raw_lines(line_count);
  vorlen::CleaningOptions options = vorlen::CleaningOptions::initial();
  if (every_channel) {
    // Switches on every channel in both tables before the tag list is built from them; later
    // changes to options would not reach the filter through that list.
    options.chan_toggle.fill(true);
    options.sys_toggle.fill(true);
  }
  const vorlen::LineFilter filter(vorlen::build_tag_list(options.chan_toggle, options.sys_toggle));
  for (auto _ : state) {
    // The sum ties the result of every keeps call to one value, which DoNotOptimize then holds on
    // to.
    std::size_t kept = 0;
    for (const std::string& line : lines) kept += filter.keeps(line) ? 1 : 0;
    benchmark::DoNotOptimize(kept);
  }
  // Dropped lines count too: the rate is over the text examined, not the text kept.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * total_size(lines));
}

// The same through the message filter, which also looks for each line's timestamp
// (the later lines of a message have none and go with its first line).
void message_filter_only(benchmark::State& state) {
  const std::vector<std::string> lines = raw_lines(line_count);
  // One filter serves all passes. Each generated line opens with a timestamp, so the case of later
  // lines without one does not occur in this measurement.
  vorlen::MessageFilter filter(vorlen::CleaningOptions::initial());
  for (auto _ : state) {
    std::size_t kept = 0;
    for (const std::string& line : lines) kept += filter.keeps(line) ? 1 : 0;
    benchmark::DoNotOptimize(kept);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * total_size(lines));
}

// A log in memory, read as a file is.
class MemorySource : public vorlen::ByteSource {
 public:
  // Keeps only a view, so the bytes must outlive the source.
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  // Hands out the next piece and shortens the view by it; 0 means the end. Ten bytes read with a
  // capacity of 4 come as 4, 4, 2 and then 0.
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t size = std::min(capacity, bytes_.size());
    std::copy_n(bytes_.data(), size, buffer);
    bytes_.remove_prefix(size);
    return size;
  }

 private:
  std::string_view bytes_;
};

// What a cleaning run does with a log, writing to /dev/null: read the lines,
// filter, clean, format, write. The default options, and with colours kept.
void whole_run(benchmark::State& state, OutputFormat format, bool colors) {
  std::string log;
  // Five times the usual count, so 100000 lines joined into one text.
  for (const std::string& line : raw_lines(line_count * 5)) log += line;
  const vorlen::CleaningOptions options = options_with_colors(colors);
  vorlen::MessageFilter filter(options);
  const vorlen::LineCleaner cleaner(options);
  auto formatter = vorlen::make_line_formatter({format, colors, vorlen::HtmlTheme::light});
  // Opened once, so that opening the file is not part of the timing.
  vorlen::platform::FileHandle null_file = vorlen::platform::open_output("/dev/null");
  std::string line, work, cleaned, out;
  for (auto _ : state) {
    // Reading uses the source up, so each pass needs a new one, with a new reader on it.
    MemorySource source(log);
    vorlen::LineReader reader(source);
    vorlen::BufferedWriter writer(null_file);
    out.clear();
    formatter->begin(out, "log.txt");
    vorlen::LogLine read;
    while (reader.next(read)) {
      // Filtering comes first, so that a dropped line costs neither cleaning nor formatting.
      if (!filter.keeps(read.text)) continue;
      line.assign(read.text);
      // The reader reports the line end apart from the text. It is put back so that the cleaner
      // gets the line in the form the other benchmarks feed it.
      if (read.has_line_end) line.push_back('\n');
      cleaned.clear();
      cleaner.clean_into(line, work, cleaned);
      vorlen::format_cleaned_line(*formatter, out, cleaned);
      // On the first kept line out still holds what begin put there, so both are written together.
      // If no line is kept, that text goes out with the end of the document below.
      writer.write(out);
      out.clear();
    }
    formatter->end(out);
    writer.write(out);
    // Inside the timed loop, so that each pass pays for writing all of its own output.
    writer.flush();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
}

// The second argument only labels the case in the report; those after it are passed to the
// function.
BENCHMARK_CAPTURE(filter_only, default_channels, false);
BENCHMARK_CAPTURE(filter_only, every_channel, true);
BENCHMARK(message_filter_only);
BENCHMARK_CAPTURE(format_only, text, OutputFormat::text);
BENCHMARK_CAPTURE(format_only, bbcode, OutputFormat::bbcode);
BENCHMARK_CAPTURE(format_only, html, OutputFormat::html);
BENCHMARK_CAPTURE(format_only, markdown, OutputFormat::markdown);
BENCHMARK_CAPTURE(clean_and_format, text, OutputFormat::text);
BENCHMARK_CAPTURE(clean_and_format, html, OutputFormat::html);
// The last argument sets the colours for the cleaner's options and the formatter alike, so each
// format is measured without and with them.
BENCHMARK_CAPTURE(whole_run, text, OutputFormat::text, false);
BENCHMARK_CAPTURE(whole_run, html, OutputFormat::html, false);
BENCHMARK_CAPTURE(whole_run, text_colors, OutputFormat::text, true);
BENCHMARK_CAPTURE(whole_run, html_colors, OutputFormat::html, true);

}  // namespace

BENCHMARK_MAIN();
