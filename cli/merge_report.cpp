/*
 * Builds the JSON report of a merge by joining strings, without a JSON library. Each log becomes
 * an object on one line inside the "logs" array, and the totals come from the run's counts. Text
 * has to pass through json_string on its way in, since the joining itself escapes nothing.
 */
#include "cli/merge_report.h"

#include "cli/search_printers.h"
#include "merge/offset_text.h"

namespace vorlen::cli {
namespace {

// Without a default case a compiler can warn when a new OffsetSource is not handled; the return
// after the switch covers too_few_shared.
const char* source_name(OffsetSource source) {
  switch (source) {
    case OffsetSource::reference:
      return "reference";
    case OffsetSource::measured:
      return "measured";
    case OffsetSource::given:
      return "given";
    case OffsetSource::too_few_shared:
      break;
  }
  return "too_few_shared";
}

// The value is inserted as it stands, so it must already be JSON: a number, an array or the result
// of json_string.
std::string report_field(const char* name, const std::string& value) {
  return std::string("\"") + name + "\": " + value;
}

std::string decimal_text(std::uint64_t value) {
  return std::to_string(value);
}

// The offset avoids decimal_text because it can be negative: -03:00 is -10800 seconds, which an
// unsigned parameter would turn into a huge number.
std::string log_json(const MergeLogReport& log) {
  return "{" + report_field("log", json_string(log.label)) + ", " +
         report_field("character", json_string(log.character)) + ", " +
         report_field("offset", json_string(offset_text(log.offset))) + ", " +
         report_field("offset_seconds", std::to_string(log.offset)) + ", " +
         report_field("offset_from", json_string(source_name(log.source))) + ", " +
         report_field("shared_messages", decimal_text(log.shared)) + ", " +
         report_field("lines_read", decimal_text(log.lines_read)) + ", " +
         report_field("lines_written", decimal_text(log.lines_written)) + ", " +
         report_field("duplicates_dropped", decimal_text(log.duplicates_dropped)) + "}";
}

}  // namespace

std::string merge_report_json(const MergeResult& result, const std::string& output,
                              const std::vector<std::string>& warnings) {
  std::string logs;
  for (const MergeLogReport& log : result.logs) {
    logs += (logs.empty() ? "\n    " : ",\n    ") + log_json(log);
  }
  std::string warning_list;
  for (const std::string& warning : warnings) {
    warning_list += (warning_list.empty() ? "" : ", ") + json_string(warning);
  }
  return "{\n  " + report_field("output", json_string(output)) + ",\n  " +
         report_field("lines_read", decimal_text(result.run.counts.orig_lines)) + ",\n  " +
         report_field("lines_written", decimal_text(result.run.counts.filtered_lines)) + ",\n  " +
         report_field("logs", "[" + logs + "\n  ]") + ",\n  " +
         report_field("warnings", "[" + warning_list + "]") + "\n}\n";
}

}  // namespace vorlen::cli
