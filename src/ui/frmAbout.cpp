#include "ui/frmAbout.h"

#include "ZdrVersion.h"
#include "ui/BevelPanel.h"
#include "ui/ZdrAccessibility.h"
#include "ui/ZdrButton.h"
#include "ui/ZdrIcon.h"
#include "ui/ZdrScreenFit.h"
#include "ui/ZdrWindows.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TAboutBox *AboutBox = nullptr;

namespace {

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, const QRect &place, bool wraps) {
  auto *label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setWordWrap(wraps);
  // A translation set in a face with taller lines (Chinese, Japanese) grows
  // the label downwards, into the gap before the next one.
  const int needed = wraps ? label->heightForWidth(place.width()) : label->fontMetrics().height();
  if (needed > place.height())
    label->resize(place.width(), needed);
  return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  ZdrInstallAccessibleRoles();
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("About"));
  ZdrPrepareSecondaryWindow(this);
  setFixedSize(298, 213);

  // A raised bevel inside a lowered one. The inner bevel is a child of the
  // panel drawn beneath the picture and the labels, which keep their places
  // relative to the panel's outer edge.
  Panel1 = new TBevelPanel(this, QFrame::Sunken);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 8, 281, 161);
  Panel1->setAccessibleName(tr("Product information"));
  auto *innerBevel = new TBevelPanel(Panel1, QFrame::Raised);
  innerBevel->setObjectName(QStringLiteral("Panel1Bevel"));
  innerBevel->setGeometry(1, 1, 279, 159);
  innerBevel->setAccessibleName(tr("Bevel"));

  ProgramIcon = new QLabel(Panel1);
  ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIcon->setGeometry(56, 16, 33, 33);
  ProgramIcon->setScaledContents(true);
  ProgramIcon->setPixmap(ZdrProgramIconPixmap());
  ProgramIcon->setAccessibleName(tr("Program icon"));

  ProductName =
      MakeLabel(Panel1, "ProductName", QString::fromLatin1(ZdrVersion::ProductName), QRect(88, 16, 177, 13), false);
  Version = MakeLabel(Panel1, "Version", tr("Version: %1").arg(QLatin1String(ZdrVersion::Version)),
                      QRect(88, 40, 177, 13), false);
  Copyright =
      MakeLabel(Panel1, "Copyright", tr("Copyright (C) 2026 Zeruzo Devo Roraz Project"), QRect(8, 80, 257, 13), true);
  Comments = MakeLabel(Panel1, "Comments", tr("All rights reserved."), QRect(8, 104, 257, 13), true);
  Label1 = MakeLabel(Panel1, "Label1", QStringLiteral("https://zeruzodevororaz.org/"), QRect(8, 128, 257, 13), true);

  // A screen reader reads the labels of a dialog that it opens, leaving out
  // those of one or two words as likely labels of controls: these two say
  // what they are in three words.
  Version->setAccessibleName(tr("Program version: %1").arg(QLatin1String(ZdrVersion::Version)));
  Label1->setAccessibleName(tr("Web address: %1").arg(Label1->text()));

  OKButton = ZdrMakeButton(this, "OKButton", tr("OK"), QRect(111, 180, 75, 25));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
  // Small enough for any screen the main window fits: only placed.
  FScreenFit = new TZdrScreenFit(this);
}

void TAboutBox::Present() { ZdrPresentWindow(this, *FScreenFit, FShownBefore); }

void TAboutBox::OKButtonClick() { hide(); }

void TAboutBox::keyPressEvent(QKeyEvent *event) {
  if (ZdrPressDefaultButton(event, OKButton) || ZdrCloseOnEscape(event, this))
    return;
  QWidget::keyPressEvent(event);
}
