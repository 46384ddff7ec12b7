#include "widgets/FileDialogs.h"

#include <QFileDialog>

namespace {

FileDialogAnswerer& fileDialogAnswerer()
{
    static FileDialogAnswerer answerer;
    return answerer;
}

}  // namespace

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (fileDialogAnswerer())
        return fileDialogAnswerer()(FileDialogKind::Open, caption, folder, filter);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                        bool confirmOverwrite)
{
    if (fileDialogAnswerer())
        return fileDialogAnswerer()(FileDialogKind::Save, caption, folder, filter);
    const QFileDialog::Options options =
        confirmOverwrite ? QFileDialog::Options() : QFileDialog::Options(QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getSaveFileName(parent, caption, folder, filter, nullptr, options);
}

FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer answerer)
{
    FileDialogAnswerer previous = std::move(fileDialogAnswerer());
    fileDialogAnswerer() = std::move(answerer);
    return previous;
}
