#include "merge/merged_writer.h"

#include "cleaning/log_time.h"
#include "merge/message_key.h"

namespace vorlen {

MergedWriter::MergedWriter(BufferedWriter& out, std::vector<std::int64_t> offsets,
                           std::vector<std::string> names, bool third_person)
    : out_(out),
      offsets_(std::move(offsets)),
      names_(std::move(names)),
      third_person_(third_person) {}

void MergedWriter::write_line(std::string_view text) {
  if (line_written_) out_.write(platform_line_end);
  out_.write(text);
  line_written_ = true;
}

void MergedWriter::write(const WindowLine& line, const VerbForms& verbs) {
  const std::string_view first = first_line(line.entry);
  first_.clear();
  if (third_person_ && line.chat && line.first_person) {
    append_third_person(first, read_chat_line(first), names_[line.log], verbs, first_);
  } else {
    first_ += first;
  }
  if (line.time != no_time && offsets_[line.log] != 0) {
    first_.replace(0, 19, format_log_time(log_time_at(line.time)));
  }
  write_line(first_);
  std::string_view rest = std::string_view(line.entry.text).substr(first.size());
  while (!rest.empty()) {
    rest.remove_prefix(1);  // the '\n' that joins the lines
    const std::size_t end = rest.find('\n');
    write_line(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  }
  last_had_line_end_ = line.entry.ends_with_line_end;
}

void MergedWriter::finish() {
  if (line_written_ && last_had_line_end_) out_.write(platform_line_end);
}

}  // namespace vorlen
