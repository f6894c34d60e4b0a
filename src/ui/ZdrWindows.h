#pragma once

class QKeyEvent;
class QPushButton;
class QWidget;
class TZdrScreenFit;

// What the help and About windows share: both are modeless windows created
// hidden at start-up that only hide when closed and live until the program
// ends.

// Window font, button-face background, and no say in when the program
// quits: only the main window decides that.
void ZdrPrepareSecondaryWindow(QWidget *window);

// Makes the window visible and brings it to the front without waiting for
// it. The first showing fits it to its screen and centres it there; later
// ones leave it where the user put it.
void ZdrPresentWindow(QWidget *window, TZdrScreenFit &fit, bool &shownBefore);

// Enter pressed anywhere in a window presses its default button, as long as
// that button can be pressed. Returns whether the key was used.
bool ZdrPressDefaultButton(QKeyEvent *event, QPushButton *button);

// Escape alone (the keypad's flag aside): the key that cancels or closes.
// With a modifier it is left to the desktop.
bool ZdrIsPlainEscape(const QKeyEvent *event);

// Escape without modifiers closes the window, as its close box does.
// Returns whether the key was used.
bool ZdrCloseOnEscape(QKeyEvent *event, QWidget *window);
