/*
 * Pairs copies of one message across logs by giving each line a rising sequence number and a slot
 * in a ring, with groups linked through those numbers. add joins a line to the group of the
 * earliest matching line or starts a new one, front_ready tells when the first line may leave, and
 * take_front settles its whole group before removing that one line. Group totals live in the first
 * member's slot and go when it leaves.
 */
#include "merge/copy_window.h"

#include <algorithm>
#include <stdexcept>

#include "merge/merge_request.h"
#include "merge/message_key.h"

namespace vorlen {
namespace {

// index must be below 64, as a wider shift is undefined; hence the constructor's limit on logs.
std::uint64_t bit(std::size_t index) {
  return std::uint64_t{1} << index;
}

}  // namespace

// shared_character_ is sized from the member, since the argument has been moved from. For
// characters {0, 1, 0} the first and third logs share one.
CopyWindow::CopyWindow(std::vector<std::size_t> character_of_log, std::int64_t tolerance)
    : character_of_log_(std::move(character_of_log)),
      shared_character_(character_of_log_.size(), false),
      tolerance_(tolerance) {
  if (character_of_log_.size() > max_merge_logs) {
    throw std::invalid_argument("a merge takes at most 64 logs");
  }
  for (std::size_t log = 0; log < character_of_log_.size(); ++log) {
    const std::size_t character = character_of_log_[log];
    many_characters_ = many_characters_ || character != character_of_log_.front();
    const auto same = std::count(character_of_log_.begin(), character_of_log_.end(), character);
    shared_character_[log] = same > 1;
  }
}

// Whether line is a copy of the waiting line, whose group it may join: one line of
// each log to a group, and a character's second copy only through its bytes.
bool CopyWindow::is_copy(const Slot& waiting, const WindowLine& line) const {
  // Must come first: the first line of a decided group may have left, and at(waiting.group) would
  // then reach another line's slot.
  if (waiting.decided) return false;
  const WindowLine& other = line_of(waiting);
  const Slot& group = at(waiting.group);
  if (group.logs & bit(line.log)) return false;
  const std::size_t character = character_of_log_[line.log];
  if (character == character_of_log_[other.log]) {
    return shares_character(line.log) && other.bytes_hash == line.bytes_hash &&
           other.time == line.time && after_timestamp(other.entry) == after_timestamp(line.entry);
  }
  if (!line.chat || !other.chat || (group.characters & bit(character))) return false;
  // Both lines are chat and so have times, which keeps no_time out of the subtraction.
  const std::int64_t apart =
      line.time > other.time ? line.time - other.time : other.time - line.time;
  return other.key_hash == line.key_hash && apart <= tolerance_ && other.key == line.key;
}

// Puts the first line in slot 0; doubling keeps the size a power of two, which the index masks
// need.
void CopyWindow::grow() {
  std::vector<Slot> bigger(ring_.size() * 2);
  for (std::size_t i = 0; i < count_; ++i) {
    std::swap(bigger[i], ring_[(head_ + i) & (ring_.size() - 1)]);
  }
  ring_.swap(bigger);
  head_ = 0;
}

std::size_t CopyWindow::new_line() {
  if (free_.empty()) {
    pool_.emplace_back();
    return pool_.size() - 1;
  }
  const std::size_t index = free_.back();
  free_.pop_back();
  return index;
}

void CopyWindow::add(std::size_t index) {
  const WindowLine& line = pool_[index];
  const std::uint64_t sequence = first_sequence_ + count_;
  std::uint64_t group = sequence;
  for (std::uint64_t waiting = first_sequence_; waiting < sequence; ++waiting) {
    if (is_copy(at(waiting), line)) {
      group = at(waiting).group;
      break;
    }
  }
  // Grow before taking a slot reference: it replaces the ring, and in a full one the new sequence
  // would land on the first line's slot.
  if (count_ == ring_.size()) grow();
  ++count_;
  bytes_ += line.entry.text.size();
  Slot& slot = at(sequence);
  slot = {index, group};
  Slot& first = at(group);
  if (group == sequence) {
    first.logs = first.characters = 0;
    first.max_time = no_time;
  } else {
    at(first.last).next = sequence;
  }
  first.last = sequence;
  first.logs |= bit(line.log);
  first.characters |= bit(character_of_log_[line.log]);
  first.max_time = std::max(first.max_time, line.time);
}

bool CopyWindow::front_ready(std::int64_t frontier) const {
  const Slot& front = ring_[head_];
  if (front.decided) return true;
  // An undecided front is its group's first line, so max_time covers the group. With tolerance 2
  // and max_time 100, frontier 102 still waits and 103 lets it leave.
  const std::int64_t last = front.max_time;
  return last == no_time || (last < frontier && frontier - last > tolerance_);
}

void CopyWindow::decide(Slot& first, VerbForms& verbs) {
  std::uint64_t kept = first.group;
  for (std::uint64_t member = first.group; member != no_line; member = at(member).next) {
    const WindowLine& line = line_of(at(member));
    if (line.chat && !line.first_person) {
      kept = member;
      break;
    }
  }
  const WindowLine& chosen = line_of(at(kept));
  const bool third_person = chosen.chat && !chosen.first_person;
  const std::string_view told =
      std::string_view(chosen.entry.text).substr(chosen.words.verb, chosen.words.verb_size);
  // Members still waiting are marked too, so each later leaves with its kept flag already set.
  for (std::uint64_t member = first.group; member != no_line; member = at(member).next) {
    Slot& slot = at(member);
    slot.decided = true;
    WindowLine& line = pool_[slot.line];
    line.kept = member == kept;
    if (third_person && line.first_person) {
      const ChatWordSpans& words = line.words;
      verbs.learn(std::string_view(line.entry.text).substr(words.verb, words.verb_size), told);
    }
  }
}

std::size_t CopyWindow::take_front(VerbForms& verbs) {
  Slot& front = ring_[head_];
  // Decide before head_ moves, as the walk through the group finds slots from head_ and
  // first_sequence_, which must advance together.
  if (!front.decided) decide(front, verbs);
  const std::size_t index = front.line;
  bytes_ -= pool_[index].entry.text.size();
  head_ = (head_ + 1) & (ring_.size() - 1);
  --count_;
  ++first_sequence_;
  return index;
}

}  // namespace vorlen
