#pragma once
// The typeface that stands in for the symbol font of the drawings, compiled into the program,
// and the faces the drawings name mapped onto installed families.

#include <QString>

#include <string_view>

// Loads the embedded typeface on the first call of the run and returns its family name; when
// it cannot be loaded the user is told once and the name stays empty.
const QString& LoadEmbeddedFont();

// The family that draws a face name of the drawings: the symbol font's name becomes the
// embedded family, "Arial" the metric-compatible installed family.
QString ResolveFontFace(std::string_view face);
