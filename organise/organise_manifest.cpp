/*
 * Stores what the organiser filed as a text manifest and reads it back. While writing, the same
 * pieces go to the file and to a checksum; reading rebuilds that checksum from the lines, and
 * read_manifest() passes it to the journal reader so that only notes following this very manifest
 * are added. Damage at any point gives up the whole reading: it then carries a problem and an
 * empty manifest. Two helpers at the end look at single stretches of a file's bytes.
 */
#include "organise/organise_manifest.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "cleaning/log_files.h"
#include "organise/manifest_text.h"
#include "organise/organise_journal.h"
#include "platform/file_error.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

// Bounds what tail_checksum() reads and holds in memory, however large the file is.
constexpr std::uint64_t checksum_span = std::uint64_t{64} * 1024;

std::string date_text(const std::optional<LogDate>& date) {
  if (!date) return "-";
  // escaped() leaves a slash as it is, so year and month must not hold one, or read_date() would
  // split the parts elsewhere.
  return escaped(date->year) + "/" + escaped(date->month) + "/" + escaped(date->day);
}

// Reads what date_text() wrote: its three parts are escaped, as every field is.
bool read_date(std::string_view text, std::optional<LogDate>& date) {
  if (text == "-") return true;
  const std::size_t first = text.find('/');
  // When there is no first slash, first + 1 wraps to 0 and this search finds nothing either, so
  // both results can be tested together below.
  const std::size_t second = text.find('/', first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos) return false;
  const auto year = unescaped(text.substr(0, first));
  const auto month = unescaped(text.substr(first + 1, second - first - 1));
  const auto day = unescaped(text.substr(second + 1));
  if (!year || !month || !day) return false;
  date = LogDate{*year, *month, *day};
  return true;
}

// input PATH DEVICE FILE BYTES CHECKSUM DATE NAME
bool read_input(const std::vector<std::string_view>& fields, Manifest& manifest) {
  if (fields.size() != 8) return false;
  const auto path = unescaped(fields[1]);
  const auto name = unescaped(fields[7]);
  std::optional<platform::FileIdentity> identity;
  InputRecord record;
  // An input must have a known identity: read_identity() accepts "-" twice but leaves identity
  // empty, which the test after it refuses.
  if (!path || !name || !read_identity(fields[2], fields[3], identity) || !identity ||
      !read_number(fields[4], record.bytes) || !read_number(fields[5], record.checksum, 16) ||
      !read_date(fields[6], record.last_date)) {
    return false;
  }
  record.identity = *identity;
  record.name = *name;
  // emplace() does not replace an entry, so a second line for the same path counts as damage.
  return manifest.inputs.emplace(*path, std::move(record)).second;
}

// file PATH WANTED DEVICE FILE SIZE
bool read_file(const std::vector<std::string_view>& fields, Manifest& manifest) {
  if (fields.size() != 6) return false;
  const auto path = unescaped(fields[1]);
  const auto wanted = unescaped(fields[2]);
  CreatedRecord record;
  // Unlike for an input, an unknown identity is accepted here: a file taken from a journal note
  // has none, and size 0, until a run identifies it.
  if (!path || !wanted || !read_identity(fields[3], fields[4], record.identity) ||
      !read_number(fields[5], record.size)) {
    return false;
  }
  record.wanted = *wanted;
  return manifest.files.emplace(*path, std::move(record)).second;
}

// One line of the manifest after its first; false when it is not one the manifest holds.
bool read_entry(const LogLine& line, Manifest& manifest) {
  const std::vector<std::string_view> fields = fields_of(line.text);
  // A last line without its line end is refused even when its fields look whole, since a number in
  // it may have lost digits: a size of 1234 cut to 12 would still read well.
  return line.has_line_end && ((fields[0] == "input" && read_input(fields, manifest)) ||
                               (fields[0] == "file" && read_file(fields, manifest)));
}

ManifestReading not_trusted(const std::string& where, const std::string& reason) {
  ManifestReading reading;
  reading.problem = FileError(where, reason);
  return reading;
}

}  // namespace

ManifestReading read_manifest_text(ByteSource& source, const std::string& where) {
  ManifestLines lines(source);
  LogLine line;
  if (!lines.next(line) || line.text != manifest_version_line || !line.has_line_end) {
    return not_trusted(where, "is of another version or damaged (its first line is not \"" +
                                  std::string(manifest_version_line) + "\")");
  }
  ManifestReading reading;
  TextChecksum checksum;
  // The text of a line comes without its line end, so "\n" is added back to match the bytes
  // manifest_text() produced. Leaving it out would change the checksum, and every journal would
  // look stale.
  checksum.add(line.text);
  checksum.add("\n");
  for (std::uint64_t number = 2; lines.next(line); ++number) {
    checksum.add(line.text);
    checksum.add("\n");
    if (!read_entry(line, reading.manifest)) {
      return not_trusted(where, line.has_line_end
                                    ? "is damaged at line " + std::to_string(number)
                                    : "is cut short at line " + std::to_string(number));
    }
  }
  reading.checksum = checksum.value();
  return reading;
}

ManifestReading read_manifest(const platform::FolderHandle& output) {
  const std::string where = platform::path_to_utf8(output.path() / manifest_name);
  try {
    std::optional<platform::FileHandle> file = platform::open_input_in(output, manifest_name);
    // Without a manifest the journal is not read either, as there is no checksum it could follow.
    if (!file) return {};
    FileSource source(*file);
    ManifestReading reading = read_manifest_text(source, where);
    if (!reading.problem)
      reading.problem = read_journal(output, reading.checksum, reading.manifest);
    // A problem in the journal also discards the entries already read from a sound manifest, so
    // callers never get half of the record.
    if (reading.problem) reading.manifest = {};
    return reading;
  } catch (const FileError& error) {
    return not_trusted(error.path(), error.reason());
  }
}

// The order of the fields must stay that of read_input() and read_file(). A file "a.txt" not yet
// identified becomes file, a.txt, a.txt, -, -, 0 with tabs between: the six fields read_file()
// asks for.
void manifest_text(const Manifest& manifest, const std::function<void(std::string_view)>& write) {
  write(manifest_version_line);
  write("\n");
  for (const auto& [path, input] : manifest.inputs) {
    write("input\t" + escaped(path) + "\t" + identity_text(input.identity) + "\t" +
          std::to_string(input.bytes) + "\t" + hex(input.checksum) + "\t" +
          date_text(input.last_date) + "\t" + escaped(input.name) + "\n");
  }
  for (const auto& [path, created] : manifest.files) {
    write("file\t" + escaped(path) + "\t" + escaped(created.wanted) + "\t" +
          identity_text(created.identity) + "\t" + std::to_string(created.size) + "\n");
  }
}

std::uint64_t write_manifest(const platform::FolderHandle& output, const Manifest& manifest) {
  // Written under one name of its own, then renamed over the manifest. A run killed
  // while writing it leaves that file behind: it is removed first, so that killed runs
  // never pile up files beside the manifest.
  const std::string temporary(manifest_next_name);
  platform::remove_in_quietly(output, temporary);
  std::optional<platform::FileHandle> file = platform::create_file_in(output, temporary);
  if (!file) {
    throw FileError(platform::path_to_utf8(output.path() / temporary),
                    "cannot be replaced by the new manifest");
  }
  try {
    BufferedWriter buffer(*file, std::size_t{64} * 1024);
    TextChecksum checksum;
    // The checksum works byte by byte, so how the text is cut into pieces does not matter, and
    // reading by lines gives the same value.
    manifest_text(manifest, [&buffer, &checksum](std::string_view text) {
      buffer.write(text);
      checksum.add(text);
    });
    // The buffer may still hold the last part of the text, so it is flushed and the file closed
    // before the rename; otherwise an incomplete manifest could take the place of the old one.
    buffer.flush();
    file->close();
    platform::rename_in(output, temporary, manifest_name);
    return checksum.value();
  } catch (const FileError&) {
    // Until the rename the old manifest stands as it was, so a failed write costs only the new
    // file.
    platform::remove_in_quietly(output, temporary);
    throw;
  }
}

std::optional<std::uint64_t> tail_checksum(platform::FileHandle& file, std::uint64_t bytes) {
  // For 100,000 bytes the start is 34,464 and the last 65,536 are read; for 1,000 it is 0 and all
  // are read. The comparison keeps the unsigned subtraction from wrapping.
  const std::uint64_t start = bytes > checksum_span ? bytes - checksum_span : 0;
  std::vector<char> buffer(static_cast<std::size_t>(bytes - start));
  // Fewer bytes than asked for means the file ends before the given length.
  if (file.read_at(start, buffer.data(), buffer.size()) != buffer.size()) return std::nullopt;
  TextChecksum checksum;
  checksum.add(std::string_view(buffer.data(), buffer.size()));
  return checksum.value();
}

bool carriage_return_before(platform::FileHandle& file, std::uint64_t offset) {
  char c = 0;
  // Offset 0 is ruled out first, as offset - 1 would wrap to a huge position. A read that yields
  // no byte counts as no CR.
  return offset > 0 && file.read_at(offset - 1, &c, 1) == 1 && c == '\r';
}

}  // namespace vorlen
