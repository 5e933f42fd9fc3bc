/*
 * Renders the SVG resource onto transparent square pixmaps; the icon gathers one pixmap per listed
 * size, so Qt can pick a sharp one for each place.
 */
#include "ui/ProgramIcon.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap programPicture(int side) {
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/morvel.svg"));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return picture;
}

QIcon programIcon() {
    QIcon icon;
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) icon.addPixmap(programPicture(side));
    return icon;
}
