#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "organise/log_date.h"
#include "platform/files.h"

namespace vorlen {

// An input file read: how much of it was filed, and what a later run needs to go on.
struct InputRecord {
  platform::FileIdentity identity;
  std::uint64_t bytes = 0;     // filed, up to the end of the last whole line
  std::uint64_t checksum = 0;  // of the last 64 KiB of those bytes
  std::optional<LogDate> last_date;
  std::string name;  // the lower-case character name it was filed under
};

// A file the organiser created in the output folder.
struct CreatedRecord {
  std::string wanted;  // the path it was chosen for, relative to the output folder
  // Unknown for a file recorded just before it is created.
  std::optional<platform::FileIdentity> identity;
  std::uint64_t size = 0;
};

struct Manifest {
  std::map<std::string, InputRecord> inputs;   // by path, relative to the input folder
  std::map<std::string, CreatedRecord> files;  // by path, relative to the output folder
};

}  // namespace vorlen
