#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "cleaning/log_files.h"
#include "organise/manifest_entries.h"
#include "platform/file_error.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace vorlen {

// The hidden file in the output folder in which the organiser records what it filed,
// so that a later run with update on goes on from there.
inline constexpr std::string_view manifest_name = ".vorlen-organised";
inline constexpr std::string_view manifest_version_line = "vorlen-organised 1";
// Its next version while it is written, renamed over it when complete.
inline constexpr std::string_view manifest_next_name = ".vorlen-organised.new";

struct ManifestReading {
  Manifest manifest;                 // empty when there is none or it is not trusted
  std::optional<FileError> problem;  // why the one there is not trusted, naming its file
  std::uint64_t checksum = 0;        // of its text, which its journal names
};

// Reads the manifest of the output folder, with the files its journal adds
// (organise_journal.h); none there gives an empty one.
ManifestReading read_manifest(const platform::FolderHandle& output);

// Reads the text of a manifest, without its journal; where names it in a problem.
ManifestReading read_manifest_text(ByteSource& source, const std::string& where);

// Gives the text of a manifest, a piece at a time, to write.
void manifest_text(const Manifest& manifest, const std::function<void(std::string_view)>& write);

// Replaces the manifest of the output folder in one step, through a new file created
// beside it, and returns the checksum of its text (which its journal names). Throws
// FileError naming it.
std::uint64_t write_manifest(const platform::FolderHandle& output, const Manifest& manifest);

// FNV-1a 64 of the last 64 KiB of the first bytes of file; nothing when the file is
// shorter.
std::optional<std::uint64_t> tail_checksum(platform::FileHandle& file, std::uint64_t bytes);

// Whether the byte just before offset is a CR (a LF at offset is then its pair).
bool carriage_return_before(platform::FileHandle& file, std::uint64_t offset);

}  // namespace vorlen
