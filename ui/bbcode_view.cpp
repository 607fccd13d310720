#include "bbcode_view.h"

#include <QRegularExpression>
#include <QStringList>

namespace vorlen::ui {

namespace {

// The tags the cleaner writes, at the start of the text looked at.
const QRegularExpression& tag_pattern() {
  static const QRegularExpression tag(
      QStringLiteral("\\[(?:color=(#[0-9A-Fa-f]{6})|(b)|(i)|/(color|b|i))\\]"));
  return tag;
}

// The name of an opening tag: color, b or i.
QString name_of(const QRegularExpressionMatch& tag) {
  if (!tag.captured(1).isEmpty()) return QStringLiteral("color");
  return tag.captured(2).isEmpty() ? QStringLiteral("i") : QStringLiteral("b");
}

QString opening_of(const QRegularExpressionMatch& tag) {
  if (!tag.captured(1).isEmpty()) {
    return QStringLiteral("<span style=\"color:%1\">").arg(tag.captured(1));
  }
  if (!tag.captured(2).isEmpty()) return QStringLiteral("<b>");
  return QStringLiteral("<i>");
}

QString closing_of(const QString& name) {
  if (name == QStringLiteral("color")) return QStringLiteral("</span>");
  return QStringLiteral("</%1>").arg(name);
}

// One line: its text escaped, its tags as elements; what is left open is closed.
QString line_to_html(const QString& line) {
  QString html;
  QStringList open;  // the names of the tags open, innermost last
  qsizetype at = 0;
  auto tags = tag_pattern().globalMatch(line);
  while (tags.hasNext()) {
    const QRegularExpressionMatch tag = tags.next();
    html += line.mid(at, tag.capturedStart() - at).toHtmlEscaped();
    at = tag.capturedEnd();
    const QString closed = tag.captured(4);
    if (closed.isEmpty()) {
      open << name_of(tag);
      html += opening_of(tag);
    } else if (!open.isEmpty() && open.last() == closed) {
      open.removeLast();
      html += closing_of(closed);
    } else {
      html += tag.captured(0).toHtmlEscaped();  // an end without its start
    }
  }
  html += line.mid(at).toHtmlEscaped();
  while (!open.isEmpty()) html += closing_of(open.takeLast());
  return html;
}

}  // namespace

QString bbcode_to_html(const QString& bbcode) {
  QStringList lines = bbcode.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  QString html = QStringLiteral("<html><body>");
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    html += QStringLiteral("<p style=\"margin:0; white-space:pre-wrap\">") + line_to_html(line) +
            QStringLiteral("</p>");
  }
  return html + QStringLiteral("</body></html>");
}

}  // namespace vorlen::ui
