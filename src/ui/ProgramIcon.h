#pragma once
// The Morvel icon, drawn from its SVG picture: the windows' icon and the about box's picture.
#include <QIcon>
#include <QPixmap>

// The icon at the usual sizes of title bars, task bars and menus.
QIcon programIcon();
// The picture as a square of the given side in pixels.
QPixmap programPicture(int side);
