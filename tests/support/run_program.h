#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorlen::test {

struct ProgramResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs a program with arguments (no shell), standard input empty, and collects
// what it prints.
ProgramResult run_program(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments);

}  // namespace vorlen::test

namespace vorlen::test {

// Runs the program as a user without special rights, so that file modes count:
// as root through setpriv as the user nobody, otherwise as the current user.
// The program must be reachable by that user (copy it into a TempDir first).
ProgramResult run_program_unprivileged(const std::filesystem::path& program,
                                       const std::vector<std::string>& arguments);

// Copies an executable into dir with mode 0755 and returns its new path.
std::filesystem::path copy_program(const std::filesystem::path& program,
                                   const std::filesystem::path& dir);

}  // namespace vorlen::test
