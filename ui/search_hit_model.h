#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "search_hit.h"

namespace vorlen::ui {

// The hits of a search as rows of a table: date and time, character, speaker, message.
class SearchHitModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { time_column, character_column, speaker_column, message_column, column_count };
  // The message as rich text, its matches in bold.
  static constexpr int marked_html_role = Qt::UserRole + 1;

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  void append(std::vector<SearchHit> hits);
  void clear();
  // The hit of a row; the row must exist.
  const SearchHit& hit(int row) const { return hits_[static_cast<std::size_t>(row)]; }

 private:
  QVariant text(const SearchHit& hit, int column) const;

  std::vector<SearchHit> hits_;
};

}  // namespace vorlen::ui
