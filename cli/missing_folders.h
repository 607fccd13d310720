#pragma once

#include <filesystem>
#include <vector>

namespace vorlen::cli {

// Creates the missing folders of path, from the top down; returns those it created,
// the deepest first. Throws FileError naming the folder that could not be made, after
// removing those it had made.
std::vector<std::filesystem::path> create_missing_folders(const std::filesystem::path& path);

// Removes each folder of the list that is still empty, in order.
void remove_empty_folders(const std::vector<std::filesystem::path>& folders);

}  // namespace vorlen::cli
