/*
 * Turns scene summaries into text in four styles, as strings that the caller writes in the order
 * head, rows, tail. The three table styles share one array of seven fields, which is either padded
 * to fixed widths or joined by a separator; JSON builds an object from the summary itself. Nothing
 * is kept between calls, so the commas and line breaks of the JSON array rest on the scene's
 * number and on the final count of scenes.
 */
#include "cli/scene_rows.h"

#include <array>
#include <cstdio>

namespace vorlen::cli {
namespace {

// Headings and fields are matched by position alone, so the order here must stay that of
// fields_of(), and widths must follow it too.
constexpr std::array<std::string_view, 7> headings = {"Scene", "Start", "End",     "Duration",
                                                      "Lines", "Words", "Speakers"};
// The widths of the columns but the last; a time takes 19 characters.
constexpr std::array<std::size_t, 6> widths = {5, 19, 19, 9, 8, 9};
constexpr std::string_view column_gap = "  ";

// A scene without a timestamp gets an empty cell here, whereas json_time() writes null.
std::string time_text(const std::optional<LogTime>& time) {
  return time ? format_log_time(*time) : std::string();
}

std::string speakers_text(const SceneSummary& scene, std::string_view separator) {
  std::string text;
  for (const SceneSpeaker& speaker : scene.speakers) {
    if (!text.empty()) text += separator;
    text += speaker.name + " (" + std::to_string(speaker.lines) + ")";
  }
  return text;
}

// The separator goes between the speakers inside the last field. CSV passes "; " rather than ", "
// so that a list of several speakers does not need quotes for its separator alone.
std::array<std::string, 7> fields_of(const SceneSummary& scene, std::string_view separator) {
  return {std::to_string(scene.number),   time_text(scene.start),
          time_text(scene.end),           duration_text(scene.duration_seconds()),
          std::to_string(scene.lines),    std::to_string(scene.words),
          speakers_text(scene, separator)};
}

// Numbers to the right, times and names to the left.
template <class Fields>
std::string columns(const Fields& fields) {
  std::string row;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const std::string_view field = fields[i];
    // The sizes are unsigned, so the comparison keeps a long field from wrapping round to a huge
    // pad. "12" in a width of 5 gets three spaces; a field wider than its column is printed whole
    // and shifts the rest of its row.
    const std::string pad(widths[i] > field.size() ? widths[i] - field.size() : 0, ' ');
    const bool right = i == 0 || i >= 3;
    row += right ? pad + std::string(field) : std::string(field) + pad;
    row += column_gap;
  }
  // The last field is not padded, so the speakers can take any length.
  return row + std::string(fields.back()) + '\n';
}

template <class Fields>
std::string joined(const Fields& fields, std::string_view separator,
                   std::string (*quote)(std::string_view)) {
  std::string row;
  for (const auto& field : fields) {
    // An empty row marks the first field. This works because the first field is the scene number
    // or its heading and so has text; an empty first field would lose its separator.
    if (!row.empty()) row += separator;
    row += quote(field);
  }
  return row + '\n';
}

std::string as_is(std::string_view field) {
  return std::string(field);
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: a"b becomes "a""b".
std::string csv_field(std::string_view field) {
  if (field.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(field);
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      std::array<char, 8> escape{};
      std::snprintf(escape.data(), escape.size(), "\\u%04x", static_cast<unsigned>(c));
      out += escape.data();
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string json_time(const std::optional<LogTime>& time) {
  return time ? json_string(format_log_time(*time)) : "null";
}

std::string json_object(const SceneSummary& scene) {
  std::string speakers;
  for (const SceneSpeaker& speaker : scene.speakers) {
    if (!speakers.empty()) speakers += ", ";
    speakers += "{\"name\": " + json_string(speaker.name) +
                ", \"lines\": " + std::to_string(speaker.lines) + "}";
  }
  return "  {\"scene\": " + std::to_string(scene.number) +
         ", \"start\": " + json_time(scene.start) + ", \"end\": " + json_time(scene.end) +
         ", \"duration_seconds\": " + std::to_string(scene.duration_seconds()) +
         ", \"lines\": " + std::to_string(scene.lines) +
         ", \"words\": " + std::to_string(scene.words) + ", \"speakers\": [" + speakers + "]}";
}

}  // namespace

std::string scene_list_head(SceneListStyle style) {
  switch (style) {
    case SceneListStyle::columns:
      return columns(headings);
    case SceneListStyle::tabs:
      return joined(headings, "\t", as_is);
    case SceneListStyle::csv:
      return joined(headings, ",", csv_field);
    case SceneListStyle::json:
      break;
  }
  // No line break follows the bracket, so that a list without scenes closes as "[]"; the first row
  // brings its own.
  return "[";
}

std::string scene_row(SceneListStyle style, const SceneSummary& scene) {
  switch (style) {
    case SceneListStyle::columns:
      return columns(fields_of(scene, ", "));
    case SceneListStyle::tabs:
      return joined(fields_of(scene, ", "), "\t", as_is);
    case SceneListStyle::csv:
      return joined(fields_of(scene, "; "), ",", csv_field);
    case SceneListStyle::json:
      break;
  }
  // The comma comes before each object but the first, as a row cannot know whether another
  // follows. This needs scenes numbered from 1 in the order they are printed.
  return (scene.number > 1 ? ",\n" : "\n") + json_object(scene);
}

std::string scene_list_tail(SceneListStyle style, std::size_t scenes) {
  if (style != SceneListStyle::json) return {};
  return scenes > 0 ? "\n]\n" : "]\n";
}

}  // namespace vorlen::cli
