// The program's style over the one Qt chose: every window, and the icon
// whose reading it puts off, look the same as under the style it wraps.

#include "ZdrStyle.h"
#include "frmAbout.h"
#include "frmHelp.h"
#include "frmMain.h"
#include "sockets/IdSimNetwork.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>


namespace {

QImage Grab(QWidget &widget)
{
  widget.show();
  QCoreApplication::processEvents();
  return widget.grab().toImage();
}

// A menu bar too narrow for its menus, so it shows its extension button.
QImage CrowdedMenuBar()
{
  QMenuBar bar;
  for (const char *title : {"&File", "&Edit", "&View", "&Help"})
    bar.addMenu(QString::fromLatin1(title));
  bar.setFixedWidth(60);
  auto *extension = bar.findChild<QToolButton *>();
  const QImage image = Grab(bar);
  return extension && extension->isVisible() ? image : QImage();
}

// The icon drawn by QIcon::paint into a transparent square of size logical
// pixels.
QImage Painted(const QIcon &icon, int size, double ratio, QIcon::Mode mode)
{
  QImage image(QSize(size, size) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  icon.paint(&painter, QRect(0, 0, size, size), Qt::AlignCenter, mode);
  return image;
}

struct TLook {
  QString StyleName;
  QPalette Palette;
  QFont Font;
  QImage MainWindow, HelpWindow, AboutWindow, MenuBar;
};

TLook CurrentLook()
{
  TIdSimNetwork net;
  TLook look;
  look.Palette = QApplication::palette();
  look.Font = QApplication::font();
  TfrmMainForm main;
  look.MainWindow = Grab(main);
  TfrmHelpScreen help;
  look.HelpWindow = Grab(help);
  TAboutBox about;
  look.AboutWindow = Grab(about);
  look.MenuBar = CrowdedMenuBar();
  return look;
}

} // namespace

class TStartupStyleTest : public QObject {
  Q_OBJECT

private:
  TLook FBefore;
  QStyle *FPlain = nullptr; // the wrapped style as Qt makes it, for its icons

private slots:
  void initTestCase()
  {
    FBefore = CurrentLook();
    FBefore.StyleName = QApplication::style()->name();
    FPlain = QStyleFactory::create(FBefore.StyleName);
    QVERIFY(FPlain);
    ZdrInstallStyle();
    QVERIFY(qobject_cast<TZdrStyle *>(QApplication::style()));
  }
  void cleanupTestCase() { delete FPlain; }

  void wrapsTheStyleQtChose()
  {
    auto *style = qobject_cast<TZdrStyle *>(QApplication::style());
    QVERIFY(style);
    QCOMPARE(style->baseStyle()->name(), FBefore.StyleName);
    QCOMPARE(QApplication::palette(), FBefore.Palette);
    QCOMPARE(QApplication::font(), FBefore.Font);
  }

  void windowsLookTheSame()
  {
    const TLook after = CurrentLook();
    QCOMPARE(after.MainWindow, FBefore.MainWindow);
    QCOMPARE(after.HelpWindow, FBefore.HelpWindow);
    QCOMPARE(after.AboutWindow, FBefore.AboutWindow);
    QVERIFY(!FBefore.MenuBar.isNull()); // the extension button was drawn
    QCOMPARE(after.MenuBar, FBefore.MenuBar);
  }

  // The put-off icons give what the wrapped style gives, in every size,
  // mode and pixel ratio a caller may ask for; other icons pass through.
  void iconsAreTheSame_data()
  {
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("ratio");
    for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                         QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_MessageBoxWarning})
      for (int size : {8, 13, 16, 32, 48})
        for (double ratio : {1.0, 1.25, 2.0})
          QTest::addRow("pixmap %d, %d px, ratio %g", int(which), size, ratio) << int(which) << size << ratio;
  }
  void iconsAreTheSame()
  {
    QFETCH(int, which);
    QFETCH(int, size);
    QFETCH(double, ratio);
    const auto pixmap = QStyle::StandardPixmap(which);
    const QIcon expected = FPlain->standardIcon(pixmap);
    const QIcon icon = QApplication::style()->standardIcon(pixmap);
    QCOMPARE(icon.isNull(), expected.isNull());
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
      QCOMPARE(icon.actualSize(QSize(size, size), mode), expected.actualSize(QSize(size, size), mode));
      const QPixmap got = icon.pixmap(QSize(size, size), ratio, mode);
      const QPixmap want = expected.pixmap(QSize(size, size), ratio, mode);
      QCOMPARE(got.devicePixelRatio(), want.devicePixelRatio());
      QCOMPARE(got.toImage(), want.toImage());
      QCOMPARE(Painted(icon, size, ratio, mode), Painted(expected, size, ratio, mode));
    }
  }
};

QTEST_MAIN(TStartupStyleTest)
#include "tst_startup.moc"
