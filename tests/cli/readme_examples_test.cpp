// The examples of README.md and the docs, run as a reader runs them: each ```sh block
// that is followed by an output block is a shell script, run in order in one fresh
// folder holding the sample log, and must print exactly that output.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vorlen {
namespace {

namespace fs = std::filesystem;

struct DocExample {
  std::string commands;
  std::string output;
};

bool is_fence(const std::string& line) {
  return line.starts_with("```");
}

// The lines up to the closing fence; the reader stands after it.
std::string fenced_block(std::istream& in) {
  std::string block;
  for (std::string line; std::getline(in, line) && !is_fence(line);) block += line + '\n';
  return block;
}

// Every ```sh block followed, after blank lines only, by a block of another kind.
std::vector<DocExample> doc_examples(std::istream& in) {
  std::vector<DocExample> examples;
  std::string line;
  std::getline(in, line);
  while (in) {
    if (line != "```sh") {
      std::getline(in, line);
      continue;
    }
    DocExample example{fenced_block(in), ""};
    while (std::getline(in, line) && line.empty()) {
    }
    if (is_fence(line) && line != "```sh") {
      example.output = fenced_block(in);
      examples.push_back(example);
      std::getline(in, line);
    }
  }
  return examples;
}

std::vector<DocExample> doc_examples(const fs::path& page) {
  std::istringstream text(test::read_file(page));
  return doc_examples(text);
}

struct DocPage {
  const char* path;
  std::size_t examples;  // at least this many, so that a page read wrongly cannot pass
};

class DocExamples : public testing::TestWithParam<DocPage> {};

TEST_P(DocExamples, PrintWhatThePageShows) {
  const fs::path source = VORLEN_SOURCE_DIR;
  const std::vector<DocExample> examples = doc_examples(source / GetParam().path);
  ASSERT_GE(examples.size(), GetParam().examples) << "examples missing in " << GetParam().path;
  test::TempDir dir;
  fs::create_directories(dir / "docs");
  fs::copy(source / "docs/sample", dir / "docs/sample", fs::copy_options::recursive);
  const std::string setup = "set -e\ncd '" + dir.path().string() + "'\nPATH='" +
                            fs::path(VORLEN_LOGS_PATH).parent_path().string() + "':\"$PATH\"\n";
  for (const DocExample& example : examples) {
    const auto result = test::run_program("/bin/sh", {"-c", setup + example.commands});
    EXPECT_EQ(result.exit_code, 0) << example.commands << result.err;
    std::string out = result.out;
    if (!out.empty() && !out.ends_with('\n')) out += '\n';  // as a block shows it
    EXPECT_EQ(out, example.output) << example.commands << result.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, DocExamples,
                         testing::Values(DocPage{"README.md", 7}, DocPage{"docs/formats.md", 2},
                                         DocPage{"docs/merge.md", 2}),
                         [](const testing::TestParamInfo<DocPage>& page) {
                           std::string name;
                           for (const char* c = page.param.path; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace vorlen
