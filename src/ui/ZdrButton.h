#pragma once

class QPushButton;
class QRect;
class QString;
class QWidget;

// A push button as every window makes its buttons: its object name, its
// caption and place, an accessible name that is the caption without its
// mnemonic mark, and the classic keyboard-focus cue (ZdrShowButtonFocus).
QPushButton *ZdrMakeButton(QWidget *parent, const char *name, const QString &caption, const QRect &place);
