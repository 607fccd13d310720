// Cleans a log the plain way, for the benchmarks to check the real program's output
// against before they time it: lines split by hand, the filter as a plain substring
// search (a line without a timestamp going with the timestamped line before it), every kept line
// through the plain code-point cleaner, then the program's own formatters (their output is checked
// by the tests, not here). Takes the arguments of `vorlen-logs clean` but the scene, and always
// needs --name for the name.
//
//   vorlen-reference-clean LOG OUT [cleaning options]
#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/reference_cleaner.h"
#include "cleaning/line_filter.h"
#include "cleaning/line_formatter.h"
#include "cli/cleaning_arguments.h"

namespace {

using vorlen::CleaningOptions;

bool kept(const std::vector<std::string>& tags, const std::string& line) {
  return tags.empty() || std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) {
           return line.find(tag) != std::string::npos;
         });
}

class Cleaner {
 public:
  Cleaner(const CleaningOptions& options, std::ostream& out)
      : options_(options),
        tags_(vorlen::build_tag_list(options.chan_toggle, options.sys_toggle)),
        out_(out) {
    vorlen::FormatOptions format = options.output;
    format.colors = options.keep_color;
    formatter_ = vorlen::make_line_formatter(format);
  }

  void begin(const std::string& title) {
    write([&](std::string& s) { formatter_->begin(s, title); });
  }
  void end() {
    write([&](std::string& s) { formatter_->end(s); });
  }

  // A line without a timestamp goes with the timestamped line before it, if any.
  void line(const std::string& text, bool has_line_end) {
    if (vorlen::reference::begins_with_timestamp(text)) head_kept_ = kept(tags_, text);
    if (!(head_kept_ ? *head_kept_ : kept(tags_, text))) return;
    const std::string cleaned =
        vorlen::reference::clean_line(has_line_end ? text + "\n" : text, options_);
    write([&](std::string& s) { vorlen::format_cleaned_line(*formatter_, s, cleaned); });
  }

 private:
  template <class Format>
  void write(Format format) {
    std::string bytes;
    format(bytes);
    out_ << bytes;
  }

  const CleaningOptions& options_;
  std::vector<std::string> tags_;
  std::unique_ptr<vorlen::LineFormatter> formatter_;
  std::ostream& out_;
  std::optional<bool> head_kept_;  // of the last timestamped line; none before the first
};

// Each of CR LF, CR and LF ends a line; a byte at a time.
void clean_lines(std::istream& in, Cleaner& cleaner) {
  std::string line;
  bool after_carriage_return = false;
  for (auto byte = std::istreambuf_iterator<char>(in); byte != std::istreambuf_iterator<char>();
       ++byte) {
    const char c = *byte;
    const bool pair = c == '\n' && after_carriage_return;
    after_carriage_return = c == '\r';
    if (pair) continue;
    if (c == '\n' || c == '\r') {
      cleaner.line(line, true);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) cleaner.line(line, false);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Cleans a log the plain way, for the benchmarks");
  std::string input;
  std::string output;
  vorlen::cli::CleaningArguments arguments;
  app.add_option("LOG", input)->required();
  app.add_option("OUT", output)->required();
  arguments.add_to(app);
  CLI11_PARSE(app, argc, argv);
  CleaningOptions options = arguments.options();
  if (options.scene.from || options.scene.to || !options.scene.contains.empty()) {
    std::cerr << "vorlen-reference-clean: no scene options\n";
    return 2;
  }
  options.charname = arguments.name.value_or("");
  std::ifstream in(input, std::ios::binary);
  std::ofstream out(output, std::ios::binary);
  if (!in || !out) {
    std::cerr << "vorlen-reference-clean: cannot open " << (in ? output : input) << '\n';
    return 1;
  }
  Cleaner cleaner(options, out);
  cleaner.begin(input.substr(input.find_last_of('/') + 1));
  clean_lines(in, cleaner);
  cleaner.end();
  return out.flush() ? 0 : 1;
}
