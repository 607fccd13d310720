/*
 * Writes entries as lines, putting the line end before each line but the first instead of after
 * it. The last line's end thus stays open until finish, which must follow the last write. An
 * entry's first line is built in a scratch string, where it can be retold and restamped; its other
 * lines are copied unchanged.
 */
#include "merge/merged_writer.h"

#include "cleaning/log_time.h"

namespace vorlen {
namespace {

// Fills count characters from the right, padded with zeros: 7 with a count of 2 gives "07". The
// value must not be negative.
void put_digits(int value, int count, char* out) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// Writes "YYYY/MM/DD HH:MM:SS" over the 19 characters at out, as format_log_time does
// (this runs for every line of a log with an offset).
void put_timestamp(const LogTime& time, char* out) {
  put_digits(time.year, 4, out);
  put_digits(time.month, 2, out + 5);
  put_digits(time.day, 2, out + 8);
  put_digits(time.hour, 2, out + 11);
  put_digits(time.minute, 2, out + 14);
  put_digits(time.second, 2, out + 17);
}

}  // namespace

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
    append_third_person(first, line.words, names_[line.log], verbs, first_);
  } else {
    first_ += first;
  }
  // Comes after both branches, since each rebuilds first_, and writes over the timestamp in place.
  if (line.time != no_time && offsets_[line.log] != 0) {
    put_timestamp(log_time_at(line.time), first_.data());
  }
  write_line(first_);
  std::string_view rest = std::string_view(line.entry.text).substr(first.size());
  while (!rest.empty()) {
    rest.remove_prefix(1);  // the '\n' that joins the lines
    const std::size_t end = rest.find('\n');
    write_line(rest.substr(0, end));
    // Keeps the '\n' at the front for the next pass to remove, so an empty line in between is
    // still written.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  }
  last_had_line_end_ = line.entry.ends_with_line_end;
}

void MergedWriter::finish() {
  if (line_written_ && last_had_line_end_) out_.write(platform_line_end);
}

}  // namespace vorlen
