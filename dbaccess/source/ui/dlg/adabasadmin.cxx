// The Adabas settings dialog over the Adabas detail page of one data source.
#include <dlg/adabasadmin.hxx>

#include <dlg/adabasdetails.hxx>

#include <guikit/button.hxx>
#include <itemstore/itemset.hxx>

namespace dared
{

namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
constexpr long ADABAS_PAGE_WIDTH = 400;
constexpr long ADABAS_PAGE_HEIGHT = 330;
} // namespace

QfxItemSet& OAdabasStatPageDlg::readSource(QfxItemSet& rItems,
                                           const orv::Reference<lang::XMultiServiceFactory>& xORB,
                                           dataaccess::ODatabaseContext* pContext,
                                           const orv::Any& rDataSource)
{
    // The frame copies the set when it is built: the source is read into it before.
    ODataSourceSettingsHelper aHelper(xORB, nullptr, nullptr, pContext);
    aHelper.setCurrentSource(rDataSource);
    aHelper.readSettings(aHelper.resolveDataSource(), rItems);
    return rItems;
}

OAdabasStatPageDlg::OAdabasStatPageDlg(Window* pParent, QfxItemSet& rItems,
                                       const orv::Reference<lang::XMultiServiceFactory>& xORB,
                                       dataaccess::ODatabaseContext* pContext,
                                       const orv::Any& rDataSource)
    : QfxTabDialog(pParent, &readSource(rItems, xORB, pContext, rDataSource), *rItems.GetPool()),
      m_xORB(xORB),
      m_pHelper(std::make_unique<ODataSourceSettingsHelper>(xORB, this, this, pContext)),
      m_pCopy(std::make_unique<QfxItemSet>(*GetInputItemSet()))
{
    SetText(OUString(u"Adabas D Settings"));
    SetSizePixel(Size(ADABAS_PAGE_WIDTH + 24, ADABAS_PAGE_HEIGHT + 84));
    GetTabControl()->SetPosSizePixel(Point(6, 6),
                                     Size(ADABAS_PAGE_WIDTH + 12, ADABAS_PAGE_HEIGHT + 36));
    m_pHelper->setCurrentSource(rDataSource);
    m_pHelper->resolveDataSource();
    if (ODataSourceSettingsHelper::getTypeOfSettings(*GetInputItemSet()) == dataaccess::DST_ADABAS)
    {
        AddTabPage(ADABAS_SETTINGS_PAGE_ID, OUString(u"Adabas D"), &OAdabasDetailsPage::create);
        SetCurPageId(ADABAS_SETTINGS_PAGE_ID);
    }
    const long nButtonY = ADABAS_PAGE_HEIGHT + 50;
    for (sal_uInt16 i = 0; i < GetChildCount(); ++i)
        if (auto* pOK = dynamic_cast<OKButton*>(GetChild(i)))
            pOK->SetPosSizePixel(Point(ADABAS_PAGE_WIDTH - 116, nButtonY), Size(64, 24));
        else if (auto* pCancel = dynamic_cast<CancelButton*>(GetChild(i)))
            pCancel->SetPosSizePixel(Point(ADABAS_PAGE_WIDTH - 46, nButtonY), Size(64, 24));
}

OAdabasStatPageDlg::~OAdabasStatPageDlg()
{
    // The page reads the copy while it lives.
    RemoveTabPage(ADABAS_SETTINGS_PAGE_ID);
    m_pCopy.reset();
    m_pHelper.reset();
}

bool OAdabasStatPageDlg::hasSettingsPage() const
{
    return GetTabControl()->GetPagePos(ADABAS_SETTINGS_PAGE_ID) != TAB_PAGE_NOTFOUND;
}

bool OAdabasStatPageDlg::commitCurrentPage()
{
    QfxTabPage* pPage = GetTabPage(GetCurPageId());
    return !pPage || pPage->DeactivatePage(m_pCopy.get()) != QFX_KEEP_PAGE;
}

void OAdabasStatPageDlg::PageCreated(sal_uInt16 nId, QfxTabPage& rPage)
{
    if (auto* pPage = dynamic_cast<OGenericAdministrationPage*>(&rPage))
    {
        pPage->attachServiceFactory(m_xORB);
        pPage->setSettingsDialog(this);
        pPage->setItemSetAccess(this);
    }
    QfxTabDialog::PageCreated(nId, rPage);
}

short OAdabasStatPageDlg::Execute()
{
    const short nResult = QfxTabDialog::Execute();
    if (nResult == RET_OK && GetOutputItemSet())
    {
        m_pCopy->Put(*GetOutputItemSet());
        m_pHelper->saveToDataSource(*m_pCopy);
    }
    return nResult;
}

} // namespace dared
