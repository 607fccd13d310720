#pragma once

#include <filesystem>
#include <memory>

#include "organise/log_organiser.h"

namespace vorlen {

// The organiser's inputs while logs are still being written: each file is read only
// up to its last line end, so that a line still without its end is not filed half;
// a later run files it whole, from there. A last line longer than the longest line
// held (LineAssembler::default_longest_piece) is not waited for.
class WholeLinesInputs : public OrganiseInputs {
 public:
  std::unique_ptr<ByteSource> source(platform::FileHandle& file,
                                     const std::filesystem::path& path) override;
};

}  // namespace vorlen
