// The layout and the page callbacks the data source settings dialogs share.
#include <dlg/settingsdialog.hxx>

#include <guikit/button.hxx>
#include <guikit/dialog.hxx>

namespace dared
{

// For the page size of 416 by 296 the dialog becomes 440 by 380 and the tab control 428 by 332.
// The buttons stand at y 346, OK from x 300 to 364 and Cancel from 370 to 434, which leaves 6
// pixels to the right edge.
void layoutSettingsTabDialog(QfxTabDialog& rDialog, const Size& rPageSize, const Link& rOkClick)
{
    const long nWidth = rPageSize.Width();
    const long nHeight = rPageSize.Height();
    rDialog.SetSizePixel(Size(nWidth + 24, nHeight + 84));
    rDialog.GetTabControl()->SetPosSizePixel(Point(6, 6), Size(nWidth + 12, nHeight + 36));
    const long nButtonY = nHeight + 50;
    const Size aButtonSize(64, 24);
    for (sal_uInt16 i = 0; i < rDialog.GetChildCount(); ++i)
        if (auto* pOK = dynamic_cast<OKButton*>(rDialog.GetChild(i)))
        {
            // Without a link of the caller's, OK keeps the click handler it already has.
            if (rOkClick.IsSet())
                pOK->SetClickHdl(rOkClick);
            pOK->SetPosSizePixel(Point(nWidth - 116, nButtonY), aButtonSize);
        }
        else if (auto* pCancel = dynamic_cast<CancelButton*>(rDialog.GetChild(i)))
            pCancel->SetPosSizePixel(Point(nWidth - 46, nButtonY), aButtonSize);
}

bool commitTabDialogPage(QfxTabDialog& rDialog, QfxItemSet* pTarget)
{
    // Only the page on display is asked; a dialog that has no page there counts as committed.
    QfxTabPage* pPage = rDialog.GetTabPage(rDialog.GetCurPageId());
    return !pPage || pPage->DeactivatePage(pTarget) != QFX_KEEP_PAGE;
}

ODataSourceSettingsDialogBase::ODataSourceSettingsDialogBase(
    Window* pDialog, const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    dataaccess::ODatabaseContext* pContext)
    : m_xORB(xORB),
      m_pHelper(std::make_unique<ODataSourceSettingsHelper>(xORB, pDialog, this, pContext))
{
}

ODataSourceSettingsDialogBase::~ODataSourceSettingsDialogBase() = default;

long ODataSourceSettingsDialogBase::commitAndSave(Dialog& rDialog, const QfxItemSet& rSet)
{
    // A page that refuses to be left keeps the dialog open, with what the user typed; without
    // a data source the dialog ends unsaved.
    if (!commitCurrentPage())
        return 0;
    // A failed save ends the dialog too, as RET_CANCEL. The return value 1 therefore says only
    // that the dialog was ended, not that anything was stored.
    rDialog.EndDialog(m_pHelper->saveToDataSource(rSet) ? RET_OK : RET_CANCEL);
    return 1;
}

void ODataSourceSettingsDialogBase::attachPage(QfxTabPage& rPage)
{
    // Pages of any other class are left untouched.
    if (auto* pPage = dynamic_cast<OGenericAdministrationPage*>(&rPage))
    {
        pPage->attachServiceFactory(m_xORB);
        pPage->setSettingsDialog(this);
        pPage->setItemSetAccess(this);
    }
}

QfxItemSet& ODataSourceSettingsDialogBase::readSourceInto(
    QfxItemSet& rItems, const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    dataaccess::ODatabaseContext* pContext, const orv::Any& rDataSource)
{
    // This helper lives for one read and has neither window nor dialog. The source must be set
    // before resolveDataSource is asked for it.
    ODataSourceSettingsHelper aHelper(xORB, nullptr, nullptr, pContext);
    aHelper.setCurrentSource(rDataSource);
    aHelper.readSettings(aHelper.resolveDataSource(), rItems);
    return rItems;
}

} // namespace dared
