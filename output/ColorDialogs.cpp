/*
 * Holds the current colour dialog service in a slot that starts with a cancelling one, and adapts
 * Qt's dialog to that interface.
 */
#include "ColorDialogs.h"

#include "CPainterDevice.h"

#include "geometry/ServiceSlot.h"

#include <QColorDialog>

namespace {

class CCancellingColorDialog final : public CColorDialogService
{
public:
    bool ChooseColor(std::uint32_t& /*color*/) override { return false; }
};

CCancellingColorDialog g_cancellingColorDialog;
constinit CServiceSlot<CColorDialogService> g_colorDialog(g_cancellingColorDialog);

} // namespace

CColorDialogService& ColorDialogs()
{
    return g_colorDialog.Get();
}

CColorDialogService* SetColorDialogService(CColorDialogService* service)
{
    return g_colorDialog.Install(service);
}

bool CQtColorDialogService::ChooseColor(std::uint32_t& color)
{
    const QColor chosen = QColorDialog::getColor(ColorFromColorRef(color), nullptr);
    // Qt returns an invalid colour on cancel; the caller's colour then stays unchanged.
    if (!chosen.isValid())
        return false;
    color = ColorRefFromColor(chosen);
    return true;
}
