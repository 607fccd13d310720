#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cleaning/clean_file.h"
#include "cleaning/cleaning_options.h"
#include "cleaning/line_cleaner.h"
#include "cleaning/line_formatter.h"
#include "cleaning/message_filter.h"
#include "cleaning/scene_filter.h"
#include "cleaning/speaker_pass.h"
#include "follow/line_assembler.h"

namespace vorlen {

// The cleaning of a log that is read as it grows: each line, as it comes, is filtered
// by the selection and the scene and cleaned into the chosen format, speakers shown
// and names hidden as the options say, as a cleaning run does for a whole file. The
// parts of a line too long to hold go with the verdict of its first part; the cleaner
// sees only that first part, and the others are written in the format as they are.
class CleanedLines {
 public:
  // Throws std::invalid_argument when the scene's range starts after its end.
  explicit CleanedLines(const CleaningOptions& options);

  // The format's head (an HTML page's) and its end.
  void begin(std::string& out, std::string_view title) { formatter_->begin(out, title); }
  void end(std::string& out) { formatter_->end(out); }

  // Appends what a piece of a line gives to out.
  void add(const LinePiece& piece, std::string& out);

  const LineCounts& counts() const { return counts_; }

 private:
  MessageFilter filter_;  // heads copied for the speakers: a line is gone once added
  SceneFilter scene_;
  LineCleaner cleaner_;
  std::unique_ptr<LineFormatter> formatter_;
  std::optional<SpeakerPass> speakers_;  // when speakers are shown or names hidden
  bool keeping_ = false;                 // the verdict on the line whose parts are coming
  LineCounts counts_;
  std::string line_;
  std::string work_;
  std::string cleaned_;
  std::string spoken_;
};

}  // namespace vorlen
