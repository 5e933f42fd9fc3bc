#pragma once
// The widths of a document grid's columns. Each column is as wide as its widest text needs in the grid's
// font (the show task picks the few candidates, this measures them), never narrower than its header (the
// number and the name) and never wider than a cap past which a text, or a name, ends with an ellipsis; a
// text is measured up to a few times the characters the cap holds, however long it is. A width the user set
// by dragging a column's edge stays with that column across later shows, until the user drags it again. A
// table of many columns gets its widths as its columns come into view (the others stand at the narrowest
// width meanwhile).
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "view/GridSnapshot.h"

class QTableView;

class GridWidths : public QObject {
    Q_OBJECT
  public:
    // Follows the grid's column header: a section resized by the user is remembered.
    explicit GridWidths(QTableView* grid);

    // The width of every column for this snapshot (the grid shows it already): at once for a table of up to
    // kAtOnce columns, else for the columns in view, and for the others as they come into view.
    void apply(std::shared_ptr<const GridSnapshot> snapshot);
    static constexpr int kAtOnce = 4096;
    // The most characters of a text that are measured (and that the grid draws).
    static constexpr int kMeasured = 256;
    // A column widens for a text shown in it since the show (an edited cell), up to the cap, unless the
    // user set its width.
    void widenFor(int col, const QString& text);
    // A column moved from one place to another (0-based) in the data while the header's sections stayed:
    // its width, and the width remembered for it, move with it.
    void columnMoved(int from, int to);

    // The advance of each byte's character in the grid's font: a Windows-1250 character; in UTF-8 an ASCII
    // character, a letter's width for the first byte of a longer sequence and none for the bytes after it.
    CharWidths charWidths(TextEncoding encoding = TextEncoding::Cp1250) const;
    // The width a cell needs to show the text whole with some room, grid line included.
    int cellWidth(const QString& text) const;
    // The widest a column becomes by its texts, and the narrowest.
    int cap() const;
    int narrowest() const;
    // Widths set by the user, by column.
    const std::map<int, int>& userWidths() const { return user_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int columnWidth(const GridSnapshot& snapshot, int col, int least, int most) const;
    // Sizes the columns in [first, last] not sized yet.
    void size(int first, int last);
    // Sizes the columns in view, until none in view is left to size.
    void sizeInView();

    QTableView* grid_;
    std::map<int, int> user_;
    bool applying_ = false;
    std::shared_ptr<const GridSnapshot> snapshot_;
    std::vector<bool> sized_;  // by column, while columns are sized as they come into view
    int least_ = 0, most_ = 0;
};
