#pragma once
// Qt's own texts (standard buttons, file dialogs, the sub-window menu, context menus) in Polish, from the
// translation catalogue in Qt's translations folder.
class QCoreApplication;

// Loads qtbase_pl into the application; false when the catalogue is not installed.
bool installPolishTranslations(QCoreApplication& app);
