#include "ui/ZdrTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// Where the build embeds the catalogues, and their names' stem.
const char *const kCatalogueFolder = ":/i18n";
const char *const kCatalogueStem = "zeruzodevororaz_";

struct TInstalled {
  std::unique_ptr<QTranslator> Program;
  std::unique_ptr<QTranslator> Toolkit;
};

TInstalled &Installed() {
  static TInstalled installed;
  return installed;
}

void Remove(std::unique_ptr<QTranslator> &translator) {
  if (translator)
    QCoreApplication::removeTranslator(translator.get());
  translator.reset();
}

// The shipped catalogue for one entry of the user's list of languages
// ("de-AT" finds "de", "zh-Hans-CN" finds "zh_CN"); empty when none fits.
// An English entry is the program's own language: it ends the search.
QString ShippedFor(const QString &uiLanguage, const QStringList &shipped, bool &english) {
  const QLocale locale(uiLanguage);
  english = locale.language() == QLocale::English || locale.language() == QLocale::C;
  if (english)
    return QString();
  const QString name = locale.name();
  for (const QString &candidate : {name, name.section(QLatin1Char('_'), 0, 0)})
    if (shipped.contains(candidate))
      return candidate;
  return QString();
}

} // namespace

QStringList ZdrShippedLanguages() {
  const QString stem = QLatin1String(kCatalogueStem);
  QStringList languages;
  const QStringList files = QDir(QLatin1String(kCatalogueFolder)).entryList({stem + QStringLiteral("*.qm")});
  for (const QString &file : files)
    languages << file.mid(stem.size()).chopped(3);
  return languages;
}

QString ZdrInstallTranslations(const QLocale &locale) {
  TInstalled &installed = Installed();
  Remove(installed.Program);
  Remove(installed.Toolkit);
  if (locale.language() == QLocale::C)
    return QString();

  const QStringList shipped = ZdrShippedLanguages();
  QString language;
  for (const QString &uiLanguage : locale.uiLanguages()) {
    bool english = false;
    language = ShippedFor(uiLanguage, shipped, english);
    if (english || !language.isEmpty())
      break;
  }
  if (language.isEmpty())
    return QString();

  auto program = std::make_unique<QTranslator>();
  if (!program->load(QLatin1String(kCatalogueStem) + language, QLatin1String(kCatalogueFolder)))
    return QString();
  QCoreApplication::installTranslator(program.get());
  installed.Program = std::move(program);
  // Qt's own catalogue is a dependency of the package; without it the
  // stock dialogs stay English and the program's texts are translated all
  // the same.
  auto toolkit = std::make_unique<QTranslator>();
  if (toolkit->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(toolkit.get());
    installed.Toolkit = std::move(toolkit);
  }
  return language;
}
