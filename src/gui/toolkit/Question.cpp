/*
 * Asks the save question through a stored responder when one is set, and otherwise through a modal
 * warning box whose pressed button is mapped to Save, Discard or Cancel.
 */
#include "Question.h"

#include <QMessageBox>

#include "Application.h"

namespace {

TQuestion::Responder& TheResponder()
{
    // A function-local static is built empty on first use, so AskToSave shows the box until
    // SetResponder stores a callable.
    static TQuestion::Responder responder;
    return responder;
}

}  // namespace

void TQuestion::SetResponder(Responder responder) { TheResponder() = std::move(responder); }

TQuestion::Answer TQuestion::AskToSave(QWidget* owner, const QString& text)
{
    if (TheResponder()) return TheResponder()(text);

    const QString title = Application() ? Application()->applicationName() : QString();
    QMessageBox box(QMessageBox::Warning, title, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    default:
        return Answer::Cancel;
    }
}
