#pragma once

#include <QFont>

// The windows are laid out in pixels for "MS Sans Serif"; these give every
// window the same face. The first call registers the TrueType version that
// the fonts-wine package ships; without it a metric-compatible sans serif is
// used instead.
QFont ZdrWindowFont(int pointSize);

// The family that ZdrWindowFont() uses ("MS Sans Serif" or the fallback).
QString ZdrWindowFontFamily();
