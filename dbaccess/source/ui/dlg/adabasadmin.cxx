// The Adabas settings dialog over the Adabas detail page of one data source.
#include <dlg/adabasadmin.hxx>

#include <dlg/adabasdetails.hxx>

#include <itemstore/itemset.hxx>

namespace dared
{

namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// Runs a tab dialog with at most one page over the settings of one data source and writes them
// back on OK. The constructor reads the source into the caller's item set, clones that into
// m_pCopy and adds the page when the settings are of the Adabas type. Edits gather in the copy,
// and Execute hands the copy to m_pHelper for saving.
constexpr long ADABAS_PAGE_WIDTH = 400;
constexpr long ADABAS_PAGE_HEIGHT = 330;
} // namespace

// The tab dialog base has to be built first, because m_pCopy is cloned from the input set that
// base was given.
OAdabasStatPageDlg::OAdabasStatPageDlg(Window* pParent, QfxItemSet& rItems,
                                       const orv::Reference<lang::XMultiServiceFactory>& xORB,
                                       dataaccess::ODatabaseContext* pContext,
                                       const orv::Any& rDataSource)
    : QfxTabDialog(pParent, &readSourceInto(rItems, xORB, pContext, rDataSource),
                   *rItems.GetPool()),
      ODataSourceSettingsDialogBase(this, xORB, pContext),
      m_pCopy(std::make_unique<QfxItemSet>(*GetInputItemSet()))
{
    SetText(OUString(u"Adabas D Settings"));
    layoutSettingsTabDialog(*this, Size(ADABAS_PAGE_WIDTH, ADABAS_PAGE_HEIGHT));
    m_pHelper->setCurrentSource(rDataSource);
    m_pHelper->resolveDataSource();
    if (ODataSourceSettingsHelper::getTypeOfSettings(*GetInputItemSet()) == dataaccess::DST_ADABAS)
    {
        AddTabPage(ADABAS_SETTINGS_PAGE_ID, OUString(u"Adabas D"), &OAdabasDetailsPage::create);
        SetCurPageId(ADABAS_SETTINGS_PAGE_ID);
    }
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
    return commitTabDialogPage(*this, m_pCopy.get());
}

void OAdabasStatPageDlg::PageCreated(sal_uInt16 nId, QfxTabPage& rPage)
{
    attachPage(rPage);
    QfxTabDialog::PageCreated(nId, rPage);
}

short OAdabasStatPageDlg::Execute()
{
    const short nResult = QfxTabDialog::Execute();
    // Any other result, or OK without an output set, saves nothing; edits that commitCurrentPage
    // put into the copy then go away with the dialog.
    if (nResult == RET_OK && GetOutputItemSet())
    {
        m_pCopy->Put(*GetOutputItemSet());
        m_pHelper->saveToDataSource(*m_pCopy);
    }
    return nResult;
}

} // namespace dared
