#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorlen {

// A day of an organised archive, as its day file's name gives it.
struct ArchiveDay {
  std::int64_t year = 0;
  int month = 0;
  int day = 0;

  auto operator<=>(const ArchiveDay&) const = default;
};

// One character's part of an organised archive: the day files below its folder and
// the first and last of their days.
struct ArchiveCharacter {
  std::string name;  // the folder's name, as the organiser wrote it
  std::uint64_t days = 0;
  ArchiveDay first;
  ArchiveDay last;
};

// The characters of the archive in folder, in name order: each folder of folder that
// holds day files (NAME/YEAR/MONTH/log_NAME_YEAR_MONTH_DAY.log), with their count and
// date range. Other files are passed over. Holds one entry per character, however many
// files there are. Throws FileError when folder cannot be read.
std::vector<ArchiveCharacter> summarise_archive(const std::filesystem::path& folder);

// The day of a day file's name of the character name ("log_anna_2024_05_01.log"), or
// false when the name is none.
bool read_day_file_name(const std::string& file_name, const std::string& name, ArchiveDay& day);

}  // namespace vorlen
