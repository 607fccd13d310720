#pragma once

#include <filesystem>
#include <functional>

#include "platform/folder_watcher.h"

namespace vorlen {

// Runs update once, then again each time something changes in the folder tree (or
// once a second where the system cannot watch it, and every few seconds in any case,
// for changes a system leaves unreported), until stopped() says so. Runs are at least
// a tenth of a second apart, so that a log written line after line costs a few runs a
// second, not one a line.
void follow_tree(const std::filesystem::path& folder, platform::FolderWatcher& watcher,
                 const std::function<bool()>& stopped, const std::function<void()>& update);

}  // namespace vorlen
