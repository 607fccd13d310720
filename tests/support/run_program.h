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
