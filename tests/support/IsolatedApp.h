#pragma once
// Everything a test of the program needs to stay apart from the machine it runs on, in one object made in
// init(): a private application folder (with copies of the shipped data files asked for), private desktop
// folders, the program's model objects over the folder, and every seam catching instead of showing, opening
// or starting. Its end puts every seam and variable back and removes the folders.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "app/AppModel.h"

class FavoritesStore;
class SearchEngines;
class Settings;

namespace testing {

class ModelFixture;

class IsolatedApp final {
public:
    // shipped: data files of the built application folder to start with, such as "Favorites.db"; without
    // them the folder starts empty, as on a machine where the program never ran.
    explicit IsolatedApp(const QStringList& shipped = {});
    ~IsolatedApp();
    IsolatedApp(const IsolatedApp&) = delete;
    IsolatedApp& operator=(const IsolatedApp&) = delete;

    bool isValid() const { return valid_; }
    // The application folder with its trailing "/", and a path in it.
    QString folder() const;
    QString path(const QString& name) const;
    // A private folder beside the application folder, made on first use: a home for files the test makes.
    QString scratch(const QString& name) const;
    // Writes a file of the application folder as it stands (no conversion).
    bool writeFile(const QString& name, const QByteArray& bytes) const;

    // The program's model objects over the folder, made at the first call, as the program's entry makes them.
    AppModel model();
    Settings& settings();
    SearchEngines& searchEngines();
    FavoritesStore& favorites();

    // What the code under test told, opened and started, in order:
    QStringList messages;   // message boxes and notices: "<kind>|<text>"
    QStringList errors;     // error reports
    QStringList opened;     // addresses and files given to the shell
    QStringList started;    // command lines: program and arguments joined by blanks
    QStringList questions;  // yes/no questions: "<caption>|<text>"
    bool answer = true;     // their answer
    QStringList choices;    // questions with answers of their own: "<caption>|<text>"
    int choice = -1;        // the index of the answer picked (-1: the box closed without one)
    QString fileAnswer;     // what a file dialog answers ("" cancels)

    // Sets a variable for the rest of the test; the end puts it back as it was before the fixture.
    void setEnv(const char* name, const QByteArray& value);

private:
    QTemporaryDir dir_;
    bool valid_ = false;
    std::unique_ptr<ModelFixture> model_;
    QHash<QByteArray, QByteArray> savedEnv_;  // a null value: the variable was not set
};

}  // namespace testing
