/*
 * Runs a list of inputs through a callback that does the cleaning, after working out which outputs
 * would land on an input. Those refusals are computed for the whole list before the first callback
 * and travel with each step, so the callback has to look at the refusal before it writes. The name
 * field carries the character name from one file to the next. shared_outputs is a separate check
 * that run_multi_file does not call.
 */
#include "batch/multi_file_run.h"

#include "platform/files.h"
#include "platform/path_utf8.h"

namespace vorlen {
namespace {

// The identity of a path, or nothing when nothing is there or it cannot be looked at
// (the run itself then reports it, file by file).
std::optional<platform::FileIdentity> identity_of(const std::string& path) {
  try {
    return path.empty() ? std::nullopt : platform::file_identity(platform::path_from_utf8(path));
  } catch (const FileError&) {
    return std::nullopt;
  }
}

FileError refusal(const std::string& input, const std::string& output,
                  const std::string& same_input, bool own) {
  if (own) {
    return FileError(output,
                     "is the input file itself; choose another output folder so that the log is "
                     "not overwritten");
  }
  std::string reason = "its output " + output + " is also an input of this list";
  // The two spellings can differ while naming one file, for instance through a link, so the
  // input's own spelling is added.
  if (same_input != output) reason += " (" + same_input + ")";
  return FileError(input, reason + "; it was not cleaned, so that that log is not overwritten");
}

}  // namespace

std::vector<std::optional<FileError>> output_refusals(const std::vector<std::string>& inputs,
                                                      const std::string& output_dir) {
  std::vector<std::optional<platform::FileIdentity>> input_identities;
  input_identities.reserve(inputs.size());
  // Looked up once, so that the nested loop below compares stored identities instead of asking the
  // file system for every pair.
  for (const std::string& input : inputs) input_identities.push_back(identity_of(input));
  std::vector<std::optional<FileError>> refusals(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string output = output_path_for(output_dir, inputs[i]);
    const std::optional<platform::FileIdentity> output_identity = identity_of(output);
    // Nothing stands at the output path, or it cannot be looked at, so there is no identity to
    // match.
    if (!output_identity) continue;
    for (std::size_t j = 0; j < inputs.size(); ++j) {
      // output_identity is set here, so an input without an identity never matches.
      if (input_identities[j] != output_identity) continue;
      refusals[i] = refusal(inputs[i], output, inputs[j], i == j);
      break;
    }
  }
  return refusals;
}

std::vector<std::pair<std::size_t, std::size_t>> shared_outputs(
    const std::vector<std::string>& inputs, const std::string& output_dir) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t later = 0; later < inputs.size(); ++later) {
    if (base_name_of(inputs[later]).empty()) continue;  // no file: reported on its own
    const std::string output = output_path_for(output_dir, inputs[later]);
    for (std::size_t earlier = 0; earlier < later; ++earlier) {
      // Compares path text, as the outputs need not exist yet. Stopping at the first match means
      // that three inputs with one base name give (0, 1) and (0, 2), not (1, 2).
      if (output_path_for(output_dir, inputs[earlier]) == output) {
        pairs.emplace_back(earlier, later);
        break;
      }
    }
  }
  return pairs;
}

void run_multi_file(const std::vector<std::string>& inputs, const std::string& output_dir,
                    const std::string& name_override, std::string& name_field,
                    const std::function<bool(const MultiFileStep&)>& clean_one) {
  // Must come before the loop: once files are cleaned, outputs exist that were not there at the
  // start, and identities could differ.
  std::vector<std::optional<FileError>> refusals = output_refusals(inputs, output_dir);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    MultiFileStep step{i + 1, inputs.size(),
                       fields_for_path(inputs[i], output_dir, name_override, name_field),
                       std::move(refusals[i])};
    // Set before the callback, so the field already holds this file's name during the cleaning,
    // and keeps it if the run ends here.
    name_field = step.fields.charname;
    if (!clean_one(step)) return;
  }
}

}  // namespace vorlen
