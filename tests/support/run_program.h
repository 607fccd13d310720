#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorlen::test {

struct ProgramResult {
  int exit_code = -1;  // -1 when a signal ended it
  int signal = 0;      // the signal that ended it, or 0
  std::string out;
  std::string err;
};

// A program started in the background (no shell), standard input empty; wait()
// collects what it printed. Killed and waited for when it goes still running.
class StartedProgram {
 public:
  StartedProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  ~StartedProgram();

  void send(int signal_number) const;
  // Whether the program has ended (it is left for wait() to collect).
  bool has_ended() const;
  ProgramResult wait();

 private:
  std::filesystem::path dir_;
  int pid_ = -1;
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
