#pragma once

class QPushButton;
class QRect;
class QString;
class QWidget;

// A push button as every window makes its buttons: its object name, its
// caption and place, an accessible name that is the caption without its
// mnemonic mark, and the classic keyboard-focus cue (ZdrShowButtonFocus).
// A caption too long for the place widens the button about its centre.
QPushButton *ZdrMakeButton(QWidget *parent, const char *name, const QString &caption, const QRect &place);

// A caption as it reads: without its mnemonic mark.
QString ZdrCaptionWithoutMnemonic(const QString &caption);

// How many pixels the button's caption, in its font, is wider than the room
// inside the button's focus rectangle; 0 when it fits.
int ZdrCaptionOverflow(const QPushButton *button);
