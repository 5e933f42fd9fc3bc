/*
 * Builds the non-blocking report window and the status-bar note for values a document holds that
 * the training data never held. For each column, the window lists how many cells held such values,
 * how many distinct ones there were, and the first few. showUnseenReport is the entry point: it
 * skips empty reports and the stopping policy, then closes the previous report window among the
 * parent's direct children. Finally it shows a new window, which deletes itself when closed.
 */
#include "ui/UnseenReportWindow.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/mStruct.h"
#include "tasks/TextCodec.h"
#include "ui/DialogKit.h"
#include "ui/UnseenPolicyBox.h"

namespace {

QString shownFile(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(std::string(fileNamePart(path))));
}

QString columnText(const UnseenColumn& c) {
    // Columns are shown counted from 1; a class column at index 4 reads "5 (klasa)".
    const QString number = QString::number(c.column + 1);
    return c.classColumn ? QStringLiteral("%1 (klasa)").arg(number) : number;
}

QString distinctText(const UnseenColumn& c) {
    // Counting stops at UnseenReport::kCounted, so a count at that cap may stand for more values
    // and is shown as "at least" the cap.
    if (c.distinct >= UnseenReport::kCounted)
        return QStringLiteral("co najmniej %1").arg(qulonglong(UnseenReport::kCounted));
    return QString::number(qulonglong(c.distinct));
}

QString firstValues(const UnseenColumn& c) {
    QStringList values;
    for (const std::string& v : c.first) values << QStringLiteral("„%1”").arg(fromCp1250(v));
    // An ellipsis follows when more distinct values exist than were kept; e.g. distinct 7 with 3
    // kept gives three quoted values and "…".
    if (c.distinct > c.first.size()) values << QStringLiteral("…");
    return values.join(QStringLiteral(", "));
}

}  // namespace

UnseenReportWindow::UnseenReportWindow(const UnseenReport& report, const QString& source, UnseenPolicy policy,
                                       QWidget* parent)
    : QDialog(parent) {
    DialogForm::build(this, {QStringLiteral("Wartości nieobecne w danych uczących"), "UnseenReport",
                             "encodings.html#unseen", -1});
    // The window deletes itself on close, so no caller may keep the pointer past closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    auto* outer = new QVBoxLayout(this);
    heading_ = new QLabel(QStringLiteral("Plik „%1” ma wartości, których nie ma w %2.\nZapisano je %3.")
                              .arg(shownFile(report.fileName), source, unseenPolicyText(policy)),
                          this);
    heading_->setObjectName("Heading");
    heading_->setWordWrap(true);
    outer->addWidget(heading_);

    const QStringList captions = {QStringLiteral("Kolumna"), QStringLiteral("Komórek"),
                                  QStringLiteral("Różnych wartości"), QStringLiteral("Pierwsze wartości")};
    table_ = new QTableWidget(int(report.columns.size()), int(captions.size()), this);
    table_->setObjectName("Columns");
    table_->setAccessibleName(QStringLiteral("Wartości nieobecne w danych uczących, kolumnami"));
    table_->setHorizontalHeaderLabels(captions);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < int(report.columns.size()); ++r) {
        const UnseenColumn& c = report.columns[std::size_t(r)];
        const QString texts[] = {columnText(c), QString::number(c.cells), distinctText(c), firstValues(c)};
        for (int k = 0; k < int(captions.size()); ++k) {
            auto* item = new QTableWidgetItem(texts[k]);
            if (k == 1 || k == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);  // counts
            table_->setItem(r, k, item);
        }
    }
    table_->resizeColumnsToContents();
    heading_->setBuddy(table_);
    outer->addWidget(table_);

    QPushButton* close = okButton(this, "Zamknij", QStringLiteral("Zamknij"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    outer->addWidget(close, 0, Qt::AlignRight);
    setTabChain({table_, close});
    resize(560, 260);
}

QString unseenNote(const UnseenReport& report) {
    long long cells = 0;
    // Sums the cells over the listed columns; the column count is the number of listed columns,
    // not of the document.
    for (const UnseenColumn& c : report.columns) cells += c.cells;
    return QStringLiteral("Wartości nieobecne w danych uczących w pliku %1: komórek %2, kolumn %3")
        .arg(shownFile(report.fileName))
        .arg(cells)
        .arg(report.columns.size());
}

UnseenReportWindow* showUnseenReport(const UnseenReport& report, const QString& source, UnseenPolicy policy,
                                     QWidget* parent) {
    // No window when nothing was unseen, or when the Error policy stopped the run and the file
    // stayed unchanged; the caller then gets nullptr.
    if (report.empty() || policy == UnseenPolicy::Error) return nullptr;
    // Only direct children are closed, so a report window shown under another parent stays open.
    for (UnseenReportWindow* old : parent->findChildren<UnseenReportWindow*>(Qt::FindDirectChildrenOnly))
        old->close();
    auto* window = new UnseenReportWindow(report, source, policy, parent);
    window->show();
    return window;
}
