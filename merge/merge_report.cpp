/*
 * Turns a merge's result into text for the player: a summary with a line for each log, and
 * warnings about logs that were empty or whose clock could not be matched. Both functions only
 * read the result, and a warning names its log by its index in result.logs.
 */
#include "merge/merge_report.h"

#include "merge/clock_offset.h"
#include "merge/offset_text.h"

namespace vorlen {
namespace {

std::string decimal(std::uint64_t value) {
  return std::to_string(value);
}

// "1 line", "2 lines": a count and its noun, which takes an "s" for any other count.
std::string counted(std::uint64_t count, const std::string& noun) {
  return decimal(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string offset_origin(const MergeLogReport& log) {
  switch (log.source) {
    case OffsetSource::reference:
      return "the merge's clock";
    case OffsetSource::measured:
      return "found from " + counted(log.shared, "shared message");
    case OffsetSource::given:
      return "given";
    case OffsetSource::too_few_shared:
      // Leaves the switch for the return below it, which also answers for a value outside the
      // enumerators.
      break;
  }
  return "too few shared messages";
}

// Worded to follow "it shares" in the warning: 0 gives "no message", 1 "only 1 message" and 2
// "only 2 messages".
std::string shared_text(std::uint64_t shared) {
  if (shared == 0) return "no message";
  return "only " + counted(shared, "message");
}

}  // namespace

std::string merge_report_text(const MergeResult& result, const std::string& output) {
  std::string text = "Merged " + std::to_string(result.logs.size()) + " logs into " + output +
                     ": " + counted(result.run.counts.filtered_lines, "line") + " written of " +
                     decimal(result.run.counts.orig_lines) + " read\n";
  for (const MergeLogReport& log : result.logs) {
    // Only the counts given with a noun go through counted, as in "1 line read, 1 written, 0
    // duplicates dropped".
    text += "  " + log.label + ": " + log.character + ", offset " + offset_text(log.offset) + " (" +
            offset_origin(log) + "), " + counted(log.lines_read, "line") + " read, " +
            decimal(log.lines_written) + " written, " +
            counted(log.duplicates_dropped, "duplicate") + " dropped\n";
  }
  return text;
}

std::vector<MergeWarning> merge_warnings(const MergeResult& result) {
  std::vector<MergeWarning> warnings;
  // Needs at least one log in the result, as the reference's label is read before the loop.
  const std::string& reference = result.logs[result.reference_log].label;
  for (std::size_t index = 0; index < result.logs.size(); ++index) {
    const MergeLogReport& log = result.logs[index];
    // Tested first, because an empty log can also be marked too_few_shared, and asking for its
    // offset would be pointless.
    if (log.lines_read == 0) {
      warnings.push_back({index, false, log.label + ": is empty, and adds nothing to the merge"});
    } else if (log.source == OffsetSource::too_few_shared) {
      warnings.push_back({index, true,
                          log.label + ": offset taken as +00:00: it shares " +
                              shared_text(log.shared) + " with " + reference + " among the first " +
                              decimal(offset_sample_lines) + " chat lines of each, and it takes " +
                              decimal(min_shared_messages) + " to set its clock by"});
    }
  }
  return warnings;
}

}  // namespace vorlen
