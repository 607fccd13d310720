/*
 * Lays out the places where a chosen hit is told: a heading, a rich-text browser, and a line on
 * its scene beside a button. The pane reads no log and keeps no hit; its owner hands it finished
 * text through show_context and show_scene, and clear brings the starting texts back. The button
 * gets no connection here: the owner fetches it with open_scene_button and decides what a press
 * does.
 */
#include "search_pane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "named_widgets.h"

namespace vorlen::ui {

namespace {

QString nothing_chosen() {
  return QStringLiteral("Choose a hit to see it in its log.");
}

}  // namespace

SearchPane::SearchPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frm_pane_search"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 0, 3, 0);
  lbl_context_search = new QLabel(nothing_chosen(), this);
  lbl_context_search->setObjectName(QStringLiteral("lbl_context_search"));
  lbl_context_search->setWordWrap(true);
  txt_context_search = new QTextBrowser(this);
  txt_context_search->setObjectName(QStringLiteral("txt_context_search"));
  txt_context_search->setAccessibleName(QStringLiteral("The hit in its log"));
  // A clicked link must not make the browser load another page in place of the hit's context.
  txt_context_search->setOpenLinks(false);
  auto* scene_row = new QHBoxLayout;
  lbl_scene_search = new QLabel(this);
  lbl_scene_search->setObjectName(QStringLiteral("lbl_scene_search"));
  lbl_scene_search->setWordWrap(true);
  btn_open_scene =
      make_button(this, QStringLiteral("btn_open_scene"), QStringLiteral("Open scene"));
  btn_open_scene->setToolTip(
      QStringLiteral("Open the selected hit's log in the single-file tab, From and To set to "
                     "the scene around it"));
  scene_row->addWidget(lbl_scene_search, 1);
  scene_row->addWidget(btn_open_scene);
  column->addWidget(lbl_context_search);
  column->addWidget(txt_context_search, 1);
  column->addLayout(scene_row);
}

void SearchPane::show_context(const QString& heading, const QString& html, const QString& anchor) {
  lbl_context_search->setText(heading);
  txt_context_search->setHtml(html);
  // Scrolling comes last because the anchor exists only once the HTML is set.
  txt_context_search->scrollToAnchor(anchor);
}

void SearchPane::show_scene(const QString& text) {
  lbl_scene_search->setText(text);
}

void SearchPane::clear() {
  lbl_context_search->setText(nothing_chosen());
  txt_context_search->clear();
  lbl_scene_search->clear();
}

}  // namespace vorlen::ui
