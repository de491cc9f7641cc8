// The add-table dialog and its table list: the connection's tables, views left out unless the
// context allows them, the first table selected with its folders open.
#include <querydesign/addtabledlg.hxx>

#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <mutex>

#include <algorithm>

namespace dared
{

namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

namespace
{
constexpr long ADDTABLE_DLG_WIDTH = 260;
constexpr long ADDTABLE_MARGIN = 6;
constexpr long ADDTABLE_ROW = 18;
constexpr long ADDTABLE_LIST_HEIGHT = 180;
constexpr long ADDTABLE_BUTTON_WIDTH = 70;
constexpr long ADDTABLE_BUTTON_HEIGHT = 24;

// Tells its facade of tables inserted into or removed from the connection's tables while the
// facade lives.
class TablesChangeListener : public cppo::WeakImplHelper<container::XContainerListener>
{
public:
    explicit TablesChangeListener(TableObjectListFacade* pFacade) : m_pFacade(pFacade) {}
    void forgetFacade()
    {
        std::lock_guard aGuard(m_aMutex);
        m_pFacade = nullptr;
    }
    void elementInserted(const container::ContainerEvent&) override { changed(); }
    void elementRemoved(const container::ContainerEvent&) override { changed(); }
    void elementReplaced(const container::ContainerEvent&) override {}
    void disposing(const lang::EventObject&) override {}

private:
    void changed();

    std::mutex m_aMutex;
    TableObjectListFacade* m_pFacade;
};

class TableListFacade final : public TableObjectListFacade
{
public:
    TableListFacade(OTableTreeListBox& rList, const orv::Reference<qdbc::XConnection>& xConnection)
        : m_rList(rList), m_xConnection(xConnection)
    {
    }
    ~TableListFacade() override
    {
        if (!m_xListener.is())
            return;
        m_xListener->forgetFacade();
        if (m_xTables.is())
            m_xTables->removeContainerListener(m_xListener.get());
    }

    /** Fills the list again with the views flag of the last filling. */
    void refillAsBefore() { refill(m_bAllowViews); }

    void refill(bool bAllowViews) override
    {
        m_bAllowViews = bAllowViews;
        m_rList.Clear();
        try
        {
            const orv::Reference<qdbcx::XTablesSupplier> xTables(m_xConnection, orv::QUERY);
            orv::Sequence<OUString> aTables;
            if (xTables.is() && xTables->getTables().is())
            {
                aTables = xTables->getTables()->getElementNames();
                listenTo(xTables->getTables());
            }
            orv::Sequence<OUString> aViews;
            const orv::Reference<qdbcx::XViewsSupplier> xViews(m_xConnection, orv::QUERY);
            if (xViews.is() && xViews->getViews().is())
                aViews = xViews->getViews()->getElementNames();
            if (!bAllowViews)
            {
                std::vector<OUString> aKept;
                for (const OUString& rName : aTables)
                    if (std::find(aViews.begin(), aViews.end(), rName) == aViews.end())
                        aKept.push_back(rName);
                aTables = orv::Sequence<OUString>(aKept.data(), sal_Int32(aKept.size()));
                aViews = orv::Sequence<OUString>();
            }
            m_rList.fillTableList(m_xConnection, aTables, aViews);
        }
        catch (const orv::Exception&)
        {
            // What could be listed stays listed.
            cppo::logDroppedException();
        }
        for (QvLBoxEntry* pEntry = m_rList.First(); pEntry; pEntry = m_rList.Next(pEntry))
        {
            if (!m_rList.GetEntry(pEntry, 0))
            {
                m_rList.Select(pEntry);
                break;
            }
            m_rList.Expand(pEntry);
        }
    }

    OUString selectedObjectName(OUString& rAlias) const override
    {
        QvLBoxEntry* pEntry = m_rList.FirstSelected();
        if (!pEntry || m_rList.GetEntry(pEntry, 0))
            return OUString();
        rAlias = m_rList.GetEntryText(pEntry);
        return m_rList.composeEntryName(pEntry);
    }

    bool isLeafSelected() const override
    {
        QvLBoxEntry* pEntry = m_rList.FirstSelected();
        return pEntry && !m_rList.GetEntry(pEntry, 0) &&
               !OTableTreeListBox::isContainerEntry(pEntry);
    }

private:
    void listenTo(const orv::Reference<container::XNameAccess>& xTables)
    {
        if (m_xListener.is())
            return;
        m_xTables.set(xTables, orv::QUERY);
        if (!m_xTables.is())
            return;
        m_xListener = new TablesChangeListener(this);
        m_xTables->addContainerListener(m_xListener.get());
    }

    OTableTreeListBox& m_rList;
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<container::XContainer> m_xTables;
    rtl::Reference<TablesChangeListener> m_xListener;
    bool m_bAllowViews = true;
};

void TablesChangeListener::changed()
{
    std::lock_guard aGuard(m_aMutex);
    if (m_pFacade)
        static_cast<TableListFacade*>(m_pFacade)->refillAsBefore();
}
} // namespace

OAddTableDlg::OAddTableDlg(Window* pParent,
                           const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                           IAddTableDialogContext& rContext)
    : ModelessDialog(pParent),
      m_pTables(std::make_unique<RadioButton>(this, WB_TABSTOP | WB_GROUP)),
      m_pQueries(std::make_unique<RadioButton>(this)),
      m_pTableList(std::make_unique<OTableTreeListBox>(this, xORB, WB_TABSTOP | WB_BORDER, false)),
      m_pAdd(std::make_unique<PushButton>(this)), m_pClose(std::make_unique<PushButton>(this)),
      m_pHelp(std::make_unique<HelpButton>(this)), m_rContext(rContext)
{
    m_pTables->SetText(OUString(u"Tables"));
    m_pQueries->SetText(OUString(u"Queries"));
    m_pAdd->SetText(OUString(u"~Add"));
    m_pClose->SetText(OUString(u"~Close"));
    m_pHelp->SetText(OUString(u"Help"));
    m_pClose->SetHelpId("38852");
    m_pTableList->SetHelpId("38853");
    // One table is added at a time: no check boxes.
    m_pTableList->EnableCheckButton(nullptr);
    m_pTableList->SetSelectionMode(QV_SINGLE_SELECTION);
    m_pTableList->SuppressEmptyFolders();
    m_pTableList->SetSelectHdl(LINK(this, OAddTableDlg, TableListSelectHdl));
    m_pTableList->SetDoubleClickHdl(LINK(this, OAddTableDlg, TableListDoubleClickHdl));
    m_pAdd->SetClickHdl(LINK(this, OAddTableDlg, AddClickHdl));
    m_pClose->SetClickHdl(LINK(this, OAddTableDlg, CloseClickHdl));

    long nY = ADDTABLE_MARGIN;
    // Queries are not offered here, so the table list takes the radio buttons' place.
    m_pTables->SetPosSizePixel(Point(ADDTABLE_MARGIN, nY),
                               Size(ADDTABLE_DLG_WIDTH / 2, ADDTABLE_ROW));
    m_pQueries->SetPosSizePixel(Point(ADDTABLE_DLG_WIDTH / 2, nY),
                                Size(ADDTABLE_DLG_WIDTH / 2 - ADDTABLE_MARGIN, ADDTABLE_ROW));
    m_pTables->Hide();
    m_pQueries->Hide();
    m_pTables->Check();
    m_pTableList->SetPosSizePixel(
        Point(ADDTABLE_MARGIN, nY),
        Size(ADDTABLE_DLG_WIDTH - 2 * ADDTABLE_MARGIN, ADDTABLE_LIST_HEIGHT + ADDTABLE_ROW));
    m_pTableList->Show();
    nY += ADDTABLE_LIST_HEIGHT + ADDTABLE_ROW + ADDTABLE_MARGIN;
    long nX = ADDTABLE_DLG_WIDTH - 3 * (ADDTABLE_BUTTON_WIDTH + ADDTABLE_MARGIN);
    for (PushButton* p : {m_pAdd.get(), m_pClose.get(), static_cast<PushButton*>(m_pHelp.get())})
    {
        p->SetPosSizePixel(Point(nX, nY), Size(ADDTABLE_BUTTON_WIDTH, ADDTABLE_BUTTON_HEIGHT));
        p->Show();
        nX += ADDTABLE_BUTTON_WIDTH + ADDTABLE_MARGIN;
    }
    SetOutputSizePixel(Size(ADDTABLE_DLG_WIDTH, nY + ADDTABLE_BUTTON_HEIGHT + ADDTABLE_MARGIN));
    SetText(titleForContext(rContext));
}

OAddTableDlg::~OAddTableDlg()
{
    if (!m_bClosing)
        m_rContext.dialogClosing(*this);
    m_pCurrentList.reset();
}

OUString OAddTableDlg::titleForContext(const IAddTableDialogContext& rContext)
{
    return OUString(rContext.queriesAllowed() ? u"Add Table or Query" : u"Add Tables");
}

void OAddTableDlg::refresh()
{
    if (!m_pCurrentList)
        m_pCurrentList = std::make_unique<TableListFacade>(*m_pTableList, m_rContext.connection());
    m_pCurrentList->refill(m_rContext.viewsAllowed());
    m_pTableList->GrabFocus();
    updateAddButton();
}

bool OAddTableDlg::Close()
{
    m_bClosing = true;
    m_rContext.dialogClosing(*this);
    m_bClosing = false;
    Hide();
    return true;
}

void OAddTableDlg::updateAddButton()
{
    m_pAdd->Enable(m_pCurrentList && m_pCurrentList->isLeafSelected());
}

void OAddTableDlg::addSelected()
{
    if (!m_rContext.additionAllowed() || !m_pCurrentList || !m_pCurrentList->isLeafSelected())
        return;
    OUString aAlias;
    const OUString aName = m_pCurrentList->selectedObjectName(aAlias);
    if (aName.isEmpty())
        return;
    m_rContext.addTableObject(aName, aAlias);
    if (!m_rContext.additionAllowed())
        Close();
}

IMPL_LINK_NOARG(OAddTableDlg, AddClickHdl)
{
    addSelected();
    return 0;
}

IMPL_LINK_NOARG(OAddTableDlg, CloseClickHdl)
{
    Close();
    return 0;
}

IMPL_LINK_NOARG(OAddTableDlg, TableListSelectHdl)
{
    updateAddButton();
    return 0;
}

IMPL_LINK_NOARG(OAddTableDlg, TableListDoubleClickHdl)
{
    addSelected();
    return 0;
}

} // namespace dared
