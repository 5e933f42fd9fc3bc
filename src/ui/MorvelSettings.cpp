#include "ui/MorvelSettings.h"

#include <QDir>
#include <QSettings>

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
    s.Typ1 = values.value("Typ1", s.Typ1).toInt();
    s.Typ1Start = values.value("Typ1Start", s.Typ1Start).toInt();
    s.Typ2 = values.value("Typ2", s.Typ2).toInt();
    s.FastSlow = values.value("FastSlow", 1).toInt() != 0;
    s.PageIndex = values.value("PageIndex", s.PageIndex).toInt();
    return s;
}

void MorvelSettings::write() const {
    QSettings values = settingsStore();
    values.setValue("LoadPath", LoadPath);
    values.setValue("SavePath", SavePath);
    values.setValue("Typ1", Typ1);
    values.setValue("Typ1Start", Typ1Start);
    values.setValue("Typ2", Typ2);
    values.setValue("FastSlow", FastSlow ? 1 : 0);
    values.setValue("PageIndex", PageIndex);
    values.sync();
}
