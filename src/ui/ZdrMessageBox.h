#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's one way to tell the user something: a modal message box
// with a caption, a text, one OK button and no icon. Tests install a hook
// that receives the caption and the text instead of a box being shown.
using TMessageBoxHook = std::function<void(const QString &caption, const QString &text)>;

void ShowMessageBox(QWidget *parent, const QString &caption, const QString &text);

// Installs hook in place of the real message box (an empty hook restores
// it) and gives back the one installed before.
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);
