#include "cleaning/speaker_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_lines.h"

namespace vorlen {
namespace {

using test::TS;

// The names the first reading notes in a log, in the order they first speak.
std::vector<std::string> names_found(const std::string& log, const SceneOptions& scene = {}) {
  CleaningOptions options = CleaningOptions::initial();  // SAY, SHOUT, emotes, SYSTEM/ZON
  options.charname = "Zed";
  SpeakerFinder finder(options, SceneFilter(scene));
  std::vector<std::string> notes;
  finder.find(log, {}, notes);
  std::vector<std::string> names;
  for (const std::string& note : notes) {
    const LineSpeaker speaker = speaker_of_note(note);
    names.push_back((speaker.kind == SpeakerKind::own ? "own " : "") + std::string(speaker.name));
  }
  return names;
}

// Each speaker once, in the order they first speak, however alike the lines begin:
// lines that begin as a line before did may still have another speaker.
TEST(SpeakerFinder, NotesEverySpeakerOnceWhateverLinesBeganAlikeBefore) {
  struct Case {
    const char* what;
    std::string log;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"each once, in order",
       TS + "(SAY) * Ann: hi\n" + TS + "(SAY) * Bob says hi\n" + TS + "(SAY) * Ann: again\n",
       {"Ann", "Bob"}},
      {"first met on a line not kept",
       TS + "(TELL) * Ann tells you\n" + TS + "(SAY) * Ann says\n",
       {"Ann"}},
      {"first met on a system line",
       TS + "(SYSTEM/ZON) * Bob enters\n" + TS + "(SAY) * Bob says\n",
       {"Bob"}},
      {"a kept system line after a speaker's",
       TS + "(SAY) * Bob says\n" + TS + "(SYSTEM/ZON) * Bob enters\n" + TS + "(SAY) * Cid says\n",
       {"Bob", "Cid"}},
      {"dynamic channels' prefixes",
       TS + "(SAY) * [G] Cid says\n" + TS + "(SAY) * [G] Dee says\n",
       {"Cid", "Dee"}},
      {"colours and punctuation",
       TS + "(SAY) * @{FF00}Fay@{FFFF}: hi\n" + TS + "(SAY) * Fay, hi\n",
       {"Fay"}},
      {"the own character",
       TS + "(SAY) * You say\n" + TS + "(SAY) * Zed says\n" + TS + "(SAY) * ZED says\n",
       {"own You", "own Zed", "own ZED"}},
      {"no marker, no speaker", TS + "(SAY) Gus says\n" + TS + "(SAY) * Gus says\n", {"Gus"}},
  };
  for (const Case& c : cases) EXPECT_EQ(names_found(c.log), c.names) << c.what;
}

TEST(SpeakerFinder, ALineWithoutTheWordsIsNotASpeakersFirst) {
  const std::string log = TS + "(SAY) * Ann says hello\n" + TS + "(SAY) * Ann says tea\n" + TS +
                          "(SAY) * Bob says tea\n";
  EXPECT_EQ(names_found(log, {std::nullopt, std::nullopt, {"tea"}}),
            (std::vector<std::string>{"Ann", "Bob"}));
}

}  // namespace
}  // namespace vorlen
