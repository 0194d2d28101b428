#pragma once
// The 18 x 18 glyphs of the bitmap buttons, with a grey variant for disabled buttons.
#include <QIcon>

enum class Glyph { Tick, Runner, Cross };

QIcon GlyphIcon(Glyph glyph);
