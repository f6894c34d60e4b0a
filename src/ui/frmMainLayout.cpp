// The main window as it is made: its controls, its menu, its place.

#include "ui/frmMain.h"

#include "ui/ColouredPanel.h"
#include "ui/RunLogView.h"
#include "ui/ZdrAccessibility.h"
#include "ui/ZdrAltChords.h"
#include "ui/ZdrButton.h"
#include "ui/ZdrFonts.h"
#include "ui/ZdrScreenFit.h"
#include "ui/frmChart.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

namespace {

// Client area, in pixels.
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 581;
// The parts of it that a screen too small for the window changes: the
// run log keeps at least a few lines and the address box's buttons.
const QSize kSmallestClient(540, 300);
constexpr int kAddressBandHeight = 105;
constexpr int kAddressBoxWidth = 479;
constexpr int kAddressBoxMargin = 8;
constexpr int kButtonBandHeight = 60; // below the run log: Clear Data, Log To File
constexpr int kButtonsFromBottom = 44;

// The classic system colours the layout was drawn with: teal, and the
// classic desktop blue (there is no desktop colour in a Qt palette).
const QColor kTeal(0, 128, 128);
const QColor kDesktop(58, 110, 165);
const QColor kAddressText(Qt::white);

} // namespace

TfrmMainForm::TfrmMainForm(QWidget *parent) : QMainWindow(parent) {
  ZdrInstallAccessibleRoles();
  setObjectName(QStringLiteral("frmMainForm"));
  // The echo client first: making it brings up the socket services, and
  // when they fail no control has been built for nothing.
  idICMP = new TIdIcmpClient(this);
  idICMP->setObjectName(QStringLiteral("idICMP"));

  setWindowTitle(tr("Zeruzo Devo Roraz Utility"));
  CreateMenu();
  CreateControls();

  // Where the screen is smaller than the window, the run log gets shorter
  // and scrolls, and the address box and the run log narrower.
  const int menuHeight = menuMain->sizeHint().height();
  setFixedSize(kClientWidth, kClientHeight + menuHeight);
  FScreenFit = new TZdrScreenFit(this, size(), kSmallestClient.grownBy(QMargins(0, menuHeight, 0, 0)),
                                 [this, menuHeight](const QSize &window) {
                                   LayOutClient(window.shrunkBy(QMargins(0, menuHeight, 0, 0)));
                                   setFixedSize(window);
                                 });
  FScreenFit->Place(true);

  // Alt chords typed at once act as with a person's timing.
  new TZdrAltChords(this);

  FormCreate();
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &TfrmMainForm::FocusWindowChanged);
}

void TfrmMainForm::CreateMenu() {
  menuMain = menuBar();
  menuMain->setObjectName(QStringLiteral("menuMain"));
  //: The accessible name of the menu bar.
  menuMain->setAccessibleName(tr("Menu"));

  mnuFile = menuMain->addMenu(tr("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  //: The accessible name of the File menu.
  mnuFile->setAccessibleName(tr("File"));
  mnuExit = mnuFile->addAction(tr("&Exit"));
  mnuExit->setObjectName(QStringLiteral("mnuExit"));
  connect(mnuExit, &QAction::triggered, this, &TfrmMainForm::mnuExitClick);

  // View stays enabled during a run, so that the chart can be watched live.
  mnuView = menuMain->addMenu(tr("&View"));
  mnuView->setObjectName(QStringLiteral("mnuView"));
  mnuView->setAccessibleName(tr("View"));
  mnuChart = mnuView->addAction(tr("Round-Trip &Chart"));
  mnuChart->setObjectName(QStringLiteral("mnuChart"));
  connect(mnuChart, &QAction::triggered, this, &TfrmMainForm::mnuChartClick);

  mnuHelp = menuMain->addMenu(tr("&Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  //: The accessible name of the Help menu.
  mnuHelp->setAccessibleName(tr("Help"));
  mnuInfo = mnuHelp->addAction(tr("Information and Legal Stuff"));
  mnuInfo->setObjectName(QStringLiteral("mnuInfo"));
  connect(mnuInfo, &QAction::triggered, this, &TfrmMainForm::mnuInfoClick);
  N1 = mnuHelp->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  mnuAbout = mnuHelp->addAction(tr("&About ZeruzoDevoRoraz"));
  mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
  connect(mnuAbout, &QAction::triggered, this, &TfrmMainForm::mnuAboutClick);
}

void TfrmMainForm::CreateControls() {
  auto *client = new QWidget(this);
  client->setObjectName(QStringLiteral("clientArea"));
  client->setFixedSize(kClientWidth, kClientHeight);
  FClientArea = client;
  client->setFont(ZdrWindowFont(8));
  client->setBackgroundRole(QPalette::Button);
  client->setAutoFillBackground(true);
  setCentralWidget(client);

  pnlAddress = new TColouredPanel(client, kTeal);
  pnlAddress->setObjectName(QStringLiteral("pnlAddress"));
  pnlAddress->setGeometry(0, 0, kClientWidth, 105);
  pnlAddress->setAccessibleName(tr("Address"));

  lblAddress = new QLabel(tr("Address:"), pnlAddress);
  lblAddress->setObjectName(QStringLiteral("lblAddress"));
  lblAddress->setGeometry(114, 17, 72, 20);
  lblAddress->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QFont labelFont = ZdrWindowFont(12);
  labelFont.setBold(true);
  lblAddress->setFont(labelFont);
  // A longer translation widens the label to the left: its right edge stays
  // by the address box it names.
  if (const int overflow = lblAddress->sizeHint().width() - lblAddress->width(); overflow > 0)
    lblAddress->setGeometry(lblAddress->geometry().adjusted(-overflow, 0, 0, 0));
  // The panel's teal is fixed, so the label's white is fixed with it: a
  // theme's window colour (dark on a dark theme) would not stand out.
  lblAddress->setForegroundRole(QPalette::WindowText);
  QPalette labelPalette = lblAddress->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    labelPalette.setColor(group, QPalette::WindowText, kAddressText);
  lblAddress->setPalette(labelPalette);

  cmbAddress = new QComboBox(pnlAddress);
  cmbAddress->setObjectName(QStringLiteral("cmbAddress"));
  cmbAddress->setGeometry(208, 17, 479, 21);
  cmbAddress->setEditable(true);
  // The history is kept by UpdateAddressHistory alone, and what is typed is
  // what runs: no completion may turn "host" into a remembered "Host".
  cmbAddress->setInsertPolicy(QComboBox::NoInsert);
  cmbAddress->setCompleter(nullptr);
  lblAddress->setBuddy(cmbAddress);
  cmbAddress->setAccessibleName(tr("Address"));
  cmbAddress->lineEdit()->setAccessibleName(tr("Address"));
  cmbAddress->view()->setAccessibleName(tr("Address history"));
  cmbAddress->view()->window()->setAccessibleName(tr("Address history"));

  btnPing = ZdrMakeButton(pnlAddress, "btnPing", tr("&Ping"), QRect(284, 60, 75, 25));
  btnPing->setDefault(true);
  btnTraceRoute = ZdrMakeButton(pnlAddress, "btnTraceRoute", tr("&TraceRoute"), QRect(442, 60, 75, 25));
  btnCancel = ZdrMakeButton(pnlAddress, "btnCancel", tr("Cancel"), QRect(20, 60, 75, 25));
  btnCancel->setDefault(true);

  pnlData = new TColouredPanel(client, kDesktop);
  pnlData->setObjectName(QStringLiteral("pnlData"));
  pnlData->setGeometry(0, 105, kClientWidth, 476);
  pnlData->setAccessibleName(tr("Results"));

  memData = new TRunLogView(pnlData);
  memData->setObjectName(QStringLiteral("memData"));
  memData->setGeometry(1, 1, 798, 416);
  memData->setAccessibleName(tr("Run log"));

  btnClear = ZdrMakeButton(pnlData, "btnClear", tr("&Clear Data"), QRect(302, 432, 75, 25));
  btnLogToFile = ZdrMakeButton(pnlData, "btnLogToFile", tr("&Log To File"), QRect(422, 432, 75, 25));

  setTabOrder(cmbAddress, btnPing);
  setTabOrder(btnPing, btnTraceRoute);
  setTabOrder(btnTraceRoute, btnCancel);
  setTabOrder(btnCancel, memData);
  setTabOrder(memData, btnClear);
  setTabOrder(btnClear, btnLogToFile);

  connect(btnPing, &QPushButton::clicked, this, &TfrmMainForm::btnPingClick);
  connect(btnTraceRoute, &QPushButton::clicked, this, &TfrmMainForm::btnTraceRouteClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmMainForm::btnCancelClick);
  connect(btnClear, &QPushButton::clicked, this, &TfrmMainForm::btnClearClick);
  connect(btnLogToFile, &QPushButton::clicked, this, &TfrmMainForm::btnLogToFileClick);

  // The look of a new window is the idle one, Cancel hidden.
  btnCancel->setVisible(false);
  btnCancel->setEnabled(false);
}

// ---------------------------------------------------------------------------
// A screen smaller than the window

void TfrmMainForm::LayOutClient(const QSize &client) {
  // The address band keeps its height and its controls their places; the
  // run log takes what height is left above its band of buttons, and the
  // address box and the run log what width.
  FClientArea->setFixedSize(client);
  pnlAddress->setGeometry(0, 0, client.width(), kAddressBandHeight);
  cmbAddress->resize(std::min(kAddressBoxWidth, client.width() - cmbAddress->x() - kAddressBoxMargin),
                     cmbAddress->height());
  const int dataHeight = client.height() - kAddressBandHeight;
  pnlData->setGeometry(0, kAddressBandHeight, client.width(), dataHeight);
  memData->setGeometry(1, 1, client.width() - 2, dataHeight - kButtonBandHeight);
  for (QPushButton *button : {btnClear, btnLogToFile})
    button->move(button->x(), dataHeight - kButtonsFromBottom);
}
