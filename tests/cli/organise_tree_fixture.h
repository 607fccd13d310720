#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/log_lines.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen::test {

inline const std::string day15 = "2023/01/15 12:34:56 (SAY) * ";
inline const std::string bob_log = day15 + "bob\n";
inline const std::string ann_log = "undated\n" + day15 + "ann\n";

// Two logs to organise, Bob's at the top of the input folder and Ann's in a subfolder,
// an empty output folder, and a copy of vorlen-logs that the user nobody can run too.
class OrganiseTree : public testing::Test {
 protected:
  TempDir dir;
  std::filesystem::path program = copy_program(VORLEN_LOGS_PATH, dir.path());
  std::filesystem::path in = dir / "in";
  std::filesystem::path out = dir / "out";

  void SetUp() override {
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms(0755));
    fs::create_directories(in / "old");
    fs::create_directories(out);
    fs::permissions(out, fs::perms(0777));
    write_file(in / "log_Bob_1.txt", bob_log);
    write_file(in / "old" / "log_Ann_1.txt", ann_log);
  }
};

}  // namespace vorlen::test
