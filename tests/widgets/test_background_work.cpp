// Long reads run beside the window, which keeps its event loop turning; results and errors come back.
#include <QApplication>
#include <QProgressDialog>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <stdexcept>

#include "core/settings/Conversion.h"
#include "widgets/BackgroundWork.h"

class TestBackgroundWork final : public QObject {
    Q_OBJECT

private slots:
    void windowLoopTurnsWhileWorkRuns();
    void resultComesBack();
    void errorsAreThrownOnTheCallersThread_data();
    void errorsAreThrownOnTheCallersThread();
    void busyDialogShowsForLongWorkAndIsGoneAfter();
};

void TestBackgroundWork::windowLoopTurnsWhileWorkRuns()
{
    // The work can only end once a timer of the window's thread has fired: were it run on that thread, or
    // with that thread's loop stopped, it would wait out its bound and report it.
    QSemaphore released;
    QTimer release;
    release.setSingleShot(true);
    connect(&release, &QTimer::timeout, this, [&released] { released.release(); });
    release.start(50);
    bool seenRelease = false;
    QThread* workThread = nullptr;
    RunInBackground(nullptr, QStringLiteral("读取"), [&] {
        workThread = QThread::currentThread();
        seenRelease = released.tryAcquire(1, 10000);
    });
    QVERIFY(seenRelease);
    QVERIFY(workThread != QThread::currentThread());
}

void TestBackgroundWork::resultComesBack()
{
    const QStringList lines = ComputeInBackground<QStringList>(nullptr, QStringLiteral("读取"), [] {
        return QStringList{QStringLiteral("甲"), QStringLiteral("乙")};
    });
    QCOMPARE(lines, (QStringList{"甲", "乙"}));
}

void TestBackgroundWork::errorsAreThrownOnTheCallersThread_data()
{
    QTest::addColumn<bool>("ours");
    QTest::newRow("program error") << true;
    QTest::newRow("standard error") << false;
}

void TestBackgroundWork::errorsAreThrownOnTheCallersThread()
{
    QFETCH(bool, ours);
    QString caught;
    try {
        RunInBackground(nullptr, QStringLiteral("读取"), [ours] {
            if (ours)
                throw NimboError(QStringLiteral("Unable to read x.html"));
            throw std::runtime_error("out of memory");
        });
    } catch (const NimboError& e) {
        caught = e.message();
    } catch (const std::exception& e) {
        caught = QString::fromLatin1(e.what());
    }
    QCOMPARE(caught, ours ? QString("Unable to read x.html") : QString("out of memory"));
}

void TestBackgroundWork::busyDialogShowsForLongWorkAndIsGoneAfter()
{
    QWidget window;
    window.show();
    QString shownCaption;
    QTimer look;
    connect(&look, &QTimer::timeout, this, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* busy = qobject_cast<QProgressDialog*>(top); busy && busy->isVisible())
                shownCaption = busy->accessibleName();
        }
    });
    look.start(20);
    RunInBackground(&window, QStringLiteral("正在读取收藏文件…"), [&] {
        // Ends once the dialog has been seen, or after a bound that fails the comparison below.
        for (int i = 0; i < 500 && shownCaption.isEmpty(); ++i)
            QThread::msleep(20);
    });
    QCOMPARE(shownCaption, QStringLiteral("正在读取收藏文件…"));
    for (QWidget* top : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QProgressDialog*>(top) || !top->isVisible());
}

QTEST_MAIN(TestBackgroundWork)
#include "test_background_work.moc"
