// The report designer's property browser.
#include <dlg/propbrw.hxx>

#include <awtbridge/orvhelper.hxx>

#include <properties/browsedobject.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/inspection/PropertyCategoryDescriptor.hxx>
#include <com/tav/quor/inspection/InteractiveSelectionResult.hxx>
#include <com/tav/quor/inspection/PropertyControlType.hxx>
#include <com/tav/quor/inspection/XObjectInspectorUI.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XImageControl.hxx>
#include <com/tav/quor/report/XReportComponent.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/report/XShape.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <guikit/event.hxx>
#include <uitools/undo.hxx>

#include <algorithm>
#include <set>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace inspection = com::tav::quor::inspection;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
const long LINE_HEIGHT = 22;
const long LINE_GAP = 2;
// The least width of the label column; layout() widens it for longer labels.
const long LABEL_WIDTH = 150;
const long MARGIN = 6;
const long BUTTON_WIDTH = 26;
// The page tabs' strip: a row of tabs.
const long TABS_HEIGHT = 22;
// The buttons of a formula line and of the font line.
constexpr char16_t FORMULA_BUTTON_ID[] = u"64531";
// These ids are compared with the PrimaryButtonId of a line's descriptor in buildLines(). A line
// whose button has an id not listed here gets no button.
constexpr char16_t FONT_BUTTON_ID[] = u"64525";
constexpr char16_t COMPONENT_HANDLER[] = u"com.tav.quor.report.inspection.ReportComponentHandler";
constexpr char16_t AREA_BUTTON_ID[] = u"64489";
constexpr char16_t FILTER_BUTTON_ID[] = u"64507";
constexpr char16_t GEOMETRY_HANDLER[] = u"com.tav.quor.report.inspection.GeometryHandler";

// A chart is told by the service it supports, on top of being a report component. A null object
// gives false, since both queries come back empty.
bool isChart(const orv::Reference<orv::XInterface>& x)
{
    const orv::Reference<lang::XServiceInfo> xInfo(x, orv::QUERY);
    return xInfo.is() && orv::Reference<report::XReportComponent>(x, orv::QUERY).is() &&
           xInfo->supportsService(u"com.tav.quor.drawing.OLE2Shape");
}

// The first match gives the name, so the order counts for an object with several of these
// interfaces. Null and whatever matches nothing, such as a plain shape, are called "Object".
OUString kindOf(const orv::Reference<orv::XInterface>& x)
{
    if (isChart(x))
        return u"Chart";
    if (orv::Reference<report::XFixedText>(x, orv::QUERY).is())
        return u"Label";
    if (orv::Reference<report::XFormattedField>(x, orv::QUERY).is())
        return u"Formatted Field";
    if (orv::Reference<report::XImageControl>(x, orv::QUERY).is())
        return u"Image Control";
    if (orv::Reference<report::XFixedLine>(x, orv::QUERY).is())
        return u"Line";
    if (orv::Reference<report::XSection>(x, orv::QUERY).is())
        return u"Section";
    if (orv::Reference<report::XReportDefinition>(x, orv::QUERY).is())
        return u"Report";
    return u"Object";
}

// Decides between the two kinds of editor, in makeEditor() and again in rebuildLine(), which must
// agree.
bool isListControl(sal_Int16 nType)
{
    return nType == inspection::PropertyControlType::ListBox;
}

// A list of texts shows as one text, its entries separated by "; ".
constexpr char16_t LIST_SEPARATOR[] = u"; ";

// The entries "a" and "b" give "a; b", and an empty sequence gives an empty text. splitList() is
// the way back.
OUString joinList(const orv::Sequence<OUString>& rEntries)
{
    OUString aText;
    for (const OUString& r : rEntries)
        aText += (aText.isEmpty() ? OUString() : OUString(LIST_SEPARATOR)) + r;
    return aText;
}

// Splits at the semicolon alone and trims, so "a;b" and "a; ; b" both give "a" and "b". getToken()
// sets the index to -1 after the last token, which ends the loop; testing at the end lets a text
// without a semicolon still give its one entry.
orv::Sequence<OUString> splitList(const OUString& rText)
{
    std::vector<OUString> aEntries;
    sal_Int32 nIndex = 0;
    do
    {
        const OUString aEntry = rText.getToken(0, u';', nIndex).trim();
        if (!aEntry.isEmpty())
            aEntries.push_back(aEntry);
    } while (nIndex >= 0);
    return orv::Sequence<OUString>(aEntries.data(), sal_Int32(aEntries.size()));
}
} // namespace

/** What the handlers may ask of the browser's lines. */
/** The context the inspector's model and handlers are made in: the office's, with the report
    ("ContextDocument"), its connection and the window their dialogs go over. */
class OInspectorContext : public cppo::WeakImplHelper<orv::XComponentContext>
{
public:
    // The window is held as a plain pointer while the context itself is reference counted, so the
    // browser must call windowGone() before it is destroyed.
    OInspectorContext(const orv::Reference<orv::XComponentContext>& xOffice, Window& rWindow)
        : m_xOffice(xOffice), m_pWindow(&rWindow)
    {
    }
    // Runs on every inspection before the handlers see the new object, so that what they ask of
    // the context belongs to the same report.
    void setData(const orv::Reference<report::XReportDefinition>& xReport,
                 const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection)
    {
        m_xReport = xReport;
        m_xConnection = xConnection;
    }
    // Handlers and the model may hold the context longer than the browser lives. From here on the
    // window's name gives an empty value, and the report and its connection are no longer kept
    // alive from here.
    void windowGone()
    {
        m_pWindow = nullptr;
        m_xReport.clear();
        m_xConnection.clear();
    }
    // Three names are answered from the browser's own state; every other name goes on to the
    // office's context.
    orv::Any getValueByName(const OUString& rName) override
    {
        if (rName == u"DialogParentWindow")
            return m_pWindow ? orv::Any(ZAVOrvHelper::GetInterface(m_pWindow)) : orv::Any();
        if (rName == u"ContextDocument")
            return orv::Any(m_xReport);
        if (rName == u"ActiveConnection")
            return orv::Any(m_xConnection);
        return m_xOffice->getValueByName(rName);
    }
    orv::Reference<lang::XMultiComponentFactory> getServiceManager() override
    {
        return m_xOffice->getServiceManager();
    }

private:
    orv::Reference<orv::XComponentContext> m_xOffice;
    // The browser, which tells when it goes.
    Window* m_pWindow;
    orv::Reference<report::XReportDefinition> m_xReport;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
};

// The handlers' way back to the lines. Being reference counted, it may outlive the browser; after
// ownerGone() its calls do nothing.
class OBrowserUI : public cppo::WeakImplHelper<inspection::XObjectInspectorUI>
{
public:
    explicit OBrowserUI(OPropBrw& rOwner) : m_pOwner(&rOwner) {}
    void enablePropertyUI(const OUString& rName, bool bEnable) override
    {
        if (m_pOwner)
            m_pOwner->enableLine(rName, bEnable);
    }
    void rebuildPropertyUI(const OUString& rName) override
    {
        if (m_pOwner)
            m_pOwner->rebuildLine(rName);
    }
    void ownerGone() { m_pOwner = nullptr; }

private:
    OPropBrw* m_pOwner;
};

// The number is the line's index in m_aLines and stays right because lines are only appended while
// they are built and cleared all together.
OPropertyEdit::OPropertyEdit(OPropBrw& rOwner, Window* pParent, size_t nLine)
    : Edit(pParent, WB_BORDER | WB_TABSTOP), m_rOwner(rOwner), m_nLine(nLine)
{
}

// Plain Return commits even an unchanged text and is not passed on to the field. With a modifier
// it is treated like other keys.
void OPropertyEdit::KeyInput(const KeyEvent& rKEvt)
{
    if (rKEvt.GetKeyCode().GetCode() == KEY_RETURN && !rKEvt.GetKeyCode().GetModifier())
    {
        m_rOwner.commitLine(m_nLine);
        return;
    }
    Edit::KeyInput(rKEvt);
}

void OPropertyEdit::GetFocus()
{
    Edit::GetFocus();
    // Typing replaces the whole value, as in a cell.
    SetSelection(Selection(0, GetText().getLength()));
}

// Writes only if the text differs from the one showValue() saved. After Return has written a value
// the line is shown and saved again, so leaving the field does not write it twice.
void OPropertyEdit::LoseFocus()
{
    Edit::LoseFocus();
    if (IsValueChangedFromSaved())
        m_rOwner.commitLine(m_nLine);
}

OPropertyList::OPropertyList(OPropBrw& rOwner, Window* pParent, size_t nLine)
    : ListBox(pParent, WB_DROPDOWN | WB_BORDER | WB_TABSTOP), m_rOwner(rOwner), m_nLine(nLine)
{
}

// A choice is written at once, without waiting for the focus to leave. During a write
// m_bCommitting turns such a call away.
void OPropertyList::Select()
{
    ListBox::Select();
    m_rOwner.commitLine(m_nLine);
}

// Each step depends on the one before: the office's context from the factory's "DefaultContext",
// the inspector's context around it, and the model made in that. If the context is missing,
// makeHandler() gives nothing and the browser stays without lines; if only the model is missing,
// lines still appear.
OPropBrw::OPropBrw(Window* pParent, const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : Window(pParent, WB_DIALOGCONTROL), m_xUI(new OBrowserUI(*this)),
      m_pStatusLine(std::make_unique<FixedText>(this))
{
    SetText(u"Properties");
    try
    {
        const orv::Reference<beans::XPropertySet> xProps(xORB, orv::QUERY);
        orv::Reference<orv::XComponentContext> xOffice;
        if (xProps.is())
            xProps->getPropertyValue(u"DefaultContext") >>= xOffice;
        if (xOffice.is())
        {
            m_xInspectorContext = new OInspectorContext(xOffice, *this);
            // m_xContext is what the model and handlers receive; m_xInspectorContext is the same
            // object, kept by its class for setData() and windowGone().
            m_xContext = m_xInspectorContext.get();
        }
        if (m_xContext.is())
            m_xModel.set(
                m_xContext->getServiceManager()->createInstanceWithContext(
                    u"com.tav.quor.report.inspection.DefaultComponentInspectorModel", m_xContext),
                orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // Without the inspector's model the lines keep the handler's order.
        cppo::logDroppedException();
    }
    m_pStatusLine->Show();
    m_pPageTabs = std::make_unique<TabControl>(this);
    m_pPageTabs->SetActivatePageHdl(LINK(this, OPropBrw, OnPageActivated));
    SetOutputSizePixel(Size(380, 480));
}

// The context and the UI object drop their pointers to this window before any handler is disposed,
// so a handler that calls back while closing does not reach a window half gone.
OPropBrw::~OPropBrw()
{
    if (m_xInspectorContext.is())
        m_xInspectorContext->windowGone();
    clearLines();
    m_xUI->ownerGone();
    disposeOtherHandlers();
    for (const auto& x : {m_xHandler, m_xChartHandler, m_xComponentHandler})
        if (const orv::Reference<lang::XComponent> xHandler(x, orv::QUERY); xHandler.is())
            xHandler->dispose();
}

// Only the handlers of the second and further objects are dropped here; they serve one inspection.
// The three main handlers are kept for the next object. The lines hold references to these too, so
// clearLines() goes first in both callers.
void OPropBrw::disposeOtherHandlers()
{
    for (const auto& x : m_aOtherHandlers)
        if (const orv::Reference<lang::XComponent> xHandler(x, orv::QUERY); xHandler.is())
            xHandler->dispose();
    m_aOtherHandlers.clear();
}

// Frees the editors that rebuildLine() put aside as well, so it must not run from within an
// editor's own handler. m_sWantedPage is left alone, which lets the next object open on the same
// page.
void OPropBrw::clearLines()
{
    m_aPages.clear();
    if (m_pPageTabs)
        m_pPageTabs->Hide();
    m_aLines.clear();
    m_aRetiredEditors.clear();
}

// Empty without a context, or when the service does not offer the handler interface; callers have
// to test the result.
orv::Reference<inspection::XPropertyHandler> OPropBrw::makeHandler(const char16_t* pService) const
{
    if (!m_xContext.is())
        return {};
    return orv::Reference<inspection::XPropertyHandler>(
        m_xContext->getServiceManager()->createInstanceWithContext(OUString(pService), m_xContext),
        orv::QUERY);
}

// A null object becomes a list with one null in it, which ends like an empty list: a title and no
// lines.
void OPropBrw::inspect(const orv::Reference<orv::XInterface>& xObject,
                       const orv::Reference<report::XReportDefinition>& xReport,
                       const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection)
{
    inspect(Objects{xObject}, xReport, xConnection);
}

// Replaces everything shown. The old lines go before the handlers they refer to, then the new
// report reaches the context, the handlers take their objects, and buildLines() asks them for
// lines. It can be called again at any time for another selection, with the main handlers used
// anew.
void OPropBrw::inspect(const Objects& rObjects,
                       const orv::Reference<report::XReportDefinition>& xReport,
                       const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection)
{
    clearLines();
    disposeOtherHandlers();
    m_aInspected = rObjects;
    const bool bSeveral = rObjects.size() > 1;
    const orv::Reference<orv::XInterface> xObject = rObjects.empty() ? nullptr : rObjects[0];
    // With several objects there is no single inspected one, so this is null; m_aInspected holds
    // them all. The first object still supplies the lines and their descriptors.
    m_xInspected = bSeveral ? nullptr : xObject;
    m_xReport = xReport;
    m_xConnection = xConnection;
    if (m_xInspectorContext.is())
        m_xInspectorContext->setData(xReport, xConnection);
    m_sStatus = OUString();
    m_pStatusLine->SetText(OUString());
    SetText(bSeveral ? OUString(u"Properties: Multiselection") : u"Properties: " + kindOf(xObject));
    if (!m_xHandler.is())
        m_xHandler = makeHandler(GEOMETRY_HANDLER);
    if (!m_xChartHandler.is())
        m_xChartHandler = makeHandler(u"com.tav.quor.report.inspection.DataProviderHandler");
    if (!m_xComponentHandler.is())
        m_xComponentHandler = makeHandler(COMPONENT_HANDLER);
    m_aInspecting.clear();
    // m_aInspecting is already empty at this point, so it names no handler from the object before.
    if (!m_xHandler.is() || !xObject.is())
        return layout();
    // Wraps an object with its report and connection in a fresh property set, the form in which
    // handlers take it. The wrapper is returned because the chart and component handlers need one
    // more entry in it.
    const auto inspectWith = [&](const orv::Reference<inspection::XPropertyHandler>& xHandler,
                                 const orv::Reference<orv::XInterface>& x)
    {
        const rtl::Reference<OInspectedObject> xInspected = new OInspectedObject;
        xInspected->put(u"ReportComponent", orv::Any(x));
        xInspected->put(u"RowSet",
                        orv::Any(orv::Reference<beans::XPropertySet>(xReport, orv::QUERY)));
        xInspected->put(u"ActiveConnection", orv::Any(xConnection));
        xHandler->inspect(static_cast<cppo::OWeakObject*>(xInspected.get()));
        return xInspected;
    };
    try
    {
        const rtl::Reference<OInspectedObject> xInspected = inspectWith(m_xHandler, xObject);
        // Each further object gets a handler of its own; the lines are those all have.
        for (size_t i = 1; i < rObjects.size(); ++i)
        {
            const orv::Reference<inspection::XPropertyHandler> x = makeHandler(GEOMETRY_HANDLER);
            // Without a handler for one of the objects, what they have in common cannot be told,
            // so no lines are built.
            if (!x.is())
                return layout();
            m_aOtherHandlers.push_back(x);
            inspectWith(x, rObjects[i]);
        }
        // The geometry handler comes first in the list. buildLines() keeps the first offer of a
        // name, so its lines win over those of the chart or component handler.
        m_aInspecting.push_back(m_xHandler);
        // A chart is its own form component: its "Model" is the chart document.
        if (!bSeveral && m_xChartHandler.is() && isChart(xObject))
        {
            xInspected->put(u"FormComponent",
                            orv::Any(orv::Reference<beans::XPropertySet>(xObject, orv::QUERY)));
            m_xChartHandler->inspect(static_cast<cppo::OWeakObject*>(xInspected.get()));
            m_aInspecting.push_back(m_xChartHandler);
        }
        // A control's model: its form lines come from the office's form component handler,
        // which this office lacks, so the handler offers none of them.
        else if (!bSeveral && m_xComponentHandler.is() &&
                 orv::Reference<report::XReportControlModel>(xObject, orv::QUERY).is() &&
                 !orv::Reference<report::XShape>(xObject, orv::QUERY).is())
        {
            // "FormComponent" is added to the wrapper after the geometry handler has taken it, and
            // before the component handler does.
            xInspected->put(u"FormComponent",
                            orv::Any(orv::Reference<beans::XPropertySet>(xObject, orv::QUERY)));
            m_xComponentHandler->inspect(static_cast<cppo::OWeakObject*>(xInspected.get()));
            m_aInspecting.push_back(m_xComponentHandler);
        }
        buildLines();
    }
    catch (const orv::Exception&)
    {
        // An object the handler cannot take apart shows no lines.
        cppo::logDroppedException();
        // The failure may come midway through buildLines(), so the lines made so far are taken
        // away too.
        clearLines();
    }
    layout();
}

// Gathers the properties of the inspecting handlers, drops those superseded, repeated or not
// common to all objects, sorts the rest, and makes a label, an editor and perhaps a button for
// each. It appends to m_aLines, which must be empty when it starts.
void OPropBrw::buildLines()
{
    // Keeps a property together with the handler that offered it, because the line later reads and
    // writes through that same handler.
    struct Entry
    {
        OUString sName;
        orv::Reference<inspection::XPropertyHandler> xHandler;
        inspection::LineDescriptor aLine;
        sal_Int32 nOrder;
    };
    const std::vector<orv::Reference<inspection::XPropertyHandler>>& aHandlers = m_aInspecting;
    // With several objects, a line only for what every one of them has, in the same kind.
    std::vector<std::set<OUString>> aOtherNames;
    // aOtherNames[i] belongs to m_aOtherHandlers[i]; isCommon() relies on the equal index.
    for (const auto& x : m_aOtherHandlers)
    {
        std::set<OUString> aNames;
        for (const beans::Property& r : x->getSupportedProperties())
            aNames.insert(r.Name);
        aOtherNames.push_back(std::move(aNames));
    }
    const auto isCommon = [&](const OUString& rName, sal_Int16 nControlType)
    {
        // The name is looked up before the descriptor is asked for, so a handler is not asked
        // about a property it lacks. A name that is a list for one object and a text for another
        // gives no line. With a single object the loop is empty and every name passes.
        for (size_t i = 0; i < m_aOtherHandlers.size(); ++i)
            if (!aOtherNames[i].count(rName) ||
                m_aOtherHandlers[i]->describePropertyLine(rName).ControlType != nControlType)
                return false;
        return true;
    };
    std::vector<OUString> aSuperseded;
    // Collected from all handlers before any entry is made, since a later handler may supersede a
    // property of an earlier one.
    for (const auto& x : aHandlers)
        for (const OUString& r : x->getSupersededProperties())
            aSuperseded.push_back(r);
    std::vector<Entry> aEntries;
    for (const auto& x : aHandlers)
        for (const beans::Property& r : x->getSupportedProperties())
        {
            // Two handlers may offer the same name; the one that comes first in m_aInspecting
            // keeps it.
            const bool bTaken =
                std::find(aSuperseded.begin(), aSuperseded.end(), r.Name) != aSuperseded.end() ||
                std::any_of(aEntries.begin(), aEntries.end(),
                            [&](const Entry& e) { return e.sName == r.Name; });
            if (bTaken)
                continue;
            const inspection::LineDescriptor aLine = x->describePropertyLine(r.Name);
            if (isCommon(r.Name, aLine.ControlType))
                aEntries.push_back({r.Name, x, aLine,
                                    m_xModel.is() ? m_xModel->getPropertyOrderIndex(r.Name) : 0});
        }
    // The categories in the model's order, the lines by their order index within each.
    std::vector<OUString> aCategories{u"General", u"Data"};
    // "General" ranks 0, "Data" 1 and any other category 2, which puts it after both.
    auto rank = [&](const OUString& rCategory)
    { return std::find(aCategories.begin(), aCategories.end(), rCategory) - aCategories.begin(); };
    // The sort has to be stable: without a model all order indexes are 0, and within a category
    // the lines then keep the order in which the handlers gave them.
    std::stable_sort(aEntries.begin(), aEntries.end(),
                     [&](const Entry& a, const Entry& b)
                     {
                         const auto nA = rank(a.aLine.Category), nB = rank(b.aLine.Category);
                         return nA != nB ? nA < nB : a.nOrder < b.nOrder;
                     });
    for (Entry& r : aEntries)
    {
        // The editor is told its index before the line is stored, so nothing may be added to
        // m_aLines between here and the push_back() below.
        const size_t nLine = m_aLines.size();
        Line aLine;
        aLine.sName = r.sName;
        aLine.xHandler = r.xHandler;
        aLine.aOthers = m_aOtherHandlers;
        aLine.aDescriptor = r.aLine;
        aLine.pLabel = std::make_unique<FixedText>(this);
        aLine.pLabel->SetText(r.aLine.DisplayName);
        makeEditor(aLine, nLine);
        // The buttons' dialogs edit one object.
        const bool bFormula = r.aLine.PrimaryButtonId == FORMULA_BUTTON_ID;
        const bool bArea = r.aLine.PrimaryButtonId == AREA_BUTTON_ID;
        const bool bFilter = r.aLine.PrimaryButtonId == FILTER_BUTTON_ID;
        // An object alone, a button in the descriptor and a known id are all needed. With several
        // objects the line keeps its editor but has no button.
        if (m_aOtherHandlers.empty() && r.aLine.HasPrimaryButton &&
            (bFormula || bArea || bFilter || r.aLine.PrimaryButtonId == FONT_BUTTON_ID))
        {
            aLine.pButton = std::make_unique<PushButton>(this);
            aLine.pButton->SetText(u"...");
            aLine.pButton->SetQuickHelpText(bFormula  ? u"Formula"
                                            : bArea   ? u"Area"
                                            : bFilter ? u"Filter"
                                                      : u"Character");
            aLine.pButton->SetClickHdl(LINK(this, OPropBrw, OnLineButton));
            aLine.pButton->Show();
        }
        aLine.pLabel->Show();
        aLine.pEditor->Show();
        m_aLines.push_back(std::move(aLine));
        // The local line has been moved from, so the stored one is filled.
        showValue(m_aLines.back());
    }
    buildPages();
}

// The pages are the categories of the lines, in the order the lines have. One category alone needs
// no tabs: m_aPages is emptied, and isShown() then lets every line through.
void OPropBrw::buildPages()
{
    m_aPages.clear();
    for (const Line& r : m_aLines)
        if (std::find(m_aPages.begin(), m_aPages.end(), r.aDescriptor.Category) == m_aPages.end())
            m_aPages.push_back(r.aDescriptor.Category);
    m_pPageTabs->Clear();
    if (m_aPages.size() < 2)
    {
        m_aPages.clear();
        m_pPageTabs->Hide();
        return;
    }
    // The tabs name the pages as the inspector's model does.
    std::vector<inspection::PropertyCategoryDescriptor> aCategories;
    if (m_xModel.is())
        for (const auto& r : m_xModel->describeCategories())
            aCategories.push_back(r);
    for (size_t i = 0; i < m_aPages.size(); ++i)
    {
        // The category's own name stands as the title unless the model has one that is not empty.
        OUString sTitle = m_aPages[i];
        for (const auto& r : aCategories)
            if (r.ProgrammaticName == m_aPages[i] && !r.UIName.isEmpty())
                sTitle = r.UIName;
        // Page ids count from 1: the page at index 0 has id 1. currentPage() and setPage() use the
        // same offset.
        m_pPageTabs->InsertPage(sal_uInt16(i + 1), sTitle);
    }
    // An object without the wanted page opens on its first. m_sWantedPage is not changed here, so
    // an object shown later that has the page can return to it.
    const auto it = std::find(m_aPages.begin(), m_aPages.end(), m_sWantedPage);
    m_pPageTabs->SetCurPageId(sal_uInt16(it == m_aPages.end() ? 1 : it - m_aPages.begin() + 1));
    m_pPageTabs->Show();
}

// An id outside 1 to the number of pages falls back to the wanted page, so there is an answer even
// without tabs. With "General" and "Data", id 2 gives "Data".
OUString OPropBrw::currentPage() const
{
    const sal_uInt16 nId = m_pPageTabs->GetCurPageId();
    return !m_aPages.empty() && nId >= 1 && nId <= m_aPages.size() ? m_aPages[nId - 1]
                                                                   : m_sWantedPage;
}

// The page is remembered even if the present object has none of that name; buildPages() then looks
// for it the next time lines are built.
void OPropBrw::setPage(const OUString& rPage)
{
    m_sWantedPage = rPage;
    if (const auto it = std::find(m_aPages.begin(), m_aPages.end(), rPage); it != m_aPages.end())
    {
        m_pPageTabs->SetCurPageId(sal_uInt16(it - m_aPages.begin() + 1));
        layout();
    }
}

bool OPropBrw::isShown(const Line& rLine) const
{
    return m_aPages.empty() || rLine.aDescriptor.Category == currentPage();
}

bool OPropBrw::isLineShown(const OUString& rName) const
{
    for (const Line& r : m_aLines)
        if (r.sName == rName)
            return isShown(r);
    return false;
}

IMPL_LINK(OPropBrw, OnPageActivated, TabControl*, /*pTabs*/)
{
    // The person's choice: kept for the objects shown next.
    m_sWantedPage = currentPage();
    layout();
    return 0;
}

// Makes the editor without its value and without showing it; the caller does both, and showValue()
// picks the entry or sets the text.
void OPropBrw::makeEditor(Line& rLine, size_t nLine)
{
    if (isListControl(rLine.aDescriptor.ControlType))
    {
        auto pList = std::make_unique<OPropertyList>(*this, this, nLine);
        for (const OUString& s : rLine.aDescriptor.ListEntries)
            pList->InsertEntry(s);
        rLine.pEditor = std::move(pList);
    }
    else
    {
        auto pEdit = std::make_unique<OPropertyEdit>(*this, this, nLine);
        pEdit->SetReadOnly(rLine.aDescriptor.ReadOnly);
        rLine.pEditor = std::move(pEdit);
    }
}

// Asks the handler for a form the editor can show: a sequence for list fields, joined into one
// text, and a plain string for the rest, list boxes included. A conversion that gives no string
// leaves the text empty.
OUString OPropBrw::shownText(const Line& rLine,
                             const orv::Reference<inspection::XPropertyHandler>& x) const
{
    OUString sText;
    try
    {
        const orv::Any aValue = x->getPropertyValue(rLine.sName);
        if (rLine.aDescriptor.ControlType == inspection::PropertyControlType::StringListField)
            sText = joinList(x->convertToControlValue(rLine.sName, aValue,
                                                      orv::TypeOf<orv::Sequence<OUString>>::get())
                                 .get<orv::Sequence<OUString>>());
        else
            x->convertToControlValue(rLine.sName, aValue, orv::TypeOf<OUString>::get()) >>= sText;
    }
    catch (const orv::Exception&)
    {
        // A value that cannot be read shows empty.
        cppo::logDroppedException();
    }
    return sText;
}

// Reads through the handlers each time, so the line shows what the objects hold and not what was
// typed. Typed text not yet written is lost here.
void OPropBrw::showValue(Line& rLine)
{
    OUString sText = shownText(rLine, rLine.xHandler);
    // Objects that differ show no value.
    for (const auto& x : rLine.aOthers)
        if (shownText(rLine, x) != sText)
        {
            sText = OUString();
            break;
        }
    rLine.sShown = sText;
    if (auto* pList = dynamic_cast<ListBox*>(rLine.pEditor.get()))
    {
        const sal_uInt16 nPos = pList->GetEntryPos(sText);
        // A value that is not among the entries leaves the box without a selection, which is also
        // how differing objects usually appear.
        if (nPos == LISTBOX_ENTRY_NOTFOUND)
            pList->SetNoSelection();
        else
            pList->SelectEntryPos(nPos);
    }
    else if (auto* pEdit = dynamic_cast<Edit*>(rLine.pEditor.get()))
    {
        pEdit->SetText(sText, Selection(0, 0));
        // Marks the text as the saved one. Without it, leaving the field would look like a change
        // and write the value again.
        pEdit->SaveValue();
    }
}

OUString OPropBrw::editorText(const Line& rLine) const
{
    if (auto* pList = dynamic_cast<ListBox*>(rLine.pEditor.get()))
        return pList->GetSelectEntry();
    return rLine.pEditor->GetText();
}

// Turns the editor's text into a property value and passes it to writeLine(). An index past the
// lines is ignored.
void OPropBrw::commitLine(size_t nLine)
{
    // Writing refreshes the editors and can call back through the UI object, and a focus change
    // may arrive meanwhile; the flag keeps these from starting a second write inside the first.
    if (m_bCommitting || nLine >= m_aLines.size() || !m_aLines[nLine].xHandler.is())
        return;
    m_bCommitting = true;
    try
    {
        const Line& rLine = m_aLines[nLine];
        const OUString aText = editorText(rLine);
        const orv::Any aControlValue =
            rLine.aDescriptor.ControlType == inspection::PropertyControlType::StringListField
                ? orv::Any(splitList(aText))
                : orv::Any(aText);
        // The first object's handler does the conversion, and its result is written to all the
        // objects.
        writeLine(nLine, rLine.xHandler->convertToPropertyValue(rLine.sName, aControlValue));
    }
    catch (const lang::IllegalArgumentException& e)
    {
        // A text that cannot be converted never reaches writeLine(), so no line is refreshed: the
        // entry stays in the editor to be corrected, with the reason below it.
        m_sStatus = e.Message.isEmpty() ? OUString(u"The value is not valid here.") : e.Message;
        m_pStatusLine->SetText(m_sStatus);
    }
    m_bCommitting = false;
}

// The old value has to be read before the write. If other lines depend on this property, the
// handler hears of the change and may enable or rebuild them through m_xUI. The new value is read
// back, so the handler learns what was really stored.
void OPropBrw::writeThrough(const orv::Reference<inspection::XPropertyHandler>& x,
                            const OUString& rName, const orv::Any& rValue)
{
    const orv::Any aOld = x->getPropertyValue(rName);
    x->setPropertyValue(rName, rValue);
    const orv::Sequence<OUString> aActuating = x->getActuatingProperties();
    if (std::find(aActuating.begin(), aActuating.end(), rName) != aActuating.end())
        x->actuatingPropertyChanged(rName, x->getPropertyValue(rName), aOld, m_xUI.get(), false);
}

void OPropBrw::writeLine(size_t nLine, const orv::Any& rValue)
{
    const OUString sName = m_aLines[nLine].sName;
    // The line's own handler comes first, then those of the other objects. They are copied into a
    // list of their own, as is the name, so the loop does not lean on the line while handlers call
    // back.
    std::vector<orv::Reference<inspection::XPropertyHandler>> aHandlers{m_aLines[nLine].xHandler};
    aHandlers.insert(aHandlers.end(), m_aLines[nLine].aOthers.begin(),
                     m_aLines[nLine].aOthers.end());
    // A value for several objects is one undo step; a refusal by one leaves the others
    // unchanged that come after it.
    struct ListAction
    {
        QfxUndoManager* pUndo;
        // Closes the undo step when the function ends, after a refusal too. The pointer is null
        // for a single object, and then no step is opened or closed.
        ~ListAction()
        {
            if (pUndo)
                pUndo->LeaveListAction();
        }
    } aStep{aHandlers.size() > 1 ? m_pUndo : nullptr};
    if (aStep.pUndo)
        aStep.pUndo->EnterListAction(u"Change " + m_aLines[nLine].aDescriptor.DisplayName,
                                     OUString());
    try
    {
        // An exception ends the loop at the object that refused. The status is cleared only after
        // all have accepted.
        for (const auto& x : aHandlers)
            writeThrough(x, sName, rValue);
        m_sStatus = OUString();
    }
    catch (const beans::PropertyVetoException& e)
    {
        m_sStatus = e.Message;
    }
    catch (const beans::UnknownPropertyException&)
    {
        // A line whose handler cannot write it (the office lacks the handler behind it).
        m_sStatus = u"The property cannot be changed here.";
    }
    catch (const lang::IllegalArgumentException& e)
    {
        m_sStatus = e.Message.isEmpty() ? OUString(u"The value is not valid here.") : e.Message;
    }
    m_pStatusLine->SetText(m_sStatus);
    // Every line again: a change may change others (the data field's kind and function).
    for (Line& r : m_aLines)
        showValue(r);
    Invalidate();
}

IMPL_LINK(OPropBrw, OnLineButton, Button*, pButton)
{
    for (size_t i = 0; i < m_aLines.size(); ++i)
        if (m_aLines[i].pButton.get() == pButton)
            runLineButton(i);
    return 0;
}

// The same flag guards this as commitLine(), so no dialog opens in the middle of a write.
void OPropBrw::runLineButton(size_t nLine)
{
    if (m_bCommitting || nLine >= m_aLines.size() || !m_aLines[nLine].pButton ||
        !m_aLines[nLine].xHandler.is())
        return;
    // The handler that offers the line runs its dialog over this window.
    const OUString sName = m_aLines[nLine].sName;
    orv::Any aData;
    sal_Int32 nResult = inspection::InteractiveSelectionResult::Cancelled;
    try
    {
        nResult = m_aLines[nLine].xHandler->onInteractivePropertySelection(sName, true, aData,
                                                                           m_xUI.get());
    }
    catch (const orv::Exception& e)
    {
        // The lines are left as they were; only the status line tells of the failure.
        m_sStatus = u"The dialog could not run: " + e.Message;
        m_pStatusLine->SetText(m_sStatus);
        return;
    }
    if (nResult != inspection::InteractiveSelectionResult::ObtainedValue)
        return;
    // A value comes back to be written; a dialog that wrote its settings itself gives none.
    if (aData.hasValue())
    {
        // The value is a property value already, so it skips the conversion in commitLine(). That
        // is why the flag is set here, around the write.
        m_bCommitting = true;
        writeLine(nLine, aData);
        m_bCommitting = false;
    }
    // Needed when no value came back, since the dialog may have changed the object itself.
    for (Line& r : m_aLines)
        showValue(r);
}

// Null both for an unknown name and for a line without a button.
PushButton* OPropBrw::lineButton(const OUString& rName) const
{
    for (const Line& r : m_aLines)
        if (r.sName == rName)
            return r.pButton.get();
    return nullptr;
}

std::vector<OUString> OPropBrw::inspectingHandlers() const
{
    std::vector<OUString> aNames;
    for (const auto& x : m_aInspecting)
        if (const orv::Reference<lang::XServiceInfo> xInfo(x, orv::QUERY); xInfo.is())
            aNames.push_back(xInfo->getImplementationName());
    return aNames;
}

// Gives the names of all lines in display order, those on pages not shown included.
std::vector<OUString> OPropBrw::lineNames() const
{
    std::vector<OUString> aNames;
    for (const Line& r : m_aLines)
        aNames.push_back(r.sName);
    return aNames;
}

// The line keeps ownership. The pointer must not be stored: rebuildLine() can replace the editor,
// and the next inspection destroys it.
Window* OPropBrw::lineEditor(const OUString& rName) const
{
    for (const Line& r : m_aLines)
        if (r.sName == rName)
            return r.pEditor.get();
    return nullptr;
}

void OPropBrw::enableLine(const OUString& rName, bool bEnable)
{
    if (Window* p = lineEditor(rName))
        p->Enable(bEnable);
}

// Called by the handlers through the UI object when a line's form may have changed, often during a
// write. The descriptor is asked for anew; the editor is replaced only if its kind changed.
void OPropBrw::rebuildLine(const OUString& rName)
{
    for (size_t i = 0; i < m_aLines.size(); ++i)
    {
        Line& r = m_aLines[i];
        if (r.sName != rName)
            continue;
        // Taken before the descriptor is overwritten, or there would be nothing to compare with.
        const bool bWasList = isListControl(r.aDescriptor.ControlType);
        r.aDescriptor = r.xHandler->describePropertyLine(rName);
        if (bWasList != isListControl(r.aDescriptor.ControlType))
        {
            // A list became a text field or back (a table chosen, a statement typed). The
            // old editor may be the one whose choice got here: it is kept, hidden, until the
            // lines are built again.
            r.pEditor->Hide();
            m_aRetiredEditors.push_back(std::move(r.pEditor));
            // The new editor gets the same index, so its commits reach the same line. It has no
            // position until layout() runs.
            makeEditor(r, i);
            r.pEditor->Show();
            layout();
        }
        else if (auto* pList = dynamic_cast<ListBox*>(r.pEditor.get()))
        {
            // The entries may differ although the kind is the same. Clearing also drops the
            // selection, which showValue() below sets again.
            pList->Clear();
            for (const OUString& s : r.aDescriptor.ListEntries)
                pList->InsertEntry(s);
        }
        showValue(r);
    }
}

// Places the lines of the current page from the top down, then the tabs and the status line. It
// must run after a change of the lines, the page or the window's size.
void OPropBrw::layout()
{
    const Size aSize = GetOutputSizePixel();
    // The label column is as wide as the longest label, up to half the window; a label
    // wider still wraps and its line grows to hold every line of it.
    long nLabelWidth = LABEL_WIDTH;
    for (const Line& r : m_aLines)
        nLabelWidth = std::max(nLabelWidth, r.pLabel->GetOptimalSize().Width() + 2);
    // In a window 380 wide, half is 190, so a label needing 210 gets a column of 190. The editors
    // then start at 12 + 190 = 202 and are 380 - 190 - 18 = 172 wide, which ends them 6 short of
    // the edge. In a window under 300 the column stays at 150.
    nLabelWidth = std::min(nLabelWidth, std::max(aSize.Width() / 2, LABEL_WIDTH));
    long nY = MARGIN;
    const long nEditorX = 2 * MARGIN + nLabelWidth;
    const long nEditorWidth = std::max(aSize.Width() - nLabelWidth - 3 * MARGIN, 1L);
    for (Line& r : m_aLines)
    {
        // Only the lines of the page shown take their place.
        const bool bShown = isShown(r);
        r.pLabel->Show(bShown);
        r.pEditor->Show(bShown);
        if (r.pButton)
            r.pButton->Show(bShown);
        // A hidden line does not advance nY, so the shown ones close up without gaps.
        if (!bShown)
            continue;
        const long nHeight =
            std::max(LINE_HEIGHT, r.pLabel->GetOptimalSize(nLabelWidth).Height() + 4);
        r.pLabel->SetPosSizePixel(Point(MARGIN, nY), Size(nLabelWidth, nHeight));
        // The button's room comes off the editor: from 172, less 26 and 2, 144 are left, and the
        // button runs from 348 to 374. The lower limit of 1 keeps a narrow window from giving a
        // negative width.
        const long nWidth =
            r.pButton ? std::max(nEditorWidth - BUTTON_WIDTH - 2, 1L) : nEditorWidth;
        r.pEditor->SetPosSizePixel(Point(nEditorX, nY), Size(nWidth, LINE_HEIGHT));
        if (r.pButton)
            r.pButton->SetPosSizePixel(Point(nEditorX + nWidth + 2, nY),
                                       Size(BUTTON_WIDTH, LINE_HEIGHT));
        nY += nHeight + LINE_GAP;
    }
    // The page tabs below the lines, above the status line.
    const long nTabsHeight = m_aPages.empty() ? 0 : TABS_HEIGHT;
    // The status line sits at the bottom edge, or below the last line when the lines need more
    // room. In a window 480 high it is at 452 and the tabs are at 430.
    const long nStatusY = std::max(nY + nTabsHeight, aSize.Height() - LINE_HEIGHT - MARGIN);
    if (!m_aPages.empty())
        m_pPageTabs->SetPosSizePixel(Point(MARGIN, nStatusY - nTabsHeight),
                                     Size(std::max(aSize.Width() - 2 * MARGIN, 1L), nTabsHeight));
    m_pStatusLine->SetPosSizePixel(Point(MARGIN, nStatusY),
                                   Size(std::max(aSize.Width() - 2 * MARGIN, 1L), LINE_HEIGHT));
    Invalidate();
}

void OPropBrw::Resize()
{
    layout();
}

// Until this has been called PreNotify() passes all keys on unchanged.
void OPropBrw::setFrameKeys(const orv::Reference<lang::XMultiServiceFactory>& xORB,
                            const orv::Reference<com::tav::quor::frame::XFrame>& xFrame)
{
    m_pFrameKeys = qvt::AcceleratorExecute::createAcceleratorHelper();
    m_pFrameKeys->init(xORB, xFrame);
}

// Sees keys before the focused editor does. Only key input with Ctrl is looked at; the rest goes
// the usual way.
long OPropBrw::PreNotify(NotifyEvent& rEvent)
{
    const KeyEvent* pKey = rEvent.GetType() == EVENT_KEYINPUT ? rEvent.GetKeyEvent() : nullptr;
    if (!pKey || !m_pFrameKeys || !pKey->GetKeyCode().IsMod1())
        return Window::PreNotify(rEvent);
    switch (pKey->GetKeyCode().GetCode())
    {
    case KEY_A:
    case KEY_C:
    case KEY_V:
    case KEY_X:
    case KEY_Z:
    case KEY_Y:
        // They edit the line's text.
        return Window::PreNotify(rEvent);
    default:
        break;
    }
    // What is typed counts before the command runs: Ctrl+S saves it.
    for (size_t i = 0; i < m_aLines.size(); ++i)
        if (auto* pEdit = dynamic_cast<Edit*>(m_aLines[i].pEditor.get());
            pEdit && pEdit->HasFocus() && pEdit->IsValueChangedFromSaved())
            commitLine(i);
    // A key that runs no command goes on to the window, with the typed text already written.
    if (m_pFrameKeys->execute(pKey->GetKeyCode()))
        return 1; // the command may have closed the designer and this window with it
    return Window::PreNotify(rEvent);
}
} // namespace rptui
