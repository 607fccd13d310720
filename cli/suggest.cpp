/*
 * Finds the candidate nearest to a mistyped word by scoring each one with an edit distance kept in
 * a single row.
 */
#include "cli/suggest.h"

#include <algorithm>
#include <numeric>

namespace vorlen::cli {

std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten: the next column needs the previous row's value as its
      // diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::optional<std::string> closest_match(std::string_view typed,
                                         const std::vector<std::string>& candidates) {
  const std::size_t allowed = std::max<std::size_t>(1, typed.size() / 3);
  std::optional<std::string> best;
  // One past the limit, so the strict comparison below rejects anything farther and keeps the
  // earlier of two equals. Seven typed characters allow 2 edits, so 3 is refused.
  std::size_t best_distance = allowed + 1;
  for (const std::string& candidate : candidates) {
    // A shortened word ("--chan") counts as one edit away from the whole.
    const bool shortened = typed.size() >= 3 && candidate.starts_with(typed);
    const std::size_t distance = shortened ? 1 : edit_distance(typed, candidate);
    if (distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace vorlen::cli
