/*
 * Installs an accessibility factory once per process; it reports widgets whose class is TSchowek
 * or TAnalizaForm as windows. For any other class it returns nullptr, so those widgets keep their
 * default interface.
 */
#include "ui/WindowRole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <mutex>

namespace {

bool isOwnWindow(const QString& className) {
    return className == QLatin1String("TSchowek") || className == QLatin1String("TAnalizaForm");
}

QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType() || !isOwnWindow(className)) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

void announceAsWindow(QWidget*) {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(windowInterface); });
}
