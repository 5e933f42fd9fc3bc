/*
 * Builds the about box. A raised panel holds the program picture, name, version, authors and a
 * comment, above a group box of four system lines, with an OK button below. Labels are found again
 * by object name through line(), so formCreate() can append this machine's memory, processor and
 * system text to captions made earlier. Enter, Return and Escape all accept the box, and it is
 * centred on its screen's available area each time it is shown.
 */
#include "ui/mOprogramie.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/SystemInfo.h"
#include "ui/ProgramIcon.h"

namespace {
constexpr int kPictureSide = 85;
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("O programie"));
    setAccessibleName(windowTitle());
    setProperty("helpPage", QStringLiteral("main-menu.html#about"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(buildPanel());
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("OKButton");
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    outer->addWidget(ok, 0, Qt::AlignHCenter);
    // This is set after both the panel and the button are in the layout, so the box takes its
    // contents' size and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // This must follow buildPanel(): formCreate() looks up labels that buildPanel() created, and
    // findChild returns null for a name that does not exist yet.
    formCreate();
    ok->setFocus();
}

QLabel* TAboutBox::addLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QWidget* TAboutBox::buildPanel() {
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* grid = new QGridLayout(panel);
    auto* icon = new QLabel(panel);
    icon->setObjectName("ProgramIcon");
    icon->setAccessibleName(QStringLiteral("Ikona programu Morvel"));
    // The picture and its label share the 85-pixel side, and the label spans the three rows of
    // name, version and authors.
    icon->setPixmap(programPicture(kPictureSide));
    icon->setFixedSize(kPictureSide, kPictureSide);
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    QFont big = font();
    big.setBold(true);
    // The bold font is 1.2 times the dialog's font: a 9-point font gives 10.8 points.
    big.setPointSizeF(big.pointSizeF() * 1.2);
    // This label is not placed when it is made. The next line finds it by its object name among
    // the dialog's children and puts it in the grid.
    addLabel(panel, "ProductName", QStringLiteral("Nazwa programu: Morvel"))->setFont(big);
    grid->addWidget(line("ProductName"), 0, 1);
    grid->addWidget(addLabel(panel, "Version", QStringLiteral("Wersja: 1.0")), 1, 1);
    grid->addWidget(addLabel(panel, "Copyright", QStringLiteral("Autorzy: zespół programistów Morvel")), 2,
                    1);
    QLabel* comment = addLabel(panel, "Comments",
                               QStringLiteral("Edytor zbiorów danych dla programów klasyfikujących: formaty "
                                              "KNN, FSM, C4.5 i własne, transformacje cech symbolicznych, "
                                              "PCA, standaryzacja i statystyka w klasach."));
    comment->setWordWrap(true);
    grid->addWidget(comment, 3, 0, 1, 2);
    grid->addWidget(buildSystemBox(panel), 4, 0, 1, 2);
    // Column 1 takes all extra width, so the texts widen while the picture's column keeps its
    // size.
    grid->setColumnStretch(1, 1);
    panel->setMinimumWidth(480);
    return panel;
}

QWidget* TAboutBox::buildSystemBox(QWidget* parent) {
    auto* box = new QGroupBox(QStringLiteral("Informacje o systemie"), parent);
    box->setObjectName("GroupBox1");
    auto* grid = new QGridLayout(box);
    // Each caption ends in ": ", so the figure that formCreate() appends follows it on the same
    // line.
    grid->addWidget(addLabel(box, "Ram0", QStringLiteral("Pamięć RAM: ")), 0, 0);
    grid->addWidget(addLabel(box, "Ram1", QStringLiteral("Wolna pamięć: ")), 0, 1);
    grid->addWidget(addLabel(box, "CPU", QStringLiteral("CPU: ")), 1, 0, 1, 2);
    QLabel* system = addLabel(box, "System", QStringLiteral("System: "));
    system->setWordWrap(true);
    grid->addWidget(system, 2, 0, 1, 2);
    return box;
}

QLabel* TAboutBox::line(const char* name) const {
    return findChild<QLabel*>(QString::fromLatin1(name));
}

// Appends this machine's facts to the captions of the four lines.
void TAboutBox::formCreate() {
    const auto append = [this](const char* name, const std::string& text) {
        QLabel* label = line(name);
        label->setText(label->text() + QString::fromStdString(text));
    };
    // Memory is read once, so the total and free figures come from the same reading.
    const machine::Memory memory = machine::readMemory();
    append("Ram0", machine::kilobytes(memory.totalBytes));
    append("Ram1", machine::kilobytes(memory.availableBytes));
    append("CPU", machine::processorText(machine::readProcessor()));
    append("System", machine::systemText(machine::readSystem()));
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // Escape accepts rather than rejects, so every key that closes the box gives the same result.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centring happens after the base show, once the box has its size. For a 500×400 box on a
    // 1920×1040 area at 0,0, the box moves to 710,320. When screen() is null the box stays where
    // it was.
    if (const QScreen* where = screen()) move(where->availableGeometry().center() - rect().center());
}
