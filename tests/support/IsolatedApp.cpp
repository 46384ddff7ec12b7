/*
 * Builds a temporary folder with an "app" subfolder, points the application path, the XDG folders,
 * the favourites folder and the default browser at it, and installs handlers for messages, errors,
 * questions, choices, file dialogs, shell opening and command starting, each recording into the
 * public lists. The destructor undoes this: first the model, then each handler and the path
 * override, then each variable setEnv changed. The model objects are made only at the first
 * model() call, over folder(), so a test can write files there before asking for settings().
 */
#include "support/IsolatedApp.h"

#include <QDir>
#include <QFile>

#include "core/settings/AppPath.h"
#include "core/system/Messages.h"
#include "logic/favorites/FavoritesStore.h"
#include "platform/Platform.h"
#include "support/ModelFixture.h"
#include "widgets/FileDialogs.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NimboApplication.h"

namespace testing {

IsolatedApp::IsolatedApp(const QStringList& shipped)
{
    // The fixture is valid only if both the temporary folder and its "app" subfolder exist.
    valid_ = dir_.isValid() && QDir(dir_.path()).mkpath(QStringLiteral("app"));
    const QString shippedFolder = qEnvironmentVariable("NIMBO_TEST_APP_DIR");
    for (const QString& name : shipped) {
        const QString target = path(name);
        // If any shipped file fails to copy, the fixture becomes invalid, and && skips the copies
        // after the first failure.
        valid_ = valid_ && QFile::copy(shippedFolder + QLatin1Char('/') + name, target);
        // The build's copies may be read-only; the user's own are not.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    // From here on, GetAppPath() answers the private "app" folder.
    SetAppPathOverride(dir_.filePath(QStringLiteral("app")));

    // The desktop's folders, the browsers' favourites folder and the default browser are this test's own.
    setEnv("XDG_CONFIG_HOME", QFile::encodeName(scratch(QStringLiteral("config"))));
    setEnv("XDG_DATA_HOME", QFile::encodeName(scratch(QStringLiteral("data"))));
    setEnv("XDG_DATA_DIRS", QFile::encodeName(scratch(QStringLiteral("system"))));
    setEnv("XDG_CACHE_HOME", QFile::encodeName(scratch(QStringLiteral("cache"))));
    setEnv("NIMBO_FAVORITES_DIR", QFile::encodeName(dir_.filePath(QStringLiteral("fav"))));
    setEnv("NIMBO_DEFAULT_BROWSER", QByteArray(""));
    // The instance guard's lock and server, and the window bus, live in the user's runtime folder, which Qt
    // wants to be the user's alone.
    const QString runtime = scratch(QStringLiteral("runtime"));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setEnv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    SetMessageHandler(
        [this](int kind, const QString& text) { messages << QString::number(kind) + "|" + text; });
    SetInsertFailureNotice(
        [this](const QString& caption, const QString& text) { messages << caption + "|" + text; });
    SetErrorReporter([this](const QString& text) { errors << text; });
    SetQuestionAnswerer([this](const QString& caption, const QString& text) {
        questions << caption + "|" + text;
        // The answer is read at each question, so a test may change answer between questions.
        return answer;
    });
    SetChoiceAnswerer([this](const QString& caption, const QString& text, const QStringList&, int) {
        choices << caption + "|" + text;
        return choice;
    });
    SetFileDialogAnswerer(
        [this](FileDialogKind, const QString&, const QString&, const QString&) { return fileAnswer; });
    platform::SetShellOpener([this](const QString& target) { opened << target; });
    platform::SetCommandStarter([this](const QString& program, const QStringList& arguments) {
        started << (QStringList{program} + arguments).join(QLatin1Char(' '));
        // Nothing is run: each command line is only recorded and reported as started.
        return true;
    });
}

IsolatedApp::~IsolatedApp()
{
    // The model goes first, while the override is still set and dir_ (destroyed after this body)
    // still holds its files.
    model_.reset();
    SetMessageHandler({});
    SetInsertFailureNotice({});
    SetErrorReporter({});
    SetQuestionAnswerer({});
    SetChoiceAnswerer({});
    SetFileDialogAnswerer({});
    platform::SetShellOpener({});
    platform::SetCommandStarter({});
    SetAppPathOverride(QString());
    // A null saved value unsets the variable; any other value, even an empty one, is put back.
    for (auto it = savedEnv_.cbegin(); it != savedEnv_.cend(); ++it) {
        if (it.value().isNull())
            qunsetenv(it.key().constData());
        else
            qputenv(it.key().constData(), it.value());
    }
}

void IsolatedApp::setEnv(const char* name, const QByteArray& value)
{
    // Only the first value per name is saved, so setting a variable twice still restores its value
    // from before the fixture.
    if (!savedEnv_.contains(name))
        savedEnv_.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    qputenv(name, value);
}

QString IsolatedApp::folder() const
{
    return dir_.filePath(QStringLiteral("app")) + QLatin1Char('/');
}

QString IsolatedApp::path(const QString& name) const
{
    return folder() + name;
}

QString IsolatedApp::scratch(const QString& name) const
{
    const QString made = dir_.filePath(name);
    // Safe to call repeatedly: mkpath succeeds when the folder exists. Unlike folder(), the path
    // has no trailing "/".
    QDir().mkpath(made);
    return made;
}

bool IsolatedApp::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(path(name));
    // Truncate replaces any earlier contents; a short write returns false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

AppModel IsolatedApp::model()
{
    // ModelFixture opens config.ini, Search.db and Favorites.db in folder(), which ends with "/".
    if (!model_)
        model_ = std::make_unique<ModelFixture>(folder());
    return model_->model();
}

Settings& IsolatedApp::settings()
{
    // The references stay valid until the fixture ends, since model_ is reset only in the
    // destructor.
    model();
    return model_->settings();
}

SearchEngines& IsolatedApp::searchEngines()
{
    model();
    return model_->searchEngines();
}

FavoritesStore& IsolatedApp::favorites()
{
    model();
    return model_->favorites();
}

}  // namespace testing
