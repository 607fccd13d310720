/*
 * Starts a child process with its standard output and error sent to files in a folder of its own,
 * and reads those files back once the child has been reaped. With files in place of pipes, a child
 * that prints a lot cannot block on a reader. pid_ carries the state: positive while a child is
 * still to be reaped, -1 after wait(), which tells the destructor to kill nothing. Call send() and
 * has_ended() before wait(), and wait() once.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <stdexcept>
#include <system_error>

#include "support/temp_dir.h"

namespace vorlen::test {

StartedProgram::StartedProgram(const std::filesystem::path& program,
                               const std::vector<std::string>& arguments)
    : dir_(std::filesystem::temp_directory_path() /
           ("vorlen-run-" + std::to_string(::getpid()) + "-" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
  std::filesystem::create_directories(dir_);
  const auto out_path = dir_ / "out";
  const auto err_path = dir_ / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);

  // argv points into these strings, so the list must be complete before the pointers are taken and
  // must outlive the spawn.
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : all) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number, so zero is the one good result.
  if (spawned != 0) throw std::runtime_error("cannot start " + program.string());
  pid_ = pid;
}

StartedProgram::~StartedProgram() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void StartedProgram::send(int signal_number) const {
  ::kill(pid_, signal_number);
}

bool StartedProgram::has_ended() const {
  siginfo_t info{};
  // WNOWAIT leaves an ended child to be reaped by wait(). With WNOHANG a running child leaves
  // si_pid at the zero set above.
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    throw std::system_error(errno, std::generic_category(), "waitid");
  }
  return info.si_pid != 0;
}

ProgramResult StartedProgram::wait() {
  int status = 0;
  waitpid(pid_, &status, 0);
  // Once reaped, the number may pass to another process, which the destructor must not kill.
  pid_ = -1;
  ProgramResult result;
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.out = read_file(dir_ / "out");
  result.err = read_file(dir_ / "err");
  return result;
}

ProgramResult run_program(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments) {
  // The temporary lives to the end of this statement, so the files are read before its folder
  // goes.
  return StartedProgram(program, arguments).wait();
}

}  // namespace vorlen::test

namespace vorlen::test {

ProgramResult run_program_unprivileged(const std::filesystem::path& program,
                                       const std::vector<std::string>& arguments) {
  if (::geteuid() != 0) return run_program(program, arguments);
  // setpriv replaces itself with the program, so the exit code and signal are the program's own.
  std::vector<std::string> all{"--reuid=65534", "--regid=65534", "--clear-groups",
                               program.string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return run_program("/usr/bin/setpriv", all);
}

std::filesystem::path copy_program(const std::filesystem::path& program,
                                   const std::filesystem::path& dir) {
  const auto copy = dir / program.filename();
  std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(copy, std::filesystem::perms(0755));
  return copy;
}

}  // namespace vorlen::test
