#pragma once
// The 18 x 18 glyphs of the bitmap buttons, with a grey variant for disabled buttons.
#include <QIcon>

namespace merk::kit {

enum class Glyph { Tick, Runner, Cross };

QIcon GlyphIcon(Glyph glyph);

} // namespace merk::kit
