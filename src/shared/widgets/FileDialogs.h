#pragma once
#include <QString>
#include <functional>

class QWidget;

enum class FileDialogKind { Open, Save };

// The file name the user picked, "" when cancelled. Tests answer through SetFileDialogAnswerer.
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                        const QString& filter);
// confirmOverwrite false: the caller writes a name of its own making (a suffix appended), so a question
// about the chosen name would ask about the wrong file.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                        bool confirmOverwrite = true);

using FileDialogAnswerer = std::function<QString(FileDialogKind kind, const QString& caption,
                                                 const QString& folder, const QString& filter)>;
// An empty function restores the real dialogs. Returns the previous answerer.
FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer answerer);
