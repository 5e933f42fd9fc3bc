#include "ui/mFormat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dataset/mApp.h"
#include "tasks/TextCodec.h"
#include "tasks/WindowMessages.h"

TFormatPliku::TFormatPliku(mApp& data, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      data_(data),
      option_(data.getOption()),
      labels_(option_.labelPos) {
    setWindowTitle(QStringLiteral("FormatPliku"));
    setAccessibleName(QStringLiteral("FormatPliku"));
    setObjectName(QStringLiteral("FormatPliku"));
    setProperty("helpPage", QStringLiteral("layouts.html#format-dialog"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setFixedSize(376, 303);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(QStringLiteral("Format plików"), this);
    group_ = group;
    layout->addWidget(group);
    buildControls();
    load();
}

QLabel* TFormatPliku::label(const char* caption, int left, int top, int width) {
    auto* l = new QLabel(QString::fromUtf8(caption), group_);
    l->move(left, top);
    if (width > 0) {
        l->setWordWrap(true);
        l->setFixedWidth(width);
    }
    l->adjustSize();
    return l;
}

QLineEdit* TFormatPliku::edit(const char* name, int left, int top, QLabel* caption) {
    auto* e = new QLineEdit(group_);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(left, top, 65, 22);
    if (caption) {
        caption->setBuddy(e);
        e->setAccessibleName(caption->text());
    }
    return e;
}

QCheckBox* TFormatPliku::check(const char* name, const char* caption, int left, int top, int width) {
    auto* c = new QCheckBox(QString::fromUtf8(caption), group_);
    c->setObjectName(QString::fromLatin1(name));
    c->setAccessibleName(c->text());
    c->setGeometry(left, top, width, 20);
    return c;
}

void TFormatPliku::buildControls() {
    comment_ = edit("EditComment", 147, 16, label("Komentarz", 11, 20));
    separator_ = edit("EditSpace", 146, 49, label("Znaki rozdzielające składowe wektorów", 6, 44, 136));
    label("Początek/koniec wektora", 222, 41, 122);
    start_ = edit("EditStart", 288, 81, label("Początek", 217, 84));
    stop_ = edit("EditEnd", 288, 112, label("Koniec", 218, 115));
    endFile_ = edit("EditEndFile", 146, 80, label("Koniec pliku", 16, 84));
    headerLines_ = edit("EditHeaderLines", 146, 112, label("Linie nagłówka", 14, 115));
    endLine_ = check("CheckBoxEndLine", "Dodawaj koniec lini na końcu wektora (\"\\n\")", 8, 145, 329);
    header_ = check("Header", "Dodawaj nagłówek na początku pliku", 8, 170, 337);
    labelsOn_ = check("Etykieta", "Dodawaj etykiety wektorów", 8, 194, 216);
    prefix_ = edit("Etykiety_name", 233, 191, nullptr);
    prefix_->setAccessibleName(QStringLiteral("Nazwa etykiet"));
    before_ = new QRadioButton(QStringLiteral("Na początku wektorów"), group_);
    before_->setObjectName(QStringLiteral("Na1"));
    before_->setGeometry(8, 219, 177, 20);
    after_ = new QRadioButton(QStringLiteral("Na końcu wektorów"), group_);
    after_->setObjectName(QStringLiteral("Na2"));
    after_->setGeometry(192, 219, 161, 20);
    for (QRadioButton* r : {before_, after_}) r->setAccessibleName(r->text());
    unix_ = check("UNIX", "Zapis w formacie UNIX-owym", 11, 243, 278);
    auto* ok = new QPushButton(QStringLiteral("OK"), group_);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setGeometry(6, 268, 361, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormatPliku::accept);
    connect(labelsOn_, &QCheckBox::clicked, this, &TFormatPliku::labelsSwitched);
    connect(before_, &QRadioButton::clicked, this, [this] { labels_.choose(LabelPosition::Before); });
    connect(after_, &QRadioButton::clicked, this, [this] { labels_.choose(LabelPosition::After); });
    connect(header_, &QCheckBox::clicked, this, [this](bool on) { option_.writeHeader = on ? 1 : 0; });
    QWidget* order[] = {comment_, separator_, endFile_, headerLines_, start_, stop_, endLine_,
                        header_,  labelsOn_,  prefix_,  before_,      after_, unix_, ok};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The document's settings in the controls.
void TFormatPliku::load() {
    const std::array<mString, 8> texts = data_.getFormatTexts();
    QLineEdit* edits[] = {comment_, start_, stop_, separator_, endFile_, headerLines_};
    for (std::size_t i = 0; i < std::size(edits); ++i) edits[i]->setText(fromCp1250(texts[i].view()));
    endLine_->setChecked(texts[6].view() == "1");
    unix_->setChecked(texts[7].view() == "1");
    header_->setChecked(option_.writeHeader == 1);
    labelsOn_->setChecked(labels_.on());
    labelsSwitched(labels_.on());
    prefix_->setText(fromCp1250(option_.labelPrefix.view()));
}

void TFormatPliku::labelsSwitched(bool on) {
    labels_.switchOn(on);
    for (QWidget* w :
         {static_cast<QWidget*>(before_), static_cast<QWidget*>(after_), static_cast<QWidget*>(prefix_)})
        w->setEnabled(on);
    // With nothing remembered neither place is checked.
    for (QRadioButton* r : {before_, after_}) r->setAutoExclusive(false);
    before_->setChecked(on && labels_.position() == LabelPosition::Before);
    after_->setChecked(on && labels_.position() == LabelPosition::After);
    for (QRadioButton* r : {before_, after_}) r->setAutoExclusive(true);
}

void TFormatPliku::accept() {
    bool ok = false;
    const int headerLines = headerLines_->text().toInt(&ok);
    if (!ok) {
        reportError(QStringLiteral("„%1” nie jest prawidłową liczbą całkowitą.").arg(headerLines_->text()));
        return;
    }
    auto bytes = [](const QLineEdit* e) { return mString(toCp1250(e->text())); };
    data_.setFormat(mFormat(bytes(comment_), bytes(start_), bytes(stop_), bytes(separator_), bytes(endFile_),
                            headerLines, endLine_->isChecked() ? 1 : 0, unix_->isChecked() ? 1 : 0));
    option_.labelPrefix = bytes(prefix_);
    option_.labelPos = labels_.position();
    data_.setOption(option_);
    QDialog::accept();
}
