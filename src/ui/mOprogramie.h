#pragma once
// TAboutBox: the about box. Besides the program's name, version, author and a comment it shows four lines
// about this machine: total and free memory, the processor and the operating system.
#include <QDialog>

class QLabel;

class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* line(const char* name) const;  // "Ram0", "Ram1", "CPU", "System", "ProductName", ...

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildPanel();
    QWidget* buildSystemBox(QWidget* parent);
    QLabel* addLabel(QWidget* parent, const char* name, const QString& text);
    void formCreate();
};
