#include "widgets/FileDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace {

FileDialogAnswerer& fileDialogAnswerer()
{
    static FileDialogAnswerer answerer;
    return answerer;
}

// Without a folder of its own a file dialog would open in the working folder, which for a program started
// from its own folder is where the live databases lie, one careless click from being overwritten.
QString StartFolder(const QString& folder)
{
    return folder.isEmpty() ? QDir::homePath() : folder;
}

}  // namespace

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (fileDialogAnswerer())
        return fileDialogAnswerer()(FileDialogKind::Open, caption, folder, filter);
    return QFileDialog::getOpenFileName(parent, caption, StartFolder(folder), filter);
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                        bool confirmOverwrite)
{
    if (fileDialogAnswerer())
        return fileDialogAnswerer()(FileDialogKind::Save, caption, folder, filter);
    const QFileDialog::Options options =
        confirmOverwrite ? QFileDialog::Options() : QFileDialog::Options(QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getSaveFileName(parent, caption, StartFolder(folder), filter, nullptr, options);
}

FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer answerer)
{
    FileDialogAnswerer previous = std::move(fileDialogAnswerer());
    fileDialogAnswerer() = std::move(answerer);
    return previous;
}
