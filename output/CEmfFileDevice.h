#pragma once
// A device that writes an enhanced metafile file: every primitive becomes a metafile record in
// logical units, and the mapping, pen, brush, font and text settings in force are written
// before the primitive that needs them. Texts are measured with the installed families.

#include "geometry/CVkDevice.h"

#include <filesystem>
#include <memory>

class CEmfFileDevice final : public CVkDevice
{
public:
    // Starts a metafile whose frame is width × height hundredths of a millimetre; the file at
    // path is replaced only by a successful Close.
    CEmfFileDevice(const std::filesystem::path& path, int frameWidth, int frameHeight);
    // Starts a metafile whose frame encloses whatever is drawn into it.
    explicit CEmfFileDevice(const std::filesystem::path& path);
    ~CEmfFileDevice() override;
    CEmfFileDevice(const CEmfFileDevice&) = delete;
    CEmfFileDevice& operator=(const CEmfFileDevice&) = delete;

    // False when the metafile could not be started; drawing then does nothing.
    bool IsOpen() const;
    // Ends the metafile and puts it in place; false when it could not be written.
    bool Close();

    double GetPixelsPerMmX() const override;
    double GetPixelsPerMmY() const override;
    void LoadEmbeddedFont() override;

protected:
    void OnLine(StcVkDevicePoint from, StcVkDevicePoint to) override;
    void OnPolyline(std::span<const StcVkDevicePoint> points) override;
    void OnPolygon(std::span<const StcVkDevicePoint> points) override;
    void OnEllipse(const StcVkDeviceRect& box) override;
    void OnArc(const StcVkDeviceRect& box, StcVkDevicePoint start, StcVkDevicePoint end) override;
    void OnText(StcVkDevicePoint at, std::string_view text) override;
    StcVkDeviceSize OnMeasureText(std::string_view text) override;

private:
    struct StcWriter;
    void Open(const std::filesystem::path& path, const StcVkDeviceRect* frame);
    // Writes the settings a primitive depends on where they differ from those last written.
    void Sync(bool forText, bool withBrush);

    std::unique_ptr<StcWriter> m_writer;
};
