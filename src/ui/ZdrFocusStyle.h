#pragma once

class QPushButton;

// Inset of the focus rectangle from the button's edge, in pixels.
constexpr int ZdrFocusInset = 4;

// Gives the button the classic keyboard-focus cue: while it has the focus
// a dotted rectangle is drawn inside its bevel, so that the focused button
// (the one Enter and Space press) looks different from a default button
// that merely has the heavier frame.
void ZdrShowButtonFocus(QPushButton *button);
