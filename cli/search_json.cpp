/*
 * Writes each hit as one JSON object with the lines around it. A hit's later lines are not known
 * when it arrives, so line() holds it in pending_ until its window has passed, while recent_ keeps
 * earlier lines for hits to come. file_done() writes what is still held and empties both queues,
 * so that no context crosses from one file into the next.
 */
#include <array>
#include <cstdio>
#include <ostream>

#include "cleaning/log_text.h"
#include "cli/search_printers.h"

namespace vorlen::cli {
namespace {

std::string json_member(const char* name, const std::string& value) {
  return std::string("\"") + name + "\":" + value;
}

std::string optional_string(std::string_view text) {
  return text.empty() ? "null" : json_string(text);
}

// Null means that the line has no speaker at all; a speaker whose name is empty gives an empty
// string instead.
std::string speaker_of(const SearchLine& line) {
  return line.speaker.kind == SpeakerKind::none ? "null" : json_string(line.speaker.name);
}

// The items must already be JSON, as they are joined unchanged. A size above 1 means that
// something follows the bracket, so a comma is due.
std::string string_list(const std::vector<std::string>& items) {
  std::string list = "[";
  for (const std::string& item : items) list += (list.size() > 1 ? "," : "") + item;
  return list + "]";
}

// Each match is a pair of offsets into the line's text with the end excluded: a match on its first
// three bytes is [0,3].
std::string spans_of(const SearchLine& line) {
  std::string list = "[";
  for (const TextSpan& span : line.matches) {
    list += (list.size() > 1 ? ",[" : "[") + std::to_string(span.begin) + "," +
            std::to_string(span.end) + "]";
  }
  return list + "]";
}

// The object is left open on purpose: write() adds the context and the closing brace once the
// later lines are known.
std::string hit_head(const SearchLine& line) {
  return "{" + json_member("path", json_string(line.path)) + "," +
         json_member("line", std::to_string(line.number)) + "," +
         json_member("byte_offset", std::to_string(line.byte_offset)) + "," +
         json_member("timestamp", line.time ? json_string(format_log_time(*line.time)) : "null") +
         "," + json_member("channel", optional_string(line.channel)) + "," +
         json_member("speaker", speaker_of(line)) + "," +
         json_member("own_line", line.speaker.kind == SpeakerKind::own ? "true" : "false") + "," +
         json_member("character", optional_string(line.character)) + "," +
         json_member("text", json_string(line.text)) + "," + json_member("matches", spans_of(line));
}

void append_escaped(char32_t c, std::string& out) {
  switch (c) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  if (c < 0x20) {
    std::array<char, 8> escape{};
    std::snprintf(escape.data(), escape.size(), "\\u%04x", static_cast<unsigned>(c));
    out += escape.data();
  } else {
    append_code_point(c, out);
  }
}

}  // namespace

std::string json_string(std::string_view text) {
  std::string out = "\"";
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t size = valid_sequence_size(bytes + i, text.size() - i);
    // A byte that starts no valid sequence is replaced and only that byte is skipped, so reading
    // resumes at the very next one: "a", 0xFF, "b" gives a, U+FFFD, b.
    if (size == 0) {
      append_code_point(0xFFFD, out);
      ++i;
      continue;
    }
    append_escaped(code_point_at(text, i), out);
    i += size;
  }
  return out + "\"";
}

JsonSearchPrinter::JsonSearchPrinter(std::ostream& out, std::size_t before, std::size_t after,
                                     bool progress)
    : CommandSearchSink(progress), out_(out), before_(before), after_(after) {}

void JsonSearchPrinter::line(const SearchLine& line) {
  std::string text = json_string(line.text);
  for (Pending& hit : pending_) {
    if (line.number > hit.number && line.number <= hit.number + after_) hit.after.push_back(text);
  }
  if (line.hit) {
    Pending hit{line.number, hit_head(line), {}, {}};
    for (const auto& [number, before] : recent_) {
      if (number + before_ >= line.number) hit.before.push_back(before);
    }
    pending_.push_back(std::move(hit));
  }
  // Comes last because it moves the text away, and because a line must not be in recent_ while its
  // own hit is built.
  if (before_ > 0) {
    recent_.emplace_back(line.number, std::move(text));
    if (recent_.size() > before_) recent_.pop_front();
  }
  write_ready(line.number);
}

void JsonSearchPrinter::write_ready(std::uint64_t number) {
  clear_progress();
  while (!pending_.empty() && pending_.front().number + after_ <= number) {
    write(pending_.front());
    pending_.pop_front();
  }
}

void JsonSearchPrinter::write(const Pending& hit) {
  out_ << hit.head << R"(,"context":{"before":)" << string_list(hit.before)
       << ",\"after\":" << string_list(hit.after) << "}}\n";
}

void JsonSearchPrinter::file_done(const FileSummary& /*summary*/) {
  // No more lines will come, so hits near the end of the file are written with fewer lines after
  // them.
  for (const Pending& hit : pending_) write(hit);
  pacer_.after_file(out_, !pending_.empty());
  pending_.clear();
  recent_.clear();
}

}  // namespace vorlen::cli
