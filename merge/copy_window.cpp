#include "merge/copy_window.h"

#include <algorithm>
#include <stdexcept>

#include "merge/message_key.h"

namespace vorlen {
namespace {

constexpr std::size_t max_logs = 64;

std::uint64_t bit(std::size_t index) {
  return std::uint64_t{1} << index;
}

ChatLineParts parts_of(const WindowLine& line) {
  return read_chat_line(first_line(line.entry));
}

}  // namespace

CopyWindow::CopyWindow(std::vector<std::size_t> character_of_log, std::int64_t tolerance)
    : character_of_log_(std::move(character_of_log)),
      shared_character_(character_of_log_.size(), false),
      tolerance_(tolerance) {
  if (character_of_log_.size() > max_logs) {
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
  if (waiting.decided) return false;
  const WindowLine& other = waiting.line;
  const Group& group = groups_.at(waiting.group);
  if (group.logs & bit(line.log)) return false;
  const std::size_t character = character_of_log_[line.log];
  if (character == character_of_log_[other.log]) {
    return shares_character(line.log) && other.bytes_hash == line.bytes_hash &&
           other.time == line.time && after_timestamp(other.entry) == after_timestamp(line.entry);
  }
  if (!line.chat || !other.chat || (group.characters & bit(character))) return false;
  const std::int64_t apart =
      line.time > other.time ? line.time - other.time : other.time - line.time;
  return other.key_hash == line.key_hash && apart <= tolerance_ && other.key == line.key;
}

void CopyWindow::add(WindowLine line) {
  const std::uint64_t sequence = first_sequence_ + lines_.size();
  std::uint64_t group_of = sequence;
  for (const Slot& waiting : lines_) {
    if (is_copy(waiting, line)) {
      group_of = waiting.group;
      break;
    }
  }
  Group& group = groups_[group_of];
  group.logs |= bit(line.log);
  group.characters |= bit(character_of_log_[line.log]);
  group.max_time = std::max(group.max_time, line.time);
  group.members.push_back(sequence);
  bytes_ += line.entry.text.size();
  lines_.push_back({std::move(line), group_of, false});
}

bool CopyWindow::front_ready(std::int64_t frontier) const {
  const Slot& front = lines_.front();
  if (front.decided) return true;
  const std::int64_t last = groups_.at(front.group).max_time;
  return last == no_time || (last < frontier && frontier - last > tolerance_);
}

void CopyWindow::decide(Group& group, VerbForms& verbs) {
  std::uint64_t kept = group.members.front();
  for (const std::uint64_t member : group.members) {
    const WindowLine& line = at(member).line;
    if (line.chat && !line.first_person) {
      kept = member;
      break;
    }
  }
  WindowLine& chosen = at(kept).line;
  const bool third_person = chosen.chat && !chosen.first_person;
  const ChatLineParts told = third_person ? parts_of(chosen) : ChatLineParts{};
  for (const std::uint64_t member : group.members) {
    Slot& slot = at(member);
    slot.decided = true;
    slot.line.kept = member == kept;
    if (third_person && slot.line.first_person) verbs.learn(parts_of(slot.line).verb, told.verb);
  }
}

WindowLine CopyWindow::take_front(VerbForms& verbs) {
  Slot& front = lines_.front();
  if (!front.decided) {
    const auto group = groups_.find(front.group);
    decide(group->second, verbs);
    groups_.erase(group);
  }
  WindowLine line = std::move(front.line);
  bytes_ -= line.entry.text.size();
  lines_.pop_front();
  ++first_sequence_;
  return line;
}

}  // namespace vorlen
