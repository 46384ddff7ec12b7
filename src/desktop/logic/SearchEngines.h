#pragma once
#include <QObject>
#include <QString>

class WatchedIniFile;

// One search engine of Search.db.
struct SearchEngine {
    QString title;        // title<n>: the menu's caption
    QString buttonTitle;  // titleBtn<n>: the search button's caption once chosen
    QString url;          // url<n>: the result page's address, "%s" for the words
};

// Search.db: the search engines, in their order, and the one the settings dialog chose. The one place that
// spells its keys; every value is read as the file holds it at that moment (core/settings/WatchedIniFile.h).
class SearchEngines final : public QObject {
    Q_OBJECT
public:
    explicit SearchEngines(const QString& filePath, QObject* parent = nullptr);
    ~SearchEngines() override;

    QString filePath() const;

    // Count and IsSelect as stored: the settings dialog takes anything but a number as an error.
    QString countText() const;
    QString selectedText() const;
    // The same for the header, where an empty value (a missing file) means none and the first; a value that
    // is not a number throws the conversion error.
    int count() const;
    int selected() const;

    // Fields of a missing engine are "".
    SearchEngine engine(int index) const;

    // Stores IsSelect; throws NimboError when the system refuses the write.
    void setSelected(int index);

signals:
    // Some value of the file differs, after our own write or the other program's.
    void changed();

private:
    WatchedIniFile* file_;
};
