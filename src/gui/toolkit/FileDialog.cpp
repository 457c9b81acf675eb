/*
 * Wraps QFileDialog for opening and saving: Execute asks the shared responder when one is set,
 * else shows one QFileDialog made on first use and kept. It starts in the folder of the offered
 * name, the folder last shown, or the working folder, each passed through StartFolder.
 * ConvertFilter turns the pipe-separated filter into Qt's form each time the dialog opens.
 */
#include "FileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

TFileDialog::Responder& TheResponder()
{
    // Shared by every dialog, so one SetResponder call steers all of them; empty until set.
    static TFileDialog::Responder responder;
    return responder;
}

}  // namespace

std::string LocalName(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

QString StartFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // A folder that is not there yet is judged by its name.
    QString path = info.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the cleaned absolute path is
    // checked instead; the given folder, not the resolved path, is what is returned.
    if (path.isEmpty()) path = QDir::cleanPath(info.absoluteFilePath());
    for (const QString& kernel : {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev")})
        if (path == kernel || path.startsWith(kernel + u'/')) return QDir::homePath();
    return folder;
}

QString ConvertFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    // Parts are taken in pairs; an odd last part with no patterns is dropped. For "Kelim
    // (*.kel)|*.kel" the description loses "(*.kel)" and is rebuilt as "Kelim (*.kel)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // The description may already show its patterns; Qt reads them from there.
        if (description.endsWith(u')')) {
            const qsizetype open = description.lastIndexOf(u'(');
            if (open >= 0) description = description.left(open).trimmed();
        }
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        entries << description + " (" + patterns.join(u' ') + ")";
    }
    return entries.join(";;");
}

TFileDialog::TFileDialog(Kind kind, QWidget* owner, const QString& filter, const QString& defaultExt)
    : QObject(owner), Filter(filter), DefaultExt(defaultExt), m_kind(kind), m_owner(owner)
{
}

void TFileDialog::SetResponder(Responder responder) { TheResponder() = std::move(responder); }

bool TFileDialog::Execute()
{
    if (TheResponder()) {
        const std::optional<QString> answer = TheResponder()(*this);
        // A responder returning nothing counts as a cancel; FileName stays as it was.
        if (!answer) return false;
        FileName = *answer;
        return true;
    }

    // The folder of the offered name, else where the dialog was left, else the working folder.
    const QString name = FileName.isEmpty() ? QString() : QFileInfo(FileName).absoluteFilePath();
    const QString folder = StartFolder(!name.isEmpty() ? QFileInfo(name).absolutePath()
                                       : m_dialog       ? m_dialog->directory().absolutePath()
                                                        : QDir::currentPath());
    if (!m_dialog) {
        // Made in its folder: made without one, it would list the working folder first.
        m_dialog = new QFileDialog(m_owner, QString(), folder);
        if (m_kind == Kind::Open) {
            m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
            m_dialog->setFileMode(QFileDialog::ExistingFile);
        } else {
            m_dialog->setAcceptMode(QFileDialog::AcceptSave);
            m_dialog->setFileMode(QFileDialog::AnyFile);
            m_dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
        }
    }
    // Filter, suffix and folder are set on every call, so changes to Filter or DefaultExt between
    // calls take effect.
    m_dialog->setNameFilter(ConvertFilter(Filter));
    m_dialog->setDefaultSuffix(DefaultExt);
    m_dialog->setDirectory(folder);
    // Only the file name part is offered, joined to the start folder, which may be the home folder
    // rather than the name's own.
    if (!name.isEmpty()) m_dialog->selectFile(QDir(folder).filePath(QFileInfo(name).fileName()));

    if (m_dialog->exec() != QDialog::Accepted) return false;
    const QStringList chosen = m_dialog->selectedFiles();
    if (chosen.isEmpty()) return false;
    FileName = chosen.first();
    return true;
}
