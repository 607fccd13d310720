#include "cleaning/clean_file.h"

#include "cleaning/line_cleaner.h"
#include "cleaning/line_filter.h"
#include "cleaning/log_files.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

constexpr std::uint64_t progress_interval = 1 << 16;

platform::FileHandle open_output_beside(const std::filesystem::path& output,
                                        const platform::FileHandle& input) {
  // Opened without emptying it: if it turns out to be the input, nothing is lost.
  platform::FileHandle file = platform::open_output(output);
  const platform::FileInfo info = file.info();
  if (info.identity == input.info().identity) {
    throw FileError(platform::path_to_utf8(output),
                    "is the input file itself; choose another output file so that the log is not "
                    "overwritten");
  }
  if (info.kind == platform::FileKind::regular) file.truncate();
  return file;
}

void write_cleaned(BufferedWriter& writer, std::string_view cleaned) {
  if (platform_line_end != "\n" && !cleaned.empty() && cleaned.back() == '\n') {
    writer.write(cleaned.substr(0, cleaned.size() - 1));
    writer.write(platform_line_end);
  } else {
    writer.write(cleaned);
  }
}

void clean_lines(LineReader& reader, BufferedWriter& writer, const CleaningOptions& options,
                 LineCounts& counts, CleanRunObserver* observer) {
  const LineFilter filter(build_tag_list(options.chan_toggle, options.sys_toggle));
  const LineCleaner cleaner(options);
  std::string line;
  std::string work;
  std::string cleaned;
  LogLine read;
  while (reader.next(read)) {
    ++counts.orig_lines;
    if (observer && counts.orig_lines % progress_interval == 0) observer->progress(counts);
    if (!filter.keeps(read.text)) continue;
    line.assign(read.text);
    if (read.has_line_end) line.push_back('\n');
    cleaned.clear();
    cleaner.clean_into(line, work, cleaned);
    write_cleaned(writer, cleaned);
    ++counts.filtered_lines;
  }
}

}  // namespace

std::string processing_done_text(const LineCounts& counts) {
  return "Processing done! (" + std::to_string(counts.filtered_lines) + " lines kept out of " +
         std::to_string(counts.orig_lines) + " original lines)";
}

CleanResult clean_file(const std::filesystem::path& input, const std::filesystem::path& output,
                       const CleaningOptions& options, CleanRunObserver* observer) {
  CleanResult result;
  try {
    platform::FileHandle in = platform::open_input(input);
    platform::FileHandle out = open_output_beside(output, in);
    if (observer) observer->started();
    FileSource source(in);
    LineReader reader(source);
    BufferedWriter writer(out);
    clean_lines(reader, writer, options, result.counts, observer);
    writer.flush();
    out.close();
  } catch (const FileError& error) {
    result.error = error;
  }
  return result;
}

}  // namespace vorlen
