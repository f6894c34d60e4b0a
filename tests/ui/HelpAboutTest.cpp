/*
 * Checks the help and about windows with Qt Test: their fixed text, sizes, widget placement and
 * tab order, the drawn program icon, and how Present, closing and reopening behave. A fresh pair
 * of windows is built before each test and destroyed after it, held in FHelp and FAbout, so no
 * position, scroll or visibility state carries from one test to the next. Data-driven tests name
 * the window with a "which" string, which Window and CloseButton turn into the widget under test.
 * The last test drives the main window's Help menu during a simulated ping and points the global
 * window pointers at this pair while it runs.
 */
#include "sim/IdSimNetwork.h"
#include "ui/ZdrIcon.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"
#include "ui/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// The exact lines the help memo must hold, blank entries included. Adjacent string literals join,
// so an entry written over two source lines is still one line; that gives 24 entries. The trailing
// spaces in some entries belong to the text and are compared too.
const QStringList kHelpText = {
    "ZERUZODEVORORAZ - A visual Ping and Visual TraceRoute utility provided by Zeruzo Devo Roraz Project ",
    "(https://zeruzodevororaz.org/).",
    "",
    "Copyright (C) 2026 Zeruzo Devo Roraz Project. All rights reserved.",
    "This program is provided as is, without any warranty except where the law requires one. You use it at your own "
    "risk.",
    "",
    "Questions, suggestions and reports of faults are welcome through the web address above.",
    "",
    "PLEASE NOTE THAT YOU NEED NOT BE LOGGED IN AS AN ADMINISTRATOR TO USE THIS SOFTWARE",
    "",
    "ZeruzoDevoRoraz is a \"visual\" ping and tracerout application. No more command line pings!",
    "",
    "INSTALLATION - Install the zeruzodevororaz package with your Linux system's package manager.",
    "",
    "Enter a host name or IP address in the ADDRESS field. Click the PING or TraceRoute button.",
    "",
    "PING sends data to the host machine identified in the ADDRESS field. The operation records how long it takes for ",
    "the data packet to reach the server and then be answered. Please note that it is possible for a host (server) to "
    "not ",
    "respond to such a request.",
    "",
    "TRACEROUTE tracks the path that a data packet takes getting from your computer to the host machine identified in "
    "the ",
    "ADDRESS field. If PING is unsuccessful in reaching the desired address, TRACEROUTE can be used to see how far ",
    "along to the server the data packets are traveling before being lost. TRACEROUTE will also attempt to identify "
    "the ",
    "host name for each network device it passes through on its way to the host computer you specified in the ADDRESS "
    "field.",
};

// The widgets of a window that Tab can reach.
QStringList TabStops(QWidget *window) {
  // Collects the object names of every descendant whose focus policy includes tab focus. Labels
  // and frames, which take no focus, drop out. The list keeps findChildren's order, and callers
  // compare that order as well.
  QStringList names;
  for (QWidget *child : window->findChildren<QWidget *>())
    if (child->focusPolicy() & Qt::TabFocus)
      names << child->objectName();
  return names;
}

// Counts the visible top-level widgets whose meta-object inherits className. A count of 1 shows
// that showing a window again created no second instance.
int VisibleWindowsOfClass(const char *className) {
  int count = 0;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits(className))
      ++count;
  return count;
}

} // namespace

class TestHelpAbout : public QObject {
  Q_OBJECT

private:
  // Both windows are built in init and reset in cleanup, so they are valid only inside a test
  // function.
  std::unique_ptr<TfrmHelpScreen> FHelp;
  std::unique_ptr<TAboutBox> FAbout;

  // The window a data row names, with the button that closes it.
  QWidget *Window(const QString &which) const {
    // Any value other than "help" selects the About window, so the data rows must use exactly
    // "help" or "about".
    return which == "help" ? static_cast<QWidget *>(FHelp.get()) : static_cast<QWidget *>(FAbout.get());
  }
  QPushButton *CloseButton(const QString &which) const {
    return which == "help" ? FHelp->btnHelpClose : FAbout->OKButton;
  }
  // Shared by the _data functions that run one row per window. The row names match the strings
  // Window and CloseButton test for.
  static void AddWindowRows() {
    QTest::addColumn<QString>("which");
    QTest::newRow("help") << "help";
    QTest::newRow("about") << "about";
  }

private slots:
  // Qt Test calls this before every test function and every data row, so each run starts with
  // hidden, never-shown windows.
  void init() {
    FHelp = std::make_unique<TfrmHelpScreen>();
    FAbout = std::make_unique<TAboutBox>();
  }
  // Destroying the windows here drops the position and scroll state that a test leaves behind.
  void cleanup() {
    FHelp.reset();
    FAbout.reset();
  }

  void helpTextIsTheFixedTwentyFourLines() {
    const QString text = FHelp->memHelpText->toPlainText();
    // toPlainText joins the memo's blocks with '\n', so splitting on it gives one entry per block.
    // Line wrapping is off, so visual lines cannot differ from blocks.
    QCOMPARE(text.split('\n'), kHelpText);
    QCOMPARE(FHelp->memHelpText->document()->blockCount(), 24);
  }

  void helpWindowLayout() {
    QCOMPARE(FHelp->windowTitle(), QString("Zeruzo Devo Roraz Help"));
    // Equal minimum and maximum sizes fix the window at 830 by 526, so it cannot be resized.
    QCOMPARE(FHelp->minimumSize(), QSize(830, 526));
    QCOMPARE(FHelp->maximumSize(), QSize(830, 526));
    // A new window stays hidden until Present is called.
    QVERIFY(FHelp->isHidden());
    const Qt::WindowFlags flags = FHelp->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    QPlainTextEdit *memo = FHelp->findChild<QPlainTextEdit *>("memHelpText");
    QCOMPARE(memo, FHelp->memHelpText);
    // The memo fills the top 465 pixels. The Close button starts at y 488 and ends at 513, inside
    // the 526-pixel height.
    QCOMPARE(memo->geometry(), QRect(0, 0, 830, 465));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(memo->font().pixelSize(), 16);
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByMouse);

    QPushButton *close = FHelp->findChild<QPushButton *>("btnHelpClose");
    QCOMPARE(close, FHelp->btnHelpClose);
    // 378 plus half of 75 puts the button's centre at 415.5, which is the middle of the 830-pixel
    // window to within half a pixel.
    QCOMPARE(close->geometry(), QRect(378, 488, 75, 25));
    QCOMPARE(close->text(), QString("&Close"));
    QVERIFY(close->isDefault());
    // Only the memo and Close button take Tab, in that order.
    QCOMPARE(TabStops(FHelp.get()), (QStringList{"memHelpText", "btnHelpClose"}));
  }

  // One row per label on the About panel, with its geometry relative to Panel1, its text and
  // whether it wraps.
  void aboutWindowLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wraps");
    QTest::newRow("ProductName") << "ProductName" << QRect(88, 16, 177, 13) << "Zeruzo Devo Roraz" << false;
    QTest::newRow("Version") << "Version" << QRect(88, 40, 177, 13) << "Version: 1.0" << false;
    QTest::newRow("Copyright") << "Copyright" << QRect(8, 80, 257, 13) << "Copyright (C) 2026 Zeruzo Devo Roraz Project"
                               << true;
    QTest::newRow("Comments") << "Comments" << QRect(8, 104, 257, 13) << "All rights reserved." << true;
    QTest::newRow("Label1") << "Label1" << QRect(8, 128, 257, 13) << "https://zeruzodevororaz.org/" << true;
  }
  // Each row also checks the window-level attributes again, so a failure in them shows up under
  // every label name.
  void aboutWindowLayout() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(bool, wraps);

    QCOMPARE(FAbout->windowTitle(), QString("About"));
    QCOMPARE(FAbout->minimumSize(), QSize(298, 213));
    QCOMPARE(FAbout->maximumSize(), QSize(298, 213));
    // Neither minimize nor maximize may be offered, only the close box.
    QVERIFY(!(FAbout->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(FAbout->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(FAbout->isHidden());

    QFrame *panel = FAbout->findChild<QFrame *>("Panel1");
    QVERIFY(panel);
    QCOMPARE(panel->geometry(), QRect(8, 8, 281, 161));

    QLabel *label = panel->findChild<QLabel *>(name);
    QVERIFY2(label, qPrintable(name));
    QCOMPARE(label->parentWidget(), panel);
    QCOMPARE(label->geometry(), place);
    QCOMPARE(label->text(), text);
    // The mask drops the vertical bits, so only horizontal centring is required.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(label->wordWrap(), wraps);
    // The text must fit its one line, or part of it is cut off.
    QVERIFY2(label->fontMetrics().horizontalAdvance(text) <= place.width(), qPrintable(text));

    QLabel *icon = panel->findChild<QLabel *>("ProgramIcon");
    QVERIFY(icon);
    // A 33 by 33 label shows the 32 by 32 pixmap scaled, because scaled contents are on.
    QCOMPARE(icon->geometry(), QRect(56, 16, 33, 33));
    QVERIFY(icon->hasScaledContents());
    QCOMPARE(icon->pixmap().size(), QSize(32, 32));

    QPushButton *ok = FAbout->findChild<QPushButton *>("OKButton");
    QCOMPARE(ok, FAbout->OKButton);
    QCOMPARE(ok->parentWidget(), FAbout.get());
    // 111 plus half of 75 gives 148.5, the middle of the 298-pixel dialog to within half a pixel.
    QCOMPARE(ok->geometry(), QRect(111, 180, 75, 25));
    QCOMPARE(ok->text(), QString("OK"));
    QVERIFY(ok->isDefault());
    // Labels take no focus, so OK is the only tab stop.
    QCOMPARE(TabStops(FAbout.get()), QStringList{"OKButton"});
  }

  // 32 by 32, only colours of the 16-colour palette, a red border and a
  // dark-blue field.
  void programIconIsSixteenColourDrawing() {
    // Converting to RGB32 makes pixel() return 0xffRRGGBB. Each comparison masks with 0xFFFFFF to
    // drop that alpha byte.
    const QImage image = ZdrProgramIconPixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), QSize(32, 32));
    QVERIFY(!ZdrProgramIcon().isNull());
    const QSet<QRgb> palette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // All 1024 pixels are checked, and the failure message names the first pixel that falls
    // outside the palette.
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        QVERIFY2(palette.contains(image.pixel(x, y) & 0xFFFFFF), qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
    // Each pass checks one pixel on each of the four edges, so together the passes cover the full
    // border.
    for (int i = 0; i < 32; ++i) {
      QCOMPARE(image.pixel(i, 0) & 0xFFFFFF, 0xFF0000u);
      QCOMPARE(image.pixel(0, i) & 0xFFFFFF, 0xFF0000u);
      QCOMPARE(image.pixel(i, 31) & 0xFFFFFF, 0xFF0000u);
      QCOMPARE(image.pixel(31, i) & 0xFFFFFF, 0xFF0000u);
    }
    // (3,3) lies inside the red border and samples the field colour.
    QCOMPARE(image.pixel(3, 3) & 0xFFFFFF, 0x000080u);
  }

  void firstShowingIsCentred_data() { AddWindowRows(); }
  // The frame's centre may differ from the centre of the screen's available area by at most 2
  // pixels, measured as Manhattan length. This leaves room for the half-pixel rounding that the
  // odd and even sizes produce.
  void firstShowingIsCentred() {
    QFETCH(QString, which);
    QWidget *window = Window(which);
    const bool help = which == "help";
    help ? FHelp->Present() : FAbout->Present();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPoint screenCentre = window->screen()->availableGeometry().center();
    const QPoint centre = window->frameGeometry().center();
    QVERIFY2((centre - screenCentre).manhattanLength() <= 2,
             qPrintable(QString("centre %1,%2").arg(centre.x()).arg(centre.y())));
  }

  // Showing a visible window again raises the same one: never a second.
  void showingTwiceKeepsOneWindow_data() { AddWindowRows(); }
  // After the window is moved to (40,30), a second Present must neither add a window of the class
  // nor centre it again.
  void showingTwiceKeepsOneWindow() {
    QFETCH(QString, which);
    const bool help = which == "help";
    const char *className = help ? "TfrmHelpScreen" : "TAboutBox";
    help ? FHelp->Present() : FAbout->Present();
    QVERIFY(QTest::qWaitForWindowExposed(Window(which)));
    Window(which)->move(40, 30);
    help ? FHelp->Present() : FAbout->Present();
    QVERIFY(Window(which)->isVisible());
    QCOMPARE(VisibleWindowsOfClass(className), 1);
    QCOMPARE(Window(which)->pos(), QPoint(40, 30));
  }

  // Every way of closing hides the window, which reopens where the user
  // left it rather than centred again.
  void closingHidesAndReopensInPlace_data() {
    // Two windows times four ways of closing, minus the skipped About shortcut, gives seven rows.
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("how");
    for (const char *which : {"help", "about"})
      for (const char *how : {"button", "closeBox", "enter", "altShortcut"}) {
        if (QString(which) == "about" && QString(how) == "altShortcut")
          continue; // "OK" has no shortcut letter
        QTest::newRow(qPrintable(QString("%1 %2").arg(which, how))) << QString(which) << QString(how);
      }
  }
  // Waits for the window to be active, not just exposed, because the key clicks need it to have
  // focus.
  void closingHidesAndReopensInPlace() {
    QFETCH(QString, which);
    QFETCH(QString, how);
    const bool help = which == "help";
    QWidget *window = Window(which);
    help ? FHelp->Present() : FAbout->Present();
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->move(55, 66);

    // The Return key works only through the default button, and Alt+C works through the "&Close"
    // mnemonic.
    if (how == "button")
      QTest::mouseClick(CloseButton(which), Qt::LeftButton);
    else if (how == "closeBox")
      QVERIFY(window->close());
    else if (how == "enter")
      QTest::keyClick(window, Qt::Key_Return);
    else
      QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
    // A shortcut presses the button visibly, which takes a moment.
    QTRY_VERIFY(window->isHidden());

    // The window was hidden, not destroyed, so it keeps the position (55,66) it was moved to.
    help ? FHelp->Present() : FAbout->Present();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->pos(), QPoint(55, 66));
  }

  // Scrolls the memo to its far corner, then closes and presents the window again; both scroll
  // values must come back unchanged.
  void helpTextKeepsScrollPosition() {
    FHelp->Present();
    QVERIFY(QTest::qWaitForWindowExposed(FHelp.get()));
    QScrollBar *horizontal = FHelp->memHelpText->horizontalScrollBar();
    QScrollBar *vertical = FHelp->memHelpText->verticalScrollBar();
    // The longest line is wider than the window; a shorter window would
    // also scroll down.
    QVERIFY(horizontal->maximum() > 0);
    // The memo survives the hide, so the same scroll-bar objects are read again after reopening.
    horizontal->setValue(horizontal->maximum());
    vertical->setValue(vertical->maximum());
    const int h = horizontal->value();
    const int v = vertical->value();
    QVERIFY(h > 0);

    QVERIFY(FHelp->close());
    FHelp->Present();
    QVERIFY(QTest::qWaitForWindowExposed(FHelp.get()));
    QCOMPARE(horizontal->value(), h);
    QCOMPARE(vertical->value(), v);
  }

  // Enter in the text box does not close the window; typing changes
  // nothing; the text can still be selected and copied.
  void helpTextIsReadOnlyButCopyable() {
    FHelp->Present();
    QVERIFY(QTest::qWaitForWindowActive(FHelp.get()));
    // Close is the default button, so it has focus first when the window is presented.
    QCOMPARE(QApplication::focusWidget(), FHelp->btnHelpClose);

    // Clicking inside the viewport moves focus to the memo, so the keys that follow go to it.
    QTest::mouseClick(FHelp->memHelpText->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(QApplication::focusWidget(), FHelp->memHelpText);
    // Close is still the default button, but Return in the memo must not trigger it; if it did,
    // the window would hide.
    QTest::keyClick(FHelp->memHelpText, Qt::Key_Return);
    QVERIFY(FHelp->isVisible());
    QTest::keyClicks(FHelp->memHelpText, "typed");
    QCOMPARE(FHelp->memHelpText->toPlainText().split('\n'), kHelpText);

    // Ctrl+A then Ctrl+C copies every block. The clipboard text split on '\n' must equal the help
    // lines exactly.
    QTest::keyClick(FHelp->memHelpText, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(FHelp->memHelpText, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text().split('\n'), kHelpText);

    // Tab goes from the text box to Close and back: both are tab stops,
    // so that the text can be reached and read from the keyboard.
    QTest::keyClick(FHelp->memHelpText, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), FHelp->btnHelpClose);
    QTest::keyClick(FHelp->btnHelpClose, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), FHelp->memHelpText);
  }

  // The Help menu opens the windows, is disabled during a run, and an open
  // help window stays usable meanwhile.
  void helpMenuDuringRun() {
    // A single host with a reverse name, reached directly with no routers in between, so the
    // ping's four echoes go straight to it and are answered.
    TIdSimNetwork net;
    net.AddHost("example.test", "192.0.2.7");
    net.AddReverse("192.0.2.7", "example.test");
    net.AddRoute("192.0.2.7", {}, {TIdSimNetwork::EchoReply, 12});
    TfrmMainForm main;
    // The menu actions open whichever windows these globals point to. The guard sets them back to
    // null on every exit, including a failed check, because cleanup later frees the windows they
    // point to.
    frmHelpScreen = FHelp.get();
    AboutBox = FAbout.get();
    auto forget = qScopeGuard([] {
      frmHelpScreen = nullptr;
      AboutBox = nullptr;
    });
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    main.mnuAbout->trigger();
    QVERIFY(FAbout->isVisible());
    main.mnuInfo->trigger();
    QVERIFY(FHelp->isVisible());
    // Main must be active again before its Ping button is clicked, since opening the two windows
    // took focus away.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    QList<bool> menuEnabled;
    int echoes = 0;
    QScrollBar *scroll = FHelp->memHelpText->horizontalScrollBar();
    // Runs for each packet sent. It records whether any Help menu item is enabled at that moment;
    // on the second send it also scrolls the open help window to the right and closes it, all
    // while the run is going on.
    net.OnSend = [&](const TIdSimNetwork::TSent &) {
      menuEnabled << (main.mnuHelp->isEnabled() || main.mnuInfo->isEnabled() || main.mnuAbout->isEnabled());
      if (++echoes == 2) {
        // The user turns to the open help window, scrolls and closes it.
        FHelp->activateWindow();
        scroll->setValue(scroll->maximum());
        QTest::mouseClick(FHelp->btnHelpClose, Qt::LeftButton);
      }
    };
    main.cmbAddress->setEditText("example.test");
    // All four sends have run by the time the click returns, as the checks that follow rely on.
    QTest::mouseClick(main.btnPing, Qt::LeftButton);
    // Cleared because the callback captures local variables by reference.
    net.OnSend = nullptr;

    // Four entries, one per echo, all showing the menu disabled. Help is hidden by the click
    // inside the run, and About stays open.
    QCOMPARE(menuEnabled, (QList<bool>{false, false, false, false}));
    QVERIFY(FHelp->isHidden());
    QVERIFY(FAbout->isVisible());
    QVERIFY(main.mnuHelp->isEnabled() && main.mnuInfo->isEnabled() && main.mnuAbout->isEnabled());
    main.mnuInfo->trigger();
    QVERIFY(FHelp->isVisible());
    // Reopened after the run, the help memo keeps the scroll position set during it, and there is
    // still exactly one help window.
    QCOMPARE(scroll->value(), scroll->maximum());
    QCOMPARE(VisibleWindowsOfClass("TfrmHelpScreen"), 1);
  }
};

QTEST_MAIN(TestHelpAbout)
#include "HelpAboutTest.moc"
