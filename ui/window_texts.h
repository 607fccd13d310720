/*
 * Holds the window's shared titles, prompts and messages as constants. Being inline, each is a
 * single object across the source files that include the header, and QStringLiteral builds its
 * character data at compile time.
 */
#pragma once

#include <QString>

// Texts of the window that more than one file needs.
namespace vorlen::ui::window_texts {

inline const QString title = QStringLiteral("Vorlen Log Cleaner");
inline const QString single_file_tab = QStringLiteral("Single file input/output");
inline const QString multi_file_tab = QStringLiteral("Multi file input/output");
inline const QString organise_tab = QStringLiteral("Organise logs");
inline const QString search_tab = QStringLiteral("Search");

// The character name entry's text until a name is known.
inline const QString charname_prompt = QStringLiteral("Select input file to auto-fill");

inline const QString selection_error_title = QStringLiteral("Error in files selection");
inline const QString selection_error_message = QStringLiteral(
    "Error with input/output files. Make sur the input/output files or directories are set and "
    "exist");
inline const QString processing_error_title = QStringLiteral("Error while processing");
// Title for the question below, whose text begins with a space because the path is put in front of
// it: "a.txt" gives "a.txt looks like a chat log."
inline const QString replace_raw_log_title = QStringLiteral("Replace a chat log?");
// Follows the output's path.
inline const QString replace_raw_log_question =
    QStringLiteral(" looks like a chat log. Replace it with the cleaned text?");
inline const QString run_error_title = QStringLiteral("Error");
inline const QString organise_refused_title = QStringLiteral("Organising refused");
inline const QString organise_error_title = QStringLiteral("Error while organising");
inline const QString organise_skipped_title = QStringLiteral("Files skipped while organising");

// Qt's file dialog syntax: ";;" separates the filters and the parentheses hold each one's
// patterns.
inline const QString file_filter = QStringLiteral("Text Files (*.txt);;All Files (*)");

}  // namespace vorlen::ui::window_texts
