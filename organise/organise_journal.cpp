#include "organise/organise_journal.h"

#include <vector>

#include "organise/manifest_text.h"
#include "platform/file_error.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

// The first line: the version, then the checksum of the manifest followed.
bool follows(std::string_view line, std::uint64_t manifest_checksum, bool& right_version) {
  const std::vector<std::string_view> fields = fields_of(line);
  std::uint64_t checksum = 0;
  right_version = fields.size() == 2 && fields[0] == journal_version_line &&
                  read_number(fields[1], checksum, 16);
  return right_version && checksum == manifest_checksum;
}

// file PATH WANTED, or drop PATH
bool read_note(const std::vector<std::string_view>& fields, Manifest& manifest) {
  if (fields[0] == "file" && fields.size() == 3) {
    const auto path = unescaped(fields[1]);
    const auto wanted = unescaped(fields[2]);
    if (!path || !wanted) return false;
    manifest.files.emplace(*path, CreatedRecord{*wanted, std::nullopt, 0});
    return true;
  }
  if (fields[0] == "drop" && fields.size() == 2) {
    const auto path = unescaped(fields[1]);
    if (!path) return false;
    manifest.files.erase(*path);
    return true;
  }
  return false;
}

}  // namespace

std::optional<FileError> read_journal_text(ByteSource& source, const std::string& where,
                                           std::uint64_t manifest_checksum, Manifest& manifest) {
  ManifestLines lines(source);
  LogLine line;
  // Nothing, or a first line cut short: the run was killed before its first note was
  // whole, so before the file of that note was created.
  if (!lines.next(line) || !line.has_line_end) return std::nullopt;
  bool right_version = false;
  if (!follows(line.text, manifest_checksum, right_version)) {
    if (right_version) return std::nullopt;  // left beside an earlier manifest
    return FileError(where, "is of another version or damaged (its first line is not \"" +
                                std::string(journal_version_line) +
                                "\" and the manifest's checksum)");
  }
  Manifest noted = manifest;
  for (std::uint64_t number = 2; lines.next(line); ++number) {
    if (!line.has_line_end) break;  // cut short: its file was never created
    if (!read_note(fields_of(line.text), noted)) {
      return FileError(where, "is damaged at line " + std::to_string(number));
    }
  }
  manifest = std::move(noted);
  return std::nullopt;
}

std::optional<FileError> read_journal(const platform::FolderHandle& output,
                                      std::uint64_t manifest_checksum, Manifest& manifest) {
  try {
    std::optional<platform::FileHandle> file = platform::open_input_in(output, journal_name);
    if (!file) return std::nullopt;
    FileSource source(*file);
    return read_journal_text(source, platform::path_to_utf8(output.path() / journal_name),
                             manifest_checksum, manifest);
  } catch (const FileError& error) {
    return error;
  }
}

void CreationJournal::follow(std::uint64_t manifest_checksum) {
  remove();
  follows_ = manifest_checksum;
}

void CreationJournal::remove() {
  platform::remove_in_quietly(output_, journal_name);
  started_ = false;
}

bool CreationJournal::creating(const std::string& path, const std::string& wanted) {
  return note("file\t" + escaped(path) + "\t" + escaped(wanted) + "\n");
}

bool CreationJournal::dropped(const std::string& path) {
  return note("drop\t" + escaped(path) + "\n");
}

bool CreationJournal::note(const std::string& line) {
  if (!follows_) return false;
  try {
    std::optional<platform::FileHandle> file;
    std::string text = line;
    if (started_) {
      file = platform::reopen_for_append_in(output_, journal_name);
    } else {
      platform::remove_in_quietly(output_, journal_name);  // one left by an earlier run
      file = platform::create_file_in(output_, journal_name);
      if (!file) throw FileError(platform::path_to_utf8(output_.path() / journal_name), "in use");
      text = std::string(journal_version_line) + "\t" + hex(*follows_) + "\n" + line;
      started_ = true;
    }
    file->write_all(text.data(), text.size());
    file->close();
    return true;
  } catch (const FileError&) {
    // Notes after a missing one would leave a file unrecorded: the journal is given up
    // until the next manifest.
    follows_.reset();
    return false;
  }
}

}  // namespace vorlen
