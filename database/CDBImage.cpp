/*
 * Keeps a bitmap in two forms: m_bits has the bytes for the project file, and m_image is the
 * QImage derived from them for drawing. Load and SetBitmap fill m_bits and then call MakeImage,
 * and ClearBitmap empties both, so the two stay in step. Save works from m_bits alone, which lets
 * a pixel format that cannot be drawn survive loading and saving. Print turns pixels, resolution
 * and scale into centimetres, finds the corner and hands the picture to the page in pass 0.
 */
#include "CDBImage.h"

#include "CDBAusgabe.h"

#include "analysis/Composer.h"

#include "geometry/BinaryFile.h"
#include "geometry/NumericHelpers.h"
#include "geometry/TextHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr unsigned LogoResource = 910;
constexpr double InchInCm = 2.54;
constexpr std::uint32_t PaletteHasAlpha = 1; // palette flag: entries carry alpha

// Bits per pixel of a known format code; 0 for another code.
unsigned BitsPerPixel(std::uint32_t format)
{
    switch (format) {
    case PixelFormat1bppIndexed:
    case PixelFormat4bppIndexed:
    case PixelFormat8bppIndexed:
    case PixelFormat16bppGrayScale:
    case PixelFormat16bppRGB555:
    case PixelFormat16bppRGB565:
    case PixelFormat16bppARGB1555:
    case PixelFormat24bppRGB:
    case PixelFormat32bppRGB:
    case PixelFormat32bppARGB:
    case PixelFormat32bppPARGB:
    case PixelFormat48bppRGB:
    case PixelFormat64bppARGB:
    case PixelFormat64bppPARGB:
        // The second byte of a format code is its pixel size: 0x00021808 gives 0x18, which is 24
        // bits. The listed cases guard this, since an unknown code could have any value there.
        return (format >> 8) & 0xff;
    default:
        return 0;
    }
}

std::uint32_t ReadU32(const std::uint8_t* p)
{
    std::uint32_t value = 0;
    // Copied bytewise because p need not be aligned for a 32-bit read. The caller makes sure that
    // four bytes are there.
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The palette's colours; none when the bytes do not hold the count they announce.
QList<QRgb> PaletteColours(const std::vector<std::uint8_t>& palette)
{
    QList<QRgb> colours;
    if (palette.size() < 8)
        return colours;
    const std::uint32_t count = ReadU32(palette.data() + 4);
    // Dividing the space is exact where multiplying the count could wrap: 0x40000000 colours times
    // 4 is 0 in 32 bits. A block of 12 bytes has room for one colour.
    if (count > (palette.size() - 8) / 4)
        return colours;
    for (std::uint32_t k = 0; k < count; ++k)
        colours.append(ReadU32(palette.data() + 8 + 4 * k));
    return colours;
}

// Whether a palette block fits the pixel format: none at all, or flags, a count and exactly
// that many colours (a block without colours may keep the one colour slot of its structure),
// with no more colours than the pixels can index (at most 256).
bool PaletteFitsFormat(const std::vector<std::uint8_t>& palette, std::uint32_t format)
{
    if (palette.empty())
        return true;
    if (palette.size() < 8)
        return false;
    // Held in 64 bits so that 8 + 4 * count below cannot wrap for a large count.
    const std::uint64_t count = ReadU32(palette.data() + 4);
    const unsigned bits = BitsPerPixel(format);
    // 1-bit pixels allow 2 colours and 4-bit pixels 16; from 8 bits on the limit is 256. Load has
    // already refused unknown formats, so bits is not 0 when it calls this.
    const std::uint64_t most = bits < 8 ? std::uint64_t{1} << bits : 256;
    if (count > most)
        return false;
    return palette.size() == 8 + 4 * count || (count == 0 && palette.size() == 12);
}

// Scales a 5-bit channel to 8 bits.
int Expand5(unsigned v)
{
    // Repeating the top three bits at the bottom makes the range reach both ends: 31 gives 248 + 7
    // = 255, 16 gives 128 + 4 = 132, and 0 stays 0.
    return static_cast<int>((v << 3) | (v >> 2));
}

} // namespace

std::uint64_t StcImageBits::AlignedStride(std::uint32_t format, std::uint32_t width)
{
    const std::uint64_t bits = BitsPerPixel(format);
    // Three pixels of 24 bits are 72 bits; (72 + 31) / 32 is 3 words, so 12 bytes. The 64-bit
    // arithmetic holds the product for every 32-bit width.
    return (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
}

void CDBImage::CopyData(const CDBImage& image)
{
    extra1 = image.extra1;
    extraText = image.extraText;
    extra2 = image.extra2;
    placement = image.placement;
    scale = image.scale;
    hAlign = image.hAlign;
    vAlign = image.vAlign;
    offset = image.offset;
    extra3 = image.extra3;
    m_bits = image.m_bits;
    // copy() gives this record pixels of its own instead of sharing them with the other picture,
    // and spares a rebuild from m_bits.
    m_image = image.m_image.copy();
}

bool CDBImage::EqualsContent(const CDBObject& other) const
{
    const auto* image = dynamic_cast<const CDBImage*>(&other);
    return image && CDBObject::EqualsContent(other) && extra1 == image->extra1 &&
           extraText == image->extraText && extra2 == image->extra2 &&
           placement == image->placement && std::fabs(scale - image->scale) <= VkTolerance &&
           hAlign == image->hAlign && vAlign == image->vAlign && offset == image->offset &&
           extra3 == image->extra3 && HasBitmap() == image->HasBitmap();
}

void CDBImage::Save(CBinaryWriter& file) const
{
    CDBObject::Save(file);
    file.Write(static_cast<std::int32_t>(extra1));
    WriteString(file, extraText);
    // The flag stands among the fields, but the bitmap block follows only after extra3. Load reads
    // in exactly this order, so both must change together.
    file.Write(static_cast<std::uint32_t>(HasBitmap() ? 1 : 0));
    file.Write(static_cast<std::int32_t>(extra2));
    file.Write(static_cast<std::int32_t>(placement));
    file.Write(scale);
    file.Write(static_cast<std::int32_t>(hAlign));
    file.Write(static_cast<std::int32_t>(vAlign));
    offset.WriteToFile(file);
    file.Write(static_cast<std::int32_t>(extra3));
    if (!m_bits)
        return;
    const StcImageBits& bits = *m_bits;
    file.Write(bits.height);
    file.Write(bits.width);
    // Written with its sign as it was read, although the pixel rows do not depend on it.
    file.Write(bits.stride);
    file.Write(bits.format);
    file.WriteBytes(bits.pixels.data(), bits.pixels.size());
    // The palette needs its byte count in front; the pixels have none, because Load derives their
    // length from format, width and height.
    file.Write(static_cast<std::uint32_t>(bits.palette.size()));
    file.WriteBytes(bits.palette.data(), bits.palette.size());
    file.Write(bits.xDpi);
    file.Write(bits.yDpi);
}

bool CDBImage::Load(CBinaryReader& file, std::uint32_t version)
{
    // A load that fails leaves the picture without a bitmap. The placement fields keep their old
    // values then, as they are assigned only after everything has been read.
    ClearBitmap();
    std::int32_t fields[6] = {};
    std::uint32_t hasBitmap = 0;
    double readScale = 0.0;
    CVkPunkt readOffset;
    std::string text;
    if (!CDBObject::Load(file, version) || !file.Read(fields[0]) || !ReadString(file, text) ||
        !file.Read(hasBitmap) || !file.Read(fields[1]) || !file.Read(fields[2]) ||
        !file.Read(readScale) || !file.Read(fields[3]) || !file.Read(fields[4]) ||
        !readOffset.ReadFromFile(file) || !file.Read(fields[5]))
        return false;

    std::optional<StcImageBits> bits;
    if (hasBitmap == 1) {
        StcImageBits read;
        std::uint32_t paletteSize = 0;
        if (!file.Read(read.height) || !file.Read(read.width) || !file.Read(read.stride) ||
            !file.Read(read.format))
            return false;
        // Only a bitmap that could have been made: known format, at least one pixel, rows of
        // the length the format needs (bottom-up when the stride is negative).
        const std::uint64_t stride = StcImageBits::AlignedStride(read.format, read.width);
        // Widened before abs, because the lowest 32-bit value has no positive counterpart in 32
        // bits.
        const auto storedStride = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(read.stride)));
        // A stride of 0 covers both an unknown format and a width of 0.
        if (stride == 0 || read.height == 0 || storedStride != stride)
            return file.Fail();
        // These checks come before the resize, so a damaged header fails here instead of
        // requesting memory for rows the file does not hold.
        if (stride > file.BytesLeft() || !file.CheckCount(read.height, static_cast<std::size_t>(stride)))
            return file.Fail();
        read.pixels.resize(static_cast<std::size_t>(stride * read.height));
        if (!file.ReadBytes(read.pixels.data(), read.pixels.size()) || !file.Read(paletteSize) ||
            !file.CheckCount(paletteSize, 1))
            return false;
        read.palette.resize(paletteSize);
        if (!file.ReadBytes(read.palette.data(), read.palette.size()) || !file.Read(read.xDpi) ||
            !file.Read(read.yDpi))
            return false;
        if (!PaletteFitsFormat(read.palette, read.format))
            return file.Fail();
        // Handed over only when complete, so a partly read bitmap never reaches m_bits.
        bits = std::move(read);
    }

    extra1 = fields[0];
    extraText = std::move(text);
    extra2 = fields[1];
    placement = fields[2];
    scale = readScale;
    hAlign = fields[3];
    vAlign = fields[4];
    offset = readOffset;
    extra3 = fields[5];
    m_bits = std::move(bits);
    // The load succeeds even when no drawable image results; the stored bytes remain for Save.
    MakeImage();
    return true;
}

bool CDBImage::LoadFromResource(unsigned id)
{
    ClearBitmap();
    SetName({});
    extraText.clear();
    // By now the name, extraText and bitmap are already gone, also for an unknown id.
    if (id != LogoResource)
        return false;
    return LoadFromFile(QStringLiteral(":/bitmaps/logo.png"));
}

bool CDBImage::LoadFromFile(const QString& path)
{
    ClearBitmap();
    QImage image;
    if (!image.load(path))
        return false;
    SetBitmap(image);
    return HasBitmap();
}

void CDBImage::SetBitmap(const QImage& image, float dpi)
{
    ClearBitmap();
    if (image.isNull())
        return;
    QImage stored;
    StcImageBits bits;
    // An indexed image keeps its 8-bit pixels and colour table; any other format is converted to
    // 32 bits per pixel, with alpha only if the source has it.
    if (image.format() == QImage::Format_Indexed8) {
        stored = image;
        bits.format = PixelFormat8bppIndexed;
        const QList<QRgb> colours = image.colorTable();
        const auto count = static_cast<std::uint32_t>(colours.size());
        // Eight bytes for flags and count, then four per colour: 256 colours take 1032 bytes.
        bits.palette.resize(8 + 4 * colours.size());
        const std::uint32_t head[2] = {PaletteHasAlpha, count};
        std::memcpy(bits.palette.data(), head, sizeof head);
        // QRgb has the same 32-bit ARGB layout as a palette entry, so the table is copied
        // unconverted. An empty table may have no data to point to and is skipped.
        if (!colours.isEmpty())
            std::memcpy(bits.palette.data() + 8, colours.data(), 4 * colours.size());
    } else {
        const bool alpha = image.hasAlphaChannel();
        stored = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        bits.format = alpha ? PixelFormat32bppARGB : PixelFormat32bppRGB;
        bits.palette.assign(8, 0); // flags and count 0: no palette
    }
    bits.width = static_cast<std::uint32_t>(stored.width());
    bits.height = static_cast<std::uint32_t>(stored.height());
    const auto stride = static_cast<std::size_t>(StcImageBits::AlignedStride(bits.format, bits.width));
    bits.stride = static_cast<std::int32_t>(stride);
    bits.pixels.resize(stride * bits.height);
    // QImage aligns the rows it allocates to 32 bits, the same rule as AlignedStride: five 8-bit
    // pixels take 8 bytes in both.
    for (std::uint32_t y = 0; y < bits.height; ++y)
        std::memcpy(bits.pixels.data() + y * stride, stored.constScanLine(static_cast<int>(y)), stride);
    bits.xDpi = dpi;
    bits.yDpi = dpi;
    m_bits = std::move(bits);
    MakeImage();
}

void CDBImage::ClearBitmap()
{
    m_bits.reset();
    m_image = QImage();
}

void CDBImage::GetSizeInCm(double& width, double& height) const
{
    // Set first, so that a missing bitmap or a resolution that is not positive yields 0 x 0.
    width = 0.0;
    height = 0.0;
    if (!m_bits || m_bits->xDpi <= 0.0f || m_bits->yDpi <= 0.0f)
        return;
    // 960 pixels at 96 dpi are 10 inches, or 25.4 cm.
    width = static_cast<float>(m_bits->width) / m_bits->xDpi * InchInCm;
    height = static_cast<float>(m_bits->height) / m_bits->yDpi * InchInCm;
}

void CDBImage::MakeImage()
{
    // Each early return below leaves the image null, which stands for "not drawable"; m_bits is
    // not touched.
    m_image = QImage();
    if (!m_bits)
        return;
    const StcImageBits& bits = *m_bits;
    // QImage addresses rows and columns with int.
    if (bits.width > 0x7fffffffu || bits.height > 0x7fffffffu)
        return;
    const int w = static_cast<int>(bits.width);
    const int h = static_cast<int>(bits.height);
    // Computed anew instead of taken from bits.stride, which may be negative, while the rows in
    // pixels always run top to bottom.
    const auto stride = static_cast<std::size_t>(StcImageBits::AlignedStride(bits.format, bits.width));
    const std::uint8_t* rows = bits.pixels.data();

    // Formats whose rows QImage reads as they are.
    QImage::Format direct = QImage::Format_Invalid;
    switch (bits.format) {
    case PixelFormat1bppIndexed: direct = QImage::Format_Mono; break;
    case PixelFormat8bppIndexed: direct = QImage::Format_Indexed8; break;
    case PixelFormat16bppRGB555: direct = QImage::Format_RGB555; break;
    case PixelFormat16bppRGB565: direct = QImage::Format_RGB16; break;
    // The file's 24-bit pixels lie in memory as blue, green, red, hence BGR888 and not RGB888.
    case PixelFormat24bppRGB: direct = QImage::Format_BGR888; break;
    case PixelFormat32bppRGB: direct = QImage::Format_RGB32; break;
    case PixelFormat32bppARGB: direct = QImage::Format_ARGB32; break;
    case PixelFormat32bppPARGB: direct = QImage::Format_ARGB32_Premultiplied; break;
    default: break;
    }

    QImage image;
    if (direct != QImage::Format_Invalid) {
        image = QImage(w, h, direct);
        if (image.isNull())
            return;
        // The shorter of the two row lengths, so the copy neither reads past a stored row nor
        // writes past a QImage row.
        const auto bytes = std::min(stride, static_cast<std::size_t>(image.bytesPerLine()));
        for (int y = 0; y < h; ++y)
            std::memcpy(image.scanLine(y), rows + static_cast<std::size_t>(y) * stride, bytes);
    } else if (bits.format == PixelFormat4bppIndexed) {
        // QImage has no 4-bit format, so each pixel is widened to a byte of its own.
        image = QImage(w, h, QImage::Format_Indexed8);
        if (image.isNull())
            return;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = rows + static_cast<std::size_t>(y) * stride;
            std::uint8_t* target = image.scanLine(y);
            // The left pixel of a pair is in the high half of the byte: 0x3A gives index 3 for an
            // even x and 10 for the odd x after it.
            for (int x = 0; x < w; ++x)
                target[x] = (x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 0x0f;
        }
    } else if (bits.format == PixelFormat16bppARGB1555) {
        image = QImage(w, h, QImage::Format_ARGB32);
        if (image.isNull())
            return;
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = rows + static_cast<std::size_t>(y) * stride;
            auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                // The low byte comes first. Bytes 0x00 and 0xFC make 0xFC00: bit 15 is set, red is
                // 31, green and blue are 0, so the pixel becomes opaque full red.
                const unsigned v = row[2 * x] | (row[2 * x + 1] << 8);
                target[x] = qRgba(Expand5((v >> 10) & 31), Expand5((v >> 5) & 31), Expand5(v & 31),
                                  (v & 0x8000) ? 255 : 0);
            }
        }
    } else {
        return; // 16-bit grey and the 48- and 64-bit formats are kept but not shown
    }

    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono) {
        // Every index the rows can hold gets a colour, black where the palette has none.
        QList<QRgb> colours = PaletteColours(bits.palette);
        // A 4-bit picture is Indexed8 by now and also gets 256 entries: with a full palette, its
        // 16 colours and 240 times black.
        const int needed = image.format() == QImage::Format_Mono ? 2 : 256;
        if (colours.size() > needed)
            colours.resize(needed);
        while (colours.size() < needed)
            colours.append(qRgb(0, 0, 0));
        image.setColorTable(colours);
    }
    // The upper limit keeps the result within int, and a NaN fails the comparisons. 96 dpi becomes
    // 3780 dots per metre. GetSizeInCm does not use these values but reads the resolution from
    // m_bits.
    if (bits.xDpi > 0.0f && bits.xDpi < 1e6f && bits.yDpi > 0.0f && bits.yDpi < 1e6f) {
        image.setDotsPerMeterX(static_cast<int>(std::lround(bits.xDpi / InchInCm * 100.0)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(bits.yDpi / InchInCm * 100.0)));
    }
    m_image = std::move(image);
}

void CDBImage::Print(const CDBAusgabe& protocol, CComposer& composer, int /*part*/)
{
    const CVkPunkt lowerLeft = composer.GetPrintAreaLowerLeft();
    const CVkPunkt upperRight = composer.GetPrintAreaUpperRight();
    const double areaHeight = upperRight.y - lowerLeft.y;
    double width = 0.0;
    double height = 0.0;
    GetSizeInCm(width, height);
    width *= scale;
    height *= scale;
    // Takes the scaled size, as alignment to the centre, right or top depends on it. In the text
    // flow only the x of this corner is kept.
    CVkPunkt corner = CDBAusgabe::PlaceImage(*this, width, height, lowerLeft, upperRight);
    // A picture taller than the print area reserves just the whole area, since no page could offer
    // a larger block.
    if (placement == 0) {
        // In the text flow the picture's lower edge sits at the bottom of its reserved block.
        composer.ReserveHeight(protocol, areaHeight, std::min(height, areaHeight));
        // The cursor counts downwards from the upper edge while y grows upwards: an upper edge at
        // 28 and a cursor at 6 give y = 22. It must be read after the reservation to mark the
        // lower end of the block.
        corner = CVkPunkt(corner.x, upperRight.y - composer.GetCursor(), 0.0);
    }
    // Fetched after the reservation, so that a page change made there is taken into account.
    CPageCanvas* page = composer.GetCurrentPage();
    // Other passes still reserve the height above, so the layout counts the picture without
    // drawing it. The last two arguments are the room from the corner to the right and upper edges
    // of the print area.
    if (composer.GetMeasurePass() == 0 && page)
        page->DrawImage(this, corner, width, height, upperRight.x - corner.x, upperRight.y - corner.y);
}
