#include "merge/merge_report.h"

#include "merge/clock_offset.h"
#include "merge/offset_text.h"

namespace vorlen {
namespace {

std::string decimal(std::uint64_t value) {
  return std::to_string(value);
}

std::string offset_origin(const MergeLogReport& log) {
  switch (log.source) {
    case OffsetSource::reference:
      return "the merge's clock";
    case OffsetSource::measured:
      return "found from " + std::to_string(log.shared) + " shared messages";
    case OffsetSource::given:
      return "given";
    case OffsetSource::too_few_shared:
      break;
  }
  return "too few shared messages";
}

std::string shared_text(std::uint64_t shared) {
  if (shared == 0) return "no message";
  return "only " + decimal(shared) + (shared == 1 ? " message" : " messages");
}

}  // namespace

std::string merge_report_text(const MergeResult& result, const std::string& output) {
  std::string text = "Merged " + std::to_string(result.logs.size()) + " logs into " + output +
                     ": " + decimal(result.run.counts.filtered_lines) + " lines written of " +
                     decimal(result.run.counts.orig_lines) + " read\n";
  for (const MergeLogReport& log : result.logs) {
    text += "  " + log.label + ": " + log.character + ", offset " + offset_text(log.offset) + " (" +
            offset_origin(log) + "), " + decimal(log.lines_read) + " lines read, " +
            decimal(log.lines_written) + " written, " + decimal(log.duplicates_dropped) +
            " duplicates dropped\n";
  }
  return text;
}

std::vector<std::string> merge_warnings(const MergeResult& result) {
  std::vector<std::string> warnings;
  const std::string& reference = result.logs[result.reference_log].label;
  for (const MergeLogReport& log : result.logs) {
    if (log.lines_read == 0) {
      warnings.push_back(log.label + ": is empty, and adds nothing to the merge");
    } else if (log.source == OffsetSource::too_few_shared) {
      warnings.push_back(log.label + ": offset taken as +00:00: it shares " +
                         shared_text(log.shared) + " with " + reference + " among the first " +
                         decimal(offset_sample_lines) + " chat lines of each, and it takes " +
                         decimal(min_shared_messages) + " to set its clock by (--offset " +
                         log.label + "=+HH:MM sets it)");
    }
  }
  return warnings;
}

}  // namespace vorlen
