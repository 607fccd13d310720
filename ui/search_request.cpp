/*
 * Turns the typed entries into a search request, or into the refusal to show instead. The checks
 * run in the order folder, From, To, range, and the first to fail gives the message, so a request
 * comes back only when all have passed.
 */
#include "search_request.h"

#include <QStringList>
#include <optional>
#include <system_error>

#include "cleaning/line_filter.h"
#include "cleaning/log_time.h"
#include "path_text.h"

namespace vorlen::ui {

namespace {

QString refused_title() {
  return QStringLiteral("Search refused");
}

// Holds the entry's text by reference, so it must not outlive that string.
struct Limit {
  const char* name;
  const QString& text;
  vorlen::RangeEnd end;
};

// The limit, nothing for an empty entry, or the refusal of a text that is no time.
std::optional<vorlen::LogTime> read_limit(const Limit& limit, QString& problem) {
  const QString text = limit.text.trimmed();
  // An empty result alone is ambiguous: only problem tells a blank entry from a refused one.
  if (text.isEmpty()) return std::nullopt;
  auto time = vorlen::parse_time_limit(text.toStdString(), limit.end);
  if (!time) {
    problem = QStringLiteral("%1 %2: not a time; write YYYY/MM/DD HH:MM[:SS] or YYYY/MM/DD")
                  .arg(QLatin1String(limit.name), limit.text);
  }
  return time;
}

// "Ann, ,Bob," gives Ann and Bob: the split drops the empty end, the trim check drops the blank
// between the commas.
std::vector<std::string> names_of(const QString& list) {
  std::vector<std::string> names;
  for (const QString& name : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (!name.trimmed().isEmpty()) names.push_back(name.trimmed().toStdString());
  }
  return names;
}

// Nothing when the folder names something that exists.
std::optional<QString> folder_problem(const QString& folder) {
  if (folder.trimmed().isEmpty()) {
    return QStringLiteral("Choose the folder of logs, the organised archive or the log to search.");
  }
  std::error_code error;
  if (std::filesystem::exists(path_from_text(folder), error)) return std::nullopt;
  // A path that does not exist gets the fixed wording whether or not error is set; other failures,
  // such as denied access, give the system's reason.
  const QString reason = error && error != std::errc::no_such_file_or_directory
                             ? QString::fromStdString(error.message())
                             : QStringLiteral("no such file or folder");
  return QStringLiteral("Nothing was searched.\n\nFile: %1\nReason: %2").arg(folder, reason);
}

}  // namespace

std::variant<SearchRequest, SearchRefusal> read_search_request(
    const SearchEntries& entries, const vorlen::CleaningOptions& selection) {
  if (const auto problem = folder_problem(entries.folder)) {
    return SearchRefusal{refused_title(), *problem};
  }
  SearchRequest request;
  request.paths.push_back(path_from_text(entries.folder));
  vorlen::SearchOptions& options = request.options;
  options.patterns.push_back(entries.text.toStdString());
  options.channel_tags = vorlen::build_tag_list(selection.chan_toggle, selection.sys_toggle);
  options.speakers = names_of(entries.speakers);
  QString problem;
  options.from = read_limit({"From", entries.from, vorlen::RangeEnd::from}, problem);
  // To is read only when From was accepted, so a refusal of From is not overwritten.
  if (problem.isEmpty()) options.to = read_limit({"To", entries.to, vorlen::RangeEnd::to}, problem);
  // Equal limits pass; only a From strictly later than To is refused.
  if (problem.isEmpty() && options.from && options.to && *options.from > *options.to) {
    problem = QStringLiteral("From %1 is after To %2: the range holds no line")
                  .arg(entries.from, entries.to);
  }
  if (!problem.isEmpty()) return SearchRefusal{refused_title(), problem};
  return request;
}

}  // namespace vorlen::ui
