#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The program speaks the first language of the user's list that it ships a
// catalogue for, and English, its own, where the list reaches English first,
// holds none of them, or the locale is C or POSIX. Qt's own texts (the stock
// dialogs, the command line's usage) follow in the same language.
//
// Installs the catalogues for `locale`, in place of those it installed
// before, and returns the language chosen ("de", "pt_BR", ...) or an empty
// string for English. Needs an application object; texts made before the
// call stay as they were made.
QString ZdrInstallTranslations(const QLocale &locale = QLocale::system());

// The languages the program ships a catalogue for, as "de", "pt_BR", ...
QStringList ZdrShippedLanguages();
