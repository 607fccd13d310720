#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <fstream>
#include <random>
#include <stdexcept>

namespace vorlen::test {

#ifdef _WIN32
// No mkdtemp on Windows: a random name, created only when it is free.
TempDir::TempDir() {
  std::mt19937_64 generator(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto candidate = std::filesystem::temp_directory_path() /
                           ("vorlen-test-" + std::to_string(generator() % 1000000000));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}
#else
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorlen-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}
#endif

TempDir::~TempDir() {
  std::error_code ignored;
#ifdef _WIN32
  // The prefix lets removal reach below the old 260-character limit.
  const std::filesystem::path top(L"\\\\?\\" + path_.native());
#else
  const std::filesystem::path& top = path_;
#endif
  // Permission tests may leave folders without write or search rights behind.
  std::filesystem::recursive_directory_iterator entry(
      top, std::filesystem::directory_options::skip_permission_denied, ignored);
  std::error_code walking;
  for (; !walking && entry != std::filesystem::recursive_directory_iterator();
       entry.increment(walking)) {
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) {
      std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
  std::filesystem::remove_all(top, ignored);
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write test file " + path.string());
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read test file " + path.string());
  // One allocation of the file's size, and no copies: tests compare files of tens of
  // megabytes (the program's own copy among them), also under the sanitizers.
  std::string content;
  std::error_code no_size;
  const std::uintmax_t size = std::filesystem::file_size(path, no_size);
  if (!no_size) content.reserve(static_cast<std::size_t>(size));
  std::array<char, 65536> buffer{};
  while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
    content.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw std::runtime_error("cannot read test file " + path.string());
  return content;
}

}  // namespace vorlen::test
