/*
 * Tells the organiser's own files by exact name; only the check of a folder asks the file system.
 */
#include "organise/record_files.h"

#include <system_error>

#include "organise/organise_journal.h"
#include "organise/organise_manifest.h"

namespace vorlen {

bool is_organiser_record(std::string_view file_name) {
  return marks_an_archive(file_name) || file_name == manifest_next_name;
}

bool marks_an_archive(std::string_view file_name) {
  return file_name == manifest_name || file_name == journal_name;
}

bool holds_organiser_record(const std::filesystem::path& folder) {
  std::error_code error;
  // A failed lookup yields a status that exists() counts as false, so errors read as no record.
  return std::filesystem::exists(std::filesystem::symlink_status(folder / manifest_name, error));
}

}  // namespace vorlen
