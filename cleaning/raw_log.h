#pragma once

#include <filesystem>
#include <string_view>

#include "cleaning/log_files.h"

namespace vorlen {

// Whether a file holds a raw chat log, which a cleaning run must not replace without
// asking: the tool's output file named by mistake (arguments swapped, a wrong pick).
//
// A line looks like a line of a raw log when
//   1. it begins with a date: four digits, "/", two digits, "/", two digits;
//   2. the channel tag opens right after the 20-character timestamp: the character at
//      position 20 is "(";
//   3. the first ")" after it is followed at once by the marker " * ";
//   4. that marker begins before character position 40.
// Positions count characters, as everywhere (a byte that is not UTF-8 counts as one).
// Every line of the game has this head: the timestamp, a tag of at most 18 characters
// and the marker. No cleaned line keeps it: the cleaner always removes the marker
// that follows the tag, and the tag too unless the channel is kept; without the
// timestamp the date is gone, and with the timestamp but not the channel the message
// follows it at position 20. So a cleaned line looks raw only when its message itself
// begins like the rest of a head: with " * " (timestamp and channel kept), with a tag
// and the marker such as "(x) * " (timestamp kept), or with a whole raw line (a quote).
// Such a file is then asked about too, which loses nothing.
bool looks_like_raw_log_line(std::string_view line);

// A file looks like a raw log when its first non-empty line does (a line made only of
// spaces and tabs is empty; a file with no other line does not look like one). Reads
// only up to that line, holding at most a few hundred bytes of it.
bool looks_like_raw_log(ByteSource& source);

// The same for the file at path; false when it cannot be read as a regular file.
bool looks_like_raw_log(const std::filesystem::path& path);

}  // namespace vorlen
