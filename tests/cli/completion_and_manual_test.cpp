// The bash completion and the manual page made at build time: bash loads the one
// and completes from the program's tables, man renders the other.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/expected_tables.h"
#include "support/run_program.h"

namespace vorlen {
namespace {

// What the completion offers for the words typed so far (the last one being
// completed), one a line.
std::vector<std::string> complete(const std::string& typed) {
  // The typed text is pasted in as bash code, once as array words and once inside double quotes,
  // so it must not contain a double quote. The word being completed is the last one: "vorlen-logs
  // cl" gives two words and index 1. After a trailing space the index moves one past the end, to a
  // new word. Codes 9 and 8 tell a script that did not load from a completion that was not
  // registered.
  const std::string script =
      "source \"$1\" || exit 9\n"
      "complete -p vorlen-logs || exit 8\n"
      "COMP_WORDS=(" +
      typed +
      ")\n"
      "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
      "[[ \"" +
      typed +
      "\" == *' ' ]] && COMP_CWORD=${#COMP_WORDS[@]}\n"
      "_vorlen_logs\n"
      "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  // After -c and the script, bash takes the next argument as $0 and the one after it as $1, which
  // is the path the script loads.
  const auto result =
      test::run_program("/bin/bash", {"-c", script, "bash", VORLEN_COMPLETION_PATH});
  // An EXPECT, because an ASSERT returns without a value and cannot be used in a function that
  // returns one.
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);  // what complete -p printed
  EXPECT_EQ(line, "complete -o bashdefault -o default -F _vorlen_logs vorlen-logs");
  std::vector<std::string> offered;
  while (std::getline(lines, line)) {
    // With no suggestions printf still prints one blank line; dropping it makes the result an
    // empty list.
    if (!line.empty()) offered.push_back(line);
  }
  return offered;
}

using Words = std::vector<std::string>;

TEST(BashCompletion, CompletesCommandsAndOptions) {
  // Lists are compared in order, so the order of the suggestions is checked as well.
  EXPECT_EQ(complete("vorlen-logs cl"), (Words{"clean", "clean-files"}));
  EXPECT_EQ(complete("vorlen-logs help or"), (Words{"organise"}));
  EXPECT_EQ(complete("vorlen-logs clean a b --cha"), (Words{"--channels"}));
  EXPECT_EQ(complete("vorlen-logs organise --pa"), (Words{"--parents"}));
  EXPECT_EQ(complete("vorlen-logs clean-files --ou"), (Words{"--output-dir"}));
  EXPECT_EQ(complete("vorlen-logs clean --re"), (Words{"--replace-charname"}));
  EXPECT_EQ(complete("vorlen-logs se"), (Words{"search"}));
  EXPECT_EQ(complete("vorlen-logs search lantern --spe"), (Words{"--speaker"}));
  // The '' stands for an empty word under the cursor, which asks for every value the option takes.
  EXPECT_EQ(complete("vorlen-logs search --color ''"), (Words{"auto", "always", "never"}));
  EXPECT_EQ(complete("vorlen-logs fo"), (Words{"follow"}));
  EXPECT_EQ(complete("vorlen-logs follow log --from-"), (Words{"--from-start"}));
  EXPECT_EQ(complete("vorlen-logs organise --fo"), (Words{"--follow"}));
  EXPECT_EQ(complete("vorlen-logs mer"), (Words{"merge"}));
  EXPECT_EQ(complete("vorlen-logs merge a b --to"), (Words{"--tolerance"}));
  EXPECT_EQ(complete("vorlen-logs merge a b --o"), (Words{"--output", "--offset"}));
  EXPECT_EQ(complete("vorlen-logs organise --ag"), (Words{"--again"}));
}

TEST(BashCompletion, CompletesTheItemsOfTheListsFromTheTables) {
  Words channels;
  for (const test::ExpectedChannel& channel : test::expected_channels) {
    channels.emplace_back(channel.name);
  }
  // The words all and none are no entries of the table; the completion offers them after the
  // names.
  channels.insert(channels.end(), {"all", "none"});
  EXPECT_EQ(complete("vorlen-logs clean a b --channels ''"), channels);
  Words categories;
  for (const test::ExpectedCategory& category : test::expected_categories) {
    categories.emplace_back(category.code);
  }
  categories.insert(categories.end(), {"all", "none"});
  EXPECT_EQ(complete("vorlen-logs clean a b --system ''"), categories);
  Words parts;
  for (const test::ExpectedFlag& flag : test::expected_flags) {
    // Flags without a word for --keep cannot be chosen there and must not be offered.
    if (!flag.keep_word.empty()) parts.emplace_back(flag.keep_word);
  }
  parts.insert(parts.end(), {"all", "none"});
  EXPECT_EQ(complete("vorlen-logs clean-files --keep ''"), parts);
  Words formats;
  for (const test::ExpectedFormat& format : test::expected_formats) {
    formats.emplace_back(format.name);
  }
  // One format is chosen, not a list, so all and none are not expected here.
  EXPECT_EQ(complete("vorlen-logs clean a b --format ''"), formats);
  EXPECT_EQ(complete("vorlen-logs clean-files --format m"), (Words{"markdown"}));
  EXPECT_EQ(complete("vorlen-logs clean a b --html-theme ''"), (Words{"light", "dark"}));
  // The last item of a list, in any case, after the ones already typed.
  EXPECT_EQ(complete("vorlen-logs clean a b --channels SAY,sh"), (Words{"SAY,SHOUT"}));
  EXPECT_EQ(complete("vorlen-logs clean a b --system ZON,IT"),
            (Words{"ZON,ITM", "ZON,ITMO", "ZON,ITMF"}));
  // Bash usually splits words at the equals sign, so --channels=EMO reaches the completion as
  // three words, and what it offers is the value alone.
  EXPECT_EQ(complete("vorlen-logs clean a b --channels = EMO"), (Words{"EMOTES"}));
}

TEST(ManualPage, RendersWithEveryCommandAndOption) {
  // A fixed width keeps the line breaks the same wherever the test runs, and -l makes man read the
  // page from a path instead of searching for it.
  const auto result =
      test::run_program("/usr/bin/env", {"MANWIDTH=100", "man", "-l", VORLEN_MAN_PAGE_PATH});
  ASSERT_EQ(result.exit_code, 0) << result.err;
  for (const char* part :
       {"vorlen-logs - clean and sort the chat logs of the game",
        "Command clean:", "Command clean-files:", "Command organise:", "Command search:",
        "Command follow:", "Command merge:", "--tolerance", "--offset", "--from-start", "--follow",
        "--channels", "--replace-charname", "--parents", "--again", "--speaker", "Exit codes:"}) {
    EXPECT_NE(result.out.find(part), std::string::npos) << part;
  }
  // Complaints about the page fail the test even when man ends with 0.
  EXPECT_EQ(result.err, "");
  // Each example stays on a line of its own.
  EXPECT_NE(result.out.find("vorlen-logs organise logs sorted --parents\n"), std::string::npos)
      << result.out;
}

}  // namespace
}  // namespace vorlen
