/*
 * Opens the logs of a merge, refuses those that do not look like chat logs and settles each one's
 * clock offset. It works in passes over the whole list: all logs are opened and checked for NUL
 * bytes, then all are sampled, and only then are offsets worked out, since measuring one needs the
 * reference's sample too. Inputs, samples, reports and the request's logs are matched by position
 * and must keep the same order.
 */
#include "merge/merge_inputs.h"

#include <algorithm>

#include "cleaning/charname_case.h"
#include "cleaning/log_text.h"
#include "cleaning/speaker.h"
#include "merge/clock_offset.h"
#include "platform/file_error.h"

namespace vorlen {
namespace {

// Bytes at the head of a log looked at for the NUL bytes no text holds.
constexpr std::size_t binary_check_size = std::size_t{64} << 10;

void refuse_binary(platform::FileHandle& file, const std::string& label) {
  std::vector<char> head(binary_check_size);
  const std::size_t size = file.read_at(0, head.data(), head.size());
  // Searches only the bytes that were read: the buffer starts out zero-filled, so searching all of
  // it would refuse any log shorter than 64 KiB.
  if (std::find(head.begin(), head.begin() + static_cast<std::ptrdiff_t>(size), '\0') !=
      head.begin() + static_cast<std::ptrdiff_t>(size)) {
    throw FileError(label, "holds NUL bytes: a binary file, not a chat log");
  }
}

// The name as the cleaner puts it in place of "You", back in raw bytes.
std::string name_as_written(const std::string& character) {
  std::string working;
  append_working_form(character, working);
  std::string raw;
  append_raw_bytes(capitalise_charname(working), raw);
  return raw;
}

MergeInput open_input(const MergeLog& log, std::vector<std::string>& character_keys) {
  MergeInput input;
  // On the heap, so that the handle keeps its address when the MergeInput moves into the vector or
  // the vector grows.
  input.file = std::make_unique<platform::FileHandle>(platform::open_input(log.path));
  input.info = input.file->info();
  refuse_binary(*input.file, log.label);
  input.source = std::make_unique<FileSource>(*input.file, true);
  input.character_key = speaker_key(log.character);
  const auto known = std::find(character_keys.begin(), character_keys.end(), input.character_key);
  // For a new key find gives the end, whose distance from the start is the index push_back is
  // about to fill: keys a, b, a give 0, 1, 0. It is taken before push_back, which may invalidate
  // known.
  input.character = static_cast<std::size_t>(known - character_keys.begin());
  if (known == character_keys.end()) character_keys.push_back(input.character_key);
  input.name = name_as_written(log.character);
  return input;
}

LogSample sample_input(MergeInput& input, const std::string& label) {
  LogSample sample;
  {
    // The block ends this reader before the source is restarted; the merge later reads from the
    // start with a reader of its own.
    EntryReader reader(*input.source);
    sample = sample_log(reader, input.character_key);
  }
  input.source->restart();
  // A log without any non-empty line is let through, to be warned about later rather than refused.
  if (sample.non_empty_lines > 0 && !sample.has_log_line) {
    throw FileError(label,
                    "does not look like a chat log: none of its first lines begins with a "
                    "timestamp and a channel tag");
  }
  return sample;
}

// The reference clock: the first log that holds lines (the first log when none does).
std::size_t reference_log(const std::vector<LogSample>& samples) {
  for (std::size_t log = 0; log < samples.size(); ++log) {
    if (samples[log].non_empty_lines > 0) return log;
  }
  return 0;
}

// Sets each report's offset: the reference's is its own; the others are given theirs
// or measured against it.
void find_offsets(const MergeRequest& request, const std::vector<LogSample>& samples,
                  std::vector<MergeLogReport>& reports) {
  const std::size_t reference = reference_log(samples);
  // A reference with a given offset runs on a shifted clock, and the others are measured against
  // that one.
  const std::int64_t reference_offset = request.logs[reference].offset.value_or(0);
  for (std::size_t log = 0; log < reports.size(); ++log) {
    MergeLogReport& report = reports[log];
    // Tested first, so a given offset holds for the reference too, whose source is then given.
    if (request.logs[log].offset) {
      report.offset = *request.logs[log].offset;
      report.source = OffsetSource::given;
    } else if (log == reference) {
      report.source = OffsetSource::reference;
    } else {
      const FoundOffset found = find_offset(samples[reference], reference_offset, samples[log],
                                            request.tolerance_seconds);
      report.offset = found.seconds;
      report.shared = found.shared;
      report.source = found.found() ? OffsetSource::measured : OffsetSource::too_few_shared;
    }
  }
}

}  // namespace

std::vector<MergeInput> open_merge_inputs(const MergeRequest& request, MergeResult& result) {
  // Filled in place, so after a refusal the result still lists the logs opened before it.
  std::vector<MergeLogReport>& reports = result.logs;
  std::vector<MergeInput> inputs;
  std::vector<std::string> character_keys;
  reports.clear();
  for (const MergeLog& log : request.logs) {
    inputs.push_back(open_input(log, character_keys));
    reports.push_back({log.label, log.character});
  }
  std::vector<LogSample> samples;
  for (std::size_t log = 0; log < inputs.size(); ++log) {
    samples.push_back(sample_input(inputs[log], request.logs[log].label));
  }
  find_offsets(request, samples, reports);
  const std::size_t reference = reference_log(samples);
  result.reference_log = reference;
  for (std::size_t log = 0; log < inputs.size(); ++log) {
    // Otherwise an empty log could make a merge of one character count as one of several, and
    // first-person lines would be rewritten.
    if (samples[log].non_empty_lines == 0) inputs[log].character = inputs[reference].character;
  }
  return inputs;
}

}  // namespace vorlen
