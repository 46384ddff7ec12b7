#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <functional>

#include "core/settings/FileStamp.h"

class QFileSystemWatcher;
class QTimer;

// A profile file (core/settings/IniFile.h) that one program reads often and another may write at any time.
//
// Nothing goes stale: every value asked for is answered from the file as it is at that moment, because the
// other program may have written it a moment ago. The file is only read again when its stamp
// (core/settings/FileStamp.h) differs from the last read, so a value costs one look at the file's metadata.
// A write goes to the file at once, in place and under the file's lock, and throws NimboError as
// WriteIniValue does when the system refuses it (a full disk included).
//
// changed() hands over the file's bytes before and after: right away after our own writes, and a moment
// after the other program's, which a file watch notices (or settle(), when that program says it wrote).
// Used on the thread that made it.
class WatchedIniFile final : public QObject {
    Q_OBJECT
public:
    explicit WatchedIniFile(const QString& filePath, QObject* parent = nullptr);
    ~WatchedIniFile() override;

    QString filePath() const { return filePath_; }

    // The file's bytes as they are now; empty when it is missing or cannot be read.
    const QByteArray& bytes() const;
    // A value as ReadIniValue gives it: "" when the section or key is missing.
    QString value(QByteArrayView section, QByteArrayView key) const;
    // As WriteIniValue; changed() is emitted before it returns.
    void write(const QString& section, const QString& key, const QString& value);
    // Several writes, signalled together once all have been made (or the first has failed).
    void writeAll(const std::function<void()>& writes);

    // Signals now what changed since the last signal.
    void settle();

signals:
    void changed(const QByteArray& before, const QByteArray& after);

private:
    void watch();

    const QString filePath_;
    mutable QByteArray text_;  // the file's bytes as last read
    mutable FileStamp stamp_;  // and the stamp they were read under
    QByteArray signalled_;     // the bytes as of the last signal
    int batch_ = 0;            // writeAll() in progress: its writes are signalled at its end
    QFileSystemWatcher* watcher_ = nullptr;
    QTimer* settle_ = nullptr;  // the other program's writes of a moment are signalled once
};
