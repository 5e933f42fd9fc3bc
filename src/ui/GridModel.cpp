/*
 * Serves a table view from a ShownTable wrapping a shared snapshot, decoding each cell's document
 * bytes in the snapshot's encoding on request. A new snapshot, a moved row or column, or an edited
 * text changes only shown_. Each then tells the view which cells changed and emits shownChanged.
 * Header roles report numbers, names, tints, a bold font and a tooltip for each column from the
 * same table. With no snapshot, data and cellText return nothing.
 */
#include "ui/GridModel.h"

#include <QFont>
#include <algorithm>

#include "tasks/TextCodec.h"

void GridModel::setSnapshot(std::shared_ptr<const GridSnapshot> snapshot) {
    // Equal sizes keep the view's selection and current cell through a plain dataChanged over all
    // cells. A first snapshot, a null one or a resize needs a model reset. rowCount and
    // columnCount still give the old size here, because shown_ has not been replaced yet.
    const bool sameSize =
        shown_.snapshot() && snapshot && snapshot->rows() == rowCount() && snapshot->cols() == columnCount();
    if (sameSize) {
        shown_ = ShownTable(std::move(snapshot));
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    } else {
        beginResetModel();
        shown_ = ShownTable(std::move(snapshot));
        endResetModel();
    }
    emit shownChanged();
}

void GridModel::moveShownRow(int from, int to) {
    shown_.moveRow(from, to);
    // Every row between the two positions shifts by one, so the whole span changes: moving row 2
    // to 5 repaints rows 2 to 5.
    emit dataChanged(index(std::min(from, to), 0), index(std::max(from, to), columnCount() - 1));
    emit shownChanged();
}

void GridModel::moveShownColumn(int from, int to) {
    shown_.moveColumn(from, to);
    emit dataChanged(index(0, std::min(from, to)), index(rowCount() - 1, std::max(from, to)));
    emit shownChanged();
}

QString GridModel::cellText(int row, int col) const {
    if (!shown_.snapshot()) return {};
    // Returns the whole text, not cut as data's display text is; the edit role uses it.
    return fromDocument(shown_.text(row, col), encoding());
}

TextEncoding GridModel::encoding() const {
    // Without a snapshot the encoding falls back to Windows-1250.
    return shown_.snapshot() ? shown_.snapshot()->encoding() : TextEncoding::Cp1250;
}

void GridModel::setShownText(int row, int col, const QString& text) {
    // Positions outside the table, or a missing snapshot, are ignored.
    if (!shown_.snapshot() || row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    shown_.setText(row, col, toDocument(text, encoding()));
    emit dataChanged(index(row, col), index(row, col));
    emit shownChanged();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_.rows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shown_.cols();
}

// A text longer than the grid can draw is drawn from its first characters, an ellipsis after them: a cell of
// hundreds of megabytes costs no more to show than one of a few words (the cell keeps its whole text).
QVariant GridModel::data(const QModelIndex& index, int role) const {
    // Only display and edit texts are served; other roles fall to the view's defaults.
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid() || !shown_.snapshot())
        return {};
    if (role == Qt::EditRole) return cellText(index.row(), index.column());
    const std::string_view bytes = shownBytes(index.row(), index.column());
    // kDrawn counts bytes here: a text of up to 1024 bytes is decoded whole.
    if (bytes.size() <= kDrawn) return fromDocument(bytes, encoding());
    std::size_t drawn = kDrawn;
    // A UTF-8 letter is drawn whole or not at all.
    if (encoding() == TextEncoding::Utf8)
        while (drawn > 0 && (static_cast<unsigned char>(bytes[drawn]) & 0xC0) == 0x80) --drawn;
    // U+2026 is the ellipsis character.
    return fromDocument(bytes.substr(0, drawn), encoding()) + QChar(0x2026);
}

QColor GridModel::classTint() {
    return QColor(0xF5, 0xC2, 0x6B);
}

QColor GridModel::continuousTint() {
    return QColor(0x9D, 0xC3, 0xE6);
}

QString GridModel::columnCaption(int col) const {
    // Columns are numbered from 1: column 0 named "x" reads "1 x".
    QString caption = QString::number(col + 1);
    if (const std::string_view name = shown_.name(col); !name.empty())
        caption += QLatin1Char(' ') + fromDocument(name, encoding());
    if (shown_.isClass(col)) caption += QStringLiteral(" (klasa)");
    return caption;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Every header section is centred, in both orientations.
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    // Row headers carry only their 1-based number.
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    // Sections past the table's columns get a plain number and no tint, font or tooltip.
    const bool inTable = section >= 0 && section < columnCount();
    switch (role) {
        case Qt::DisplayRole:
            return inTable ? QVariant(columnCaption(section)) : QVariant(section + 1);
        case Qt::BackgroundRole:
            // The class tint wins when a column is both the class and continuous.
            if (inTable && shown_.isClass(section)) return classTint();
            if (inTable && shown_.continuous(section)) return continuousTint();
            return {};
        case Qt::FontRole: {
            if (!inTable || !shown_.isClass(section)) return {};
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        case Qt::ToolTipRole: {
            if (!inTable) return {};
            const std::string_view name = shown_.name(section);
            // Column 2, named "x", continuous and not the class column, reads "Kolumna 3 „x”:
            // ciągła".
            return QStringLiteral("Kolumna %1%2: %3%4")
                .arg(QString::number(section + 1),
                     name.empty() ? QString() : QStringLiteral(" „%1”").arg(fromDocument(name, encoding())),
                     shown_.continuous(section) ? QStringLiteral("ciągła") : QStringLiteral("symboliczna"),
                     shown_.isClass(section) ? QStringLiteral(", klasa") : QString());
        }
        default:
            return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    // Every valid cell is flagged editable; storing the edit is the delegate's work.
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}
