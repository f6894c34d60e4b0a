#pragma once

#include <QFont>

// The windows are laid out in pixels for "MS Sans Serif", 8 point. The
// first call registers the copy of that face that the fonts-wine package
// ships. It is a bitmap face of which Qt can use only the 13-pixel cell,
// the one Windows uses for 8 point; every other size, and every size when
// the face is missing, gets "Liberation Sans" with the character height
// (in pixels at 96 dots per inch) that the point size stands for.
QFont ZdrWindowFont(int pointSize);
