#pragma once
// Shared set-up for the command tests: the application with its exception display
// captured, a fresh main window per test, dialogs answered by script, real key events,
// and checks of the drawing surface against the picture. Mouse events and surface pixels
// come from the window driver.

#include <QString>
#include <QStringList>
#include <QTest>
#include <deque>
#include <optional>

#include "Unit1.h"
#include "WindowDriver.h"
#include "toolkit/FileDialog.h"
#include "toolkit/Question.h"

class TApplication;

namespace fixture {

// Makes the application (title "Kelim", errors captured) on the offscreen platform.
TApplication& StartApplication(int& argc, char** argv);
// Deletes the windows the tests left.
void EndApplication();

// The whole of a test program's main(): the application, the suite, the clean-up.
// Returns the number of failed tests.
template <class Suite>
int RunSuite(int argc, char** argv)
{
    StartApplication(argc, argv);
    Suite suite;
    const int failures = QTest::qExec(&suite, argc, argv);
    EndApplication();
    return failures;
}

// Messages the exception display was handed, oldest first.
QStringList& Errors();

// One dialog that a command ran: what it offered, and the answer given.
struct DialogSeen {
    TFileDialog::Kind kind;
    QString filter;
    QString defaultExt;
    QString offeredName;
};

// Answers for the next dialogs, in order; nothing = cancel. A dialog with no answer
// left is cancelled.
std::deque<std::optional<QString>>& DialogAnswers();
std::deque<DialogSeen>& DialogsSeen();
// Answers for the next questions before closing, in order; a question with no answer
// left is answered Cancel.
std::deque<TQuestion::Answer>& QuestionAnswers();
// The texts of the questions asked, oldest first.
QStringList& QuestionsAsked();
// Puts the scripted answers in front of the file dialogs and the question before closing
// (StartApplication does so too).
void AnswerDialogsByScript();

// A new main window, shown and active, replacing the previous one; no errors, dialog
// answers, dialogs seen, question answers or questions asked left over.
TfrmMain* NewWindow();
void CloseWindow();

// Types one character into whatever has the focus (the window when nothing has).
void Type(QChar c);
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers);

// Empty when every cell of the area in use shows its colour (in the client's colours that
// the window shows) at its centre; else the first cell that does not.
QString SurfaceMismatch();
// Empty when every cell's top row and left column show black (lines expected) or the
// cell's own colour (no lines); else the first cell that does not.
QString GridMismatch(bool linesExpected);

}  // namespace fixture
