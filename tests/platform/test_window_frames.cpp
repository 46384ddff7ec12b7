// Qt's idea of where a top-level window lies, under a private X server with a stand-in for a reparenting
// window manager: the window goes into a frame window, and the frame moves without the notice a window
// manager may leave out. The place popups open at (mapToGlobal) must follow the frame all the same.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/WindowFrames.h"
#include "platform/XvfbServer.h"

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

bool HaveX = false;

using Places = QList<QPoint>;

// The window manager's side on a connection of its own: frames, reparenting and moves, and never a notice to
// the window inside.
class StandInManager final {
public:
    StandInManager() : connection_(xcb_connect(nullptr, nullptr))
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~StandInManager() { xcb_disconnect(connection_); }
    StandInManager(const StandInManager&) = delete;
    StandInManager& operator=(const StandInManager&) = delete;

    xcb_window_t root() const { return root_; }

    xcb_window_t frame(xcb_window_t parent, const QPoint& place, const QSize& size)
    {
        const xcb_window_t frame = xcb_generate_id(connection_);
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, frame, parent, static_cast<int16_t>(place.x()),
                          static_cast<int16_t>(place.y()), static_cast<uint16_t>(size.width()),
                          static_cast<uint16_t>(size.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(connection_, frame);
        return frame;
    }
    void reparent(xcb_window_t window, xcb_window_t parent, const QPoint& place)
    {
        xcb_reparent_window(connection_, window, parent, static_cast<int16_t>(place.x()),
                            static_cast<int16_t>(place.y()));
    }
    void move(xcb_window_t window, const QPoint& place)
    {
        const uint32_t values[] = {static_cast<uint32_t>(place.x()), static_cast<uint32_t>(place.y())};
        xcb_configure_window(connection_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    }
    // Waits until the server has done everything asked so far.
    void sync()
    {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
};

constexpr QPoint InFrame(4, 22);  // where a frame with a title and borders holds the window
constexpr QPoint InPlate(2, 3);   // an inner frame inside the outer one

}  // namespace

class TestWindowFrames final : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!HaveX)
            QSKIP("no Xvfb here");
    }

    void placeFollowsTheFrame_data()
    {
        QTest::addColumn<QPoint>("frameFirst");  // where the frame stands when the window goes in
        QTest::addColumn<bool>("plate");         // the window sits in an inner frame within the outer one
        QTest::addColumn<Places>("moves");       // the outer frame's moves after that
        QTest::addColumn<QPoint>("expected");

        QTest::newRow("frame placed after the window went in")
            << QPoint(0, 0) << false << Places{{300, 200}} << QPoint(300, 200) + InFrame;
        QTest::newRow("frame placed before the window went in")
            << QPoint(260, 140) << false << Places{} << QPoint(260, 140) + InFrame;
        QTest::newRow("frame dragged by the title")
            << QPoint(0, 0) << false << Places{{300, 200}, {120, 90}, {410, 260}}
            << QPoint(410, 260) + InFrame;
        QTest::newRow("frame within a frame")
            << QPoint(0, 0) << true << Places{{300, 200}} << QPoint(300, 200) + InFrame + InPlate;
    }

    void placeFollowsTheFrame()
    {
        QFETCH(QPoint, frameFirst);
        QFETCH(bool, plate);
        QFETCH(Places, moves);
        QFETCH(QPoint, expected);

        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.setGeometry(100, 80, 200, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry().topLeft(), QPoint(100, 80));

        StandInManager manager;
        const xcb_window_t outer = manager.frame(manager.root(), frameFirst, QSize(220, 190));
        const xcb_window_t holder = plate ? manager.frame(outer, InFrame, QSize(210, 170)) : outer;
        manager.reparent(static_cast<xcb_window_t>(window.winId()), holder, plate ? InPlate : InFrame);
        for (const QPoint& place : moves)
            manager.move(outer, place);
        manager.sync();

        QTRY_COMPARE_WITH_TIMEOUT(window.geometry().topLeft(), expected, 5000);
        // What a combo box's list and a button's menu are placed by.
        QCOMPARE(window.mapToGlobal(QPoint(10, 30)), expected + QPoint(10, 30));
    }

    void placeKeptWhenTheManagerLetsGo()
    {
        // A window manager that ends hands the window back to the root window where its frame stood.
        QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
        window.setGeometry(100, 80, 200, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        StandInManager manager;
        const xcb_window_t frame = manager.frame(manager.root(), QPoint(0, 0), QSize(220, 190));
        manager.reparent(static_cast<xcb_window_t>(window.winId()), frame, InFrame);
        manager.move(frame, QPoint(300, 200));
        manager.sync();
        QTRY_COMPARE_WITH_TIMEOUT(window.geometry().topLeft(), QPoint(300, 200) + InFrame, 5000);

        manager.reparent(static_cast<xcb_window_t>(window.winId()), manager.root(), QPoint(50, 60));
        manager.move(frame, QPoint(10, 10));  // a frame no longer holding it: no effect on the window
        manager.sync();
        QTRY_COMPARE_WITH_TIMEOUT(window.geometry().topLeft(), QPoint(50, 60), 5000);
        QTest::qWait(100);
        QCOMPARE(window.geometry().topLeft(), QPoint(50, 60));
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // The X server must be up before the application picks its platform.
    testing::XvfbServer server;
    HaveX = server.startAsDisplay();
    QApplication app(argc, argv);
    platform::FollowWindowFrames(&app);
    TestWindowFrames test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_frames.moc"
