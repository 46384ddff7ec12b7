// How our windows appear to window lists and tools, under a real X server: the name tools find a window by
// is set before the window is mapped, kept when the window gets a new native window, and independent of the
// title the user reads; a window kept out of the task bar says so without losing Qt's own states.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/XvfbServer.h"
#include "widgets/WindowListing.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

bool HaveX = false;

// WM_CLASS as another client reads it: instance and class.
QStringList ReadWindowClass(WId window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(window), XCB_ATOM_WM_CLASS,
                                         XCB_ATOM_STRING, 0, 256);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    QStringList parts;
    if (reply) {
        const QByteArray value(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        for (const QByteArray& part : value.split('\0'))
            parts << QString::fromLocal8Bit(part);
        if (!parts.isEmpty() && parts.last().isEmpty())
            parts.removeLast();
        std::free(reply);
    }
    xcb_disconnect(connection);
    return parts;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The names of the window's _NET_WM_STATE atoms.
QStringList ReadWindowStates(WId window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const auto cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(window),
                                         Atom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64);
    QStringList names;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        for (uint32_t i = 0; i < reply->value_len; ++i) {
            auto* name =
                xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atoms[i]), nullptr);
            if (name) {
                names << QString::fromLatin1(xcb_get_atom_name_name(name),
                                             xcb_get_atom_name_name_length(name));
                std::free(name);
            }
        }
        std::free(reply);
    }
    xcb_disconnect(connection);
    return names;
}

}  // namespace

class TestWindowInstanceName final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!HaveX)
            QSKIP("no Xvfb here");
    }

    void shownWindowCarriesTheName()
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Nimbo桌面"));
        KeepWindowInstanceName(&window, QStringLiteral("FrmMain-DeskNimbo"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(ReadWindowClass(window.winId()),
                 QStringList({QStringLiteral("FrmMain-DeskNimbo"), QCoreApplication::applicationName()}));
        QCOMPARE(window.windowTitle(), QStringLiteral("Nimbo桌面"));
    }

    void nameOutlivesANewNativeWindow()
    {
        QWidget window;
        KeepWindowInstanceName(&window, QStringLiteral("FrmShow-DeskNimbo"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Changing the kind of window gives it a new native window on the next show.
        window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(ReadWindowClass(window.winId()).value(0), QStringLiteral("FrmShow-DeskNimbo"));
    }

    void namedAfterCreationStillApplies()
    {
        QWidget window;
        window.winId();  // native window exists before the name is given
        KeepWindowInstanceName(&window, QStringLiteral("FrmWebkioskNimbo"));
        QCOMPARE(ReadWindowClass(window.winId()).value(0), QStringLiteral("FrmWebkioskNimbo"));
    }

    void otherWindowsKeepTheirName()
    {
        QWidget named;
        KeepWindowInstanceName(&named, QStringLiteral("FrmMain-DeskNimbo"));
        QWidget other;
        named.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QVERIFY(ReadWindowClass(other.winId()).value(0) != QStringLiteral("FrmMain-DeskNimbo"));
    }

    void floatingWindowStaysOutOfTheTaskBar()
    {
        QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        KeepOutOfTaskBar(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList states = ReadWindowStates(window.winId());
        QVERIFY2(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(states.join(' ')));
        QVERIFY2(states.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")), qPrintable(states.join(' ')));
        QVERIFY2(states.contains(QStringLiteral("_NET_WM_STATE_ABOVE")), qPrintable(states.join(' ')));
    }

    void ordinaryWindowStaysInTheTaskBar()
    {
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!ReadWindowStates(window.winId()).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    }
};

int main(int argc, char** argv)
{
    // The X server must be up before the application picks its platform.
    testing::XvfbServer server;
    HaveX = server.startAsDisplay();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("NimboTest"));
    TestWindowInstanceName test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_listing_x11.moc"
