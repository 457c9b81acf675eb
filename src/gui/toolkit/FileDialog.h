#pragma once
// Open and save dialogs kept for the whole run: filter, default extension, the last
// chosen name offered again. A test can answer them through a responder.
//
// A dialog never starts in /proc, /sys or /dev: listing such a folder makes Qt read its
// files to guess their types, and some of them (/proc/kmsg) block until the kernel writes.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QFileDialog;
class QWidget;

// "Kelim (*.kel)|*.kel|All (*.*)|*.*" -> "Kelim (*.kel);;All (*.*)".
QString ConvertFilter(const QString& filter);

// A chosen name as the file layer takes it: in the platform's file-name encoding.
std::string LocalName(const QString& fileName);

// The folder a dialog may start in: the given one, or the home folder in place of one in
// /proc, /sys or /dev (symbolic links followed).
QString StartFolder(const QString& folder);

class TFileDialog : public QObject {
public:
    enum class Kind { Open, Save };

    // Filter as description|patterns pairs; patterns separated by ';'.
    QString Filter;
    // Appended, with a dot, to a chosen name that has no extension.
    QString DefaultExt;
    // The last chosen name; offered when the dialog opens, in its folder.
    QString FileName;

    Kind DialogKind() const { return m_kind; }

    // Shows the dialog modally. True with FileName set when a file was chosen;
    // false, FileName unchanged, when cancelled.
    bool Execute();

    // While set, Execute asks the responder instead of showing a dialog: it sees the
    // dialog's settings and returns the chosen name, or nothing to cancel.
    using Responder = std::function<std::optional<QString>(const TFileDialog&)>;
    static void SetResponder(Responder responder);

protected:
    TFileDialog(Kind kind, QWidget* owner, const QString& filter, const QString& defaultExt);

private:
    Kind m_kind;
    QWidget* m_owner;
    QFileDialog* m_dialog = nullptr;  // made on first use, kept for the run
};

class TOpenDialog : public TFileDialog {
public:
    explicit TOpenDialog(QWidget* owner, const QString& filter, const QString& defaultExt)
        : TFileDialog(Kind::Open, owner, filter, defaultExt)
    {
    }
};

class TSaveDialog : public TFileDialog {
public:
    // Asks before an existing file is overwritten.
    explicit TSaveDialog(QWidget* owner, const QString& filter, const QString& defaultExt)
        : TFileDialog(Kind::Save, owner, filter, defaultExt)
    {
    }
};
