// Writes realistic chat logs for benchmarks: one log of a given size, or a tree
// of logs of several characters over several months.
//
//   vorlen-gen-logs file OUT SIZE_MB [RARE_WORD] [COMMON_WORD]
//   vorlen-gen-logs tree DIR SIZE_MB [CHARACTERS] [MONTHS] [RARE_WORD] [COMMON_WORD]
//   vorlen-gen-logs jumping OUT SIZE_MB [DAYS]   (every line on another day than the last)
//   vorlen-gen-logs many DIR COUNT               (COUNT logs of one line each)
//   vorlen-gen-logs pair ANNA BOB SIZE_MB        (two characters' logs of the same evenings,
//                                                 Bob's clock an hour ahead; for merges)
// With RARE_WORD, about one message in a thousand ends with that word, for searches;
// with COMMON_WORD, about one in 25 (4 %) ends with that one. The other lines stay as
// they are without them.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct Weighted {
  const char* text;
  int weight;
};

const std::vector<Weighted> tags = {
    {"(SAY)", 30},       {"(SAY/EMT)", 10},   {"(SHOUT)", 5},      {"(TEAM)", 5},
    {"(GUILD)", 10},     {"(UNIVERSE)", 8},   {"(TELL)", 5},       {"(REGION)", 4},
    {"(DYN0)", 1},       {"(DYN2)", 1},       {"(SYSTEM)", 2},     {"(SYSTEM/XP)", 5},
    {"(SYSTEM/ZON)", 3}, {"(SYSTEM/DMG)", 4}, {"(SYSTEM/DGM)", 4}, {"(SYSTEM/ITM)", 2},
    {"(SYSTEM/MIS)", 1},
};

const std::vector<std::string> speakers = {"You", "Ann", "Bjørn", "Élodie", "Zhao", "Vous", "Du"};
const std::vector<std::string> verbs = {"say", "says", "dites", "sagt", "shouts", "tells you"};
const std::vector<std::string> words = {
    "the",   "forest", "café",  "is",     "quiet", "tonight", "we",    "should", "go",
    "north", "to",     "the",   "market", "😀",     "déjà",    "vu",    "über",   "garden",
    "river", "friend", "ready", "?",      "!",     "bring",   "bread", "and",    "tea"};

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : random_(seed) {}

  const char* tag() {
    int total = 0;
    for (const auto& t : tags) total += t.weight;
    int pick = below(total);
    for (const auto& t : tags) {
      if ((pick -= t.weight) < 0) return t.text;
    }
    return tags[0].text;
  }

  std::string sentence(int min_words, int max_words) {
    std::string text;
    const int count = min_words + below(max_words - min_words + 1);
    for (int i = 0; i < count; ++i) {
      if (i) text += ' ';
      text += words[below(static_cast<int>(words.size()))];
    }
    return text;
  }

  std::string message() {
    std::string text;
    if (below(10) == 0) text += "@{FF8" + std::to_string(below(10)) + "}";
    if (below(8) == 0) text += "[G]";
    text += speakers[below(static_cast<int>(speakers.size()))] + " " +
            verbs[below(static_cast<int>(verbs.size()))] + ": ";
    if (below(20) == 0) {
      text += "{:en:" + sentence(3, 10) + "}@{W" + sentence(3, 10);
    } else {
      text += sentence(4, 18);
    }
    return text;
  }

  int below(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

 private:
  std::mt19937 random_;
};

// A word to put at the end of about one message in every one_in, drawn from a random
// stream of its own so that the rest of the log stays the same with or without it.
class AddedWord {
 public:
  AddedWord(std::string word, std::uint32_t one_in, std::uint32_t seed)
      : word_(std::move(word)), one_in_(one_in), random_(seed) {}
  void maybe_add(std::string& message) {
    if (!word_.empty() && random_() % one_in_ == 0) message += " " + word_;
  }

 private:
  std::string word_;
  std::uint32_t one_in_;
  std::mt19937 random_;
};

// The words added for searches: a rare one and a common one.
class AddedWords {
 public:
  AddedWords(const std::vector<std::string>& args, std::size_t rare_at)
      : rare_(word_at(args, rare_at), 1000, 99), common_(word_at(args, rare_at + 1), 25, 25) {}
  void maybe_add(std::string& message) {
    rare_.maybe_add(message);
    common_.maybe_add(message);
  }

 private:
  static std::string word_at(const std::vector<std::string>& args, std::size_t at) {
    return at < args.size() ? args[at] : "";
  }
  AddedWord rare_;
  AddedWord common_;
};

// Writes lines for consecutive days starting at a date until size bytes are out.
void write_log(std::ostream& out, Generator& gen, std::uint64_t size, int year, int month,
               int first_day, int days, AddedWords& added) {
  std::uint64_t written = 0;
  const std::uint64_t per_day = size / static_cast<std::uint64_t>(days) + 1;
  int day = first_day;
  int seconds = 0;
  char stamp[48];
  while (written < size) {
    if (written >= per_day * static_cast<std::uint64_t>(day - first_day + 1) &&
        day < first_day + days - 1) {
      ++day;
      seconds = 0;
    }
    seconds = (seconds + 1 + gen.below(20)) % 86400;
    std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d ", year, month, day,
                  seconds / 3600, seconds / 60 % 60, seconds % 60);
    std::string message = gen.message();
    added.maybe_add(message);
    std::string line = std::string(stamp) + gen.tag() + " * " + message + "\n";
    if (gen.below(100) == 0) line += gen.sentence(2, 8) + "\n";  // a wrapped line, no date
    out << line;
    written += line.size();
  }
}

int write_file(const std::string& path, std::uint64_t size, AddedWords added) {
  std::ofstream out(path, std::ios::binary);
  Generator gen(42);
  write_log(out, gen, size, 2023, 1, 1, 28, added);
  return out ? 0 : 1;
}

// One line of a day, its date given as days after the first of January 2022.
std::string dated_line(Generator& gen, int day_number) {
  const int year = 2022 + day_number / 336;
  const int month = 1 + day_number / 28 % 12;
  const int day = 1 + day_number % 28;
  const int seconds = gen.below(86400);
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d ", year, month, day,
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  return std::string(stamp) + gen.tag() + " * " + gen.message() + "\n";
}

// A log put together from several: every line has another day than the line before.
int write_jumping(const std::string& path, std::uint64_t size, int days) {
  std::ofstream out(path, std::ios::binary);
  Generator gen(11);
  int last = -1;
  for (std::uint64_t written = 0; written < size;) {
    int day = gen.below(days);
    if (day == last) day = (day + 1) % days;
    last = day;
    const std::string line = dated_line(gen, day);
    out << line;
    written += line.size();
  }
  return out ? 0 : 1;
}

// count logs of one line each, a thousand to a folder, of two characters.
int write_many(const std::filesystem::path& dir, int count) {
  Generator gen(13);
  for (int i = 0; i < count; ++i) {
    const auto folder = dir / ("part" + std::to_string(i / 1000));
    if (i % 1000 == 0) std::filesystem::create_directories(folder);
    const std::string name = i % 2 ? "Ann" : "Bob";
    std::ofstream out(folder / ("log_" + name + "_" + std::to_string(i) + ".txt"),
                      std::ios::binary);
    out << dated_line(gen, gen.below(600));
    if (!out) return 1;
  }
  return 0;
}

int write_tree(const std::filesystem::path& dir, std::uint64_t size, int characters, int months,
               AddedWords added) {
  const std::vector<std::string> names = {"Bob", "Ann", "Élodie", "Zhao", "Kira", "Tom"};
  Generator gen(7);
  const int files_per_month = 4;
  const std::uint64_t per_file =
      size / static_cast<std::uint64_t>(characters * months * files_per_month) + 1;
  for (int c = 0; c < characters; ++c) {
    const std::string name = names[static_cast<std::size_t>(c) % names.size()] +
                             (c >= static_cast<int>(names.size()) ? std::to_string(c) : "");
    const auto folder = dir / name / "logs";
    std::filesystem::create_directories(folder);
    for (int m = 0; m < months; ++m) {
      for (int f = 0; f < files_per_month; ++f) {
        const int year = 2022 + m / 12;
        const int month = 1 + m % 12;
        const auto path = folder / ("log_" + name + "_" + std::to_string(year) + "_" +
                                    std::to_string(month) + "_" + std::to_string(f) + ".txt");
        std::ofstream out(path, std::ios::binary);
        write_log(out, gen, per_file, year, month, 1 + f * 7, 7, added);
        if (!out) return 1;
      }
    }
  }
  return 0;
}

// "YYYY/MM/DD HH:MM:SS " for seconds counted from 2023/01/01 00:00:00.
std::string stamp_at(std::int64_t seconds) {
  using namespace std::chrono;
  const sys_days first = year{2023} / January / 1;
  const year_month_day date{first + days{seconds / 86400}};
  const std::int64_t in_day = seconds % 86400;
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%04d/%02u/%02u %02d:%02d:%02d ",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(in_day / 3600),
                static_cast<int>(in_day / 60 % 60), static_cast<int>(in_day % 60));
  return stamp;
}

// One message of the pair's evenings as the log of character writes it: "You" for
// the character's own, the speaker's name for the others.
std::string told_by(const std::string& character, const std::string& speaker,
                    const std::string& tag, const std::string& text) {
  const bool own = speaker == character;
  if (tag == "(SAY/EMT)") return (own ? "You smile " : speaker + " smiles ") + text;
  const std::string verb =
      tag == "(SHOUT)" ? (own ? " shout: " : " shouts: ") : (own ? " say: " : " says: ");
  return (own ? "You" : speaker) + verb + text;
}

// Anna's and Bob's logs of the same evenings: most chat lines heard by both, a second
// apart at most, Bob's clock an hour ahead; system lines and some chat in one log only.
int write_pair(const std::string& anna_path, const std::string& bob_path, std::uint64_t size) {
  std::ofstream anna(anna_path, std::ios::binary);
  std::ofstream bob(bob_path, std::ios::binary);
  Generator gen(5);
  const std::vector<std::string> people = {"Anna", "Bob", "Mira", "Carl", "Élodie", "Zhao"};
  const std::vector<std::string> chat_tags = {"(SAY)", "(SAY)", "(SAY)", "(SAY/EMT)", "(SHOUT)"};
  std::uint64_t written = 0;
  std::int64_t now = 20 * 3600;
  while (written < size) {
    now += 1 + gen.below(6);
    std::string text = gen.sentence(3, 16);
    if (gen.below(10) == 0) {
      const bool to_anna = gen.below(2) == 0;
      const std::string line =
          stamp_at(now + (to_anna ? 0 : 3600)) + "(SYSTEM/XP) * You gain " + text + "\n";
      (to_anna ? anna : bob) << line;
      if (to_anna) written += line.size();
      continue;
    }
    const std::string& speaker = people[static_cast<std::size_t>(gen.below(6))];
    const std::string& tag = chat_tags[static_cast<std::size_t>(gen.below(5))];
    const std::string tail = gen.below(100) == 0 ? "\n" + gen.sentence(2, 8) : "";
    if (speaker == "Anna" || gen.below(8) != 0) {
      const std::string line =
          stamp_at(now) + tag + " * " + told_by("Anna", speaker, tag, text) + tail + "\n";
      anna << line;
      written += line.size();
    }
    if (speaker == "Bob" || gen.below(8) != 0) {
      bob << stamp_at(now + 3600 + gen.below(2)) + tag + " * " +
                 told_by("Bob", speaker, tag, text) + tail + "\n";
    }
  }
  return anna && bob ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 3 && args[0] == "file") {
    return write_file(args[1], std::stoull(args[2]) << 20, AddedWords(args, 3));
  }
  if (args.size() >= 3 && args[0] == "jumping") {
    return write_jumping(args[1], std::stoull(args[2]) << 20,
                         args.size() > 3 ? std::stoi(args[3]) : 672);
  }
  if (args.size() == 4 && args[0] == "pair") {
    return write_pair(args[1], args[2], std::stoull(args[3]) << 20);
  }
  if (args.size() == 3 && args[0] == "many") {
    return write_many(args[1], std::stoi(args[2]));
  }
  if (args.size() >= 3 && args[0] == "tree") {
    const int characters = args.size() > 3 ? std::stoi(args[3]) : 4;
    const int months = args.size() > 4 ? std::stoi(args[4]) : 6;
    return write_tree(args[1], std::stoull(args[2]) << 20, characters, months, AddedWords(args, 5));
  }
  std::cerr << "usage: vorlen-gen-logs file OUT SIZE_MB [RARE_WORD] [COMMON_WORD] | tree DIR "
               "SIZE_MB [CHARACTERS] [MONTHS] [RARE_WORD] [COMMON_WORD] | jumping OUT SIZE_MB "
               "[DAYS] | many DIR COUNT | pair ANNA BOB SIZE_MB\n";
  return 2;
}
