#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cleaning/log_files.h"
#include "platform/files.h"

namespace vorlen {

// The spelling of the organiser's record files: lines of tab-separated fields, in
// which a backslash, a tab and a line end inside a field are escaped.
std::string escaped(std::string_view text);
// Nothing when text holds an escape that escaped() never writes.
std::optional<std::string> unescaped(std::string_view text);
std::vector<std::string_view> fields_of(std::string_view line);

// FNV-1a 64, fed a piece at a time.
class TextChecksum {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      value_ ^= static_cast<unsigned char>(c);
      value_ *= 0x100000001b3ULL;
    }
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

std::string hex(std::uint64_t value);

// A whole decimal (or other base) number and nothing else.
bool read_number(std::string_view text, std::uint64_t& value, int base = 10);

// "DEVICE\tFILE", or "-\t-" for an unknown identity.
std::string identity_text(const std::optional<platform::FileIdentity>& identity);
// Reads what identity_text() wrote; false when it is not that.
bool read_identity(std::string_view device, std::string_view file,
                   std::optional<platform::FileIdentity>& identity);

// The lines of a record file, read through the program's own line reader.
class ManifestLines {
 public:
  explicit ManifestLines(ByteSource& source) : reader_(source) {}
  bool next(LogLine& line) { return reader_.next(line); }

 private:
  LineReader reader_;
};

}  // namespace vorlen
