#pragma once
// A device for tests: records every primitive with the pen, brush, font, alignment and text
// colour in force, and measures texts by a fixed rule (each character half the font height
// wide, the cell exactly the font height high).

#include "CVkDevice.h"

#include <string>
#include <vector>

class CRecordingDevice final : public CVkDevice
{
public:
    enum class EKind { Line, Polyline, Polygon, Ellipse, Arc, Text };

    struct StcCall
    {
        EKind kind;
        // Line: from, to; Ellipse: box corners; Arc: box corners, start, end; Text: the point.
        std::vector<StcVkDevicePoint> points;
        StcVkPen pen;
        StcVkBrush brush;
        StcVkFont font;
        int align = 0;
        std::uint32_t textColor = 0;
        std::string text;
    };

    explicit CRecordingDevice(double pixelsPerMm = 10.0) : m_pixelsPerMm(pixelsPerMm) {}

    double GetPixelsPerMmX() const override { return m_pixelsPerMm; }
    double GetPixelsPerMmY() const override { return m_pixelsPerMm; }
    void LoadEmbeddedFont() override { ++m_fontLoads; }

    const std::vector<StcCall>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    int FontLoads() const { return m_fontLoads; }
    int Measurements() const { return m_measurements; }

protected:
    void OnLine(StcVkDevicePoint from, StcVkDevicePoint to) override;
    void OnPolyline(std::span<const StcVkDevicePoint> points) override;
    void OnPolygon(std::span<const StcVkDevicePoint> points) override;
    void OnEllipse(const StcVkDeviceRect& box) override;
    void OnArc(const StcVkDeviceRect& box, StcVkDevicePoint start, StcVkDevicePoint end) override;
    void OnText(StcVkDevicePoint at, std::string_view text) override;
    StcVkDeviceSize OnMeasureText(std::string_view text) override;

private:
    void Record(EKind kind, std::vector<StcVkDevicePoint> points, std::string_view text = {});

    double m_pixelsPerMm;
    std::vector<StcCall> m_calls;
    int m_fontLoads = 0;
    int m_measurements = 0;
};
