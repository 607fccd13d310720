#pragma once

#include <QStyledItemDelegate>

namespace vorlen::ui {

// Draws a hit's message on one line with its matches in bold (the model's
// marked_html_role), over the row's usual background.
class SearchHitDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace vorlen::ui
