#include "ui/frmMain.h"

#include "ui/ZdrFonts.h"
#include "ui/ZdrMessageBox.h"
#include "ui/ZdrWindows.h"
#include "ui/frmAbout.h"
#include "ui/frmHelp.h"
#include "sockets/IdException.h"
#include "sockets/IdStack.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

TfrmMainForm *frmMainForm = nullptr;

namespace {

const QString kHostNotFound = QStringLiteral("**Host Not Found**");
const QString kHostNameNotFound = QStringLiteral("**Host Name Not Found**");
const QString kNoResponse = QStringLiteral("No Response");
const QString kUnknown = QStringLiteral("Unknown");
const QString kNoAddress = QStringLiteral("0.0.0.0");

constexpr int kHistoryLimit = 9;
constexpr std::int32_t kHopLimit = 100;
constexpr std::int32_t kPingTtlAndSequence = 100;

// Client area and the panels in it, in pixels.
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 581;

// The classic system colours the layout was drawn with: teal, and the
// classic desktop blue (there is no desktop colour in a Qt palette).
const QColor kTeal(0, 128, 128);
const QColor kDesktop(58, 110, 165);

// A panel with a one-pixel raised bevel, filled with its own colour. The
// colour is painted rather than put into the palette so that the controls
// on the panel keep the ordinary look.
class TColouredPanel : public QFrame {
public:
  TColouredPanel(QWidget *parent, const QColor &colour) : QFrame(parent), FColour(colour)
  {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
  }

protected:
  void paintEvent(QPaintEvent *event) override
  {
    // Mostly a control on the panel repaints, inside the panel and away
    // from its bevel: just that is filled, and the bevel drawn only where
    // the repainted area reaches the edge.
    QPainter painter(this);
    for (const QRect &part : event->region())
      painter.fillRect(part, FColour);
    if (!event->region().subtracted(contentsRect()).isEmpty())
      drawFrame(&painter);
  }

private:
  QColor FColour;
};

// The run log's vertical scroll bar. The toolkit repaints a scroll bar as
// a whole for every change of its range or value, which for the run log is
// every new line, and a bar as tall as the log is drawn in pieces handed to
// other threads. As the log grows, only the slider moves, and an arrow
// changes at most when the slider reaches or leaves its end: just that
// stretch is repainted. Every other change of the bar's look (enabling,
// hovering, pressing, resizing, a new style) repaints it whole, as before.
class TRunLogScrollBar : public QScrollBar {
public:
  explicit TRunLogScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {}

  // As lines go in, the text box first widens the range, which takes the
  // slider up from the end, and only then is the view moved to the newest
  // line, which takes it back. Held, the bar only notes such changes; the
  // last Release repaints what they changed all together.
  void Hold() { ++FHolds; }
  void Release()
  {
    if (--FHolds == 0 && std::exchange(FChangedWhileHeld, false))
      RepaintChange(SliderValueChange);
  }

protected:
  void sliderChange(SliderChange change) override
  {
    if (FHolds > 0 && change != SliderOrientationChange)
      FChangedWhileHeld = true;
    else
      RepaintChange(change);
  }

  void paintEvent(QPaintEvent *event) override
  {
    QScrollBar::paintEvent(event);
    // Whatever else changes the look repaints it through the toolkit's own
    // update: from here on the screen shows the bar as it is now.
    FDrawn = Look();
  }

private:
  void RepaintChange(SliderChange change)
  {
    const TLook now = Look();
    if (change == SliderOrientationChange || !FDrawn || FDrawn->Empty != now.Empty ||
        style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
      QScrollBar::sliderChange(change);
      return;
    }
    // A long log grows the range by a line without the slider moving a
    // whole pixel: nothing to repaint.
    if (now.Slider == FDrawn->Slider && now.AtMinimum == FDrawn->AtMinimum && now.AtMaximum == FDrawn->AtMaximum)
      return;
    const QRect slider = FDrawn->Slider.united(now.Slider);
    QRegion dirty(0, slider.top() - kSliderMargin, width(), slider.height() + 2 * kSliderMargin);
    if (FDrawn->AtMinimum != now.AtMinimum)
      dirty += now.SubLine;
    if (FDrawn->AtMaximum != now.AtMaximum)
      dirty += now.AddLine;
    update(dirty);
  }

  // Room for a style that draws the slider's outline or shadow just outside
  // its rectangle.
  static constexpr int kSliderMargin = 2;

  struct TLook {
    QRect Slider;
    QRect SubLine;
    QRect AddLine;
    bool AtMinimum;
    bool AtMaximum;
    bool Empty;
  };

  TLook Look() const
  {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QStyle *look = style();
    return {look->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            look->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, this),
            look->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, this),
            option.sliderValue == option.minimum, option.sliderValue == option.maximum,
            option.minimum == option.maximum};
  }

  std::optional<TLook> FDrawn;
  int FHolds = 0;
  bool FChangedWhileHeld = false;
};

TRunLogScrollBar *RunLogBar(const QPlainTextEdit *log)
{
  return static_cast<TRunLogScrollBar *>(log->verticalScrollBar());
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  return button;
}

// Empty, or nothing but characters with codes 0 to 32.
bool IsBlankAddress(const QString &text)
{
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 32; });
}

// Rounds to the nearest integer, a half going to the even neighbour
// (12.5 gives 12, 37.5 gives 38), whatever the floating-point mode.
double RoundHalfToEven(double value)
{
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction < 0.5)
    return floor;
  if (fraction > 0.5)
    return floor + 1.0;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

} // namespace

// The ping run sends PingCount echoes with a fixed time-to-live and
// sequence number and ends with statistics; the trace route walks the hops
// and stops at the destination.
const TfrmMainForm::TEchoRunKind TfrmMainForm::PingRun{
    QStringLiteral("Ping"), QStringLiteral("PING"), PingCount, kPingTtlAndSequence, false, true};
const TfrmMainForm::TEchoRunKind TfrmMainForm::TraceRouteRun{
    QStringLiteral("Trace Route"), QStringLiteral("Trace Route"), kHopLimit, 0, true, false};

TfrmMainForm::TfrmMainForm(QWidget *parent) : QMainWindow(parent)
{
  setObjectName(QStringLiteral("frmMainForm"));
  // The echo client first: making it brings up the socket services, and
  // when they fail no control has been built for nothing.
  idICMP = new TIdIcmpClient(this);
  idICMP->setObjectName(QStringLiteral("idICMP"));
  idICMP->OnReply = [this](TIdComponent *sender, const TReplyStatus &status) { idICMPReply(sender, status); };

  setWindowTitle(QStringLiteral("Zeruzo Devo Roraz Utility"));
  CreateMenu();
  CreateControls();

  setFixedSize(kClientWidth, kClientHeight + menuMain->sizeHint().height());
  if (QScreen *screen = QGuiApplication::primaryScreen()) {
    QRect place(QPoint(), size());
    place.moveCenter(screen->availableGeometry().center());
    move(place.topLeft());
  }

  FormCreate();
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &TfrmMainForm::FocusWindowChanged);
}

TfrmMainForm::~TfrmMainForm()
{
  // Taking the window down moves the focus; the handler must not see it.
  disconnect(qApp, &QGuiApplication::focusWindowChanged, this, &TfrmMainForm::FocusWindowChanged);
  FormDestroy();
}

void TfrmMainForm::CreateMenu()
{
  menuMain = menuBar();
  menuMain->setObjectName(QStringLiteral("menuMain"));

  mnuFile = menuMain->addMenu(QStringLiteral("&File"));
  mnuFile->setObjectName(QStringLiteral("mnuFile"));
  mnuExit = mnuFile->addAction(QStringLiteral("&Exit"));
  mnuExit->setObjectName(QStringLiteral("mnuExit"));
  connect(mnuExit, &QAction::triggered, this, &TfrmMainForm::mnuExitClick);

  mnuHelp = menuMain->addMenu(QStringLiteral("&Help"));
  mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
  mnuInfo = mnuHelp->addAction(QStringLiteral("Information and Legal Stuff"));
  mnuInfo->setObjectName(QStringLiteral("mnuInfo"));
  connect(mnuInfo, &QAction::triggered, this, &TfrmMainForm::mnuInfoClick);
  N1 = mnuHelp->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  mnuAbout = mnuHelp->addAction(QStringLiteral("&About ZeruzoDevoRoraz"));
  mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
  connect(mnuAbout, &QAction::triggered, this, &TfrmMainForm::mnuAboutClick);
}

void TfrmMainForm::CreateControls()
{
  auto *client = new QWidget(this);
  client->setObjectName(QStringLiteral("clientArea"));
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setFont(ZdrWindowFont(8));
  client->setBackgroundRole(QPalette::Button);
  client->setAutoFillBackground(true);
  setCentralWidget(client);

  pnlAddress = new TColouredPanel(client, kTeal);
  pnlAddress->setObjectName(QStringLiteral("pnlAddress"));
  pnlAddress->setGeometry(0, 0, kClientWidth, 105);

  lblAddress = new QLabel(QStringLiteral("Address:"), pnlAddress);
  lblAddress->setObjectName(QStringLiteral("lblAddress"));
  lblAddress->setGeometry(114, 17, 72, 20);
  lblAddress->setAlignment(Qt::AlignRight | Qt::AlignTop);
  QFont labelFont = ZdrWindowFont(12);
  labelFont.setBold(true);
  lblAddress->setFont(labelFont);
  QPalette labelPalette = lblAddress->palette();
  labelPalette.setColor(QPalette::WindowText, QGuiApplication::palette().color(QPalette::Base));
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

  btnPing = MakeButton(pnlAddress, "btnPing", QStringLiteral("&Ping"), QRect(284, 60, 75, 25));
  btnPing->setDefault(true);
  btnTraceRoute = MakeButton(pnlAddress, "btnTraceRoute", QStringLiteral("&TraceRoute"), QRect(442, 60, 75, 25));
  btnCancel = MakeButton(pnlAddress, "btnCancel", QStringLiteral("Cancel"), QRect(20, 60, 75, 25));
  btnCancel->setDefault(true);

  pnlData = new TColouredPanel(client, kDesktop);
  pnlData->setObjectName(QStringLiteral("pnlData"));
  pnlData->setGeometry(0, 105, kClientWidth, 476);

  memData = new QPlainTextEdit(pnlData);
  memData->setObjectName(QStringLiteral("memData"));
  memData->setGeometry(1, 1, 798, 416);
  // Replacing the bar drops the text box's own paging for a click beside
  // the slider (a page of whole lines); it is connected again.
  memData->setVerticalScrollBar(new TRunLogScrollBar(memData));
  if (memData->metaObject()->indexOfSlot("_q_verticalScrollbarActionTriggered(int)") >= 0)
    connect(memData->verticalScrollBar(), SIGNAL(actionTriggered(int)), memData,
            SLOT(_q_verticalScrollbarActionTriggered(int)));
  memData->setReadOnly(true);
  memData->setLineWrapMode(QPlainTextEdit::NoWrap);
  memData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memData->setTabChangesFocus(true);
  // The log only grows; an undo history of it would only cost memory.
  memData->setUndoRedoEnabled(false);
  // Both bars are always on, so a change of their range never changes the
  // text box's layout; yet the text box lays out its children again for
  // every such change, that is for every line, and raising the two bars on
  // the way makes both of them and everything behind them repaint. Where the
  // toolkit has no such connection this does nothing.
  if (memData->metaObject()->indexOfSlot("_q_showOrHideScrollBars()") >= 0) {
    for (QScrollBar *bar : {memData->horizontalScrollBar(), memData->verticalScrollBar()})
      disconnect(bar, SIGNAL(rangeChanged(int, int)), memData, SLOT(_q_showOrHideScrollBars()));
  }

  btnClear = MakeButton(pnlData, "btnClear", QStringLiteral("&Clear Data"), QRect(302, 432, 75, 25));
  btnLogToFile = MakeButton(pnlData, "btnLogToFile", QStringLiteral("&Log To File"), QRect(422, 432, 75, 25));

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
// Life of the window

void TfrmMainForm::FormCreate()
{
  FPayload = QStringLiteral("12345678901234567890123456789012");
  FCancelRequested = false;
  FRoundTripTimes = std::make_unique<std::vector<std::int32_t>>();
}

void TfrmMainForm::FormActivate()
{
  // A run keeps its busy state and its count of echoes sent.
  if (FRunInProgress)
    return;
  FShuttingDown = false;
  cmbAddress->setMaxVisibleItems(kHistoryLimit);
  FTargetReached = false;
  FEchosSent = 0;
  EnterIdleState();
}

void TfrmMainForm::FormClose()
{
  btnPing->setEnabled(false);
  btnTraceRoute->setEnabled(false);
  btnClear->setEnabled(false);
  btnLogToFile->setEnabled(false);
  FShuttingDown = true;
  AppendRunLog(QString());
  AppendRunLog(QString());
  AppendRunLog(QStringLiteral("*** Please Wait...Shutting Down ***"));
  AppendRunLog(QString());
}

void TfrmMainForm::FormDestroy()
{
  FRoundTripTimes.reset();
}

// The window becomes the application's active window when it is first
// shown and whenever the focus comes back to it from another window of the
// program. Message boxes and the save dialog (modal) and pop-ups are not
// windows in that sense, and losing the focus to another application
// (no focus window) leaves the program's active window as it was.
void TfrmMainForm::FocusWindowChanged(QWindow *window)
{
  if (!window || window->modality() != Qt::NonModal)
    return;
  if (window->type() == Qt::Popup || window->type() == Qt::ToolTip)
    return;
  if (window == FActiveForm)
    return;
  FActiveForm = window;
  if (window == windowHandle())
    FormActivate();
}

void TfrmMainForm::closeEvent(QCloseEvent *event)
{
  if (FQuitting) {
    event->accept();
    return;
  }
  FormClose();
  if (FRunInProgress) {
    // The run goes on pumping events under this handler; the window goes
    // once the run has returned to the event loop (RunEchoes).
    FCloseAfterRun = true;
    event->ignore();
    return;
  }
  event->accept();
  RequestQuit();
}

void TfrmMainForm::RequestQuit()
{
  // From here on a close, the application's own included, is no longer
  // the user's close: it writes nothing.
  FQuitting = true;
  emit QuitRequested();
}

void TfrmMainForm::keyPressEvent(QKeyEvent *event)
{
  // Enter presses the focused button, or else the enabled one of the two
  // default buttons: Ping while idle, Cancel during a run. The run log keeps
  // its Enter, as a text box does.
  QWidget *focus = focusWidget();
  if (focus != memData) {
    auto *target = qobject_cast<QPushButton *>(focus);
    if (!target)
      target = btnCancel->isVisible() && btnCancel->isEnabled() ? btnCancel : btnPing;
    if (ZdrPressDefaultButton(event, target))
      return;
  }
  QMainWindow::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Commands

void TfrmMainForm::btnPingClick()
{
  RunEchoes(PingRun);
}

void TfrmMainForm::btnTraceRouteClick()
{
  RunEchoes(TraceRouteRun);
}

void TfrmMainForm::btnCancelClick()
{
  FCancelRequested = true;
}

void TfrmMainForm::btnClearClick()
{
  memData->clear();
  FRunLogLineCount = 0;
}

void TfrmMainForm::mnuExitClick()
{
  RequestQuit();
}

void TfrmMainForm::mnuInfoClick()
{
  if (frmHelpScreen)
    frmHelpScreen->Present();
}

void TfrmMainForm::mnuAboutClick()
{
  if (AboutBox)
    AboutBox->Present();
}

// ---------------------------------------------------------------------------
// Busy and idle states, address history

void TfrmMainForm::EnterBusyState()
{
  FRunInProgress = true;
  FFocusBeforeRun = focusWidget();
  // A disabled control hands the focus on to the next one in the tab order,
  // and that one to the next as it is disabled in turn, down to the run log,
  // each of them repainting on the way. Taken off beforehand, the focus goes
  // straight to Cancel below.
  if (FFocusBeforeRun && FFocusBeforeRun != memData)
    FFocusBeforeRun->clearFocus();
  mnuFile->setEnabled(false);
  mnuExit->setEnabled(false);
  mnuHelp->setEnabled(false);
  mnuInfo->setEnabled(false);
  mnuAbout->setEnabled(false);
  cmbAddress->setEnabled(false);
  btnPing->setEnabled(false);
  btnTraceRoute->setEnabled(false);
  btnClear->setEnabled(false);
  btnLogToFile->setEnabled(false);
  btnCancel->setVisible(true);
  btnCancel->setEnabled(true);
  // The focus leaves the controls just disabled for Cancel, so that Enter
  // presses it (the run log, where the toolkit would put the focus, keeps
  // its Enter to itself).
  if (focusWidget() != FFocusBeforeRun || !FFocusBeforeRun || !FFocusBeforeRun->isEnabled())
    btnCancel->setFocus();
}

void TfrmMainForm::EnterIdleState()
{
  mnuFile->setEnabled(true);
  mnuExit->setEnabled(true);
  mnuHelp->setEnabled(true);
  mnuInfo->setEnabled(true);
  mnuAbout->setEnabled(true);
  cmbAddress->setEnabled(true);
  btnPing->setEnabled(true);
  btnTraceRoute->setEnabled(true);
  btnClear->setEnabled(true);
  btnLogToFile->setEnabled(true);
  // Back to the control that had the focus before the run (Ping, say), as
  // if the run had never taken it away; before Cancel is hidden, which
  // would first hand the focus on to the run log.
  if (FRunInProgress && FFocusBeforeRun && FFocusBeforeRun->isEnabled() && FFocusBeforeRun->isVisible())
    FFocusBeforeRun->setFocus();
  btnCancel->setVisible(false);
  btnCancel->setEnabled(false);
  FRunInProgress = false;
}

void TfrmMainForm::UpdateAddressHistory()
{
  const QString text = cmbAddress->currentText();
  int place = -1;
  for (int k = 0; k < cmbAddress->count(); ++k) {
    if (cmbAddress->itemText(k) == text) {
      place = k;
      break;
    }
  }
  if (place >= 0) {
    cmbAddress->removeItem(place);
    cmbAddress->insertItem(0, text);
  } else {
    place = cmbAddress->count();
    cmbAddress->insertItem(0, text);
  }
  while (cmbAddress->count() > kHistoryLimit)
    cmbAddress->removeItem(place);
  // Moving and deleting entries makes the box pick other current entries
  // on the way; the text shown is the one typed, now the first entry.
  cmbAddress->setCurrentIndex(0);
  cmbAddress->setEditText(text);
}

// ---------------------------------------------------------------------------
// Run log

void TfrmMainForm::AppendRunLog(const QString &text)
{
  TRunLogScrollBar *bar = RunLogBar(memData);
  bar->Hold();
  const auto release = qScopeGuard([bar] { bar->Release(); });

  QString normalised = text;
  normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));

  // Moved outside an edit, a cursor works out its place on the screen,
  // which lays out and shapes the last line once more.
  QTextCursor end(memData->document());
  end.beginEditBlock();
  end.movePosition(QTextCursor::End);
  end.endEditBlock();
  if (normalised.isEmpty() && FRunLogLineCount > 0) {
    // A blank line alone is taken for a change of the line above it that
    // adds a line, and that makes the text box repaint its whole view. A
    // blank with a character in it, taken out again at once, repaints just
    // the new line.
    end.insertText(QString(QChar(QChar::ParagraphSeparator)) + QLatin1Char(' '));
    end.deletePreviousChar();
    ++FRunLogLineCount;
  } else {
    // One edit for all of it: the text box then lays out and repaints just
    // the new lines, where a separate new block and text made it repaint its
    // whole view for every line.
    end.beginEditBlock();
    for (const QString &line : normalised.split(QLatin1Char('\n'))) {
      if (FRunLogLineCount > 0)
        end.insertBlock();
      end.insertText(line);
      ++FRunLogLineCount;
    }
    end.endEditBlock();
  }
  if (!FRunLogScrollHeld)
    ScrollRunLogToNewestLine();
}

void TfrmMainForm::ScrollRunLogToNewestLine()
{
  // Bring the newest line into view, from its start. Until the text box is
  // first shown its own cursor goes there too (unless the user is
  // selecting), so that a log filled before the window is shown opens at its
  // end, not scrolled to the far right. Once shown, the scroll bars alone do
  // it: moving the cursor made the text box lay out every line at once and
  // keep its glyphs, three times the memory of the text and a third more
  // time per line.
  QTextCursor view = memData->textCursor();
  if (!memData->isVisible() && !view.hasSelection()) {
    view.movePosition(QTextCursor::End);
    view.movePosition(QTextCursor::StartOfBlock);
    memData->setTextCursor(view);
  }
  memData->verticalScrollBar()->setValue(memData->verticalScrollBar()->maximum());
  memData->horizontalScrollBar()->setValue(0);
}

QStringList TfrmMainForm::RunLogLines() const
{
  QStringList lines;
  if (FRunLogLineCount == 0)
    return lines;
  lines.reserve(FRunLogLineCount);
  for (QTextBlock block = memData->document()->begin(); block.isValid(); block = block.next())
    lines << block.text();
  return lines;
}

// ---------------------------------------------------------------------------
// The echo runs

void TfrmMainForm::RunEchoes(const TEchoRunKind &run)
{
  if (FShuttingDown)
    return;
  const QString target = cmbAddress->currentText();
  if (IsBlankAddress(target)) {
    ShowMessageBox(this, QStringLiteral("Hold On There!"), QStringLiteral("You must enter an network address"));
    return;
  }

  const QString address = TargetAddressOrUnknown(target);
  const QString bracket =
      address == target || address == kHostNotFound ? QString() : QLatin1Char('[') + address + QLatin1Char(']');
  AppendRunLog(QStringLiteral("---------- Beginning %1 for %2 %3 ----------").arg(run.Title, target, bracket));
  FRoundTripTimes->clear();
  if (run.StopsAtTarget)
    FTargetReached = false;
  UpdateAddressHistory();

  const QString errorsEnded = QStringLiteral("---------- %1 Ended Due to Errors ----------").arg(run.Title);
  try {
    idICMP->Host(target);
    FEchoNumber = 1;
    FCancelRequested = false;
    EnterBusyState();

    // However the loop ends, the window is idle again before anything
    // else is written.
    const auto backToIdle = qScopeGuard([this] {
      EnterIdleState();
      FCancelRequested = false;
    });
    if (run.ReportsStatistics)
      FEchosSent = 0;
    while (FEchoNumber <= run.EchoLimit && !FCancelRequested) {
      if (run.ReportsStatistics)
        ++FEchosSent;
      const std::int32_t ttlAndSequence = run.FixedTtlAndSequence ? run.FixedTtlAndSequence : FEchoNumber;
      idICMP->SetTimeToLive(ttlAndSequence);
      idICMP->SendEcho(FPayload, static_cast<std::uint16_t>(ttlAndSequence));
      ++FEchoNumber;
      // The destination has answered: a Cancel pressed during this last
      // echo is no longer seen.
      if (run.StopsAtTarget && FTargetReached)
        break;
      QCoreApplication::processEvents();
    }

    // The closing lines follow one another with no event between them: the
    // view scrolls once, to the last of them, instead of once for each.
    FRunLogScrollHeld = true;
    RunLogBar(memData)->Hold();
    const auto scrollOnce = qScopeGuard([this] {
      FRunLogScrollHeld = false;
      ScrollRunLogToNewestLine();
      RunLogBar(memData)->Release();
    });
    if (FCancelRequested) {
      AppendRunLog(QStringLiteral("********** %1 Aborted by User **********").arg(run.Title));
    } else {
      if (run.ReportsStatistics) {
        AppendRunLog(QString());
        ReportStatistics();
      }
      AppendRunLog(QStringLiteral("---------- End of %1 for %2 ----------").arg(run.Title, target));
    }
    AppendRunLog(QString());
  } catch (const EIdSocketError &error) {
    if (error.ErrorNumber() == 11004)
      AppendRunLog(kHostNotFound);
    else
      AppendRunLog(QStringLiteral("Socket Error during %1 operation: ").arg(run.OperationName) + error.Message());
    AppendRunLog(errorsEnded);
    AppendRunLog(QString());
  } catch (const EIdException &error) {
    AppendRunLog(QStringLiteral("Error during %1 operation: ").arg(run.OperationName) + error.Message());
    AppendRunLog(errorsEnded);
    AppendRunLog(QString());
  } catch (const std::exception &error) {
    AppendRunLog(QStringLiteral("Error during %1 operation: ").arg(run.OperationName) +
                 QString::fromLocal8Bit(error.what()));
    AppendRunLog(errorsEnded);
    AppendRunLog(QString());
  } catch (...) {
    AppendRunLog(QStringLiteral("Error during %1 operation: unknown error").arg(run.OperationName));
    AppendRunLog(errorsEnded);
    AppendRunLog(QString());
  }

  if (FCloseAfterRun) {
    // The window was closed during the run: it goes, and the program ends,
    // now that the run is over and control is back in the event loop.
    QTimer::singleShot(0, this, [this] {
      FCloseAfterRun = false;
      RequestQuit();
      close();
    });
  }
}

void TfrmMainForm::idICMPReply(TIdComponent * /*ASender*/, const TReplyStatus &AReplyStatus)
{
  if (AReplyStatus.ReplyAddress != kNoAddress)
    FRoundTripTimes->push_back(static_cast<std::int32_t>(AReplyStatus.RoundTripMs));
  const QString name = ReplyHostNameOrUnknown(AReplyStatus.ReplyAddress);
  AppendRunLog(QStringLiteral("Reply #") + QString::number(FEchoNumber) + QStringLiteral(": RTT = ") +
               QString::number(AReplyStatus.RoundTripMs) + QStringLiteral("ms") + QStringLiteral("  Bytes = ") +
               QString::number(FPayload.length()) + QStringLiteral("  From = ") + AReplyStatus.ReplyAddress +
               QStringLiteral(" (") + name + QStringLiteral(")"));
  if (AReplyStatus.ReplyKind == rkEchoReply)
    FTargetReached = true;
}

QString TfrmMainForm::LookupTargetAddress(const QString &host)
{
  try {
    TIdStack *stack = GStack();
    if (!stack)
      return kHostNotFound;
    return stack->HostToAddress(host);
  } catch (...) {
    return kHostNotFound;
  }
}

QString TfrmMainForm::TargetAddressOrUnknown(const QString &host)
{
  try {
    return LookupTargetAddress(host);
  } catch (...) {
    return kUnknown;
  }
}

QString TfrmMainForm::LookupReplyHostName(const QString &address)
{
  if (address == kNoAddress)
    return kNoResponse;
  try {
    TIdStack *stack = GStack();
    if (!stack)
      return kHostNameNotFound;
    return stack->AddressToHostName(address);
  } catch (...) {
    return kHostNameNotFound;
  }
}

QString TfrmMainForm::ReplyHostNameOrUnknown(const QString &address)
{
  try {
    return LookupReplyHostName(address);
  } catch (...) {
    return kUnknown;
  }
}

void TfrmMainForm::ReportStatistics()
{
  ComputeRoundTripStats();
  const std::int32_t sent = FEchosSent;
  const auto received = static_cast<std::int32_t>(FRoundTripTimes->size());
  const std::int32_t lost = sent - received;
  const QString loss = sent == 0 ? QStringLiteral("**")
                                 : QString::number(static_cast<long long>(RoundHalfToEven(
                                       static_cast<double>(lost) / static_cast<double>(sent) * 100.0)));
  AppendRunLog(QStringLiteral("Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss)")
                   .arg(sent)
                   .arg(received)
                   .arg(lost)
                   .arg(loss));
  if (received > 0)
    AppendRunLog(QStringLiteral("Approximate Round Trip Times (in milliseconds): Min = %1ms, Max = %2ms, Avg = %3ms")
                     .arg(FMinRtt)
                     .arg(FMaxRtt)
                     .arg(FAvgRtt));
}

void TfrmMainForm::ComputeRoundTripStats()
{
  FMaxRtt = 0;
  FMinRtt = 0;
  FAvgRtt = 0;
  if (FRoundTripTimes->empty())
    return;
  std::int32_t sum = 0;
  std::int32_t minimum = std::numeric_limits<std::int32_t>::max();
  std::int32_t maximum = 0;
  for (const std::int32_t value : *FRoundTripTimes) {
    if (__builtin_add_overflow(sum, value, &sum))
      throw std::overflow_error("Integer overflow in the sum of the round-trip times");
    if (value < minimum)
      minimum = value;
    if (value > maximum)
      maximum = value;
  }
  FMaxRtt = maximum;
  FMinRtt = minimum;
  FAvgRtt = static_cast<std::int32_t>(
      RoundHalfToEven(static_cast<double>(sum) / static_cast<double>(FRoundTripTimes->size())));
}
