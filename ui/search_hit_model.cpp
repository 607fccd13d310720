/*
 * Serves the search hits to a table view, one row per hit in the order they were appended. Text
 * for the columns, rich text for the message and a tooltip come from the same stored SearchHit,
 * picked by role. Changes to hits_ stand between the begin and end calls that Qt requires, so
 * views stay in step.
 */
#include "search_hit_model.h"

#include <iterator>

#include "cleaning/log_time.h"
#include "core_text.h"

namespace vorlen::ui {

int SearchHitModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a table have no children.
  return parent.isValid() ? 0 : static_cast<int>(hits_.size());
}

int SearchHitModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : column_count;
}

QVariant SearchHitModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const SearchHit& found = hit(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return text(found, index.column());
    case marked_html_role:
      // Columns other than the message answer this role with an empty value.
      return index.column() == message_column ? QVariant(marked_message_html(found)) : QVariant();
    case Qt::ToolTipRole:
      return QStringLiteral("%1, line %2").arg(found.file->shown, grouped_number(found.line));
    default:
      return {};
  }
}

QVariant SearchHitModel::text(const SearchHit& found, int column) const {
  switch (column) {
    case time_column:
      return found.time ? text_from_utf8(vorlen::format_log_time(*found.time)) : QString();
    case character_column:
      return found.file->character;
    case speaker_column:
      return found.speaker;
    case message_column:
      return found.message;
    default:
      return {};
  }
}

QVariant SearchHitModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  switch (section) {
    case time_column:
      return QStringLiteral("Date and time");
    case character_column:
      return QStringLiteral("Character");
    case speaker_column:
      return QStringLiteral("Speaker");
    case message_column:
      return QStringLiteral("Message");
    default:
      return {};
  }
}

void SearchHitModel::append(std::vector<SearchHit> hits) {
  // An empty batch would announce a last row before the first one. With 200 rows present, 50 hits
  // are announced as rows 200 to 249.
  if (hits.empty()) return;
  const int first = rowCount();
  beginInsertRows({}, first, first + static_cast<int>(hits.size()) - 1);
  hits_.insert(hits_.end(), std::make_move_iterator(hits.begin()),
               std::make_move_iterator(hits.end()));
  endInsertRows();
}

void SearchHitModel::clear() {
  beginResetModel();
  // The reset makes views drop their indexes, so none is left pointing at a removed row.
  hits_ = {};
  endResetModel();
}

}  // namespace vorlen::ui
