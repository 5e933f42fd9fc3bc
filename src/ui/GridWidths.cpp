#include "ui/GridWidths.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>
#include <vector>

#include "tasks/TextCodec.h"

namespace {

// The cap holds this many digits; the narrowest column holds a few.
constexpr int kCapDigits = 40;
constexpr int kLeastDigits = 4;

}  // namespace

GridWidths::GridWidths(QTableView* grid) : QObject(grid), grid_(grid) {
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        // Only the user's drags of a column's edge (and double clicks on it) are remembered.
        if (!applying_ && (QGuiApplication::mouseButtons() & Qt::LeftButton)) user_[col] = size;
    });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { sizeInView(); });
    grid_->viewport()->installEventFilter(this);
}

bool GridWidths::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) sizeInView();
    return QObject::eventFilter(watched, event);
}

CharWidths GridWidths::charWidths(TextEncoding encoding) const {
    const QFontMetrics metrics(grid_->font());
    CharWidths widths{};
    const bool utf8 = encoding == TextEncoding::Utf8;
    const int letter = metrics.horizontalAdvance(QLatin1Char('M'));
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        int advance;
        if (utf8 && b >= 0x80)
            advance = b >= 0xC0 ? letter : 0;  // a sequence counts once, by its first byte
        else
            advance = metrics.horizontalAdvance(fromCp1250(std::string_view(&byte, 1)));
        widths[std::size_t(b)] = std::uint16_t(std::clamp(advance, 0, 0xFFFF));
    }
    return widths;
}

int GridWidths::cellWidth(const QString& text) const {
    // As the view's item delegate sizes a cell of this text.
    QStyleOptionViewItem option;
    option.initFrom(grid_);
    option.widget = grid_;
    option.font = grid_->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = grid_->textElideMode();
    const QSize size = grid_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), grid_);
    // A digit's width of room besides the delegate's margins, so that neighbouring texts do not touch.
    return size.width() + option.fontMetrics.horizontalAdvance(QLatin1Char('0')) +
           (grid_->showGrid() ? 1 : 0);
}

int GridWidths::cap() const {
    return cellWidth(QString(kCapDigits, QLatin1Char('0')));
}

int GridWidths::narrowest() const {
    return cellWidth(QString(kLeastDigits, QLatin1Char('0')));
}

int GridWidths::columnWidth(const GridSnapshot& snapshot, int col, int least, int most) const {
    const int header = grid_->horizontalHeader()->sectionSizeHint(col);
    int width = std::max(least, header);
    for (std::string_view text : snapshot.widestTexts(col))
        width = std::max(width, cellWidth(fromDocument(text.substr(0, kMeasured), snapshot.encoding())));
    return std::min(width, most);  // a long name ends with an ellipsis in the header as a long text does
}

void GridWidths::apply(std::shared_ptr<const GridSnapshot> snapshot) {
    snapshot_ = std::move(snapshot);
    least_ = narrowest();
    most_ = cap();
    const int cols = snapshot_->cols();
    sized_.assign(std::size_t(cols), false);
    if (cols > kAtOnce) {
        applying_ = true;
        grid_->horizontalHeader()->setDefaultSectionSize(least_);
        applying_ = false;
        sizeInView();
        return;
    }
    size(0, cols - 1);
    sized_.clear();
}

void GridWidths::size(int first, int last) {
    QHeaderView* header = grid_->horizontalHeader();
    applying_ = true;
    // Without the header's updates each resize costs the same whatever the number of columns (with them it
    // places every later section again).
    header->setUpdatesEnabled(false);
    for (int c = first; c <= last; ++c) {
        if (!sized_.empty()) {
            if (sized_[std::size_t(c)]) continue;
            sized_[std::size_t(c)] = true;
        }
        const auto kept = user_.find(c);
        header->resizeSection(c,
                              kept != user_.end() ? kept->second : columnWidth(*snapshot_, c, least_, most_));
    }
    header->setUpdatesEnabled(true);
    applying_ = false;
}

void GridWidths::sizeInView() {
    if (sized_.empty() || !snapshot_) return;
    QHeaderView* header = grid_->horizontalHeader();
    const int count = std::min(header->count(), int(sized_.size()));
    if (count == 0) return;
    // A column sized narrower brings more into view: again, until the view holds no column left to size.
    for (int pass = 0; pass < 8; ++pass) {
        const int from = std::max(header->visualIndexAt(0), 0);
        int to = header->visualIndexAt(grid_->viewport()->width() - 1);
        if (to < 0) to = count - 1;
        bool all = true;
        for (int v = from; v <= to && all; ++v) all = sized_[std::size_t(header->logicalIndex(v))];
        if (all) return;
        for (int v = from; v <= to; ++v) {
            const int c = header->logicalIndex(v);
            if (!sized_[std::size_t(c)]) size(c, c);
        }
    }
}

void GridWidths::widenFor(int col, const QString& text) {
    QHeaderView* header = grid_->horizontalHeader();
    if (user_.count(col) || col < 0 || col >= header->count()) return;
    const int wanted = std::min(cellWidth(text), cap());
    if (wanted <= header->sectionSize(col)) return;
    applying_ = true;
    header->resizeSection(col, wanted);
    applying_ = false;
}

void GridWidths::columnMoved(int from, int to) {
    if (from == to) return;
    // The sections are back in their places while the data moved: each width follows its column.
    QHeaderView* header = grid_->horizontalHeader();
    const int low = std::min(from, to), high = std::max(from, to);
    std::vector<int> sizes;
    for (int c = low; c <= high; ++c) sizes.push_back(header->sectionSize(c));
    std::rotate(sizes.begin(), from < to ? sizes.begin() + 1 : sizes.end() - 1, sizes.end());
    applying_ = true;
    for (int c = low; c <= high; ++c) header->resizeSection(c, sizes[std::size_t(c - low)]);
    applying_ = false;
    if (std::size_t(high) < sized_.size()) {
        std::vector<bool> flags(sized_.begin() + low, sized_.begin() + high + 1);
        std::rotate(flags.begin(), from < to ? flags.begin() + 1 : flags.end() - 1, flags.end());
        std::copy(flags.begin(), flags.end(), sized_.begin() + low);
    }
    std::map<int, int> moved;
    for (const auto& [col, width] : user_) {
        int now = col;
        if (col == from)
            now = to;
        else if (from < to && col > from && col <= to)
            now = col - 1;
        else if (to < from && col >= to && col < from)
            now = col + 1;
        moved[now] = width;
    }
    user_ = std::move(moved);
}
