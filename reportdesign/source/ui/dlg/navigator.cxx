// The report navigator: its tree built from the report, and its choices marked in the view.
#include <dlg/navigator.hxx>

#include <misc/featureids.hxx>
#include <reportformula.hxx>

#include <guikit/event.hxx>
#include <guikit/menu.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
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

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
/** A component's entry text: its name, and a label's text or a field's data. */
OUString componentText(const orv::Reference<report::XReportComponent>& x)
{
    OUString sText = x->getName();
    if (const orv::Reference<report::XFixedText> xLabel(x, orv::QUERY); xLabel.is())
        return sText + u" : " + xLabel->getLabel();
    const orv::Reference<report::XReportControlModel> xControl(x, orv::QUERY);
    const orv::Reference<beans::XPropertySet> xSet(x, orv::QUERY);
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
      m_fSelect(std::move(fSelect)), m_pTree(std::make_unique<NavigatorTree>(*this, this))
{
    SetText(u"Report Navigator");
    m_pTree->Show();
    SetOutputSizePixel(Size(210, 280));
}

ONavigator::~ONavigator()
{
    m_pTree.reset();
}

QvLBoxEntry* ONavigator::insert(const OUString& rText, const orv::Reference<orv::XInterface>& x,
                                QvLBoxEntry* pParent)
{
    m_aObjects.push_back(x);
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
    QvLBoxEntry* pFunctions = insert(u"Functions", xFunctions, pParent);
    for (sal_Int32 i = 0; i < xFunctions->getCount(); ++i)
    {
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
        const orv::Reference<report::XReportComponent> x(xElements->getByIndex(i), orv::QUERY);
        if (x.is())
            insert(componentText(x), x, pSection);
    }
}

void ONavigator::refresh(const orv::Reference<orv::XInterface>& xSelected)
{
    m_bFilling = true;
    m_pTree->Clear();
    m_aObjects.clear();
    try
    {
        QvLBoxEntry* pReport = insert(m_xReport->getName(), m_xReport, nullptr);
        insertFunctions(m_xReport, pReport);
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
    for (QvLBoxEntry* p = m_pTree->First(); p; p = m_pTree->Next(p))
        m_pTree->Expand(p);
    if (QvLBoxEntry* pSelected = entryOf(xSelected))
        m_pTree->Select(pSelected);
    m_bFilling = false;
    Invalidate();
}

orv::Reference<orv::XInterface> ONavigator::objectOf(QvLBoxEntry* pEntry) const
{
    const size_t n = pEntry ? reinterpret_cast<size_t>(pEntry->GetUserData()) : 0;
    return n > 0 && n <= m_aObjects.size() ? m_aObjects[n - 1] : nullptr;
}

QvLBoxEntry* ONavigator::entryOf(const orv::Reference<orv::XInterface>& x) const
{
    if (!x.is())
        return nullptr;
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
    QvLBoxEntry* pEntry = bMouse ? m_pTree->GetEntry(rPos) : m_pTree->FirstSelected();
    if (bMouse && pEntry && !m_pTree->IsSelected(pEntry))
    {
        m_pTree->Select(pEntry);
        entrySelected();
    }
    const orv::Reference<orv::XInterface> x = objectOf(pEntry);
    const orv::Reference<report::XFunctionsSupplier> xSupplier(x, orv::QUERY);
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
        aMenu.EnableItem(nId, m_aCommands.fState && m_aCommands.fState(nId, bChecked));
        aMenu.CheckItem(nId, bChecked);
    }
    aMenu.EnableItem(FEATURE_INSERT_FUNCTION, m_aCommands.bEditable && xFunctions.is());
    aMenu.EnableItem(FEATURE_DELETE, m_aCommands.bEditable && (bGroup || bFunction));
    const sal_uInt16 nChosen = aMenu.Execute(m_pTree.get(), rPos);
    if (!nChosen || !m_aCommands.fExecute)
        return;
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
    const Size aSize = GetOutputSizePixel();
    m_pTree->SetPosSizePixel(
        Point(2, 2), Size(std::max(aSize.Width() - 4, 1L), std::max(aSize.Height() - 4, 1L)));
}
} // namespace rptui
