/*
 * Draws the button glyphs from pixel art kept in the code, so no image files are needed. GlyphIcon
 * picks a table, and Draw turns it into a picture letter by letter through ColorOf, once in colour
 * and once in grey.
 */
#include "kit/Glyphs.h"

#include <QImage>
#include <QPixmap>

namespace merk::kit {

namespace {

// Pixel art, one string per row: 'g' dark green, 'G' light green, 'r' dark red,
// 'R' light red, '.' transparent.
const char* const kTick[18] = {"..................", "..................", "...............g..",
                               "..............gG..", ".............gGg..", "............gGg...",
                               "...........gGg....", "..g.......gGg.....", "..gG.....gGg......",
                               "..gGg...gGg.......", "...gGg.gGg........", "....gGgGg.........",
                               ".....gGg..........", "......g...........", "..................",
                               "..................", "..................", ".................."};
const char* const kRunner[18] = {"..........gg......", ".........gGGg.....", ".........gGGg.....",
                                 "..........gg......", "......gggGGg......", ".....gG..gGGgg....",
                                 "....gG...gGG.gG...", "........gGG...g...", "........gGG.......",
                                 ".......gGGGg......", "......gG...gG.....", ".....gG.....gG....",
                                 "....gG.......gG...", "...gG.........g...", "..gG..............",
                                 "..g...............", "..................", ".................."};
const char* const kCross[18] = {"..................", "..................", "...r.........r....",
                                "..rRr.......rRr...", "...rRr.....rRr....", "....rRr...rRr.....",
                                ".....rRr.rRr......", "......rRrRr.......", ".......rRr........",
                                "......rRrRr.......", ".....rRr.rRr......", "....rRr...rRr.....",
                                "...rRr.....rRr....", "..rRr.......rRr...", "...r.........r....",
                                "..................", "..................", ".................."};

QColor ColorOf(char c, bool grey) {
    QColor color;
    switch (c) {
    case 'g':
        color = QColor(0, 128, 0);
        break;
    case 'G':
        color = QColor(0, 200, 0);
        break;
    case 'r':
        color = QColor(128, 0, 0);
        break;
    case 'R':
        color = QColor(255, 0, 0);
        break;
    // Returns before the grey step, so the background stays clear in the disabled picture too.
    default:
        return Qt::transparent;
    }
    if (grey) {
        // Halving the grey value and adding 96 gives a pale picture with little contrast. Dark red
        // has qGray 44 and becomes 118; light green has 100 and becomes 146.
        const int v = 96 + qGray(color.rgb()) / 2;
        color = QColor(v, v, v);
    }
    return color;
}

// Reads 18 characters from each of 18 rows without looking at their length, so an edited table
// must keep that shape.
QPixmap Draw(const char* const rows[18], bool grey) {
    // The format needs an alpha channel for the transparent pixels.
    QImage image(18, 18, QImage::Format_ARGB32);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x)
            image.setPixelColor(x, y, ColorOf(rows[y][x], grey));
    return QPixmap::fromImage(image);
}

} // namespace

QIcon GlyphIcon(Glyph glyph) {
    // Any value other than Tick and Runner gets the cross, so a new glyph needs its own case here.
    const char* const* rows = glyph == Glyph::Tick     ? kTick
                              : glyph == Glyph::Runner ? kRunner
                                                       : kCross;
    QIcon icon;
    icon.addPixmap(Draw(rows, false), QIcon::Normal);
    // Without this picture Qt would derive a disabled one from the normal picture in its own way.
    icon.addPixmap(Draw(rows, true), QIcon::Disabled);
    return icon;
}

} // namespace merk::kit
