#pragma once
// What the workshop keeps of its layout between starts, in "merkflunder/werkstatt.ini" in the
// user's config folder (~/.config), beside the exercise's "uebung.ini". The recent files have
// their own file in the data folder (RecentFiles).
//
// Keys: window/geometry, window/columns (text | preview splitter), window/rows (top | hints
// splitter), editor/zoom (steps of 10 %), editor/wrap, editor/lineNumbers,
// find/caseSensitive, find/wholeWords.
#include <QVariant>

class QString;

namespace merk::werkstatt::WorkshopSettings {

QString path();
// The value kept under key, or fallback when there is none.
QVariant value(const char* key, const QVariant& fallback = {});
// Keeps value under key; false when the file could not be written.
bool setValue(const char* key, const QVariant& value);

} // namespace merk::werkstatt::WorkshopSettings
