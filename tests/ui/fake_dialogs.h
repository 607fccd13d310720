#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <new>

#include "dialogs.h"

// Answers the window's dialogs on the user's behalf and remembers what was asked.
// An empty answer is a cancel.
class FakeDialogs final : public vorlen::ui::Dialogs {
 public:
  struct Request {
    QString kind;  // "open_file", "open_files", "save_file" or "choose_directory"
    QString directory;
    QString filter;
  };
  struct Error {
    QString title;
    QString message;
  };

  QString file_answer;
  QStringList files_answer;
  QString directory_answer;
  bool question_answer = false;  // No, the default
  bool question_throws = false;  // the question runs out of memory instead
  int errors_that_throw = 0;     // the next this many error boxes run out of memory instead
  QList<Request> requests;
  QList<Error> errors;
  QList<Error> questions;    // title and question of each question asked
  bool done_answer = false;  // OK, the default; true chooses the action
  QList<Error> dones;        // title and message of each message after a run
  QStringList done_actions;  // the action offered with each

  QString open_file(QWidget*, const QString& directory, const QString& filter) override {
    requests.append({QStringLiteral("open_file"), directory, filter});
    return file_answer;
  }
  QStringList open_files(QWidget*, const QString& directory, const QString& filter) override {
    requests.append({QStringLiteral("open_files"), directory, filter});
    return files_answer;
  }
  QString save_file(QWidget*, const QString& directory, const QString& filter) override {
    requests.append({QStringLiteral("save_file"), directory, filter});
    return file_answer;
  }
  QString choose_directory(QWidget*, const QString& directory) override {
    requests.append({QStringLiteral("choose_directory"), directory, QString()});
    return directory_answer;
  }
  void show_error(QWidget*, const QString& title, const QString& message) override {
    if (errors_that_throw > 0) {
      --errors_that_throw;
      throw std::bad_alloc();
    }
    errors.append({title, message});
  }
  bool ask_question(QWidget*, const QString& title, const QString& question) override {
    questions.append({title, question});
    if (question_throws) throw std::bad_alloc();
    return question_answer;
  }
  bool show_done(QWidget*, const QString& title, const QString& message,
                 const QString& action) override {
    dones.append({title, message});
    done_actions.append(action);
    return done_answer;
  }
};
