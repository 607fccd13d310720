#include "cli/merge_report.h"

#include "cli/search_printers.h"
#include "merge/clock_offset.h"
#include "merge/offset_text.h"

namespace vorlen::cli {
namespace {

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

std::string report_field(const char* name, const std::string& value) {
  return std::string("\"") + name + "\": " + value;
}

std::string decimal_text(std::uint64_t value) {
  return std::to_string(value);
}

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

std::string shared_text(std::uint64_t shared) {
  if (shared == 0) return "no message";
  return "only " + decimal_text(shared) + (shared == 1 ? " message" : " messages");
}

}  // namespace

std::string merge_report_text(const MergeResult& result, const std::string& output) {
  std::string text = "Merged " + std::to_string(result.logs.size()) + " logs into " + output +
                     ": " + decimal_text(result.run.counts.filtered_lines) + " lines written of " +
                     decimal_text(result.run.counts.orig_lines) + " read\n";
  for (const MergeLogReport& log : result.logs) {
    text += "  " + log.label + ": " + log.character + ", offset " + offset_text(log.offset) + " (" +
            offset_origin(log) + "), " + decimal_text(log.lines_read) + " lines read, " +
            decimal_text(log.lines_written) + " written, " + decimal_text(log.duplicates_dropped) +
            " duplicates dropped\n";
  }
  return text;
}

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

std::vector<std::string> merge_warnings(const MergeResult& result) {
  std::vector<std::string> warnings;
  const std::string& reference = result.logs[result.reference_log].label;
  for (const MergeLogReport& log : result.logs) {
    if (log.lines_read == 0) {
      warnings.push_back(log.label + ": is empty, and adds nothing to the merge");
    } else if (log.source == OffsetSource::too_few_shared) {
      warnings.push_back(log.label + ": offset taken as +00:00: it shares " +
                         shared_text(log.shared) + " with " + reference + " among the first " +
                         decimal_text(offset_sample_lines) + " chat lines of each, and it takes " +
                         decimal_text(min_shared_messages) + " to set its clock by (--offset " +
                         log.label + "=+HH:MM sets it)");
    }
  }
  return warnings;
}

}  // namespace vorlen::cli
