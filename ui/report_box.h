#pragma once

#include <QString>
#include <vector>

namespace vorlen::ui {

// A box the window shows after a run: its title and its message.
struct ErrorBox {
  QString title;
  QString message;
};

// At most this many files are listed one by one in a box; the rest are counted.
inline constexpr int listed_files_limit = 20;

// One line per item, each after a line break, the ones past the limit counted.
template <typename Item, typename Line>
QString listed(const std::vector<Item>& items, Line line) {
  QString list;
  const auto total = static_cast<qsizetype>(items.size());
  for (qsizetype i = 0; i < total && i < listed_files_limit; ++i) {
    list += QLatin1Char('\n') + line(items[static_cast<std::size_t>(i)]);
  }
  if (total > listed_files_limit) {
    list += QStringLiteral("\n... and %1 more files").arg(total - listed_files_limit);
  }
  return list;
}

}  // namespace vorlen::ui
