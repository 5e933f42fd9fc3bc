#pragma once
// TPCAForm: the PCA dialog. OK starts the PCA task, "Kombinacja liniowa" the linear combination with
// eigenvectors read from a file, on the main document and, for a pair, its test document.
#include <QDialog>
#include <QPointer>

#include "pca/mPCAOption.h"
#include "ui/FileChooser.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TaskDocument;

class TPCAForm : public QDialog {
    Q_OBJECT
  public:
    // second: the test document of a pair, or none. chooser picks the eigenvector file.
    TPCAForm(TaskDocument* main, TaskDocument* second, FileChooser chooser, QWidget* parent = nullptr);

    // The PCA log file, when the run logs ("PcaLogData.txt" in the working folder unless told).
    void setLogFile(const std::string& file) { options_.logFile = file; }
    // A task was started.
    bool started() const { return started_; }
    const mPCAOption& options() const { return options_; }

    QLineEdit* iterationsEdit() const { return iterations_; }
    QLineEdit* epsEdit() const { return eps_; }
    QLineEdit* componentsEdit() const { return components_; }
    QRadioButton* qrButton() const { return qr_; }
    QRadioButton* wielandtButton() const { return wielandt_; }
    QCheckBox* zeroSmallBox() const { return zeroSmall_; }
    QCheckBox* logBox() const { return log_; }
    QRadioButton* precisionButton(int precision) const { return precision_[precision - 1]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* combinationButton() const { return combination_; }

  private:
    void buildOptions(QWidget* group);
    void okClicked();
    void combinationClicked();
    bool readNumbers();
    void markBusy();
    template <typename Run>
    void start(Run run);

    TaskDocument* main_;
    TaskDocument* second_;
    QPointer<QObject> guard_;  // the main document's window
    FileChooser chooser_;
    mPCAOption options_;
    bool started_ = false;
    QLineEdit* iterations_ = nullptr;
    QLineEdit* eps_ = nullptr;
    QLineEdit* components_ = nullptr;
    QRadioButton* qr_ = nullptr;
    QRadioButton* wielandt_ = nullptr;
    QCheckBox* zeroSmall_ = nullptr;
    QCheckBox* log_ = nullptr;
    QRadioButton* precision_[3] = {};
    QPushButton* ok_ = nullptr;
    QPushButton* combination_ = nullptr;
};
