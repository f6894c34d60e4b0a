/*
 * Registers one accessibility factory with the toolkit that maps the program's own widget class
 * names to accessible interfaces: a spoken notice gets its own notification interface, the listed
 * window and panel classes get a plain widget interface with a fixed role, and every other class
 * or non-widget object gets null.
 */
#include "ui/ZdrAccessibility.h"

#include "ui/SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1StringView>
#include <QString>
#include <QWidget>

namespace {

struct TRoleOfClass {
  QLatin1StringView ClassName;
  QAccessible::Role Role;
};

// By class name, as the toolkit asks for every class up the hierarchy.
constexpr TRoleOfClass kRoles[] = {
    {QLatin1StringView("TfrmHelpScreen"), QAccessible::Window},
    {QLatin1StringView("TfrmChart"), QAccessible::Window},
    {QLatin1StringView("TAboutBox"), QAccessible::Dialog},
    {QLatin1StringView("TColouredPanel"), QAccessible::Pane},
    {QLatin1StringView("TBevelPanel"), QAccessible::Pane},
};

QAccessibleInterface *ProgramClassInterface(const QString &className, QObject *object) {
  if (!object || !object->isWidgetType())
    return nullptr;
  if (className == QLatin1StringView("TSpokenNotice"))
    return new TSpokenNoticeAccessible(static_cast<TSpokenNotice *>(object));
  for (const TRoleOfClass &entry : kRoles)
    if (className == entry.ClassName)
      return new QAccessibleWidget(static_cast<QWidget *>(object), entry.Role);
  return nullptr;
}

} // namespace

void ZdrInstallAccessibleRoles() {
  // The static's initializer runs only on the first call, so repeated calls never install the
  // factory twice.
  static const bool installed = [] {
    QAccessible::installFactory(ProgramClassInterface);
    return true;
  }();
  (void)installed;
}
