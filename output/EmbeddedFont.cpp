/*
 * Registers the compiled-in typeface with Qt's font database on first use and maps the drawings'
 * face names onto families; ResolveFontFace triggers that loading only for the symbol font.
 */
#include "EmbeddedFont.h"

#include "geometry/Messages.h"
#include "geometry/StringTable.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

// The font's resource lives in a static library, so it is registered by hand.
static void RegisterFontResource()
{
    // The macro declares an external function, so it cannot be used inside a namespace.
    Q_INIT_RESOURCE(tvfont);
}

namespace {

QString LoadFamily()
{
    RegisterFontResource();
    QFile file(QStringLiteral(":/fonts/tvfont.ttf"));
    // An unreadable resource and a font Qt rejects both end as -1.
    const int id = file.open(QIODevice::ReadOnly) ? QFontDatabase::addApplicationFontFromData(file.readAll()) : -1;
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (families.isEmpty()) {
        Messages().ShowStop(FixedText::FontNotLoaded);
        return {};
    }
    return families.front();
}

} // namespace

const QString& LoadEmbeddedFont()
{
    // Initialised once, so a failure is remembered too and its message not repeated.
    static const QString family = LoadFamily();
    return family;
}

QString ResolveFontFace(std::string_view face)
{
    if (face == "tvfont")
        return LoadEmbeddedFont();
    if (face.empty() || face == "Arial")
        return QStringLiteral("Liberation Sans");
    return QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
}
