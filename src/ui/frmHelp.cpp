#include "ui/frmHelp.h"

#include "ui/ZdrAccessibility.h"
#include "ui/ZdrButton.h"
#include "ui/ZdrFonts.h"
#include "ui/ZdrScreenFit.h"
#include "ui/ZdrWindows.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

TfrmHelpScreen *frmHelpScreen = nullptr;

namespace {

// The window as laid out, and the least it shrinks to on a small screen:
// a few lines of the text, and Close.
const QSize kFullSize(830, 526);
const QSize kSmallestSize(320, 200);
// Below the text: the band of Close, which keeps its distance from the
// window's bottom edge and its place in the middle.
constexpr int kButtonBandHeight = 61;
constexpr int kButtonFromBottom = 38;
const QSize kButtonSize(75, 25);

// The whole text, one line on screen per line; the trailing blanks are part
// of it. Translated as one piece, so that a translation may break its lines
// where its own sentences need it.
const char *const kHelpText = QT_TRANSLATE_NOOP(
    "TfrmHelpScreen",
    "ZERUZODEVORORAZ - A visual Ping and Visual TraceRoute utility provided by Zeruzo Devo Roraz Project \n"
    "(https://zeruzodevororaz.org/).\n"
    "\n"
    "Copyright (C) 2026 Zeruzo Devo Roraz Project. All rights reserved.\n"
    "This program is provided as is, without any warranty except where the law requires one. You use it at your own "
    "risk.\n"
    "\n"
    "Questions, suggestions and reports of faults are welcome through the web address above.\n"
    "\n"
    "PLEASE NOTE THAT YOU NEED NOT BE LOGGED IN AS AN ADMINISTRATOR TO USE THIS SOFTWARE\n"
    "\n"
    "ZeruzoDevoRoraz is a \"visual\" ping and tracerout application. No more command line pings!\n"
    "\n"
    "INSTALLATION - Install the zeruzodevororaz package with your Linux system's package manager.\n"
    "\n"
    "Enter a host name or IP address in the ADDRESS field. Click the PING or TraceRoute button.\n"
    "\n"
    "PING sends data to the host machine identified in the ADDRESS field. The operation records how long it takes for "
    "\n"
    "the data packet to reach the server and then be answered. Please note that it is possible for a host (server) to "
    "not \n"
    "respond to such a request.\n"
    "\n"
    "TRACEROUTE tracks the path that a data packet takes getting from your computer to the host machine identified in "
    "the \n"
    "ADDRESS field. If PING is unsuccessful in reaching the desired address, TRACEROUTE can be used to see how far \n"
    "along to the server the data packets are traveling before being lost. TRACEROUTE will also attempt to identify "
    "the \n"
    "host name for each network device it passes through on its way to the host computer you specified in the ADDRESS "
    "field.");

} // namespace

TfrmHelpScreen::TfrmHelpScreen(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
  ZdrInstallAccessibleRoles();
  setObjectName(QStringLiteral("frmHelpScreen"));
  setWindowTitle(tr("Zeruzo Devo Roraz Help"));
  ZdrPrepareSecondaryWindow(this);
  setFixedSize(kFullSize);

  memHelpText = new QPlainTextEdit(this);
  memHelpText->setObjectName(QStringLiteral("memHelpText"));
  memHelpText->move(0, 0);
  memHelpText->setReadOnly(true);
  // A tab stop with a keyboard caret, so that the text can be read line by
  // line, scrolled and selected from the keyboard; Tab leaves it again.
  memHelpText->setFocusPolicy(Qt::StrongFocus);
  memHelpText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  memHelpText->setTabChangesFocus(true);
  memHelpText->setLineWrapMode(QPlainTextEdit::NoWrap);
  memHelpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memHelpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memHelpText->verticalScrollBar()->setAccessibleName(tr("Vertical"));
  memHelpText->horizontalScrollBar()->setAccessibleName(tr("Horizontal"));
  memHelpText->setPlainText(tr(kHelpText));
  // The font after the text: a new font on a text of many lines only drops
  // their layout, so the lines are laid out, and the face loaded, when the
  // window is first shown rather than at start-up. Set on a shorter text,
  // it would lay the text out at once in a window that stays hidden.
  memHelpText->setFont(ZdrWindowFont(12));
  memHelpText->setAccessibleName(tr("Help text"));

  btnHelpClose = ZdrMakeButton(this, "btnHelpClose", tr("&Close"), QRect(QPoint(), kButtonSize));
  btnHelpClose->setDefault(true);
  LayOut(kFullSize);
  // On a screen too small for the window the text gets smaller and
  // scrolls; Close stays in view.
  FScreenFit = new TZdrScreenFit(this, kFullSize, kSmallestSize, [this](const QSize &size) {
    setFixedSize(size);
    LayOut(this->size());
  });
  connect(btnHelpClose, &QPushButton::clicked, this, &TfrmHelpScreen::btnHelpCloseClick);
  // The window opens with Close focused, so that Enter closes it; Tab
  // goes on to the text.
  setTabOrder(btnHelpClose, memHelpText);
  btnHelpClose->setFocus();
}

void TfrmHelpScreen::LayOut(const QSize &size) {
  memHelpText->resize(size.width(), size.height() - kButtonBandHeight);
  btnHelpClose->move((size.width() - kButtonSize.width() + 1) / 2, size.height() - kButtonFromBottom);
}

void TfrmHelpScreen::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  // At a fractional scale the window can come out a pixel smaller than
  // asked for: the text and Close follow the size it really has.
  LayOut(event->size());
}

void TfrmHelpScreen::Present() { ZdrPresentWindow(this, *FScreenFit, FShownBefore); }

void TfrmHelpScreen::btnHelpCloseClick() { hide(); }

void TfrmHelpScreen::keyPressEvent(QKeyEvent *event) {
  // Enter belongs to the text box while it has the focus.
  if (focusWidget() != memHelpText && ZdrPressDefaultButton(event, btnHelpClose))
    return;
  if (ZdrCloseOnEscape(event, this))
    return;
  QWidget::keyPressEvent(event);
}
