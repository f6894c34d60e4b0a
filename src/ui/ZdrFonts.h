#pragma once

#include <QFont>

// The windows are laid out in pixels for "MS Sans Serif", 8 point. The
// first call registers the copy of that face that the fonts-wine package
// ships. It is a bitmap face of which Qt can use only the 13-pixel cell,
// the one Windows uses for 8 point, and which does not grow with the
// display scale. So it is used only where a layout pixel is one device
// pixel; at any other scale 8 point gets fonts-wine's outline Tahoma, the
// face that took over from "MS Sans Serif" with the same cell, at its
// character height. Every other size, and every size when those faces are
// missing, gets "Liberation Sans" with the character height (in pixels at
// 96 dots per inch) that the point size stands for.
QFont ZdrWindowFont(int pointSize);
