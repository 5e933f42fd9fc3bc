/*
 * Draws each toolbar icon with QPainter onto a transparent 32-pixel pixmap, using fixed ink,
 * paper, accent and folder colours. draw picks the picture for a ToolIcon and builds it from small
 * helpers: a dog-eared page, a window with an accent title strip, a bold text label, a turning
 * arrow, scissors and a clipboard. All coordinates are pixels within the 32 × 32 square.
 */
#include "ui/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 32;
const QColor kInk(40, 56, 84);
const QColor kPaper(250, 250, 246);
const QColor kAccent(38, 110, 190);
const QColor kFolder(226, 176, 64);

// The page's outline has its top-right corner cut off 6 px each way and is filled with paper;
// closing the path joins it back to the top-left.
void page(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawPath(path);
}

void window(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setBrush(kAccent);
    // A 4 px accent strip across the top stands for the title bar and is drawn after the frame, so
    // it covers the frame's top edge.
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 4));
}

void label(QPainter& p, const QRectF& r, const QString& text) {
    QFont font = p.font();
    font.setBold(true);
    // Pixel size rather than point size keeps the label's size fixed on the 32-pixel canvas.
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(kAccent);
    p.drawText(r, Qt::AlignCenter, text);
}

// A curved arrow turning back to the left (undo) or on to the right (redo).
void turnArrow(QPainter& p, bool right) {
    p.save();
    // Redo mirrors the undo picture, with x becoming 32 − x, so the arrowhead moves from the left
    // to the right; save and restore keep the mirror out of any later drawing.
    if (right) p.setTransform(QTransform(-1, 0, 0, 1, kSize, 0));
    QPainterPath arc;
    arc.moveTo(9, 13);
    arc.cubicTo(15, 6, 27, 8, 26, 18);
    arc.cubicTo(25, 24, 19, 27, 14, 26);
    p.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kAccent);
    // The arrowhead triangle caps the start of the curve, which begins at (9, 13).
    p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(13, 6), QPointF(10, 17)}));
    p.restore();
}

// Scissors: two blades crossing, two handles below.
void scissors(QPainter& p) {
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 4), QPointF(19, 20));
    p.drawLine(QPointF(22, 4), QPointF(13, 20));
    p.setPen(QPen(kAccent, 2));
    p.setBrush(kPaper);
    // The handles are drawn after the blades, so their paper fill sits over the blades' lower
    // ends.
    p.drawEllipse(QPointF(10, 24), 4, 4);
    p.drawEllipse(QPointF(22, 24), 4, 4);
}

// A clipboard with its clip and a page on it.
void clipboard(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kFolder);
    p.drawRoundedRect(QRectF(5, 5, 18, 24), 2, 2);
    p.setBrush(kInk);
    // The clip is an ink bar that straddles the board's top edge.
    p.drawRect(QRectF(10, 3, 8, 4));
    // The page is drawn last, so it lies over the board's lower right.
    page(p, QRectF(15, 12, 14, 17));
}

void draw(QPainter& p, ToolIcon kind) {
    switch (kind) {
        case ToolIcon::New:
            page(p, QRectF(7, 3, 18, 26));
            p.setPen(QPen(kAccent, 2));
            for (int i = 0; i < 3; ++i) p.drawLine(QPointF(11, 12 + 5 * i), QPointF(21, 12 + 5 * i));
            break;
        case ToolIcon::Open:
            p.setPen(QPen(kInk, 1.5));
            p.setBrush(kFolder.darker(115));
            // The folder's back is drawn in a darker shade, and then its open front flap slants
            // over it.
            p.drawRect(QRectF(3, 8, 24, 18));
            p.setBrush(kFolder);
            p.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(8, 13), QPointF(30, 13), QPointF(26, 26)}));
            break;
        case ToolIcon::Save:
            p.setPen(QPen(kInk, 1.5));
            p.setBrush(kAccent);
            p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
            p.setBrush(kPaper);
            // A paper shutter at the top edge and a paper label lower down turn the rounded square
            // into a disk.
            p.drawRect(QRectF(9, 4, 14, 9));
            p.drawRect(QRectF(8, 18, 16, 10));
            break;
        case ToolIcon::Type1:
        case ToolIcon::Type2:
            page(p, QRectF(4, 3, 24, 26));
            // The label box sits inside the page, below its folded corner.
            label(p, QRectF(4, 6, 24, 22),
                  kind == ToolIcon::Type1 ? QStringLiteral("T1") : QStringLiteral("T2"));
            break;
        case ToolIcon::OneUnderAnother:
            window(p, QRectF(4, 4, 24, 11));
            window(p, QRectF(4, 17, 24, 11));
            break;
        case ToolIcon::SideBySide:
            window(p, QRectF(4, 4, 11, 24));
            window(p, QRectF(17, 4, 11, 24));
            break;
        case ToolIcon::Cascade:
            // Each window is offset down and right from the one before and drawn later, so it
            // covers the window behind it.
            window(p, QRectF(3, 3, 17, 14));
            window(p, QRectF(8, 9, 17, 14));
            window(p, QRectF(13, 15, 16, 14));
            break;
        case ToolIcon::Undo:
        case ToolIcon::Redo:
            turnArrow(p, kind == ToolIcon::Redo);
            break;
        case ToolIcon::Pca:
            page(p, QRectF(4, 3, 24, 26));
            label(p, QRectF(4, 6, 24, 22), QStringLiteral("PC"));
            break;
        case ToolIcon::Cut:
            scissors(p);
            break;
        case ToolIcon::Copy:
            page(p, QRectF(4, 3, 16, 20));
            // The second page is drawn after the first, so it lies on top of it.
            page(p, QRectF(12, 9, 16, 20));
            break;
        case ToolIcon::Paste:
            clipboard(p);
            break;
    }
}

}  // namespace

QIcon toolIcon(ToolIcon kind) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, kind);
    // The painter is ended before the pixmap goes into the icon, so all of the drawing is
    // finished.
    painter.end();
    QIcon icon(pixmap);
    return icon;
}
