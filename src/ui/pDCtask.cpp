/*
 * Shows a scrollable dialog of column check boxes placed by markingBoxes, with three buttons on
 * top. It hands the checked columns to apply_ on Ok or Enter. boxes_ is indexed by 0-based column;
 * a column that markingBoxes gives no box stays null and reads as unchecked.
 */
#include "ui/pDCtask.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "dataset/ContinuousMarking.h"
#include "ui/DialogKit.h"

namespace {

QPushButton* button(const QString& caption, const char* name, int left, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    // The three buttons share one row at the group's top, 13 pixels down, each 120 by 20.
    b->setGeometry(left, 13, 120, 20);
    return b;
}

}  // namespace

pDCtask::pDCtask(int cols, int classNumber, const Flags* flags, Apply apply, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      cols_(std::max(cols, 0)),
      classNumber_(classNumber),
      apply_(std::move(apply)) {
    setAttribute(Qt::WA_DeleteOnClose);
    DialogForm* form = DialogForm::build(this, {QStringLiteral("Zaznaczanie atrybutów o charakterze ciągłym"),
                                                "pDCtask", "editing.html#continuous", 11});
    form->onReturn([this] { accept(); });
    build(flags);
}

void pDCtask::build(const Flags* flags) {
    // The group box scrolls when the rows of boxes pass the window's height.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // the boxes take the focus; the area follows it
    scroll->setWidgetResizable(true);
    auto* group = new QGroupBox(scroll);
    scroll->setWidget(group);
    layout->addWidget(scroll);
    QPushButton* on = button(QStringLiteral("Włącz wszystkie"), "wlacz", 50, group);
    QPushButton* ok = button(QStringLiteral("Ok"), "okp", 200, group);
    QPushButton* off = button(QStringLiteral("Wyłącz wszystkie"), "wylacz", 350, group);
    ok->setDefault(true);
    connect(on, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(off, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(ok, &QPushButton::clicked, this, &pDCtask::accept);
    // Every column starts without a box; the loop fills only the columns that markingBoxes lists.
    boxes_.assign(std::size_t(cols_), nullptr);
    int bottom = 0;
    QWidget* previous = off;
    for (const MarkingBox& b : markingBoxes(cols_, classNumber_)) {
        // Captions are 1-based: column 4 gets the caption "5" and the object name "c5".
        const QString number = QString::number(b.column + 1);
        auto* box = new QCheckBox(number, group);
        box->setObjectName(QLatin1Char('c') + number);
        box->setAccessibleName(QStringLiteral("Kolumna ") + number);
        box->setGeometry(b.left, b.top, 60, 17);
        // A box starts checked only when flags were given, cover its column, and hold exactly 1
        // for it.
        box->setChecked(flags && std::size_t(b.column) < flags->size() &&
                        (*flags)[std::size_t(b.column)] == 1);
        // The Tab order runs from "Wyłącz wszystkie" through the boxes in the order markingBoxes
        // gives them.
        setTabOrder(previous, box);
        previous = box;
        boxes_[std::size_t(b.column)] = box;
        bottom = std::max(bottom, b.top + 17);
    }
    // bottom is the lowest edge of any box. A minimum height 10 pixels below it makes the scroll
    // area scroll once the window is shorter.
    group->setMinimumSize(530, bottom + 10);
    move(400, 150);
    const int height = markingWindowHeight(cols_);
    const QScreen* screen = this->screen();
    // The height is capped at the screen's available height minus 60. Without a screen, the full
    // height is used.
    resize(540, screen ? std::min(height, screen->availableGeometry().height() - 60) : height);
    // Enter applies at once: the focus starts on the first box (on "Ok" without boxes).
    QWidget* first = ok;
    for (QCheckBox* box : boxes_)
        if (box && first == ok) first = box;
    first->setFocus();
}

QCheckBox* pDCtask::box(int number) const {
    // Numbers outside 1..cols_ give null, as the class column does.
    return number >= 1 && number <= cols_ ? boxes_[std::size_t(number - 1)] : nullptr;
}

void pDCtask::checkAll(bool on) {
    for (QCheckBox* box : boxes_)
        if (box) box->setChecked(on);
}

void pDCtask::accept() {
    std::vector<bool> checked(std::size_t(cols_), false);
    for (std::size_t i = 0; i < boxes_.size(); ++i) checked[i] = boxes_[i] && boxes_[i]->isChecked();
    // A false from apply_ leaves the dialog open with the boxes as they are.
    if (!apply_(checked)) return;
    hide();
    QDialog::accept();
}
