/*
 * Tracks the files a run may append to and the inputs it has read. Created files are held by key
 * in manifest_ and by full path in own_, and creating() and drop() change both and note it in the
 * journal. Identities and sizes learnt during the run live in own_ alone until write() copies them
 * into the manifest.
 */
#include "organise/organise_record.h"

#include "platform/path_utf8.h"

namespace vorlen {

namespace fs = std::filesystem;

RunRecord::RunRecord(const OutputTree& output, Manifest earlier)
    : output_(output), manifest_(std::move(earlier)), journal_(output.handle()) {
  for (const auto& [key, file] : manifest_.files) {
    const fs::path path = output_.path() / platform::path_from_utf8(key);
    own_.emplace(path, OwnFile{file.identity, file.size, false});
    if (file.identity) by_identity_[*file.identity] = path;
  }
}

void RunRecord::fill_memo(PathMemo& my_pathes) const {
  for (const auto& [key, file] : manifest_.files) {
    // Leads from the wanted path to the one really created, which may differ.
    my_pathes[output_.path() / platform::path_from_utf8(file.wanted)] =
        output_.path() / platform::path_from_utf8(key);
  }
}

std::string RunRecord::key_of(const fs::path& path) const {
  // Undoes the join made in the constructor, so path must be spelled under output_.path() as
  // there.
  return platform::generic_path_to_utf8(path.lexically_relative(output_.path()));
}

OwnFile* RunRecord::own(const fs::path& path) {
  const auto found = own_.find(path);
  return found == own_.end() ? nullptr : &found->second;
}

void RunRecord::drop(const fs::path& path) {
  own_.erase(path);
  manifest_.files.erase(key_of(path));
  journal_.dropped(key_of(path));  // when it cannot be, the next creation writes the manifest
}

void RunRecord::identify(const fs::path& path, const platform::FileIdentity& identity) {
  // Call creating() first for a new file: this would otherwise add an entry with no wanted name.
  own_[path].identity = identity;
  by_identity_[identity] = path;
}

bool RunRecord::creating(const fs::path& path, const fs::path& wanted) {
  own_[path] = OwnFile{std::nullopt, 0, true};
  manifest_.files[key_of(path)] = CreatedRecord{key_of(wanted), std::nullopt, 0};
  return journal_.creating(key_of(path), key_of(wanted));
}

bool RunRecord::is_own(const platform::FileIdentity& identity) const {
  const auto found = by_identity_.find(identity);
  if (found == by_identity_.end()) return false;
  const auto file = own_.find(found->second);
  // After a path is identified anew, its old identity still leads here, but own_ holds the new
  // one, so the old one is refused.
  return file != own_.end() && file->second.identity == identity;
}

const InputRecord* RunRecord::input(const std::string& key) const {
  const auto found = manifest_.inputs.find(key);
  return found == manifest_.inputs.end() ? nullptr : &found->second;
}

void RunRecord::set_input(const std::string& key, InputRecord record) {
  manifest_.inputs[key] = std::move(record);
}

void RunRecord::write() {
  for (const auto& [path, file] : own_) {
    CreatedRecord& record = manifest_.files[key_of(path)];
    record.identity = file.identity;
    record.size = file.size;
  }
  // The manifest is written before follow() removes the journal; if writing throws, the old
  // manifest keeps its journal.
  journal_.follow(write_manifest(output_.handle(), manifest_));
}

}  // namespace vorlen
