/*
 * Paints a hit's message in two layers: the style draws the row's background, then a text document
 * draws the marked HTML on top. The document gets no width, so it does not wrap, and what runs
 * past the cell is clipped.
 */
#include "search_hit_delegate.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include "search_hit_model.h"

namespace vorlen::ui {

void SearchHitDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  QStyleOptionViewItem background = option;
  initStyleOption(&background, index);
  background.text.clear();  // the row's background and focus, without the plain text
  const QWidget* view = option.widget;
  QStyle* style = view ? view->style() : nullptr;
  if (style) style->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);

  QTextDocument document;
  document.setDefaultFont(option.font);
  document.setDocumentMargin(0);
  document.setDefaultTextOption(QTextOption(Qt::AlignLeft | Qt::AlignVCenter));
  document.setHtml(index.data(SearchHitModel::marked_html_role).toString());
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = option.palette;
  const bool selected = option.state & QStyle::State_Selected;
  // The document draws its text in the palette's Text colour, so a selected row needs the
  // highlighted colour put there to stay readable.
  context.palette.setColor(
      QPalette::Text, option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  const QRect area = option.rect.adjusted(3, 0, -3, 0);
  // Centres the text: a 24 pixel cell and a 16 pixel document give an offset of 4.
  const int top = area.top() + (area.height() - static_cast<int>(document.size().height())) / 2;
  painter->save();
  painter->setClipRect(area);
  painter->translate(area.left(), top);
  document.documentLayout()->draw(painter, context);
  painter->restore();
}

}  // namespace vorlen::ui
