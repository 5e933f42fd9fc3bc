#pragma once
// Opens the files dropped on a window: installed as an event filter on that window, it accepts a drag that
// carries local files and hands their paths to the open function.
#include <QObject>
#include <QStringList>
#include <functional>

class QWidget;

class FileDrop : public QObject {
    Q_OBJECT
  public:
    FileDrop(QWidget* window, std::function<void(const QStringList&)> open);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const QStringList&)> open_;
};
