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

std::string member(const char* name, const std::string& value) {
  return std::string("\"") + name + "\": " + value;
}

std::string number(std::uint64_t value) {
  return std::to_string(value);
}

std::string log_json(const MergeLogReport& log) {
  return "{" + member("log", json_string(log.label)) + ", " +
         member("character", json_string(log.character)) + ", " +
         member("offset", json_string(offset_text(log.offset))) + ", " +
         member("offset_seconds", std::to_string(log.offset)) + ", " +
         member("offset_from", json_string(source_name(log.source))) + ", " +
         member("shared_messages", number(log.shared)) + ", " +
         member("lines_read", number(log.lines_read)) + ", " +
         member("lines_written", number(log.lines_written)) + ", " +
         member("duplicates_dropped", number(log.duplicates_dropped)) + "}";
}

std::string shared_text(std::uint64_t shared) {
  if (shared == 0) return "no message";
  return "only " + number(shared) + (shared == 1 ? " message" : " messages");
}

}  // namespace

std::string merge_report_text(const MergeResult& result, const std::string& output) {
  std::string text = "Merged " + std::to_string(result.logs.size()) + " logs into " + output +
                     ": " + number(result.run.counts.filtered_lines) + " lines written of " +
                     number(result.run.counts.orig_lines) + " read\n";
  for (const MergeLogReport& log : result.logs) {
    text += "  " + log.label + ": " + log.character + ", offset " + offset_text(log.offset) + " (" +
            offset_origin(log) + "), " + number(log.lines_read) + " lines read, " +
            number(log.lines_written) + " written, " + number(log.duplicates_dropped) +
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
  return "{\n  " + member("output", json_string(output)) + ",\n  " +
         member("lines_read", number(result.run.counts.orig_lines)) + ",\n  " +
         member("lines_written", number(result.run.counts.filtered_lines)) + ",\n  " +
         member("logs", "[" + logs + "\n  ]") + ",\n  " +
         member("warnings", "[" + warning_list + "]") + "\n}\n";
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
                         number(offset_sample_lines) + " chat lines of each, and it takes " +
                         number(min_shared_messages) + " to set its clock by (--offset " +
                         log.label + "=+HH:MM sets it)");
    }
  }
  return warnings;
}

}  // namespace vorlen::cli
