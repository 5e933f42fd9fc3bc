/*
 * Builds the PCA dialog's options and, on OK or on the linear-combination button, reads them into
 * options_, marks the main document and any second document busy and launches one ChangeTask that
 * applies the run's changes to both. A QPointer to the main document's window is checked before
 * either start, so the dialog rejects once that window is gone. Starting a task sets started_ and
 * accepts the dialog; the pressed buttons are disabled first.
 */
#include "ui/PCAUnit.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pca/PcaSteps.h"
#include "tasks/ChangeTask.h"
#include "tasks/mTasks.h"
#include "ui/DialogKit.h"

namespace {

const char* const kDigitsOnly =
    "W dostępne okienka edycyjne trzeba wpisywać cyfry!\nUstawiam wartości domyślne!";

// A labelled edit with its UTF-8 label, object name and default text, at most 110 pixels wide.
QLineEdit* numberEdit(QGridLayout* grid, int row, const char* label, const char* text, const char* name,
                      QWidget* parent) {
    QLineEdit* edit =
        labelledEdit(grid, row, QString::fromUtf8(label), name, QString::fromUtf8(text), parent);
    edit->setMaximumWidth(110);
    return edit;
}

}  // namespace

// guard_ watches the main document's object, and the fixed size constraint at the end keeps the
// dialog at its laid-out size.
TPCAForm::TPCAForm(TaskDocument* main, TaskDocument* second, FileChooser chooser, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      second_(second),
      guard_(main->object()),
      chooser_(std::move(chooser)) {
    DialogForm* form = DialogForm::build(this, {QStringLiteral("PCA"), "PCAForm", "pca.html"});
    // Return starts the linear combination when its button has the focus, else the PCA.
    form->onReturn([this] {
        if (combination_->hasFocus() && combination_->isEnabled())
            combinationClicked();
        else if (ok_->isEnabled())
            okClicked();
    });
    auto* outer = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Opcje procedury PCA"), this);
    group->setObjectName("GroupBox1");
    outer->addWidget(group);
    buildOptions(group);
    connect(ok_, &QPushButton::clicked, this, &TPCAForm::okClicked);
    connect(combination_, &QPushButton::clicked, this, &TPCAForm::combinationClicked);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TPCAForm::buildOptions(QWidget* group) {
    auto* grid = new QGridLayout(group);
    // Defaults are 50 iterations, an EPS of "0,000001" written with a decimal comma, and 3 values.
    iterations_ = numberEdit(grid, 0, "Liczba iteracji", "50", "Literacji", group);
    eps_ = numberEdit(grid, 1, "Dokładność obliczeń EPS", "0,000001", "Dobliczn", group);
    components_ = numberEdit(grid, 2, "Ilość wyznacznych wartości", "3", "Edit2", group);
    grid->addWidget(new QLabel(QStringLiteral("Sposoby wyznaczania wartości własnych"), group), 3, 0, 1, 2);
    auto* methods = new QWidget(group);
    auto* methodRow = new QVBoxLayout(methods);
    methodRow->setContentsMargins(12, 0, 0, 0);
    qr_ = radioButton(QStringLiteral("Metoda QR"), "RadioButton4", methods);
    qr_->setChecked(true);
    wielandt_ = radioButton(QStringLiteral("Metoda redukcji Wielandta"), "RadioButton5", methods);
    methodRow->addWidget(qr_);
    methodRow->addWidget(wielandt_);
    grid->addWidget(methods, 4, 0, 1, 2);
    zeroSmall_ = checkBox(QStringLiteral("Zerowanie wartości mniejszych od EPS"), "CheckBox1", group);
    log_ = checkBox(QStringLiteral("Loguj wykonywane operacje do pliku"), "CheckBox2", group);
    grid->addWidget(zeroSmall_, 5, 0, 1, 2);
    grid->addWidget(log_, 6, 0, 1, 2);
    auto* precision = new QGroupBox(QStringLiteral("Precyzja rachunków procedury PCA"), group);
    precision->setObjectName("GroupBox2");
    auto* precisionRow = new QVBoxLayout(precision);
    const char* const captions[] = {"Float 32 bity", "Double 64 bity", "Long double 80 bitów"};
    // The precision buttons are named RadioButton1 to RadioButton3, so precisionButton(p) takes p
    // from 1 to 3; long double starts checked.
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "RadioButton" + QByteArray::number(i + 1);
        precision_[i] = radioButton(QString::fromUtf8(captions[i]), name.constData(), precision);
        precisionRow->addWidget(precision_[i]);
    }
    precision_[2]->setChecked(true);
    grid->addWidget(precision, 7, 0, 1, 2);
    combination_ = new QPushButton(QStringLiteral("Kombinacja liniowa"), group);
    combination_->setObjectName("Kombinacja");
    combination_->setAutoDefault(false);
    ok_ = ::okButton(group);
    grid->addWidget(combination_, 8, 0);
    grid->addWidget(ok_, 8, 1);
    setTabChain({iterations_, eps_, components_, qr_, zeroSmall_, log_, precision_[2], combination_, ok_});
}

// The three numbers into the options, with the out-of-range rules; a text that is not a number is set back
// to its default and nothing is read.
bool TPCAForm::readNumbers() {
    // All three texts are parsed before anything is stored; if any fails, each failing field is
    // reset and options_ stays as it was.
    const NumberField iterationsField(iterations_, QStringLiteral("50")),
        epsField(eps_, QStringLiteral("0,000001")), componentsField(components_, QStringLiteral("3"));
    const std::optional<int> iterations = iterationsField.integer();
    const std::optional<double> eps = epsField.real();
    const std::optional<int> components = componentsField.integer();
    if (!iterations) iterationsField.reset();
    if (!eps) epsField.reset();
    if (!components) componentsField.reset();
    if (!iterations || !eps || !components) return false;
    options_.iterations = *iterations;
    // Out-of-range values are replaced: iterations "0" gives 50, an EPS that is not above zero
    // gives 1e-11 with "0,00000000001" in its field, and components below 1 give 3.
    if (*iterations < 1) iterationsField.reset(), options_.iterations = 50;
    options_.eps = (long double)*eps;
    if (!(*eps > 0)) eps_->setText(QStringLiteral("0,00000000001")), options_.eps = 1e-11L;
    options_.components = *components;
    if (*components < 1) componentsField.reset(), options_.components = 3;
    return true;
}

// Sends the busy message to each document's object, skipping a missing second document.
void TPCAForm::markBusy() {
    for (TaskDocument* d : {main_, second_})
        if (d) sendMessage(d->object(), Msg::Busy, BusyParam::Busy);
}

// The task of the PCA or of the linear combination; the documents are busy already.
template <typename Run>
void TPCAForm::start(Run run) {
    // The run's changes for the main and second document, with the outcome's messages, become the
    // task's steps; markedBusy tells the task the documents were marked already, and it runs at
    // the main document's priority.
    auto* task = new ChangeTask(main_, second_, [run](mApp& main, mApp* second) mutable {
        PcaChanges changes = run(main, second);
        return ChangeSteps{std::move(changes.main), std::move(changes.second),
                           std::move(changes.outcome.messages)};
    });
    task->markedBusy()->launch(main_->priority());
    started_ = true;
}

void TPCAForm::okClicked() {
    // The main document's window is gone: the dialog closes without starting anything.
    if (!guard_) return reject();
    if (!readNumbers()) {
        // A result the user did not ask for would replace the table: nothing starts.
        showMessage(MessageTitle::Attention, QString::fromUtf8(kDigitsOnly), this);
        return;
    }
    ok_->setEnabled(false);
    options_.logToFile = log_->isChecked();
    options_.zeroSmall = zeroSmall_->isChecked();
    // Neither of the first two buttons checked means long double; an unchecked QR button means the
    // Wielandt reduction.
    options_.precision = precision_[0]->isChecked()   ? PcaPrecision::Float
                         : precision_[1]->isChecked() ? PcaPrecision::Double
                                                      : PcaPrecision::LongDouble;
    options_.qrMethod = qr_->isChecked();
    markBusy();
    sendMessage(main_->mainWindow(), Msg::StatusText, StatusText::Pca);
    // The task gets its own copy of the options, taken when OK is pressed.
    mPCAOption options = options_;
    start([options](mApp& main, mApp* second) mutable { return pcaWithSteps(options, main, second); });
    accept();
}

void TPCAForm::combinationClicked() {
    if (!guard_) return reject();
    ok_->setEnabled(false);
    combination_->setEnabled(false);
    options_.logToFile = false;  // the linear combination writes no log
    FileRequest request;
    request.title = QStringLiteral("Wybierz plik zawierający wektory własne (w wierszach)");
    request.filters = {QStringLiteral("Pliki tekstowe (*.txt)"), QStringLiteral("Wszystkie pliki (*.*) (*)")};
    request.filterIndex = 1;
    const FileChoice choice = chooser_(request);
    // Proceeds only for an accepted choice that names an existing regular file while the main
    // window still exists, checked again after the chooser returns; otherwise the dialog rejects.
    if (choice.accepted && QFileInfo(choice.fileName).isFile() && guard_) {
        sendMessage(main_->mainWindow(), Msg::StatusText, StatusText::Combination);
        markBusy();
        // The name is encoded the way Qt encodes local file names, for the task's std::string.
        const std::string file = QFile::encodeName(choice.fileName).toStdString();
        start([file](mApp& main, mApp* second) { return combinationWithSteps(main, second, file); });
        return accept();
    }
    reject();
}
