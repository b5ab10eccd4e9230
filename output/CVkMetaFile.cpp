#include "CVkMetaFile.h"

#include "CEmfFileDevice.h"

#include <cmath>

CVkMetaFile::CVkMetaFile()
{
    m_targetKind = VkTargetRect;
}

bool CVkMetaFile::Write(const std::filesystem::path& path, double width, double height)
{
    const int w = ClampToDevice(width * 1000.0);
    const int h = ClampToDevice(height * 1000.0);
    CEmfFileDevice dc(path, w, h);
    if (!dc.IsOpen())
        return false;
    dc.SelectBrush({true, 0});
    // One logical unit per unit of the rectangle, y upward from its lower left corner. The
    // viewport is the rectangle's physical size on the reference device, taking each unit as
    // a hundredth of a millimetre, so that the drawing fills the frame the header states.
    const int viewWidth = ClampToDevice(std::round(w * dc.GetPixelsPerMmX() / 100.0));
    const int viewHeight = ClampToDevice(std::round(h * dc.GetPixelsPerMmY() / 100.0));
    dc.SetMapMode(EVkMapMode::Anisotropic);
    dc.IntersectClipRect({0, 0, viewWidth + 1, viewHeight + 1});
    dc.SetWindowExt(w, h);
    dc.SetViewportExt(viewWidth, -viewHeight);
    dc.SetViewportOrg(0, viewHeight);
    dc.SetBkMode(VkBackgroundTransparent);

    ResetView(&dc, 1);
    FitScaleTo(w, h);
    m_zoom = 1.0;
    m_offsetX = m_xMin;
    m_offsetY = m_yMin;
    const CVkPunkt centre = DeviceToWorld({w / 2, h / 2});
    m_offsetX += (m_xMax - m_xMin) / 2.0 + m_xMin - centre.x;
    m_offsetY += (m_yMax - m_yMin) / 2.0 + m_yMin - centre.y;

    DrawRectangle(&dc, {0, 0}, {w, h}, VkPenSolid, 1, 0xffffff);
    DrawList(&dc);
    return dc.Close();
}
