#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "merge/log_entries.h"
#include "merge/message_key.h"
#include "merge/verb_forms.h"

namespace vorlen {

inline constexpr std::int64_t no_time = std::numeric_limits<std::int64_t>::min();

// An entry of a log on its way through the merge.
struct WindowLine {
  LogEntry entry;
  std::size_t log = 0;
  std::int64_t time = no_time;  // on the first log's clock; no_time for an undated entry
  bool chat = false;            // a chat line with a time, matched across characters
  bool first_person = false;    // its speaker is "You", "Vous" or "Du"
  ChatWordSpans words;          // of a chat line: where its speaker and verb stand
  std::string key;              // append_message_key, for a chat line of a merge of characters
  std::size_t key_hash = 0;
  std::size_t bytes_hash = 0;  // of the bytes after its timestamp, when its character has
                               // more than one log
  // Set when the line leaves the window: whether it is written, and when it is, whether
  // it is a first-person line that other characters' logs did not tell.
  bool kept = false;
};

// The lines of all logs near one moment, in the merge's order, where copies of one
// message find each other: the same bytes in two logs of one character at the same
// time, or the same message (append_message_key) in two characters' logs within the
// tolerance. Of a group of copies, the copy told in the third person is kept (the
// first such), or else the first; each log gives at most one line to a group, and a
// character's copies join only through their bytes. The window holds the lines within
// the tolerance of the latest ones, and never more than max_lines or max_bytes.
class CopyWindow {
 public:
  // character_of_log: the index of each log's character; at most 64 logs.
  CopyWindow(std::vector<std::size_t> character_of_log, std::int64_t tolerance);

  // The lines are kept in a pool and named by their index there, so that they never
  // move: the logs' next lines, the window's lines and the one that left last. A line
  // given back keeps its room for the next one.
  std::size_t new_line();
  WindowLine& line(std::size_t index) { return pool_[index]; }
  const WindowLine& line(std::size_t index) const { return pool_[index]; }
  void release(std::size_t index) { free_.push_back(index); }

  // Takes the line in.
  void add(std::size_t index);
  bool empty() const { return count_ == 0; }
  // Whether the first line can leave now that no log has a line still to come
  // before frontier (the earliest time at the head of the logs).
  bool front_ready(std::int64_t frontier) const;
  bool full() const { return count_ >= max_lines || bytes_ >= max_bytes; }
  // Takes the first line out, its kept set; the caller releases it. A group is decided
  // when its first line leaves; verbs learns from its pairs of first- and third-person
  // copies.
  std::size_t take_front(VerbForms& verbs);

  bool many_characters() const { return many_characters_; }
  bool shares_character(std::size_t log) const { return shared_character_[log]; }

 private:
  static constexpr std::uint64_t no_line = std::numeric_limits<std::uint64_t>::max();
  // A line and its group: the sequence number of the group's first line, which holds
  // what the group holds, and of the next line of the group.
  struct Slot {
    std::size_t line = 0;  // in the pool
    std::uint64_t group = 0;
    std::uint64_t next = no_line;
    bool decided = false;  // its group is decided: nothing joins it any more
    // The group's, in its first line's slot:
    std::uint64_t logs = 0;        // bit per log
    std::uint64_t characters = 0;  // bit per character
    std::int64_t max_time = no_time;
    std::uint64_t last = 0;  // its last line
  };
  static constexpr std::size_t max_lines = 1024;
  static constexpr std::size_t max_bytes = std::size_t{16} << 20;

  bool is_copy(const Slot& waiting, const WindowLine& line) const;
  const WindowLine& line_of(const Slot& slot) const { return pool_[slot.line]; }
  void decide(Slot& first, VerbForms& verbs);
  std::size_t index_of(std::uint64_t sequence) const {
    return (head_ + static_cast<std::size_t>(sequence - first_sequence_)) & (ring_.size() - 1);
  }
  Slot& at(std::uint64_t sequence) { return ring_[index_of(sequence)]; }
  const Slot& at(std::uint64_t sequence) const { return ring_[index_of(sequence)]; }
  void grow();

  std::vector<std::size_t> character_of_log_;
  std::vector<bool> shared_character_;  // by log: its character has another log
  bool many_characters_ = false;
  std::int64_t tolerance_;
  // The lines in order, in a ring whose size is a power of two.
  std::vector<Slot> ring_ = std::vector<Slot>(16);
  std::vector<WindowLine> pool_;
  std::vector<std::size_t> free_;     // lines of the pool given back
  std::size_t head_ = 0;              // the first line's slot
  std::size_t count_ = 0;             // lines in the ring
  std::uint64_t first_sequence_ = 0;  // of the first line
  std::size_t bytes_ = 0;
};

}  // namespace vorlen
