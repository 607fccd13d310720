/*
 * Turns the result of an organise run into text for the window. organise_error_box picks one box
 * by how the run ended and has a helper for that case build its title and message;
 * organised_message reports what was filed. Both add the files read whole again, except when the
 * run was refused. The helpers for a refused, stopped or cancelled run dereference that field of
 * the result without a check, so they may be called only when it is set.
 */
#include "organise_report.h"

#include <QStringList>

#include "core_text.h"
#include "organise/log_organiser.h"
#include "path_text.h"
#include "window_texts.h"

namespace vorlen::ui {

namespace {

// "- path: reason" for a file left unread.
QString skipped_line(const vorlen::FileError& error) {
  // One arg() call fills both places in a single pass, so a "%2" inside a path is not taken for a
  // place to fill.
  return QStringLiteral("- %1: %2").arg(file_named_by(error), text_from_utf8(error.reason()));
}

// "- path: N lines filed, then reason" for a file read only in part.
QString partly_line(const vorlen::PartlyOrganised& partly) {
  return QStringLiteral("- %1: %2 lines filed, then %3")
      .arg(file_named_by(partly.error))
      .arg(partly.lines)
      .arg(text_from_utf8(partly.error.reason()));
}

// The subject and verb of a part in unfinished_box: 1 gives "this file was", 3 gives "these 3
// files were". What follows must begin with a space.
QString these_files(std::size_t count) {
  return count == 1 ? QStringLiteral("this file was")
                    : QStringLiteral("these %1 files were").arg(count);
}

ErrorBox refused_box(const vorlen::OrganiseResult& result) {
  const vorlen::FileError& error = *result.refused;
  QString message = QStringLiteral("Nothing was organised and no file was written.\n\n\"%1\": %2")
                        .arg(file_named_by(error), text_from_utf8(error.reason()));
  // Only a damaged record brings this advice. The added text opens with the full stop that ends
  // the reason before it.
  if (result.record_damaged) {
    message += QStringLiteral(
        ".\n\nTurn off \"Only add new lines\" to file every line again as a parallel copy "
        "beside the archive (\"_1\" names), or choose a new output directory.");
  }
  return {window_texts::organise_refused_title, message};
}

// The files left unread and those read only in part before the run stopped.
QString unfinished_before_the_stop(const vorlen::OrganiseResult& result) {
  // Each part opens with a blank line of its own, so the result can be appended as it is; with
  // nothing skipped or partly read it is empty.
  QString message;
  if (!result.skipped.empty()) {
    message += QStringLiteral("\n\nFiles left unread before it stopped:") +
               listed(result.skipped, skipped_line);
  }
  if (!result.partly.empty()) {
    message += QStringLiteral("\n\nFiles partly organised before it stopped:") +
               listed(result.partly, partly_line);
  }
  return message;
}

ErrorBox stopped_box(const vorlen::OrganiseResult& result) {
  return {window_texts::organise_error_title,
          QStringLiteral("Organising stopped: a file could not be written. The files written "
                         "before it stay as they are.\n\n") +
              file_and_reason(*result.stopped) + unfinished_before_the_stop(result)};
}

// "N things", or "1 thing".
QString counted(std::uint64_t count, const QString& one, const QString& many) {
  // Zero takes the plural, as in "0 files".
  return grouped_number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

// One file of 4 lines spread over 2 day files gives "1 file, 4 lines into 2 day files". It has no
// full stop, as callers go on with the sentence or end it themselves.
QString files_and_lines(const vorlen::OrganiseResult& result) {
  return counted(result.done.files, QStringLiteral("file"), QStringLiteral("files")) +
         QStringLiteral(", ") +
         counted(result.done.lines, QStringLiteral("line"), QStringLiteral("lines")) +
         QStringLiteral(" into ") +
         counted(result.day_files, QStringLiteral("day file"), QStringLiteral("day files"));
}

// Where the run stopped, and that what was filed before stays.
ErrorBox cancelled_box(const vorlen::OrganiseResult& result) {
  const vorlen::OrganiseCancel& at = *result.cancelled;
  const QString file = text_from_path_bytes(at.file);
  // The line count tells the two cases apart. At 0 nothing of the file was filed, so it is named
  // with those not organised; at 12 the text says "its first 12 lines are filed". The verb sits in
  // the counted forms so that it agrees with the number.
  const QString where =
      at.lines == 0 ? QStringLiteral(
                          "Organising was cancelled before %1 was read: it and the files "
                          "after it were not organised.")
                          .arg(file)
                    : QStringLiteral(
                          "Organising was cancelled while reading %1: its first %2 filed; the "
                          "rest of it and the files after it are not.")
                          .arg(file, counted(at.lines, QStringLiteral("line is"),
                                             QStringLiteral("lines are")));
  return {organise_cancelled_title,
          where + QStringLiteral("\n\nWhat was filed before stays as it is: ") +
              files_and_lines(result) + QLatin1Char('.') + unfinished_before_the_stop(result)};
}

// "- path: filed under "bob" before, not under "ann"" for a log left unfiled.
QString mismatch_line(const vorlen::NameMismatch& mismatch) {
  return QStringLiteral("- %1: filed under \"%2\" before, not under \"%3\"")
      .arg(text_from_path_bytes(mismatch.file), text_from_utf8(mismatch.recorded),
           text_from_utf8(mismatch.given));
}

// The files left unread and those read only in part, after the run went on with the others.
ErrorBox unfinished_box(const vorlen::OrganiseResult& result) {
  // The parts begin in lower case because they continue a sentence: the first follows "but", the
  // later ones are joined by "and" after a blank line.
  QStringList parts;
  if (!result.skipped.empty()) {
    parts << these_files(result.skipped.size()) + QStringLiteral(" left unread:") +
                 listed(result.skipped, skipped_line);
  }
  if (!result.partly.empty()) {
    parts << these_files(result.partly.size()) +
                 QStringLiteral(
                     " only partly organised: reading failed, the lines before the "
                     "failure are filed:") +
                 listed(result.partly, partly_line);
  }
  if (!result.name_mismatches.empty()) {
    parts << these_files(result.name_mismatches.size()) +
                 QStringLiteral(
                     " not filed, as their lines went under another character's name "
                     "before:") +
                 listed(result.name_mismatches, mismatch_line) +
                 QStringLiteral(
                     "\n\nTo file their new lines, clear the name field, or type in it the "
                     "name they were filed under before.");
  }
  // A partly read file decides the title even when others were skipped. A run with name mismatches
  // alone takes the skipped title.
  return {result.partly.empty() ? window_texts::organise_skipped_title : organise_partly_title,
          QStringLiteral("Every other file was organised, but ") +
              parts.join(QStringLiteral("\n\nand "))};
}

// Keeps a character without a name visible in the lists, where an empty text would leave a gap
// before the colon or comma.
QString shown_name(const std::string& name) {
  return name.empty() ? QStringLiteral("(no name)") : text_from_utf8(name);
}

// "\n\nNew lines:\nbob: 4 lines into 2 day files", a line per character.
QString new_lines(const vorlen::OrganiseResult& result) {
  QString text = QStringLiteral("\n\nNew lines:");
  for (const vorlen::CharacterLines& lines : result.new_lines) {
    text +=
        QStringLiteral("\n%1: %2 into %3")
            .arg(shown_name(lines.name),
                 counted(lines.lines, QStringLiteral("line"), QStringLiteral("lines")),
                 counted(lines.day_files, QStringLiteral("day file"), QStringLiteral("day files")));
  }
  return text;
}

// What an update run did not take from the earlier run's record (nothing otherwise).
QString update_notes(const vorlen::OrganiseResult& result) {
  // Stays empty when no file was read whole again, so callers can append it without a check.
  QString text;
  if (!result.read_whole.empty()) {
    text += QStringLiteral("\n\nRead whole again:") + listed(result.read_whole, skipped_line);
  }
  return text;
}

}  // namespace

// The order of the cases matters. A refusal returns at once, without the update notes. A stop or a
// cancel comes before the skipped and partly read files, since their boxes list those files
// themselves; the last case is for a run that went on to its end, as its text says every other
// file was organised.
std::optional<ErrorBox> organise_error_box(const vorlen::OrganiseResult& result) {
  if (result.refused) return refused_box(result);
  std::optional<ErrorBox> box;
  if (result.stopped) {
    box = stopped_box(result);
  } else if (result.cancelled) {
    box = cancelled_box(result);
  } else if (!result.skipped.empty() || !result.partly.empty() || !result.name_mismatches.empty()) {
    box = unfinished_box(result);
  }
  // Added here once for the three boxes that can get this far.
  if (box) box->message += update_notes(result);
  return box;
}

// For bob's 4 new lines in 2 day files from one log it gives "Organised 1 file, 4 lines into 2 day
// files for bob", and an update run adds a line for each character below. With no names the "for"
// is left out.
QString organised_message(const vorlen::OrganiseResult& result, bool update) {
  QStringList names;
  for (const std::string& name : result.names) {
    names << shown_name(name);
  }
  QString message = QStringLiteral("Organised ") + files_and_lines(result);
  if (!names.isEmpty()) message += QStringLiteral(" for ") + names.join(QStringLiteral(", "));
  if (update) message += new_lines(result);
  return message + update_notes(result);
}

}  // namespace vorlen::ui
