#pragma once
// The question asked before unsaved work would be dropped: Save, Discard or Cancel.
// A test can answer it through a responder.

#include <QString>
#include <functional>

class QWidget;

class TQuestion {
public:
    enum class Answer { Save, Discard, Cancel };

    // Shows a modal warning box over the owner with the text and the three buttons;
    // Escape or closing the box answers Cancel.
    static Answer AskToSave(QWidget* owner, const QString& text);

    // While set, AskToSave hands the text to the responder instead of showing a box.
    using Responder = std::function<Answer(const QString& text)>;
    static void SetResponder(Responder responder);
};
