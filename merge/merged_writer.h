#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cleaning/log_files.h"
#include "merge/copy_window.h"
#include "merge/verb_forms.h"

namespace vorlen {

// Writes the kept lines of a merge as a raw log: each first line with its timestamp
// on the merge's clock (left as it was when its log's offset is 0) and, in a merge of
// several characters, a first-person line told in the third person. Lines end with
// the platform's line end, but for the very last one, which ends as it did in its log.
class MergedWriter {
 public:
  // offsets and names (as they replace "You", raw bytes) by log.
  MergedWriter(BufferedWriter& out, std::vector<std::int64_t> offsets,
               std::vector<std::string> names, bool third_person);

  void write(const WindowLine& line, const VerbForms& verbs);
  // Ends the output: the last line's line end, when it had one.
  void finish();

 private:
  void write_line(std::string_view text);

  BufferedWriter& out_;
  std::vector<std::int64_t> offsets_;
  std::vector<std::string> names_;
  bool third_person_;
  std::string first_;  // scratch: the first line as written
  bool line_written_ = false;
  bool last_had_line_end_ = false;
};

}  // namespace vorlen
