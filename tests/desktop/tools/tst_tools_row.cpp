// The tools row on a plain window standing in for the main window, and the add-tool dialog, over a private
// application folder; starts are caught at the command-starter seam, notices at the message seam.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/tools/InstalledAppPicker.h"
#include "app/tools/ToolLabel.h"
#include "app/tools/ToolsRow.h"
#include "app/tools/UnitAppAdd.h"
#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"
#include "core/system/Messages.h"
#include "core/tools/ToolsRecord.h"
#include "platform/InstalledApps.h"
#include "platform/Platform.h"
#include "support/IsolatedApp.h"
#include "widgets/FileDialogs.h"
#include "widgets/SkinButton.h"

namespace {

// One captured launch: the program, kept apart from its argument list as the command-starter seam
// passes them.
struct Start {
    QString program;
    QStringList arguments;
};

}  // namespace

class TestToolsRow final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pages_data();
    void pages();
    void slotLayout();
    void pagingButtons();
    void deleteMode();
    void deleteModeEnds_data();
    void deleteModeEnds();
    void clicksInTheRowKeepDeleteMode();
    void labelsAreReadByAssistiveTechnology();
    void deleteFirstOfThree();
    void deleteOnlyToolOfPage2();
    void toolClickStarts();
    void missingIconKeepsTheToolUsableAndRemovable();
    void addRefusals_data();
    void addRefusals();
    void addStores();
    void addCreatesIconFolder();
    void addFromRowKeepsPage();
    void gotoApps();
    void fileFillsDefaultName_data();
    void fileFillsDefaultName();
    void fileThatCannotRunRefused();
    void addInstalledApp();
    void noInstalledApps();

private:
    // Stores count tools named prefix plus index, each with an icon file and the command
    // "/bin/true <name>". The row shows them only after ShowToolsPage is called.
    void writeTools(int count, const QString& prefix = "Tool");
    void writeIcon(const QString& name) const;
    QString writeFile(const QString& relative, const QByteArray& contents, bool executable) const;
    // The row's controls come three per shown tool, in the order tool button, delete button, label
    // (see slotLayout), so slot*3 is the tool button. value() yields null past the end, and
    // qobject_cast of null is null.
    SkinButton* toolButton(int slot) const;
    // The folder holding the application folder and the desktop's data folders ("data", "system").
    QString root() const { return QDir::cleanPath(app_->folder() + ".."); }

    std::unique_ptr<testing::IsolatedApp> app_;
    std::unique_ptr<QWidget> main_;
    // The row is built in init with main_ as its window; slotLayout checks that its buttons are
    // children of main_.
    ToolsRow* row_ = nullptr;
    // Notice texts captured by the message handler, and launches captured by the command starter.
    QStringList messages_;
    QList<Start> starts_;
};

void TestToolsRow::init()
{
    // The desktop's installed applications come from folders of this test only.
    app_ = std::make_unique<testing::IsolatedApp>();
    QVERIFY(app_->isValid());
    QDir(app_->folder()).mkpath("toolimgs");
    // The count is written as 0 before the row is built, so the row starts with an empty list.
    WriteConfig("Tools", "ItemCount", "0");
    app_->settings();
    messages_.clear();
    starts_.clear();
    // The texts alone, and each start's program apart from its arguments.
    SetMessageHandler([this](int, const QString& text) { messages_ << text; });
    platform::SetCommandStarter([this](const QString& program, const QStringList& arguments) {
        starts_ << Start{program, arguments};
        return true;
    });
    main_ = std::make_unique<QWidget>();
    main_->resize(792, 573);
    row_ = new ToolsRow(app_->settings(), main_.get());
    main_->show();
}

void TestToolsRow::cleanup()
{
    // The window goes first so the row and its widgets are torn down while the settings still
    // exist. The default locale changed by addInstalledApp is then restored, and the isolated
    // folders go last.
    main_.reset();
    QLocale::setDefault(QLocale::system());
    app_.reset();
}

void TestToolsRow::writeIcon(const QString& name) const
{
    // A 48 by 48 magenta tile with one blue pixel; magenta is the colour the tool button reports
    // as transparent.
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    image.setPixel(24, 24, qRgb(0, 0, 255));
    QVERIFY(image.save(GetAppPath() + "toolimgs/" + name + ".bmp", "BMP"));
}

QString TestToolsRow::writeFile(const QString& relative, const QByteArray& contents, bool executable) const
{
    // Returns an empty path if the file cannot be created or fully written. The execute bit is
    // added after the file is closed.
    const QString path = QDir(root()).filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return QString();
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

void TestToolsRow::writeTools(int count, const QString& prefix)
{
    for (int i = 0; i < count; ++i) {
        const QString name = prefix + QString::number(i);
        writeIcon(name);
        ToolsList(app_->settings()).write(i, {name, ToolIconValue(name), "/bin/true " + name});
    }
}

SkinButton* TestToolsRow::toolButton(int slot) const
{
    const QList<QWidget*> controls = row_->toolControls();
    return qobject_cast<SkinButton*>(controls.value(slot * 3));
}

// Eight tools per page, and page p starts at index (p-1)*8. Up is enabled past page 1; Down is
// enabled while tools remain beyond the page. With 17 tools, page 2 shows 8 to 15 and Down stays
// on for index 16. With 3 tools, page 2 shows nothing but Up is on. firstIndex is -1 where nothing
// is shown and goes unchecked.
void TestToolsRow::pages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("firstIndex");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::newRow("empty list") << 0 << 1 << 0 << -1 << false << false;
    QTest::newRow("one full page") << 8 << 1 << 8 << 0 << false << false;
    QTest::newRow("nine, page 1") << 9 << 1 << 8 << 0 << false << true;
    QTest::newRow("nine, page 2") << 9 << 2 << 1 << 8 << true << false;
    QTest::newRow("seventeen, page 2") << 17 << 2 << 8 << 8 << true << true;
    QTest::newRow("page past the end") << 3 << 2 << 0 << -1 << true << false;
}

void TestToolsRow::pages()
{
    QFETCH(int, count);
    QFETCH(int, page);
    QFETCH(int, shown);
    QFETCH(int, firstIndex);
    writeTools(count);
    row_->ShowToolsPage(page);
    QCOMPARE(row_->toolsPage(), page);
    QCOMPARE(row_->toolControls().size(), shown * 3);
    QTEST(row_->BtnUp->isEnabled(), "up");
    QTEST(row_->BtnDown->isEnabled(), "down");
    if (shown > 0)
        QCOMPARE(toolButton(0)->tag(), firstIndex);
}

void TestToolsRow::slotLayout()
{
    // Names of five Chinese characters plus a digit: the tooltip and accessible name keep the full
    // name, while the caption is cut.
    writeTools(2, "记事本程序");
    row_->ShowToolsPage(1);
    const QList<QWidget*> controls = row_->toolControls();
    QCOMPARE(controls.size(), 6);
    for (int slot = 0; slot < 2; ++slot) {
        auto* tool = qobject_cast<SkinButton*>(controls[slot * 3]);
        auto* del = qobject_cast<SkinButton*>(controls[slot * 3 + 1]);
        auto* label = qobject_cast<ToolLabel*>(controls[slot * 3 + 2]);
        QVERIFY(tool && del && label);
        // Slots step 73 pixels from x 176, at y 108. Each icon is 48 by 48, its hidden delete
        // button sits at the icon's top right corner, and its label sits at y 162.
        const int left = 176 + 73 * slot;
        QCOMPARE(tool->geometry(), QRect(left, 108, 48, 48));
        QCOMPARE(tool->parentWidget(), main_.get());
        QCOMPARE(tool->toolTip(), QString("记事本程序%1").arg(slot));
        QCOMPARE(tool->accessibleName(), QString("记事本程序%1").arg(slot));
        QCOMPARE(tool->transparentColor(), QColor(255, 0, 255));
        QCOMPARE(del->pos(), QPoint(left + 48, 108));
        QVERIFY(!del->isVisible());
        QVERIFY(!del->accessibleName().isEmpty());
        QCOMPARE(label->y(), 162);
        // The caption sits centred under its icon.
        QVERIFY2(qAbs(label->geometry().center().x() - tool->geometry().center().x()) <= 1,
                 qPrintable(QString("label at x %1, width %2").arg(label->x()).arg(label->width())));
        QCOMPARE(label->caption(), QString("记事本程"));  // eight GBK bytes
        QCOMPARE(tool->tag(), slot);
        QCOMPARE(label->tag(), slot);
    }
    // The add, delete-mode and paging buttons are also children of the window and carry accessible
    // names.
    for (SkinButton* fixed : {row_->BtnAdd, row_->BtnDec, row_->BtnUp, row_->BtnDown}) {
        QCOMPARE(fixed->parentWidget(), main_.get());
        QVERIFY(!fixed->accessibleName().isEmpty());
    }
}

void TestToolsRow::pagingButtons()
{
    writeTools(9);
    row_->ShowToolsPage(1);
    // Page 2 of nine tools begins at index 8.
    row_->BtnDown->click();
    QCOMPARE(row_->toolsPage(), 2);
    QCOMPARE(toolButton(0)->tag(), 8);
    row_->BtnUp->click();
    QCOMPARE(row_->toolsPage(), 1);
    row_->BtnDown->click();
    // After the move to page 2, WMRefreshTools brings the row back to page 1 with eight tools,
    // which is 24 controls.
    row_->WMRefreshTools();
    QCOMPARE(row_->toolsPage(), 1);
    QCOMPARE(row_->toolControls().size(), 24);
}

void TestToolsRow::deleteMode()
{
    row_->ShowToolsPage(1);
    // Entering delete mode with no tools shows no controls.
    row_->BtnDec->click();  // nothing to show
    QVERIFY(row_->toolControls().isEmpty());

    writeTools(3);
    row_->ShowToolsPage(1);
    row_->BtnDec->click();
    for (int slot = 0; slot < 3; ++slot)
        QVERIFY(row_->toolControls()[slot * 3 + 1]->isVisible());
    // A rebuild ends delete mode.
    row_->ShowToolsPage(1);
    QVERIFY(!row_->toolControls()[1]->isVisible());
}

void TestToolsRow::deleteModeEnds_data()
{
    QTest::addColumn<QString>("how");
    // Each way the test expects delete mode to end.
    QTest::newRow("删除收藏 pressed again") << "again";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("click on the window outside the row") << "outside";
    QTest::newRow("click in another window") << "otherWindow";
    QTest::newRow("main window hidden") << "hide";
}

void TestToolsRow::deleteModeEnds()
{
    QFETCH(QString, how);
    writeTools(3);
    row_->ShowToolsPage(1);
    // Waits until the window is exposed, so the simulated clicks reach a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    QTest::mouseClick(row_->BtnDec, Qt::LeftButton);
    QVERIFY(row_->inDeleteMode());
    QVERIFY(row_->BtnDec->isSelected());

    // A local window, created in every row but shown only for "otherWindow", and destroyed when
    // the function returns.
    QWidget other;
    if (how == "again") {
        QTest::mouseClick(row_->BtnDec, Qt::LeftButton);
    } else if (how == "escape") {
        row_->toolControls()[1]->setFocus();  // a delete button, reached with Tab
        QTest::keyClick(row_->toolControls()[1], Qt::Key_Escape);
    } else if (how == "outside") {
        // (20, 400) is on the window but well below the row at y 108 to about 180.
        QTest::mouseClick(main_.get(), Qt::LeftButton, {}, QPoint(20, 400));
    } else if (how == "otherWindow") {
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::mouseClick(&other, Qt::LeftButton);
    } else {
        main_->hide();
    }
    QVERIFY(!row_->inDeleteMode());
    QVERIFY(!row_->BtnDec->isSelected());
    for (int slot = 0; slot < 3; ++slot)
        QVERIFY(row_->toolControls()[slot * 3 + 1]->isHidden());
    // Ending the mode deletes nothing: the count is still 3.
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("3"));
}

void TestToolsRow::clicksInTheRowKeepDeleteMode()
{
    writeTools(3);
    row_->ShowToolsPage(1);
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
    row_->BtnDec->click();
    // A press on a tool's label or icon is inside the row: the user may still be choosing what to delete.
    QTest::mouseClick(row_->toolControls()[2], Qt::LeftButton, {}, QPoint(1, 1));
    QVERIFY(row_->inDeleteMode());
    QTest::mouseClick(row_->toolControls()[4], Qt::LeftButton);  // the second tool's delete button
    // The second tool is gone. The mode stays on, and the rebuilt row shows delete buttons for
    // both remaining tools.
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("2"));
    QVERIFY(row_->inDeleteMode());
    QVERIFY(row_->toolControls()[1]->isVisible());
    QVERIFY(row_->toolControls()[4]->isVisible());
}

void TestToolsRow::labelsAreReadByAssistiveTechnology()
{
    writeTools(2, "记事本程序");
    row_->ShowToolsPage(1);
    QWidget* label = row_->toolControls()[2];
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible);
    // The label is offered as static text named by its cut caption, not the full name.
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), QString("记事本程"));
    // Reached from the window, as a screen reader walks the tree.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(main_.get());
    QVERIFY(window->indexOfChild(accessible) >= 0);
}

void TestToolsRow::deleteFirstOfThree()
{
    writeTools(3);
    row_->ShowToolsPage(1);
    row_->BtnDec->click();
    // Control 1 is the first delete button. Tool0 is removed, Tool1 and Tool2 move down, and
    // Tool0's icon file is deleted.
    qobject_cast<SkinButton*>(row_->toolControls()[1])->click();
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("2"));
    QCOMPARE(ToolsList(app_->settings()).entry(0).name, QString("Tool1"));
    QCOMPARE(ToolsList(app_->settings()).entry(1).name, QString("Tool2"));
    QCOMPARE(ToolsList(app_->settings()).entry(1).exe, QString("/bin/true Tool2"));
    QVERIFY(!QFile::exists(GetAppPath() + "toolimgs/Tool0.bmp"));
    QCOMPARE(row_->toolControls().size(), 6);
    QCOMPARE(toolButton(0)->toolTip(), QString("Tool1"));
    // Still in delete mode.
    QVERIFY(row_->toolControls()[1]->isVisible());
    QVERIFY(row_->toolControls()[4]->isVisible());
}

void TestToolsRow::deleteOnlyToolOfPage2()
{
    writeTools(9);
    // Page 2 of nine holds only Tool8. After it is deleted the count is 8 and the row stays on an
    // empty page 2, with Up on and Down off, as in the "page past the end" row of pages_data.
    row_->ShowToolsPage(2);
    row_->BtnDec->click();
    qobject_cast<SkinButton*>(row_->toolControls()[1])->click();
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("8"));
    QCOMPARE(row_->toolsPage(), 2);
    QVERIFY(row_->toolControls().isEmpty());
    QVERIFY(row_->BtnUp->isEnabled());
    QVERIFY(!row_->BtnDown->isEnabled());
}

void TestToolsRow::toolClickStarts()
{
    // The runner kept as a tool is started by its bare name from the application folder.
    QFile runner(GetAppPath() + "Webkiosk");
    QVERIFY(runner.open(QIODevice::WriteOnly));
    runner.write("#!/bin/sh\n");
    runner.close();
    // A runnable file named as the runner, in the application folder.
    runner.setPermissions(runner.permissions() | QFile::ExeOwner);
    ToolsList(app_->settings())
        .write(0, {"Mail", ToolIconValue("Mail"), RunnerToolCommand("Webkiosk", "http://a/", 8, 6, "Mail")});
    writeIcon("Mail");
    row_->ShowToolsPage(1);

    toolButton(0)->click();
    QCOMPARE(starts_.size(), 1);
    // The bare name is resolved to the application folder's path; the key=value string stays a
    // single argument.
    QCOMPARE(starts_[0].program, GetAppPath() + "Webkiosk");
    QCOMPARE(starts_[0].arguments, QStringList{"surl=http://a/;nwidth=8;nheight=6;stitle=Mail;sIco="});

    auto* label = qobject_cast<ToolLabel*>(row_->toolControls()[2]);
    // A click on the label starts the tool as well.
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(starts_.size(), 2);

    // A tool that cannot start reports nothing.
    WriteConfig("Tools", "ItemExe0", "/no/such/program");
    toolButton(0)->click();
    QCOMPARE(starts_.size(), 2);
    QVERIFY(messages_.isEmpty());
}

void TestToolsRow::missingIconKeepsTheToolUsableAndRemovable()
{
    // The runner keeps an entry whose icon it could not copy: the row must not stop at it.
    writeTools(3);
    QFile::remove(GetAppPath() + "toolimgs/Tool1.bmp");
    row_->ShowToolsPage(1);
    QVERIFY(messages_.isEmpty());
    QCOMPARE(row_->toolControls().size(), 9);
    // Tool1's icon file was removed, yet its button still holds a 48 by 48 picture.
    QCOMPARE(toolButton(1)->upPicture().size(), QSize(48, 48));
    // Called directly, in place of clicking BtnDec.
    row_->BtnDecClick();
    qobject_cast<SkinButton*>(row_->toolControls()[4])->click();  // the delete button of tool 1
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("2"));
    QCOMPARE(row_->toolControls().size(), 6);
}

// The "incomplete" notice covers empty or blank names, a missing program, and names with path
// parts or a refused character. The "repeated" notice covers an existing toolimgs/Taken.bmp,
// matched regardless of case and after trimming.
void TestToolsRow::addRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("message");
    const QString incomplete = "信息添加不完整，请检查。";
    const QString repeated = "应用名称重复，请重新命名！";
    QTest::newRow("no name") << ""
                             << "/bin/sh" << incomplete;
    QTest::newRow("blank name") << "   "
                                << "/bin/sh" << incomplete;
    QTest::newRow("no program") << "Shell"
                                << "" << incomplete;
    QTest::newRow("parent folder") << "../../escape"
                                   << "/bin/sh" << incomplete;
    QTest::newRow("slash") << "a/b"
                           << "/bin/sh" << incomplete;
    QTest::newRow("backslash") << "a\\b"
                               << "/bin/sh" << incomplete;
    QTest::newRow("refused character") << "a|b"
                                       << "/bin/sh" << incomplete;
    QTest::newRow("icon file exists") << "Taken"
                                      << "/bin/sh" << repeated;
    QTest::newRow("same name in other case") << "taken"
                                             << "/bin/sh" << repeated;
    QTest::newRow("same name after trimming") << "  Taken "
                                              << "/bin/sh" << repeated;
}

void TestToolsRow::addRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, program);
    writeIcon("Taken");
    // Every file dialog returns the row's program; an empty answer leaves the program field blank.
    SetFileDialogAnswerer(
        [program](FileDialogKind, const QString&, const QString&, const QString&) { return program; });
    TFrmAppAdd dialog(app_->settings(), main_.get());
    dialog.show();
    // The name field starts with a default name, and the read-only program field is filled only
    // through the chooser.
    QCOMPARE(dialog.EdtName->text(), QString("新建应用名"));
    QVERIFY(dialog.EdtExeFile->isReadOnly());
    dialog.ActChooseFile->trigger();  // a chosen program names an unnamed tool: the name comes after
    dialog.EdtName->setText(name);
    dialog.BtnOk->click();
    // value(0) is empty if no notice came, which fails the comparison.
    QTEST(messages_.value(0), "message");
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.Added);
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("0"));
    // A refused add writes no icon: toolimgs still holds only Taken.bmp.
    QCOMPARE(QDir(GetAppPath() + "toolimgs").entryList(QDir::Files), QStringList{"Taken.bmp"});
    QVERIFY(!QFile::exists(QDir(root()).filePath("escape.bmp")));
}

void TestToolsRow::addStores()
{
    WriteConfig("Tools", "ItemCount", "");  // a missing count counts as 0 and is written back
    // Answers only an Open dialog with the program filter; any other dialog gets an empty path.
    SetFileDialogAnswerer([](FileDialogKind kind, const QString&, const QString&, const QString& filter) {
        return kind == FileDialogKind::Open && filter == platform::ProgramFileFilter() ? QString("/bin/sh")
                                                                                       : QString();
    });
    TFrmAppAdd dialog(app_->settings(), main_.get());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("Nimbo桌面-添加收藏"));
    QVERIFY(!dialog.BtnInit->isVisible());
    // The blanks are trimmed when stored, so the tool is kept as "外壳".
    dialog.EdtName->setText("  外壳 ");
    dialog.ActChooseFile->trigger();
    QCOMPARE(dialog.EdtExeFile->text(), QString("/bin/sh"));
    const QImage picture = dialog.IconPicture.toImage();
    QCOMPARE(picture.size(), QSize(48, 48));
    QCOMPARE(QColor(picture.pixel(0, 0)), QColor(255, 0, 255));  // outside the icon at (8, 8)
    // The preview shows the tile's magenta as the row will: see-through.
    const QImage preview = dialog.ImgIco->pixmap().toImage();
    QCOMPARE(preview.size(), QSize(48, 48));
    // Alpha 0 at the corner, where the stored picture is magenta.
    QCOMPARE(qAlpha(preview.pixel(0, 0)), 0);
    dialog.BtnOk->click();
    QVERIFY(messages_.isEmpty());
    QVERIFY(dialog.Added);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(ToolsList(app_->settings()).entry(0).name, QString("外壳"));
    // The icon value uses the backslash form, as in the config file.
    QCOMPARE(ToolsList(app_->settings()).entry(0).icon, QString("toolimgs\\外壳.bmp"));
    QCOMPARE(ToolsList(app_->settings()).entry(0).exe, QString("/bin/sh"));
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("1"));
    const QImage stored(GetAppPath() + "toolimgs/外壳.bmp");
    QCOMPARE(stored.size(), QSize(48, 48));
    QCOMPARE(QColor(stored.pixel(0, 0)), QColor(255, 0, 255));
}

void TestToolsRow::addCreatesIconFolder()
{
    // With toolimgs deleted, the add must create it again before storing the icon.
    QDir(GetAppPath() + "toolimgs").removeRecursively();
    SetFileDialogAnswerer(
        [](FileDialogKind, const QString&, const QString&, const QString&) { return QString("/bin/sh"); });
    TFrmAppAdd dialog(app_->settings(), main_.get());
    dialog.EdtName->setText("Shell");
    dialog.ActChooseFile->trigger();
    dialog.BtnOk->click();
    QVERIFY(dialog.Added);
    QVERIFY(QFile::exists(GetAppPath() + "toolimgs/Shell.bmp"));
}

void TestToolsRow::addFromRowKeepsPage()
{
    writeTools(9);
    row_->ShowToolsPage(2);
    SetFileDialogAnswerer(
        [](FileDialogKind, const QString&, const QString&, const QString&) { return QString("/bin/sh"); });
    // BtnAdd->click() returns only after the dialog closes, so the answers come from a zero timer
    // that runs inside the dialog's loop and finds the dialog as the active modal widget.
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<TFrmAppAdd*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->EdtName->setText("Shell");
        dialog->ActChooseFile->trigger();
        dialog->BtnOk->click();
    });
    row_->BtnAdd->click();
    // Ten tools. The row stays on page 2, which now shows Tool8 and the new tool.
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("10"));
    QCOMPARE(row_->toolsPage(), 2);
    QCOMPARE(row_->toolControls().size(), 6);  // the new tool lands on page 2 beside Tool8
}

void TestToolsRow::gotoApps()
{
    // The row asks its main window for the application treasury.
    QSignalSpy wanted(row_, &ToolsRow::applicationsWanted);
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<TFrmAppAdd*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // The link click must also close the dialog, or BtnAdd->click() below would not return;
        // the signal fires once and nothing is added.
        dialog->RzURLLabel1->click();
    });
    row_->BtnAdd->click();
    QCOMPARE(wanted.count(), 1);
    QCOMPARE(ReadConfig("Tools", "ItemCount"), QString("0"));
}

void TestToolsRow::fileFillsDefaultName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    // A default, empty or blank name is replaced by the program's base name without its suffix:
    // "bin/edit.sh" gives "edit". A name the user typed is kept.
    QTest::newRow("default name") << "新建应用名"
                                  << "edit";
    QTest::newRow("empty") << ""
                           << "edit";
    QTest::newRow("blank") << "  "
                           << "edit";
    QTest::newRow("user's own name") << "我的编辑器"
                                     << "我的编辑器";
}

void TestToolsRow::fileFillsDefaultName()
{
    QFETCH(QString, typed);
    const QString program = writeFile("bin/edit.sh", "#!/bin/sh\n", true);
    SetFileDialogAnswerer(
        [program](FileDialogKind, const QString&, const QString&, const QString&) { return program; });
    TFrmAppAdd dialog(app_->settings(), main_.get());
    dialog.EdtName->setText(typed);
    dialog.ActChooseFile->trigger();
    QCOMPARE(dialog.EdtExeFile->text(), program);
    QTEST(dialog.EdtName->text(), "name");
}

void TestToolsRow::fileThatCannotRunRefused()
{
    // A text file without the execute bit. The chooser refuses it with a notice and leaves the
    // program field, the default name and the icon unchanged.
    const QString document = writeFile("notes.txt", "text", false);
    SetFileDialogAnswerer(
        [document](FileDialogKind, const QString&, const QString&, const QString&) { return document; });
    TFrmAppAdd dialog(app_->settings(), main_.get());
    dialog.ActChooseFile->trigger();
    QCOMPARE(messages_, QStringList{"所选文件不是可以运行的程序，请重新选择。"});
    QVERIFY(dialog.EdtExeFile->text().isEmpty());
    QCOMPARE(dialog.EdtName->text(), QString("新建应用名"));
    QVERIFY(dialog.IconPicture.isNull());
}

void TestToolsRow::addInstalledApp()
{
    // An icon with a soft edge: rows of half and mostly opaque red above and below its opaque square.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int x = 4; x < 28; ++x) {
        for (int y = 4; y < 28; ++y)
            icon.setPixel(x, y, qRgba(200, 0, 0, 255));
        icon.setPixel(x, 2, qRgba(200, 0, 0, 100));
        icon.setPixel(x, 29, qRgba(200, 0, 0, 200));
    }
    QVERIFY(icon.save(QDir(root()).filePath("editor.png")));
    // A path with a blank, so the Exec value quotes it.
    const QString program = writeFile("my tools/edit or", "#!/bin/sh\n", true);
    // Entries go under root's "data" and "system" folders, the desktop's data folders for this
    // test. Editor in one and viewer in the other gives two offered apps.
    writeFile("data/applications/editor.desktop",
              "[Desktop Entry]\nType=Application\nName=Editor\nName[zh_CN]=编辑器\nExec=\"" +
                  program.toUtf8() +
                  "\" --new-window %F\nIcon=" + QDir(root()).filePath("editor.png").toUtf8() + "\n",
              false);
    writeFile("system/applications/viewer.desktop",
              "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer\n", false);
    // Makes the picker show Name[zh_CN]; cleanup restores the system locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    TFrmAppAdd dialog(app_->settings(), main_.get());
    dialog.show();
    QStringList offered;
    // Runs inside the picker's modal loop, which the trigger below opens, and fills offered before
    // it closes.
    QTimer::singleShot(0, this, [&offered] {
        auto* picker = qobject_cast<InstalledAppPicker*>(QApplication::activeModalWidget());
        QVERIFY(picker);
        for (int row = 0; row < picker->LstApps->count(); ++row)
            offered << picker->LstApps->item(row)->text();
        picker->EdtSearch->setText("编辑");  // typed through an input method
        // Return takes the match for the search text, so the dialog gets the editor's name and
        // command.
        QTest::keyClick(picker->EdtSearch, Qt::Key_Return);
    });
    dialog.ActChooseInstalled->trigger();
    QCOMPARE(offered.size(), 2);
    QVERIFY(offered.contains("编辑器"));
    QCOMPARE(dialog.EdtName->text(), QString("编辑器"));
    // The quoted program plus its own argument; %F is dropped.
    QCOMPARE(dialog.EdtExeFile->text(), "\"" + program + "\" --new-window");

    // The icon sits on the tile with no blend of its edge into the magenta: a pixel is the icon or the tile.
    const QImage picture = dialog.IconPicture.toImage();
    QCOMPARE(picture.size(), QSize(48, 48));
    QCOMPARE(QColor(picture.pixel(0, 0)), QColor(255, 0, 255));
    QCOMPARE(QColor(picture.pixel(24, 24)), QColor(200, 0, 0));
    // The 32 by 32 icon is drawn unscaled at (8, 8). Row 2, with alpha 100, lands at y 10 and
    // becomes tile; row 29, with alpha 200, lands at y 37 and becomes icon.
    QCOMPARE(QColor(picture.pixel(20, 10)), QColor(255, 0, 255));  // the half transparent row
    QCOMPARE(QColor(picture.pixel(20, 37)), QColor(200, 0, 0));    // the mostly opaque row
    // Every pixel is exactly one of the two colours.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            QVERIFY(picture.pixel(x, y) == qRgb(255, 0, 255) || picture.pixel(x, y) == qRgb(200, 0, 0));

    dialog.BtnOk->click();
    QVERIFY(messages_.isEmpty());
    QVERIFY(dialog.Added);
    QCOMPARE(ToolsList(app_->settings()).entry(0).name, QString("编辑器"));
    QCOMPARE(ToolsList(app_->settings()).entry(0).exe, dialog.EdtExeFile->text());
    // The stored BMP matches the preview picture pixel for pixel once both are RGB32.
    QCOMPARE(QImage(GetAppPath() + "toolimgs/编辑器.bmp").convertToFormat(QImage::Format_RGB32), picture);

    // Kept as a tool, it starts like any other, with the entry's own arguments and no file.
    row_->ShowToolsPage(1);
    // The quoted program is started with the entry's own argument; %F gives no file.
    toolButton(0)->click();
    QCOMPARE(starts_.size(), 1);
    QCOMPARE(starts_[0].program, program);
    QCOMPARE(starts_[0].arguments, QStringList{"--new-window"});
}

void TestToolsRow::noInstalledApps()
{
    TFrmAppAdd dialog(app_->settings(), main_.get());
    dialog.ActChooseInstalled->trigger();  // a picker opened here would wait for an answer that never comes
    // No entries exist in this test's data folders, so the dialog shows a notice instead of the
    // picker.
    QCOMPARE(messages_, QStringList{"没有找到已安装的应用程序，请选择程序文件。"});
    QVERIFY(dialog.EdtExeFile->text().isEmpty());
}

QTEST_MAIN(TestToolsRow)
#include "tst_tools_row.moc"
