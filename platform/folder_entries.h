#pragma once

// Looking at a name inside an open folder without following it, for choosing a free
// name among the entries of a folder that the organiser writes in.

#include <string_view>

#include "platform/folders.h"

namespace vorlen::platform {

// Whether anything stands at name inside folder: a file, a folder, a link (one that
// leads nowhere included) or anything else. Throws FileError naming the path when
// the folder cannot be looked into.
bool name_taken_in(const FolderHandle& folder, std::string_view name);

}  // namespace vorlen::platform
