#include "ui/PCAUnit.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "pca/PcaSteps.h"
#include "tasks/ChangeTask.h"
#include "tasks/mTasks.h"
#include "ui/DialogInput.h"
#include "ui/mDokument.h"

namespace {

const char* const kDigitsOnly =
    "W dostępne okienka edycyjne trzeba wpisywać cyfry!\nUstawiam wartości domyślne!";

QLineEdit* labelledEdit(QGridLayout* grid, int row, const char* label, const char* text, const char* name,
                        QWidget* parent) {
    auto* caption = new QLabel(QString::fromUtf8(label), parent);
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(name);
    edit->setAccessibleName(caption->text());
    edit->setMaximumWidth(110);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

}  // namespace

TPCAForm::TPCAForm(TDokument* main, TDokument* second, FileChooser chooser, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      second_(second),
      chooser_(std::move(chooser)) {
    setObjectName("PCAForm");
    setDialogLook(this, QStringLiteral("PCA"));
    setProperty("helpPage", QStringLiteral("pca.html"));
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
    iterations_ = labelledEdit(grid, 0, "Liczba iteracji", "50", "Literacji", group);
    eps_ = labelledEdit(grid, 1, "Dokładność obliczeń EPS", "0,000001", "Dobliczn", group);
    components_ = labelledEdit(grid, 2, "Ilość wyznacznych wartości", "3", "Edit2", group);
    grid->addWidget(new QLabel(QStringLiteral("Sposoby wyznaczania wartości własnych"), group), 3, 0, 1, 2);
    auto* methods = new QWidget(group);
    auto* methodRow = new QVBoxLayout(methods);
    methodRow->setContentsMargins(12, 0, 0, 0);
    qr_ = new QRadioButton(QStringLiteral("Metoda QR"), methods);
    qr_->setObjectName("RadioButton4");
    qr_->setChecked(true);
    wielandt_ = new QRadioButton(QStringLiteral("Metoda redukcji Wielandta"), methods);
    wielandt_->setObjectName("RadioButton5");
    methodRow->addWidget(qr_);
    methodRow->addWidget(wielandt_);
    grid->addWidget(methods, 4, 0, 1, 2);
    zeroSmall_ = new QCheckBox(QStringLiteral("Zerowanie wartości mniejszych od EPS"), group);
    zeroSmall_->setObjectName("CheckBox1");
    log_ = new QCheckBox(QStringLiteral("Loguj wykonywane operacje do pliku"), group);
    log_->setObjectName("CheckBox2");
    grid->addWidget(zeroSmall_, 5, 0, 1, 2);
    grid->addWidget(log_, 6, 0, 1, 2);
    auto* precision = new QGroupBox(QStringLiteral("Precyzja rachunków procedury PCA"), group);
    precision->setObjectName("GroupBox2");
    auto* precisionRow = new QVBoxLayout(precision);
    const char* const captions[] = {"Float 32 bity", "Double 64 bity", "Long double 80 bitów"};
    for (int i = 0; i < 3; ++i) {
        precision_[i] = new QRadioButton(QString::fromUtf8(captions[i]), precision);
        precision_[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        precisionRow->addWidget(precision_[i]);
    }
    precision_[2]->setChecked(true);
    grid->addWidget(precision, 7, 0, 1, 2);
    combination_ = new QPushButton(QStringLiteral("Kombinacja liniowa"), group);
    combination_->setObjectName("Kombinacja");
    combination_->setAutoDefault(false);
    ok_ = new QPushButton(QStringLiteral("OK"), group);
    ok_->setObjectName("OK");
    ok_->setDefault(true);
    grid->addWidget(combination_, 8, 0);
    grid->addWidget(ok_, 8, 1);
    setTabChain({iterations_, eps_, components_, qr_, zeroSmall_, log_, precision_[2], combination_, ok_});
}

// The three numbers into the options, with the out-of-range rules; a text that is not a number is set back
// to its default and nothing is read.
bool TPCAForm::readNumbers() {
    bool okIterations = false, okEps = false, okComponents = false;
    const int iterations = readInteger(iterations_->text(), &okIterations);
    const double eps = readReal(eps_->text(), &okEps);
    const int components = readInteger(components_->text(), &okComponents);
    if (!okIterations) iterations_->setText(QStringLiteral("50"));
    if (!okEps) eps_->setText(QStringLiteral("0,000001"));
    if (!okComponents) components_->setText(QStringLiteral("3"));
    if (!okIterations || !okEps || !okComponents) return false;
    options_.iterations = iterations;
    if (iterations < 1) iterations_->setText(QStringLiteral("50")), options_.iterations = 50;
    options_.eps = (long double)eps;
    if (!(eps > 0)) eps_->setText(QStringLiteral("0,00000000001")), options_.eps = 1e-11L;
    options_.components = components;
    if (components < 1) components_->setText(QStringLiteral("3")), options_.components = 3;
    return true;
}

void TPCAForm::markBusy() {
    for (TDokument* d : {main_.data(), second_.data()})
        if (d) d->markBusy(true);
}

// The task of the PCA or of the linear combination; the documents are busy already.
template <typename Run>
void TPCAForm::start(Run run) {
    auto* task = new ChangeTask(main_, second_, [run](mApp& main, mApp* second) mutable {
        PcaChanges changes = run(main, second);
        return ChangeSteps{std::move(changes.main), std::move(changes.second),
                           std::move(changes.outcome.messages)};
    });
    task->markedBusy()->launch(main_->priority());
    started_ = true;
}

void TPCAForm::okClicked() {
    if (!main_) return reject();
    if (!readNumbers()) {
        // A result the user did not ask for would replace the table: nothing starts.
        showAttention(this, QString::fromUtf8(kDigitsOnly));
        return;
    }
    ok_->setEnabled(false);
    options_.logToFile = log_->isChecked();
    options_.zeroSmall = zeroSmall_->isChecked();
    options_.precision = precision_[0]->isChecked()   ? PcaPrecision::Float
                         : precision_[1]->isChecked() ? PcaPrecision::Double
                                                      : PcaPrecision::LongDouble;
    options_.qrMethod = qr_->isChecked();
    markBusy();
    sendMessage(main_->mainWindow(), Msg::StatusText, StatusText::Pca);
    mPCAOption options = options_;
    start([options](mApp& main, mApp* second) mutable { return pcaWithSteps(options, main, second); });
    accept();
}

void TPCAForm::combinationClicked() {
    if (!main_) return reject();
    ok_->setEnabled(false);
    combination_->setEnabled(false);
    options_.logToFile = false;  // the linear combination writes no log
    FileRequest request;
    request.title = QStringLiteral("Wybierz plik zawierający wektory własne (w wierszach)");
    request.filters = {QStringLiteral("Pliki tekstowe (*.txt)"), QStringLiteral("Wszystkie pliki (*.*) (*)")};
    request.filterIndex = 1;
    const FileChoice choice = chooser_(request);
    if (choice.accepted && QFileInfo(choice.fileName).isFile() && main_) {
        sendMessage(main_->mainWindow(), Msg::StatusText, StatusText::Combination);
        markBusy();
        const std::string file = QFile::encodeName(choice.fileName).toStdString();
        start([file](mApp& main, mApp* second) { return combinationWithSteps(main, second, file); });
        return accept();
    }
    reject();
}

void TPCAForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (combination_->hasFocus() && combination_->isEnabled())
            combinationClicked();
        else if (ok_->isEnabled())
            okClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}
