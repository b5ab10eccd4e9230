#pragma once
// A picture record: a bitmap with the data that place it on an output page. The pixels are
// kept in the form the project file stores them (pixel-format code, stride, rows, palette
// bytes, resolutions), so that a picture read from a file is written back byte for byte; a
// QImage made from them serves for drawing.

#include "CDBObject.h"

#include "geometry/CVkPunkt.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Pixel-format codes of the file.
enum : std::uint32_t
{
    PixelFormat1bppIndexed = 0x00030101,
    PixelFormat4bppIndexed = 0x00030402,
    PixelFormat8bppIndexed = 0x00030803,
    PixelFormat16bppGrayScale = 0x00101004,
    PixelFormat16bppRGB555 = 0x00021005,
    PixelFormat16bppRGB565 = 0x00021006,
    PixelFormat16bppARGB1555 = 0x00061007,
    PixelFormat24bppRGB = 0x00021808,
    PixelFormat32bppRGB = 0x00022009,
    PixelFormat32bppARGB = 0x0026200A,
    PixelFormat32bppPARGB = 0x000E200B,
    PixelFormat48bppRGB = 0x0010300C,
    PixelFormat64bppARGB = 0x0034400D,
    PixelFormat64bppPARGB = 0x001C400E,
};

// The bitmap as the file holds it.
struct StcImageBits
{
    std::uint32_t height = 0;
    std::uint32_t width = 0;
    std::int32_t stride = 0;  // as written; the rows always take the format's aligned stride
    std::uint32_t format = 0; // a PixelFormat code
    std::vector<std::uint8_t> pixels; // rows top to bottom, aligned stride each
    std::vector<std::uint8_t> palette; // u32 flags, u32 count, count x u32 ARGB
    float xDpi = 96.0f;
    float yDpi = 96.0f;

    // Bytes of one row: the pixel bits rounded up to whole 32-bit words; 0 for an unknown format.
    static std::uint64_t AlignedStride(std::uint32_t format, std::uint32_t width);
};

class CDBImage final : public CDBRecord<CDBImage>
{
public:
    CDBImage() { Init(); }
    explicit CDBImage(CDataBase* owner) : CDBRecord(owner) { Init(); }
    CDBImage(const CDBImage& other) : CDBRecord() { Init(); Copy(other); }

    // Places the picture at its natural size times the scale: in the text flow below the
    // cursor, or by its alignments in the print area; draws it in the drawing pass.
    void Print(const CDBAusgabe& protocol, CComposer& composer, int part) override;
    bool Load(CBinaryReader& file, std::uint32_t version) override;
    void Save(CBinaryWriter& file) const override;
    // Bitmaps count only by whether they exist; their pixels are not compared.
    bool EqualsContent(const CDBObject& other) const override;

    // Drops the bitmap, empties name and extraText, and loads the program's bitmap of that id
    // (910: the logo); false when there is none.
    bool LoadFromResource(unsigned id);
    // Drops the bitmap and loads an image file or Qt resource path at 96 dpi; false on failure.
    bool LoadFromFile(const QString& path);
    // Takes an image as the bitmap, stored as 32-bit (A)RGB or 8-bit indexed at the resolution.
    void SetBitmap(const QImage& image, float dpi = 96.0f);
    void ClearBitmap();

    bool HasBitmap() const { return m_bits.has_value(); }
    // The image to draw; null without a bitmap or for a pixel format it cannot show.
    const QImage& GetBitmap() const { return m_image; }
    const std::optional<StcImageBits>& GetBits() const { return m_bits; }
    // Natural size: pixels / dpi x 2.54; 0 x 0 without a bitmap.
    void GetSizeInCm(double& width, double& height) const;

    int extra1 = 0;
    std::string extraText;
    int extra2 = 0;
    int placement = 0; // 0: in the text flow; else placed by alignment and offset
    double scale = 1.0;
    int hAlign = 0; // 0 left, 1 centre, 2 right
    int vAlign = 0; // 0 bottom, 1 centre, 2 top
    CVkPunkt offset; // cm
    int extra3 = 0;

private:
    friend class CDBRecord<CDBImage>;
    void CopyData(const CDBImage& other);
    void Init() { AddClass(CID_DBImage); }
    // Builds the drawable image from the stored bits.
    void MakeImage();

    std::optional<StcImageBits> m_bits;
    QImage m_image;
};
