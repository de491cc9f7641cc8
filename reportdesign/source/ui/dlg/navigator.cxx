// The report navigator: its tree built from the report, and its choices marked in the view.
#include <dlg/navigator.hxx>

#include <misc/featureids.hxx>
#include <reportformula.hxx>

#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunctionsSupplier.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace report = com::tav::quor::report;
using rtl::OUString;

/** The listener on everything the tree shows: each change tells the navigator. */
class NavigatorWatch
    : public cppo::WeakImplHelper<beans::XPropertyChangeListener, container::XContainerListener>
{
public:
    // The owner is kept as a plain pointer, so the window has to call detach() before it goes
    // away.
    explicit NavigatorWatch(ONavigator& rOwner) : m_pOwner(&rOwner) {}
    /** Listens to the object's properties of those names that it has, and to its elements
        when it is a container. */
    void watch(const orv::Reference<orv::XInterface>& x)
    {
        // A container's own listener covers elements coming, going and being replaced; changes
        // inside an element are noticed only if that element is watched too. A null x fails both
        // queries and registers nothing.
        if (const orv::Reference<container::XContainer> xContainer(x, orv::QUERY); xContainer.is())
        {
            xContainer->addContainerListener(this);
            m_aContainers.push_back(xContainer);
        }
        const orv::Reference<beans::XPropertySet> xSet(x, orv::QUERY);
        if (!xSet.is())
            return;
        const orv::Reference<beans::XPropertySetInfo> xInfo = xSet->getPropertySetInfo();
        // Each name is checked first because the watched objects differ: one that has only Name
        // and Expression gets two registrations, and one without any of them gets none.
        for (const char16_t* pName :
             {u"Name", u"Expression", u"DataField", u"Label", u"HeaderOn", u"FooterOn",
              u"PageHeaderOn", u"PageFooterOn", u"ReportHeaderOn", u"ReportFooterOn"})
            if (xInfo.is() && xInfo->hasPropertyByName(pName))
            {
                xSet->addPropertyChangeListener(pName, this);
                // Recorded after the registration succeeded, so forget() removes only listeners
                // that were really added.
                m_aProperties.emplace_back(xSet, pName);
            }
    }
    /** Stops listening to everything watched. */
    void forget()
    {
        // std::exchange empties the member before the first removal, so a call that comes back
        // here during the loop finds nothing left to remove and no object is handled twice.
        for (const auto& x : std::exchange(m_aContainers, {}))
            removeQuietly([&] { x->removeContainerListener(this); });
        for (const auto& [x, pName] : std::exchange(m_aProperties, {}))
            removeQuietly([&, p = pName] { x->removePropertyChangeListener(p, this); });
    }
    void detach()
    {
        forget();
        // The watch is reference counted and can outlive the window; with the pointer null, a late
        // notification ends in tell() without touching the window.
        m_pOwner = nullptr;
    }

    void propertyChange(const beans::PropertyChangeEvent&) override { tell(); }
    void elementInserted(const container::ContainerEvent&) override { tell(); }
    void elementRemoved(const container::ContainerEvent&) override { tell(); }
    void elementReplaced(const container::ContainerEvent&) override { tell(); }
    void disposing(const com::tav::quor::lang::EventObject&) override {}

private:
    template <class F> static void removeQuietly(F f)
    {
        // Caught for each removal separately, so one failing object does not keep the listener
        // registered at the ones after it.
        try
        {
            f();
        }
        catch (const orv::Exception&)
        {
            // An object already gone keeps no listener.
            cppo::logDroppedException();
        }
    }
    void tell()
    {
        if (m_pOwner)
            m_pOwner->reportChanged();
    }

    ONavigator* m_pOwner;
    std::vector<orv::Reference<container::XContainer>> m_aContainers;
    // The names point to the string literals in watch(), which live as long as the program, so
    // storing the bare pointer is enough.
    std::vector<std::pair<orv::Reference<beans::XPropertySet>, const char16_t*>> m_aProperties;
};

namespace
{
/** A component's entry text: its name, and a label's text or a field's data. */
OUString componentText(const orv::Reference<report::XReportComponent>& x)
{
    // A label named "Label1" with the text "Total" becomes "Label1 : Total". A control with a
    // valid data field gets that field's undecorated content after the colon; anything else shows
    // its name alone.
    OUString sText = x->getName();
    if (const orv::Reference<report::XFixedText> xLabel(x, orv::QUERY); xLabel.is())
        return sText + u" : " + xLabel->getLabel();
    const orv::Reference<report::XReportControlModel> xControl(x, orv::QUERY);
    const orv::Reference<beans::XPropertySet> xSet(x, orv::QUERY);
    // The property is looked up before getDataField() is called, since a control model need not
    // have a data field.
    if (xControl.is() && xSet.is() && xSet->getPropertySetInfo()->hasPropertyByName(u"DataField"))
    {
        const ReportFormula aFormula(xControl->getDataField());
        if (aFormula.isValid())
            sText += u" : " + aFormula.getUndecoratedContent();
    }
    return sText;
}
} // namespace

NavigatorTree::NavigatorTree(ONavigator& rOwner, Window* pParent)
    : QvTreeListBox(pParent, WB_TABSTOP | WB_BORDER), m_rOwner(rOwner)
{
    SetHelpId("64521");
}

void NavigatorTree::SelectHdl()
{
    // The base class handles the selection first, because entrySelected() then reads the selected
    // entry back from the tree.
    QvTreeListBox::SelectHdl();
    m_rOwner.entrySelected();
}

void NavigatorTree::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() == COMMAND_CONTEXTMENU)
        m_rOwner.executeContextMenu(rCEvt.GetMousePosPixel(), rCEvt.IsMouseEvent());
    else
        QvTreeListBox::Command(rCEvt);
}

ONavigator::ONavigator(Window* pParent, const orv::Reference<report::XReportDefinition>& xReport,
                       std::function<void(const orv::Reference<orv::XInterface>&)> fSelect)
    : FloatingWindow(pParent, WB_MOVEABLE | WB_CLOSEABLE | WB_SIZEABLE), m_xReport(xReport),
      m_fSelect(std::move(fSelect)), m_pTree(std::make_unique<NavigatorTree>(*this, this)),
      m_xWatch(new NavigatorWatch(*this))
{
    SetText(u"Report Navigator");
    m_pTree->Show();
    // The tree stays empty until refresh() is called. Resize() dereferences m_pTree, so the tree
    // must exist before the window gets its size.
    SetOutputSizePixel(Size(210, 280));
}

ONavigator::~ONavigator()
{
    // Detaching comes first: a change arriving after the pending event was removed could otherwise
    // post a new one that would run on a destroyed window.
    m_xWatch->detach();
    if (m_nRefreshEvent)
        Application::RemoveUserEvent(m_nRefreshEvent);
    m_pTree.reset();
}

void ONavigator::reportChanged()
{
    // A nonzero id means a rebuild is already queued, so ten changes in a row cause one rebuild.
    // Posting it also lets the notifying call finish before refresh() drops and renews the
    // listeners.
    if (!m_nRefreshEvent)
        m_nRefreshEvent = Application::PostUserEvent(LINK(this, ONavigator, OnReportChanged));
}

IMPL_LINK_NOARG(ONavigator, OnReportChanged)
{
    // Cleared before the rebuild, so that a change reported from now on queues another one and the
    // destructor does not remove an event that has already run.
    m_nRefreshEvent = 0;
    // objectOf() returns a reference of its own, which keeps the selected object alive while
    // refresh() empties m_aObjects. If the object has left the report, nothing is selected
    // afterwards.
    refresh(objectOf(m_pTree->FirstSelected()));
    return 0;
}

QvLBoxEntry* ONavigator::insert(const OUString& rText, const orv::Reference<orv::XInterface>& x,
                                QvLBoxEntry* pParent)
{
    // The entry's user data is the object's position counted from 1, which is the list size after
    // this push: the first entry stores 1 and refers to m_aObjects[0]. Zero is left to mean no
    // object.
    m_aObjects.push_back(x);
    m_xWatch->watch(x);
    return m_pTree->InsertEntry(rText, pParent, false, 0xFFFFFFFF,
                                reinterpret_cast<void*>(m_aObjects.size()));
}

void ONavigator::insertFunctions(const orv::Reference<orv::XInterface>& xSupplier,
                                 QvLBoxEntry* pParent)
{
    const orv::Reference<report::XFunctionsSupplier> x(xSupplier, orv::QUERY);
    if (!x.is())
        return;
    const orv::Reference<report::XFunctions> xFunctions = x->getFunctions();
    // Inserted even when there are no functions yet, so the context menu can offer New Function on
    // this entry.
    QvLBoxEntry* pFunctions = insert(u"Functions", xFunctions, pParent);
    for (sal_Int32 i = 0; i < xFunctions->getCount(); ++i)
    {
        // A failed query throws and ends the whole build; refresh() catches it and keeps the
        // entries made so far.
        const orv::Reference<report::XFunction> xFunction(xFunctions->getByIndex(i),
                                                          orv::QUERY_THROW);
        insert(xFunction->getName(), xFunction, pFunctions);
    }
}

void ONavigator::insertSection(const orv::Reference<report::XSection>& xSection,
                               QvLBoxEntry* pParent)
{
    if (!xSection.is())
        return;
    QvLBoxEntry* pSection = insert(xSection->getName(), xSection, pParent);
    const orv::Reference<container::XIndexAccess> xElements(xSection, orv::QUERY_THROW);
    for (sal_Int32 i = 0; i < xElements->getCount(); ++i)
    {
        // Unlike the functions and groups, an element that is not a report component is passed
        // over and the loop goes on.
        const orv::Reference<report::XReportComponent> x(xElements->getByIndex(i), orv::QUERY);
        if (x.is())
            insert(componentText(x), x, pSection);
    }
}

void ONavigator::refresh(const orv::Reference<orv::XInterface>& xSelected)
{
    // While this is set, entrySelected() returns at once, so clearing and reselecting entries does
    // not change the marking in the design view.
    m_bFilling = true;
    m_pTree->Clear();
    m_aObjects.clear();
    // insert() watches every object again; without dropping the old registrations first, each
    // rebuild would add another set and one change would be reported several times.
    m_xWatch->forget();
    try
    {
        QvLBoxEntry* pReport = insert(m_xReport->getName(), m_xReport, nullptr);
        insertFunctions(m_xReport, pReport);
        // A section is asked for only when it is switched on. The switches are among the watched
        // properties, so turning one on or off rebuilds the tree and its entry appears or
        // disappears.
        if (m_xReport->getPageHeaderOn())
            insertSection(m_xReport->getPageHeader(), pReport);
        if (m_xReport->getReportHeaderOn())
            insertSection(m_xReport->getReportHeader(), pReport);
        const orv::Reference<report::XGroups> xGroups = m_xReport->getGroups();
        QvLBoxEntry* pGroups = insert(u"Groups", xGroups, pReport);
        for (sal_Int32 i = 0; i < xGroups->getCount(); ++i)
        {
            const orv::Reference<report::XGroup> xGroup(xGroups->getByIndex(i), orv::QUERY_THROW);
            QvLBoxEntry* pGroup = insert(xGroup->getExpression(), xGroup, pGroups);
            insertFunctions(xGroup, pGroup);
            if (xGroup->getHeaderOn())
                insertSection(xGroup->getHeader(), pGroup);
            if (xGroup->getFooterOn())
                insertSection(xGroup->getFooter(), pGroup);
        }
        insertSection(m_xReport->getDetail(), pReport);
        if (m_xReport->getReportFooterOn())
            insertSection(m_xReport->getReportFooter(), pReport);
        if (m_xReport->getPageFooterOn())
            insertSection(m_xReport->getPageFooter(), pReport);
    }
    catch (const orv::Exception&)
    {
        // The tree as far as the report could be read.
        cppo::logDroppedException();
    }
    // All entries are new after a rebuild, so nodes the user had collapsed are open again.
    for (QvLBoxEntry* p = m_pTree->First(); p; p = m_pTree->Next(p))
        m_pTree->Expand(p);
    if (QvLBoxEntry* pSelected = entryOf(xSelected))
        m_pTree->Select(pSelected);
    // Reached after a failed build as well, since the exception is caught above; otherwise later
    // selections would be ignored.
    m_bFilling = false;
    Invalidate();
}

orv::Reference<orv::XInterface> ONavigator::objectOf(QvLBoxEntry* pEntry) const
{
    const size_t n = pEntry ? reinterpret_cast<size_t>(pEntry->GetUserData()) : 0;
    // With five objects, 5 gives m_aObjects[4], while 0 and 6 give null.
    return n > 0 && n <= m_aObjects.size() ? m_aObjects[n - 1] : nullptr;
}

QvLBoxEntry* ONavigator::entryOf(const orv::Reference<orv::XInterface>& x) const
{
    if (!x.is())
        return nullptr;
    // Compares object identity, not text, so two components with the same name are told apart.
    for (QvLBoxEntry* p = m_pTree->First(); p; p = m_pTree->Next(p))
        if (objectOf(p) == x)
            return p;
    return nullptr;
}

void ONavigator::entrySelected()
{
    if (m_bFilling || !m_fSelect)
        return;
    const orv::Reference<orv::XInterface> x = objectOf(m_pTree->FirstSelected());
    // Only what the design view can mark: components, sections, the report.
    if (orv::Reference<report::XReportComponent>(x, orv::QUERY).is() ||
        orv::Reference<report::XSection>(x, orv::QUERY).is() || x == m_xReport)
        m_fSelect(x);
}

void ONavigator::executeContextMenu(const Point& rPos, bool bMouse)
{
    // From the keyboard there is no entry under a pointer, so the selected one is used. A click on
    // empty space gives no entry: x is null, and New Function and Delete are disabled.
    QvLBoxEntry* pEntry = bMouse ? m_pTree->GetEntry(rPos) : m_pTree->FirstSelected();
    if (bMouse && pEntry && !m_pTree->IsSelected(pEntry))
    {
        // A click on an unselected entry selects it and marks it in the view before the menu
        // opens, so the commands and the marking concern the same object.
        m_pTree->Select(pEntry);
        entrySelected();
    }
    const orv::Reference<orv::XInterface> x = objectOf(pEntry);
    const orv::Reference<report::XFunctionsSupplier> xSupplier(x, orv::QUERY);
    // New functions go to the list of the report or group clicked, or to the Functions entry
    // itself; for other entries this is null.
    const orv::Reference<report::XFunctions> xFunctions =
        xSupplier.is() ? xSupplier->getFunctions()
                       : orv::Reference<report::XFunctions>(x, orv::QUERY);
    const bool bGroup = orv::Reference<report::XGroup>(x, orv::QUERY).is();
    const bool bFunction = orv::Reference<report::XFunction>(x, orv::QUERY).is();

    PopupMenu aMenu;
    aMenu.InsertItem(FEATURE_INSERT_FUNCTION, u"~New Function");
    aMenu.InsertItem(FEATURE_DELETE, u"~Delete");
    aMenu.InsertSeparator();
    aMenu.InsertItem(FEATURE_SORTING_AND_GROUPING, u"~Sorting and Grouping", MIB_CHECKABLE);
    aMenu.InsertItem(FEATURE_CONTROL_PROPERTIES, u"~Properties", MIB_CHECKABLE);
    for (const sal_uInt16 nId : {FEATURE_SORTING_AND_GROUPING, FEATURE_CONTROL_PROPERTIES})
    {
        bool bChecked = false;
        // This must precede CheckItem(), because fState fills bChecked. With no fState, the item
        // is disabled and unchecked.
        aMenu.EnableItem(nId, m_aCommands.fState && m_aCommands.fState(nId, bChecked));
        aMenu.CheckItem(nId, bChecked);
    }
    aMenu.EnableItem(FEATURE_INSERT_FUNCTION, m_aCommands.bEditable && xFunctions.is());
    aMenu.EnableItem(FEATURE_DELETE, m_aCommands.bEditable && (bGroup || bFunction));
    // The menu may stay open while a queued rebuild replaces the entries, so only x and
    // xFunctions, which hold their objects, are used afterwards and pEntry is not.
    const sal_uInt16 nChosen = aMenu.Execute(m_pTree.get(), rPos);
    if (!nChosen || !m_aCommands.fExecute)
        return;
    // New Function hands over the target list. Delete becomes FEATURE_GROUP_REMOVE for a group and
    // stays FEATURE_DELETE for a function. The two checkable items run without arguments.
    if (nChosen == FEATURE_INSERT_FUNCTION)
        m_aCommands.fExecute(nChosen, {beans::PropertyValue(u"Functions", 0, orv::Any(xFunctions),
                                                            beans::PropertyState_DIRECT_VALUE)});
    else if (nChosen == FEATURE_DELETE)
        m_aCommands.fExecute(
            bGroup ? sal_uInt16(FEATURE_GROUP_REMOVE) : nChosen,
            {beans::PropertyValue(u"Group", 0, orv::Any(x), beans::PropertyState_DIRECT_VALUE)});
    else
        m_aCommands.fExecute(nChosen, {});
}

void ONavigator::Resize()
{
    // Leaves a margin of 2 pixels on each side: 210 by 280 gives a tree of 206 by 276. A width of
    // 3 would give -1, so the size is held at 1 or more.
    const Size aSize = GetOutputSizePixel();
    m_pTree->SetPosSizePixel(
        Point(2, 2), Size(std::max(aSize.Width() - 4, 1L), std::max(aSize.Height() - 4, 1L)));
}
} // namespace rptui
