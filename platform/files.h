#pragma once

// The operating system's files behind a small interface: everything the runs need to
// open, read, write, create, replace and compare files and folders. Errors come back
// as FileError naming the file and the reason in the system's own words.
//
// The POSIX implementation is posix_files.cpp; the Windows one, windows_files.cpp, uses
// CreateFileW handles and GetFileInformationByHandle (volume serial and file index).
// Paths given as text (FileHandle::path, FileError) are UTF-8 (see path_utf8.h).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vorlen::platform {

// What tells one file from every other while both exist: the device (volume) and
// the file's number on it. Two spellings of one path, a link and a hard link all
// give the same identity.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
  // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 misreads a defaulted <=>
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

enum class FileKind { regular, directory, other };

struct FileInfo {
  FileIdentity identity;
  FileKind kind = FileKind::other;
  std::uint64_t size = 0;
  std::filesystem::perms permissions = std::filesystem::perms::none;
};

// An open file or folder, closed when it goes. Move-only; the native handle stays
// inside. Every failure is a FileError naming the path it was opened with.
class FileHandle {
 public:
  FileHandle() = default;
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  bool is_open() const;
  const std::string& path() const { return path_; }

  // Reads up to capacity bytes; 0 at the end of the file.
  std::size_t read(char* buffer, std::size_t capacity);
  // Reads up to capacity bytes at offset, leaving the position for read() as it is;
  // fewer only at the end of the file.
  std::size_t read_at(std::uint64_t offset, char* buffer, std::size_t capacity);
  // Moves the position for read() to offset.
  void seek(std::uint64_t offset);
  // Where read() goes on from.
  std::uint64_t position() const;
  // Writes every byte, or throws.
  void write_all(const char* data, std::size_t size);
  FileInfo info() const;
  void set_permissions(std::filesystem::perms permissions);
  // Closes now, reporting a failure (a write that the system reports late).
  void close();

 private:
#ifdef _WIN32
  using Native = void*;
  static constexpr Native no_handle = nullptr;
#else
  using Native = int;
  static constexpr Native no_handle = -1;
#endif
  FileHandle(Native native, std::string path) : native_(native), path_(std::move(path)) {}
  Native release();
  // Closes a handle without a word (a failure to close a handle still open when it
  // goes has no one to tell); one per system.
  static void close_native(Native native) noexcept;

  Native native_ = no_handle;
  std::string path_;

  friend struct NativeAccess;
};

// Opens a log to read. Only a regular file (or a link to one) is read: a folder, a
// pipe, a socket or a device is refused, and opening never waits on a pipe.
FileHandle open_input(const std::filesystem::path& path);

// Whether a file held open blocks other programs from replacing or removing it (on
// Windows, a rename onto it fails and a removal stays pending until it is closed).
// Where it does, a file watched for long is opened only to read it, never while waiting.
#ifdef _WIN32
inline constexpr bool open_files_block_replacing = true;
#else
inline constexpr bool open_files_block_replacing = false;
#endif

// What stands at a path, following links; nothing when nothing does (a broken link
// included). Throws for other failures (no permission to look).
std::optional<FileInfo> file_info(const std::filesystem::path& path);
std::optional<FileIdentity> file_identity(const std::filesystem::path& path);

// Opens an output to write into it directly, creating it when missing and emptying
// nothing: for outputs that are not regular files (a pipe, a terminal, a device). A
// pipe without a reader is an error, not a wait.
FileHandle open_output(const std::filesystem::path& path);

// Opens a file for appending, creating it when missing, never through a link at its
// last component. With must_be_new, anything standing at the path gives nothing.
std::optional<FileHandle> open_for_append(const std::filesystem::path& path, bool must_be_new);

// A new, empty file beside target, created exclusively and never through a link,
// named ".NAME.vorlen-partial-XXXXXX" (NAME cut short where the folder's limit on
// names needs it; see partial_file_name.h): hidden, and telling what it is if a run is
// killed. Errors while writing it name the target, the file the user chose. Where the
// system allows it, the file is made and later moved by its name in target's folder,
// held open, so that any path that can hold target can hold it too.
struct TemporaryFile {
  FileHandle handle;
  std::filesystem::path path;  // the whole path
  FileHandle folder;           // target's folder, or nothing where names are whole paths
};
inline constexpr std::string_view partial_file_marker = ".vorlen-partial-";
TemporaryFile create_temporary_beside(const std::filesystem::path& target);

// Moves from over to, in one step: to holds either its old bytes or all of from's.
void replace_file(const std::filesystem::path& from, const std::filesystem::path& to);
// The same for a temporary file made beside target (its handle may be closed).
void replace_with(const TemporaryFile& temporary, const std::filesystem::path& target);
// Removes a temporary file; reports nothing (used while another failure is on its way).
void remove_quietly(const TemporaryFile& temporary) noexcept;
// Removes a file; reports nothing (used while another failure is on its way).
void remove_file_quietly(const std::filesystem::path& path) noexcept;

// The file a path names once its links are followed (the path itself when it is no
// link); the file that a replacement must take the place of.
std::filesystem::path resolve_links(const std::filesystem::path& path);

// The longest file name that the folder (or its nearest existing parent) accepts, in
// units of path::native(): bytes on POSIX systems, UTF-16 code units on Windows.
std::size_t name_length_limit(const std::filesystem::path& folder);

// Standard error is a terminal (progress lines are shown only there).
bool standard_error_is_terminal();

// The process's standard input and output as handles of their own (closing one
// leaves the stream open), named "standard input" and "standard output" in errors.
FileHandle standard_input();
FileHandle standard_output();

}  // namespace vorlen::platform
