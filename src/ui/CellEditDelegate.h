#pragma once
// The grid's edit in place: typing on a cell or F2 opens an editor in the cell; Enter stores its text in
// the document as the cell edit window does (one step), Esc drops it, and so does a document that cannot
// take it now (busy, or a character the file's code page cannot hold: a notice says why and the editor
// stays). Leaving the editor for another place stores what was typed, as spreadsheets do.
#include <QStyledItemDelegate>
#include <functional>

class CellEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    // What the edit in place asks of its document: whether it takes an edit now, why it refuses a text
    // (empty when it takes it), and the store of the cell edit path (false when refused).
    struct Cells {
        std::function<bool()> editable;
        std::function<QString(const QString& text)> refusal;
        std::function<bool(int row, int col, const QString& text, QWidget* over)> store;
    };
    CellEditDelegate(Cells cells, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Cells cells_;
    bool noticeOpen_ = false;  // the editor lost its focus to a notice: nothing is stored meanwhile
};
