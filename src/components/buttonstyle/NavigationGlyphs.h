#pragma once

class QPainter;

// The small symbols painted on the photo album's navigation buttons, with the
// painter's current pen and brush.
//
// Kinds: 1 arrow right, 2 arrow left, 3 arrow up, 4 arrow down, 7 plus sign,
// 8 play (a bar and a triangle); any other kind paints nothing.
void drawNavigationGlyph(QPainter &painter, int x, int y, int size, int kind);

// An arrow in the size x size square at (x, y): pointing right, or left when
// backward; with vertical, pointing down, or up when backward.
void drawArrowGlyph(QPainter &painter, int x, int y, int size, bool vertical, bool backward);
