/*
 * Reads and writes the user's settings in one per-user INI store and turns the undo budget into
 * bytes. read starts from the struct's defaults and replaces each with its stored value; write
 * stores every value except two that are stored only when they differ from their defaults.
 */
#include "ui/MorvelSettings.h"

#include <unistd.h>
#include <QDir>
#include <QSettings>
#include <algorithm>

QSettings settingsStore() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Morvel danych"));
}

namespace {

QString homeFolder() {
    return QDir::homePath() + QLatin1Char('/');
}

}  // namespace

MorvelSettings MorvelSettings::read() {
    MorvelSettings s;
    const QSettings values = settingsStore();
    s.LoadPath = values.value("LoadPath", homeFolder()).toString();
    s.SavePath = values.value("SavePath", homeFolder()).toString();
    s.Typ1 = type1Mode(values.value("Typ1", int(s.Typ1)).toInt());
    s.Typ1Start = values.value("Typ1Start", s.Typ1Start).toInt();
    s.Typ2 = type2Procedure(values.value("Typ2", int(s.Typ2)).toInt());
    s.FastSlow = values.value("FastSlow", 1).toInt() != 0;
    const int unseen = values.value("Unseen", int(s.Unseen)).toInt();
    // A stored number outside 0 to Error leaves the default policy in place.
    if (unseen >= 0 && unseen <= int(UnseenPolicy::Error)) s.Unseen = UnseenPolicy(unseen);
    s.PageIndex = values.value("PageIndex", s.PageIndex).toInt();
    s.CtrlZQuestion = values.value("CtrlZQuestion", 1).toInt() != 0;
    // A negative stored budget becomes 0, the automatic budget.
    s.UndoBudgetMB = std::max(values.value("UndoBudgetMB", 0).toInt(), 0);
    return s;
}

void MorvelSettings::write() const {
    QSettings values = settingsStore();
    values.setValue("LoadPath", LoadPath);
    values.setValue("SavePath", SavePath);
    values.setValue("Typ1", int(Typ1));
    values.setValue("Typ1Start", Typ1Start);
    values.setValue("Typ2", int(Typ2));
    values.setValue("FastSlow", FastSlow ? 1 : 0);
    values.setValue("Unseen", int(Unseen));
    values.setValue("PageIndex", PageIndex);
    if (!CtrlZQuestion) values.setValue("CtrlZQuestion", 0);              // turned off by the user only
    if (UndoBudgetMB > 0) values.setValue("UndoBudgetMB", UndoBudgetMB);  // set by the user only
    values.sync();
}

// A set budget is taken as MiB: 256 gives 256 × 1,048,576 = 268,435,456 bytes. With 0 it is a
// quarter of physical memory, e.g. 4 GiB on a 16 GiB machine, and 1 GiB when sysconf reports no
// pages or page size.
std::size_t MorvelSettings::undoBudgetBytes() const {
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    if (UndoBudgetMB > 0) return std::size_t(UndoBudgetMB) * kMiB;
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 1024 * kMiB;
    return std::size_t(pages) * std::size_t(pageSize) / 4;
}
