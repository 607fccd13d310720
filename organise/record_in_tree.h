#pragma once

#include <filesystem>
#include <optional>

namespace vorlen {

// The first file found below top that marks an archive of the organiser (its record
// or journal, marks_an_archive), those of top itself first; nothing when there is
// none. Folders are entered as walk_log_tree enters them (never through a link; one
// that cannot be listed gives nothing), and only names are listed: the file system's
// listing tells which entries are folders, so nothing is opened or looked up one by one.
std::optional<std::filesystem::path> find_archive_record(const std::filesystem::path& top);

}  // namespace vorlen
