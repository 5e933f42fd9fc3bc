#include "ui/pDCtask.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "dataset/ContinuousMarking.h"
#include "dataset/SettingsSteps.h"
#include "ui/DialogInput.h"
#include "ui/mDokument.h"

namespace {

QPushButton* button(const QString& caption, const char* name, int left, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(caption);
    b->setGeometry(left, 13, 120, 20);
    return b;
}

}  // namespace

pDCtask::pDCtask(TDokument* document)
    : QDialog(document,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      doc_(document) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("pDCtask"));
    setProperty("helpPage", QStringLiteral("editing.html#continuous"));
    const mApp& data = *document->dataset();
    cols_ = std::max(data.getOption().cols, 0);
    classNumber_ = data.classColumnNumber();
    build();
    document->markBusy(true);
    connect(this, &QDialog::finished, this, [this] {
        if (doc_) doc_->markBusy(false);
    });
}

void pDCtask::build() {
    const QString title = QStringLiteral("Zaznaczanie atrybutów o charakterze ciągłym");
    setDialogLook(this, title, 11);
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
    const Flags* flags = doc_->dataset()->getContinuous();
    boxes_.assign(std::size_t(cols_), nullptr);
    int bottom = 0;
    QWidget* previous = off;
    for (const MarkingBox& b : markingBoxes(cols_, classNumber_)) {
        const QString number = QString::number(b.column + 1);
        auto* box = new QCheckBox(number, group);
        box->setObjectName(QLatin1Char('c') + number);
        box->setAccessibleName(QStringLiteral("Kolumna ") + number);
        box->setGeometry(b.left, b.top, 60, 17);
        box->setChecked(flags && std::size_t(b.column) < flags->size() &&
                        (*flags)[std::size_t(b.column)] == 1);
        setTabOrder(previous, box);
        previous = box;
        boxes_[std::size_t(b.column)] = box;
        bottom = std::max(bottom, b.top + 17);
    }
    group->setMinimumSize(530, bottom + 10);
    move(400, 150);
    const int height = markingWindowHeight(cols_);
    const QScreen* screen = this->screen();
    resize(540, screen ? std::min(height, screen->availableGeometry().height() - 60) : height);
    // Enter applies at once: the focus starts on the first box (on "Ok" without boxes).
    QWidget* first = ok;
    for (QCheckBox* box : boxes_)
        if (box && first == ok) first = box;
    first->setFocus();
}

QCheckBox* pDCtask::box(int number) const {
    return number >= 1 && number <= cols_ ? boxes_[std::size_t(number - 1)] : nullptr;
}

void pDCtask::checkAll(bool on) {
    for (QCheckBox* box : boxes_)
        if (box) box->setChecked(on);
}

void pDCtask::accept() {
    hide();
    if (doc_ && doc_->dataset()) {
        mApp& data = *doc_->dataset();
        std::vector<bool> checked(std::size_t(cols_), false);
        for (std::size_t i = 0; i < boxes_.size(); ++i) checked[i] = boxes_[i] && boxes_[i]->isChecked();
        doc_->recordChange(continuousStep(data, markedFlags(cols_, classNumber_, checked)));
    }
    QDialog::accept();
}
