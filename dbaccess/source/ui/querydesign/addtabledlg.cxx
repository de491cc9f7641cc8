// The add-table dialog and its lists: the connection's tables, views left out unless the
// context allows them, the first table selected with its folders open; and the stored queries
// of the connection's data source, where the context allows them.
#include <querydesign/addtabledlg.hxx>

#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <cppo/exception.hxx>
#include <misc/imageprovider.hxx>
#include <misc/objecttools.hxx>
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
// Runs a dialog with two tree lists in the same place, of which one is shown at a time. switchTo
// puts a facade over the visible list, and the facade's refill reads the names from the context's
// connection and registers a listener, so that later changes in the container reach the list too.
// Selecting an entry only updates the Add button; Add and a double click both end in addSelected,
// which hands name and alias to the context. The facades refer to lists owned by the dialog, so a
// facade has to go before its list does.
constexpr long ADDTABLE_DLG_WIDTH = 260;
constexpr long ADDTABLE_MARGIN = 6;
constexpr long ADDTABLE_ROW = 18;
constexpr long ADDTABLE_LIST_HEIGHT = 180;
constexpr long ADDTABLE_BUTTON_WIDTH = 70;
constexpr long ADDTABLE_BUTTON_HEIGHT = 24;

// A list facade that follows its container's changes.
class FollowingFacade : public TableObjectListFacade
{
public:
    virtual void elementInserted(const OUString& rName) = 0;
    virtual void elementRemoved() = 0;
};

// Tells its facade of elements inserted into or removed from the container it lists while the
// facade lives.
class ContainerChangeListener : public cppo::WeakImplHelper<container::XContainerListener>
{
public:
    explicit ContainerChangeListener(FollowingFacade* pFacade) : m_pFacade(pFacade) {}
    // Cuts the link to the facade. The callbacks hold the same mutex while they call the facade,
    // so this waits for a call running in another thread, and later notifications find a null
    // pointer and do nothing.
    void forgetFacade()
    {
        std::lock_guard aGuard(m_aMutex);
        m_pFacade = nullptr;
    }
    void elementInserted(const container::ContainerEvent& rEvent) override
    {
        OUString aName;
        rEvent.Accessor >>= aName;
        std::lock_guard aGuard(m_aMutex);
        if (m_pFacade)
            m_pFacade->elementInserted(aName);
    }
    void elementRemoved(const container::ContainerEvent&) override
    {
        std::lock_guard aGuard(m_aMutex);
        if (m_pFacade)
            m_pFacade->elementRemoved();
    }
    void elementReplaced(const container::ContainerEvent&) override {}
    void disposing(const lang::EventObject&) override {}

private:
    std::mutex m_aMutex;
    FollowingFacade* m_pFacade;
};

// Registers the listener on the container on first use and takes it off again at the end.
class ContainerFollowing
{
public:
    explicit ContainerFollowing(FollowingFacade* pFacade) : m_pFacade(pFacade) {}
    // The facade is forgotten before the listener is removed, so a notification arriving between
    // the two steps no longer reaches an object that is being destroyed. Without a successful
    // follow there is nothing to undo.
    ~ContainerFollowing()
    {
        if (!m_xListener.is())
            return;
        m_xListener->forgetFacade();
        if (m_xContainer.is())
            m_xContainer->removeContainerListener(m_xListener.get());
    }
    // Can be called on each refill: once a listener exists, further calls return at once and the
    // first container stays the one followed. A collection that does not offer XContainer is
    // simply not followed, and the next call tries again.
    void follow(const orv::Reference<container::XNameAccess>& xElements)
    {
        if (m_xListener.is())
            return;
        m_xContainer.set(xElements, orv::QUERY);
        if (!m_xContainer.is())
            return;
        m_xListener = new ContainerChangeListener(m_pFacade);
        m_xContainer->addContainerListener(m_xListener.get());
    }

private:
    FollowingFacade* m_pFacade;
    orv::Reference<container::XContainer> m_xContainer;
    // Held by its concrete class, since forgetFacade is not part of the listener interface.
    rtl::Reference<ContainerChangeListener> m_xListener;
};

class TableListFacade final : public FollowingFacade
{
public:
    TableListFacade(OTableTreeListBox& rList, const orv::Reference<qdbc::XConnection>& xConnection)
        : m_rList(rList), m_xConnection(xConnection), m_aFollowing(this)
    {
    }

    // A new name may be a view to be left out or may belong in a folder, so the whole list is
    // built again with the last choice about views. This also moves the selection back to the
    // first table.
    void elementInserted(const OUString&) override { refill(m_bAllowViews); }
    void elementRemoved() override { refill(m_bAllowViews); }

    // Collects table and view names, filters them, lets the tree list build its folders and then
    // selects the first leaf. The list is cleared before anything is read, so a failing connection
    // leaves it empty or partly filled, not with old entries.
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
                m_aFollowing.follow(xTables->getTables());
            }
            orv::Sequence<OUString> aViews;
            const orv::Reference<qdbcx::XViewsSupplier> xViews(m_xConnection, orv::QUERY);
            if (xViews.is() && xViews->getViews().is())
                aViews = xViews->getViews()->getElementNames();
            // The tables container may name views as well, so without views their names are taken
            // out of the tables too. With tables orders, customers, recent and the view recent,
            // aKept becomes orders, customers.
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
        // Next goes down into children before siblings, so the loop opens the folders on the way
        // to the first childless entry and stops there; other folders stay closed. An empty list
        // leaves nothing selected. This also runs after a caught exception, on whatever was
        // listed.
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

    // A folder counts as no selection: the result is empty and rAlias keeps its value. Otherwise
    // the alias is the text shown for the entry, while the name is composed by the list from the
    // entry.
    OUString selectedObjectName(OUString& rAlias) const override
    {
        QvLBoxEntry* pEntry = m_rList.FirstSelected();
        if (!pEntry || m_rList.GetEntry(pEntry, 0))
            return OUString();
        rAlias = m_rList.GetEntryText(pEntry);
        return m_rList.composeEntryName(pEntry);
    }

    // Having no children is not enough, as a folder can be empty; isContainerEntry rules that case
    // out.
    bool isLeafSelected() const override
    {
        QvLBoxEntry* pEntry = m_rList.FirstSelected();
        return pEntry && !m_rList.GetEntry(pEntry, 0) &&
               !OTableTreeListBox::isContainerEntry(pEntry);
    }

private:
    OTableTreeListBox& m_rList;
    orv::Reference<qdbc::XConnection> m_xConnection;
    // Set by refill before the listener is registered, so a change in the container repeats the
    // choice of the latest refill.
    bool m_bAllowViews = true;
    ContainerFollowing m_aFollowing; // last: it goes first, while the list is still there
};

class QueryListFacade final : public FollowingFacade
{
public:
    QueryListFacade(QvTreeListBox& rList, const orv::Reference<qdbc::XConnection>& xConnection)
        : m_rList(rList), m_xConnection(xConnection), m_aFollowing(this)
    {
    }

    // The argument is ignored, since queries are listed whether or not views are allowed. Without
    // a queries container the list stays empty and nothing is followed.
    void refill(bool) override
    {
        m_rList.Clear();
        try
        {
            const orv::Reference<container::XNameAccess> xQueries =
                GetConnectionQueries(m_xConnection);
            if (!xQueries.is())
                return;
            m_aFollowing.follow(xQueries);
            for (const OUString& rName : xQueries->getElementNames())
                append(rName);
        }
        catch (const orv::Exception&)
        {
            // What could be listed stays listed.
            cppo::logDroppedException();
        }
    }

    // Queries have no composed name: the entry's text serves as both name and alias.
    OUString selectedObjectName(OUString& rAlias) const override
    {
        QvLBoxEntry* pEntry = m_rList.FirstSelected();
        if (!pEntry)
            return OUString();
        rAlias = m_rList.GetEntryText(pEntry);
        return rAlias;
    }

    bool isLeafSelected() const override
    {
        QvLBoxEntry* pEntry = m_rList.FirstSelected();
        return pEntry && !m_rList.GetEntry(pEntry, 0);
    }

    // The list is flat, so a new query can be added without a refill, which leaves the existing
    // entries alone. A removal fills the list anew.
    void elementInserted(const OUString& rName) override { append(rName); }
    void elementRemoved() override { refill(false); }

private:
    void append(const OUString& rName)
    {
        m_rList.InsertEntry(rName, ImageProvider::getDefaultImage(QUERY_OBJECT_TYPE, false));
    }

    static constexpr sal_Int32 QUERY_OBJECT_TYPE = 1;
    QvTreeListBox& m_rList;
    orv::Reference<qdbc::XConnection> m_xConnection;
    ContainerFollowing m_aFollowing; // last: it goes first, while the list is still there
};

} // namespace

// Builds and places the controls. The context is kept by reference and is already asked for its
// permissions here, so it must be ready before the dialog is created and must outlive it.
OAddTableDlg::OAddTableDlg(Window* pParent,
                           const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                           IAddTableDialogContext& rContext)
    : ModelessDialog(pParent),
      m_pTables(std::make_unique<RadioButton>(this, WB_TABSTOP | WB_GROUP)),
      m_pQueries(std::make_unique<RadioButton>(this)),
      m_pTableList(std::make_unique<OTableTreeListBox>(this, xORB, WB_TABSTOP | WB_BORDER, false)),
      m_pQueryList(std::make_unique<QvTreeListBox>(this, WB_TABSTOP | WB_BORDER)),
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
    m_pQueryList->SetHelpId("38857");
    // One table is added at a time: no check boxes.
    m_pTableList->EnableCheckButton(nullptr);
    m_pTableList->SetSelectionMode(QV_SINGLE_SELECTION);
    m_pTableList->SuppressEmptyFolders();
    m_pQueryList->SetSelectionMode(QV_SINGLE_SELECTION);
    for (QvTreeListBox* pList :
         {static_cast<QvTreeListBox*>(m_pTableList.get()), m_pQueryList.get()})
    {
        // Both lists share the handlers, which work through m_pCurrentList and so need not know
        // which list called.
        pList->SetSelectHdl(LINK(this, OAddTableDlg, TableListSelectHdl));
        pList->SetDoubleClickHdl(LINK(this, OAddTableDlg, TableListDoubleClickHdl));
    }
    m_pTables->SetToggleHdl(LINK(this, OAddTableDlg, TypeToggledHdl));
    m_pQueries->SetToggleHdl(LINK(this, OAddTableDlg, TypeToggledHdl));
    m_pAdd->SetClickHdl(LINK(this, OAddTableDlg, AddClickHdl));
    m_pClose->SetClickHdl(LINK(this, OAddTableDlg, CloseClickHdl));

    long nY = ADDTABLE_MARGIN;
    m_pTables->SetPosSizePixel(Point(ADDTABLE_MARGIN, nY),
                               Size(ADDTABLE_DLG_WIDTH / 2, ADDTABLE_ROW));
    m_pQueries->SetPosSizePixel(Point(ADDTABLE_DLG_WIDTH / 2, nY),
                                Size(ADDTABLE_DLG_WIDTH / 2 - ADDTABLE_MARGIN, ADDTABLE_ROW));
    long nListHeight = ADDTABLE_LIST_HEIGHT;
    // The layout is settled once, here. Either way the dialog is equally high: 6 + 18 + 180 with
    // the radio buttons, 6 + 198 without them.
    if (rContext.queriesAllowed())
    {
        m_pTables->Show();
        m_pQueries->Show();
        nY += ADDTABLE_ROW;
    }
    else
    {
        // Without queries the table list takes the radio buttons' place.
        m_pTables->Hide();
        m_pQueries->Hide();
        nListHeight += ADDTABLE_ROW;
    }
    for (QvTreeListBox* pList :
         {static_cast<QvTreeListBox*>(m_pTableList.get()), m_pQueryList.get()})
        pList->SetPosSizePixel(Point(ADDTABLE_MARGIN, nY),
                               Size(ADDTABLE_DLG_WIDTH - 2 * ADDTABLE_MARGIN, nListHeight));
    // The toggle handler is already set, so this check reaches TypeToggledHdl. The current type is
    // still -1, which differs from 0, so switchTo(0) creates the table facade and fills it during
    // construction.
    m_pTables->Check();
    m_pTableList->Show();
    m_pQueryList->Hide();
    nY += nListHeight + ADDTABLE_MARGIN;
    // Aligns the three buttons to the right: 260 - 3 * 76 = 32, so they start at 32, 108 and 184,
    // and the last ends at 254, one margin from the edge.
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

// Tells the context unless the destructor runs inside the notice sent by Close. Close resets the
// flag, so a dialog closed earlier gives notice again here. The facade is dropped while its list
// still exists.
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

// Keeps the kind of object shown and asks again whether views are allowed. The Add button is
// updated last, because filling may leave no leaf selected.
void OAddTableDlg::refresh()
{
    if (!m_pCurrentList)
    {
        switchTo(0);
        return;
    }
    m_pCurrentList->refill(m_rContext.viewsAllowed());
    (m_nCurrentType == 1 ? static_cast<Window*>(m_pQueryList.get()) : m_pTableList.get())
        ->GrabFocus();
    updateAddButton();
}

void OAddTableDlg::switchTo(sal_Int32 nType)
{
    // Checking a radio button below tells the toggle handler again.
    if (m_bSwitching)
        return;
    m_bSwitching = true;
    // Queries are shown only if the context allows them; any other request ends at the tables.
    // switchTo(1) without permission gives m_nCurrentType 0.
    const bool bQueries = nType == 1 && m_rContext.queriesAllowed();
    m_nCurrentType = bQueries ? 1 : 0;
    // Destroying the old facade takes its listener off the container before the new one is
    // created.
    m_pCurrentList.reset();
    if (bQueries)
    {
        m_pTableList->Hide();
        m_pQueries->Check();
        m_pQueryList->Show();
        m_pCurrentList = std::make_unique<QueryListFacade>(*m_pQueryList, m_rContext.connection());
        m_pQueryList->GrabFocus();
    }
    else
    {
        m_pQueryList->Hide();
        m_pTables->Check();
        m_pTableList->Show();
        m_pCurrentList = std::make_unique<TableListFacade>(*m_pTableList, m_rContext.connection());
        m_pTableList->GrabFocus();
    }
    m_pCurrentList->refill(m_rContext.viewsAllowed());
    m_bSwitching = false;
    updateAddButton();
}

// Hides the dialog without destroying it. The facade stays, so the list keeps following its
// container while hidden.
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

// A double click arrives here without passing the Add button, so the conditions are checked again,
// including additionAllowed, which the button's state does not reflect.
void OAddTableDlg::addSelected()
{
    if (!m_rContext.additionAllowed() || !m_pCurrentList || !m_pCurrentList->isLeafSelected())
        return;
    OUString aAlias;
    const OUString aName = m_pCurrentList->selectedObjectName(aAlias);
    if (aName.isEmpty())
        return;
    m_rContext.addTableObject(aName, aAlias);
    // Asked again because the addition itself may have used up what the context allows; the dialog
    // then closes. Otherwise it stays open for the next table.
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

IMPL_LINK_NOARG(OAddTableDlg, TypeToggledHdl)
{
    // Both buttons tell of their change: only the one checked now counts.
    const sal_Int32 nType = m_pQueries->IsChecked() ? 1 : 0;
    // While the buttons change over, neither may be checked, and nType would then wrongly read as
    // tables; the first condition skips that moment. Going from tables to queries, the first
    // report with m_pQueries checked calls switchTo(1), and a later one finds type 1 already
    // current.
    if ((m_pQueries->IsChecked() || m_pTables->IsChecked()) && nType != m_nCurrentType)
        switchTo(nType);
    return 0;
}

IMPL_LINK_NOARG(OAddTableDlg, TableListDoubleClickHdl)
{
    addSelected();
    return 0;
}

} // namespace dared
