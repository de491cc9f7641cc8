// The report controller: binds a report definition and its drawing model to the design view,
// registers the designer's commands and answers their states and execution. Edits of the
// report reach the undo manager through the model's undo environment; undo and redo run with
// the environment locked, so that putting values back records nothing new.
#include <designer/reportcontroller.hxx>

#include <com/tav/quor/awt/Point.hxx>
#include <dlg/addfieldwindow.hxx>
#include <dlg/chardialog.hxx>
#include <dlg/condformat.hxx>
#include <dlg/dateandpagenumber.hxx>
#include <dlg/navigator.hxx>
#include <dlg/pagedialog.hxx>
#include <dlg/groupsorting.hxx>
#include <dlg/propbrw.hxx>

#include <designer/sectionundo.hxx>
#include <misc/commandtable.hxx>
#include <misc/featureids.hxx>
#include <misc/reportdata.hxx>
#include <dlg/toolbaritems.hxx>
#include <report/designview.hxx>
#include <report/reportsection.hxx>
#include <report/reportwindow.hxx>
#include <report/sectionwindow.hxx>
#include <report/viewswindow.hxx>

#include <dlgedhint.hxx>
#include <rptobject.hxx>
#include <undoenv.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XFormattedField.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFixedLine.hxx>
#include <com/tav/quor/report/XImageControl.hxx>
#include <com/tav/quor/report/XReportControlFormat.hxx>
#include <com/tav/quor/document/XStorageBasedDocument.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/embed/XTransactedObject.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <com/tav/quor/frame/XTitle.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportEngine.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <comphelper/namedvaluecollection.hxx>
#include <cppo/exception.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/dialog.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/taskpanelist.hxx>
#include <itemstore/viewoptions.hxx>
#include <cppo/typeprovider.hxx>
#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/distribdlg.hxx>
#include <shapekit/graphicdlg.hxx>
#include <uitools/transfer.hxx>
#include <uitools/undo.hxx>

#include <algorithm>
#include <utility>
#include <optional>
#include <set>
#include <cstdio>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
namespace view = com::tav::quor::view;
using rtl::OUString;

namespace
{
// The zoom slider's range (percent).
// The names the field list's and the navigator's window states are kept under, and what of
// a window the state holds (its place and size, whether it is shown).
constexpr char16_t ADD_FIELD_WINDOW_STATE[] = u"64449";
constexpr char16_t NAVIGATOR_WINDOW_STATE[] = u"30773";
constexpr sal_uInt32 WINDOW_STATE_MASK = 0x33;
// The property browser's pane: its place and size in the design view, "x,y,w,h;0".
constexpr char16_t PROPERTY_PANE_STATE[] = u"PropertyBrowserPane";
// The help page the help agent offers beside a new designer.
constexpr char16_t HELP_AGENT_URL[] =
    u"vnd.tav.quor.help://shared/text/shared/explorer/database/rep_main.xhp?UseDB=no&DbPAR=qwriter";
// Percentages from the "ZoomValue" property, from a zoom command's argument and from restored view
// data are clamped into this range: 10 becomes 20 and 900 becomes 600.
constexpr sal_Int16 MIN_ZOOM = 20;
constexpr sal_Int16 MAX_ZOOM = 600;

// The tool bars the designer shows besides the menu bar and its own bar.
constexpr const char16_t* DESIGN_BARS[] = {
    u"private:resource/toolbar/reportcontrols", u"private:resource/toolbar/Formatting",
    u"private:resource/toolbar/alignmentbar", u"private:resource/toolbar/sectionalignmentbar",
    u"private:resource/toolbar/resizebar"};

// Ties a tool command to the kind of object the mouse then draws. getToolState,
// executeDesignCommand and insertionDone read the same table, so a row added to it gives a command
// its state, its execution and its refresh together.
struct InsertCommand
{
    ReportFeature eId;
    InsertKind eKind;
};
constexpr InsertCommand INSERT_COMMANDS[] = {
    {FEATURE_LABEL, InsertKind::FixedText},
    {FEATURE_EDIT, InsertKind::FormattedField},
    {FEATURE_IMAGE_CONTROL, InsertKind::ImageControl},
    {FEATURE_HFIXED_LINE, InsertKind::HorizontalLine},
    {FEATURE_VFIXED_LINE, InsertKind::VerticalLine},
    {FEATURE_INSERT_CHART, InsertKind::Chart},
};

// Registered commands the designer has no behaviour for: they show disabled (the base would
// show them enabled and hand them to the frame, where nothing serves them). One step up or
// down the order and a preview are never offered.
constexpr sal_uInt16 COMMANDS_WITHOUT_BEHAVIOUR[] = {
    FEATURE_OBJECT_FORWARD_ONE,
    FEATURE_OBJECT_BACK_ONE,
    FEATURE_PRINT_PREVIEW,
};

// The layer order commands: up to the top of the section's order, or down to its bottom.
bool ordersToTop(sal_uInt16 nId)
{
    // GetState asks canReorderMarked with this direction and executeDesignCommand passes it to
    // reorderMarked, so what is offered and what is done agree. Every id other than these two
    // means down.
    return nId == FEATURE_OBJECT_TO_FOREGROUND || nId == FEATURE_BRING_TO_FRONT;
}

// Serves both ways: Execute writes the result into the report, and GetState compares the report's
// type with it to check one of the two commands. An id other than the spreadsheet's gives the text
// type.
OUString outputMimeTypeOf(sal_uInt16 nId)
{
    return nId == FEATURE_SPREADSHEET ? OUString(u"application/vnd.oasis.opendocument.spreadsheet")
                                      : OUString(u"application/vnd.oasis.opendocument.text");
}

// bToSection separates aligning to the section's edges, which makes sense for a single marked
// object, from aligning the marked objects to each other, which getToolState offers from two
// objects on.
struct AlignCommand
{
    ReportFeature eId;
    AlignKind eKind;
    bool bToSection;
};
constexpr AlignCommand ALIGN_COMMANDS[] = {
    {FEATURE_ALIGN_LEFT, AlignKind::Left, false},
    {FEATURE_ALIGN_CENTER, AlignKind::Center, false},
    {FEATURE_ALIGN_RIGHT, AlignKind::Right, false},
    {FEATURE_ALIGN_UP, AlignKind::Top, false},
    {FEATURE_ALIGN_MIDDLE, AlignKind::Middle, false},
    {FEATURE_ALIGN_DOWN, AlignKind::Bottom, false},
    {FEATURE_SECTION_ALIGN_LEFT, AlignKind::Left, true},
    {FEATURE_SECTION_ALIGN_CENTER, AlignKind::Center, true},
    {FEATURE_SECTION_ALIGN_RIGHT, AlignKind::Right, true},
    {FEATURE_SECTION_ALIGN_TOP, AlignKind::Top, true},
    {FEATURE_SECTION_ALIGN_MIDDLE, AlignKind::Middle, true},
    {FEATURE_SECTION_ALIGN_BOTTOM, AlignKind::Bottom, true},
};

// These commands give the marked objects the smallest or greatest measure found among them, so
// getToolState asks for at least two.
struct ResizeCommand
{
    ReportFeature eId;
    ResizeKind eKind;
};
constexpr ResizeCommand RESIZE_COMMANDS[] = {
    {FEATURE_SMALLEST_WIDTH, ResizeKind::SmallestWidth},
    {FEATURE_SMALLEST_HEIGHT, ResizeKind::SmallestHeight},
    {FEATURE_GREATEST_WIDTH, ResizeKind::GreatestWidth},
    {FEATURE_GREATEST_HEIGHT, ResizeKind::GreatestHeight},
};

// Searches a table whose rows have an eId and returns the row, or null when the id is not in it,
// so that callers can test and use the row in one if. The array's length is deduced from the
// reference; a table that has decayed to a pointer does not fit. The first of two rows with the
// same id would win.
template <typename Row, size_t N> const Row* findRow(const Row (&rRows)[N], sal_uInt16 nId)
{
    for (const Row& r : rRows)
        if (r.eId == nId)
            return &r;
    return nullptr;
}
} // namespace

// The link is what the drawing model gets of the controller through attachController. It keeps no
// state and passes calls on, so it is usable just as long as the controller is; dispose() detaches
// the model before letting it go.
void OModelControllerLink::setModified(bool bModified)
{
    m_rController.setModified(bModified);
}

void OModelControllerLink::addUndoActionAndInvalidate(QfxUndoAction* pAction)
{
    m_rController.addUndoActionAndInvalidate(pAction);
    // A change from anywhere (the property browser, a dialog, the report's interfaces) shows
    // in the design at once, not at the next click into it.
    m_rController.redrawSections();
}

void OModelControllerLink::InvalidateAll()
{
    m_rController.InvalidateAll();
}

orv::Reference<com::tav::quor::qdbc::XConnection> OModelControllerLink::getConnection() const
{
    return m_rController.getConnection();
}

OReportController::OReportController(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ImplInheritanceHelper(xORB), OPropertyContainer(m_aPropertyBroadcast), m_aModelLink(*this),
      m_aSelectionListeners(getMutex())
{
    // The property is bound to the member itself: a write lands in m_nZoomPercent, and
    // setFastPropertyValue_NoBroadcast brings it into range afterwards. It is marked transient
    // because the zoom is kept in the view data.
    registerProperty(u"ZoomValue", PROPERTY_ID_ZOOM_VALUE,
                     beans::PropertyAttribute::BOUND | beans::PropertyAttribute::TRANSIENT,
                     &m_nZoomPercent, orv::typeOf<sal_Int16>());
    // The format tool bar's boxes and colour lists, before the frame makes its bars.
    registerReportToolBarItems();
}

// Covers a controller that goes without dispose(). The clipboard may still hold the listener, and
// its callback leads into this object. After dispose() the reference is empty and there is nothing
// left to do.
OReportController::~OReportController()
{
    if (m_xClipboardListener.is())
        m_xClipboardListener->ClearCallbackLink();
}

OUString OReportController::getImplementationName_Static()
{
    return OUString(u"com.tav.quor.report.comp.ReportDesign");
}

orv::Sequence<OUString> OReportController::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.ReportDesign")};
}

orv::Reference<orv::XInterface>
OReportController::create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    // The controller reaches XInterface through several of its bases, so a direct conversion would
    // be ambiguous. Going through XController2 picks one of them.
    return static_cast<frame::XController2*>(new OReportController(xORB));
}

bool OReportController::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

// The model is made at the first call with a report attached and then kept. Null comes back
// without a report or when no model could be made, which impl_initialize turns into an exception.
// GetState and Execute look at m_pDrawingModel itself, so asking for a state does not create a
// model.
OReportModel* OReportController::getDrawingModel()
{
    if (!m_pDrawingModel && m_xReport.is())
    {
        m_pDrawingModel = OReportModel::fromReportDefinition(m_xReport);
        if (m_pDrawingModel)
            m_pDrawingModel->attachController(m_aModelLink);
    }
    return m_pDrawingModel.get();
}

// The report definition is itself the factory for its controls. The result is empty while no
// report is attached or when the report offers no factory, and defaultAttributes tests for that.
orv::Reference<lang::XMultiServiceFactory> OReportController::getComponentFactory() const
{
    return orv::Reference<lang::XMultiServiceFactory>(m_xReport, orv::QUERY);
}

bool OReportController::Construct(Window* pParent)
{
    // The view has to exist before its pane width is set, before the controller listens to it and
    // before the clipboard listener is put on it. The stored pane state is plain text:
    // "800,0,300,600;0" is cut at the semicolon and its third field, 300, is the width. Text
    // without a number there gives 0.
    m_pDesignView = new ODesignView(pParent, *this, getORB(), *this);
    // The pane as wide as a person left it in the last designer.
    if (const QvtViewOptions aPane(EViewType::Window, PROPERTY_PANE_STATE); aPane.Exists())
        m_pDesignView->setTaskPaneWidth(
            aPane.GetWindowState().getToken(0, ';').getToken(2, ',').toInt32());
    // The view's broadcasts arrive in Notify from here on, which is how a changed selection gets
    // to designChanged.
    StartListening(*m_pDesignView);
    setView(m_pDesignView);
    OSingleDocumentController::Construct(pParent);
    m_xClipboardListener =
        new TransferableClipboardListener(LINK(this, OReportController, ClipboardChanged));
    // When the listener cannot be added the reference is dropped at once, so dispose() and the
    // destructor find nothing to cut loose. Cut, Copy and Paste are then refreshed by the
    // controller's own commands alone.
    if (!m_xClipboardListener->AddRemoveListener(m_pDesignView, true))
        m_xClipboardListener.clear();
    return true;
}

// Interfaces come from two bases. The property container is asked when the controller's side has
// answered with an empty Any. getTypes joins the type lists of the same two bases, so a base added
// here has to be added there too.
orv::Any OReportController::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = ImplInheritanceHelper::queryInterface(rType);
    return aRet.hasValue() ? aRet : OPropertyContainer::queryInterface(rType);
}

orv::Sequence<orv::Type> OReportController::getTypes()
{
    return cppo::OTypeCollection(ImplInheritanceHelper::getTypes(), OPropertyContainer::getTypes())
        .getTypes();
}

orv::Reference<beans::XPropertySetInfo> OReportController::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

// The array is built at the first request from the properties registered so far and is then
// reused; a property registered later would not show up in it. The mutex keeps two threads from
// building it at the same time.
cppo::IPropertyArrayHelper& OReportController::getInfoHelper()
{
    osl::MutexGuard aGuard(m_aPropertyMutex);
    if (!m_pPropertyArray)
    {
        orv::Sequence<beans::Property> aProps;
        describeProperties(aProps);
        m_pPropertyArray = std::make_unique<cppo::OPropertyArrayHelper>(aProps);
    }
    return *m_pPropertyArray;
}

// The base class first writes the value into m_nZoomPercent as it comes, and the range is applied
// after that: 1000 is stored and then becomes 600. For other handles the base's write is all there
// is to do.
void OReportController::setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue)
{
    OPropertyContainer::setFastPropertyValue_NoBroadcast(nHandle, rValue);
    if (nHandle != PROPERTY_ID_ZOOM_VALUE)
        return;
    m_nZoomPercent = std::clamp<sal_Int16>(m_nZoomPercent, MIN_ZOOM, MAX_ZOOM);
    applyZoomSetting();
}

// Runs from the event impl_initialize posts, when control is back in the event loop. The event's
// id is cleared first, so that dispose() does not try to remove an event already delivered.
// Without a frame the wish is kept in m_bHelpAgentPending and attachFrame carries it out.
IMPL_LINK(OReportController, ShowHelpAgent, void*, /*pData*/)
{
    m_nHelpAgentEvent = 0;
    if (isDisposed())
        return 0;
    if (!getFrame().is())
    {
        m_bHelpAgentPending = true;
        return 0;
    }
    openHelpAgent(OUString(HELP_AGENT_URL));
    return 0;
}

// The exchange clears the wish while reading it, so the agent opens once however often a frame is
// attached. An empty frame leaves the wish standing, because the first half of the test already
// fails.
void OReportController::attachFrame(const orv::Reference<frame::XFrame>& xFrame)
{
    OSingleDocumentController::attachFrame(xFrame);
    if (xFrame.is() && std::exchange(m_bHelpAgentPending, false))
        openHelpAgent(OUString(HELP_AGENT_URL));
}

// The commands are just marked for a new query here. Whether Paste is offered is then decided in
// GetState, where canPaste looks at the clipboard's new content.
IMPL_LINK(OReportController, ClipboardChanged, TransferableDataHelper*, /*pData*/)
{
    InvalidateFeature(FEATURE_CUT);
    InvalidateFeature(FEATURE_COPY);
    InvalidateFeature(FEATURE_PASTE);
    return 0;
}

// A data source taken from the report is added when the caller names none. The report's live
// connection is preferred, its data source name comes second. This needs the report from
// attachModel; one attached later adds nothing. The caller's own arguments keep their places at
// the front.
void OReportController::initialize(const orv::Sequence<orv::Any>& rArgs)
{
    std::vector<orv::Any> aArgs(rArgs.begin(), rArgs.end());
    bool bHasSource = false;
    // An argument that is no PropertyValue does not count as a source, and it is passed on to the
    // base class all the same.
    for (const orv::Any& rArg : rArgs)
    {
        beans::PropertyValue aValue;
        if ((rArg >>= aValue) &&
            (aValue.Name == u"DataSource" || aValue.Name == u"DataSourceName" ||
             aValue.Name == u"ActiveConnection"))
            bHasSource = true;
    }
    // A report loaded with its connection (as the database document hands it over) is
    // designed on that connection.
    if (!bHasSource && m_xReport.is() && m_xReport->getActiveConnection().is())
        aArgs.push_back(orv::Any(beans::PropertyValue(u"ActiveConnection", 0,
                                                      orv::Any(m_xReport->getActiveConnection()),
                                                      beans::PropertyState_DIRECT_VALUE)));
    else if (!bHasSource && m_xReport.is() && !m_xReport->getDataSourceName().isEmpty())
        aArgs.push_back(orv::Any(beans::PropertyValue(u"DataSourceName", 0,
                                                      orv::Any(m_xReport->getDataSourceName()),
                                                      beans::PropertyState_DIRECT_VALUE)));
    OSingleDocumentController::initialize(
        orv::Sequence<orv::Any>(aArgs.data(), sal_Int32(aArgs.size())));
}

// IllegalArgumentException alone is absorbed here; another exception leaves impl_initialize and
// ends the opening. The message needs both a data source name, without which there is nothing to
// report, and a view to be its parent.
void OReportController::initializeConnection()
{
    try
    {
        OSingleDocumentController::impl_initialize();
    }
    catch (const lang::IllegalArgumentException&)
    {
        // No connection: the report is designed all the same (its data only runs with one);
        // a data source the report names and that did not connect is told.
        const OUString aSource = m_xReport.is() ? m_xReport->getDataSourceName() : OUString();
        if (aSource.isEmpty() || !getView())
            return;
        ErrorBox aBox(getView(), WB_OK,
                      u"The report's data source \"" + aSource + u"\" could not be connected.");
        aBox.Execute();
    }
}

// Leaves a report alone that already has a command, or that has no connection to list tables from.
// Otherwise the first table name becomes its content, and the command type is set with it, since
// the name alone does not say whether it is a table. impl_initialize clears the undo list and the
// modified flag afterwards, so this does not count as an edit.
void OReportController::giveDataToNewReport()
{
    if (!m_xReport->getCommand().isEmpty() || !getConnection().is())
        return;
    std::vector<OUString> aNames;
    try
    {
        aNames = tableNamesOf(getConnection());
    }
    catch (const qdbc::SQLException&)
    {
        // A connection that lists no tables leaves the report without; it is designed all
        // the same.
        cppo::logDroppedException();
    }
    if (aNames.empty())
        return;
    m_xReport->setCommand(aNames[0]);
    m_xReport->setCommandType(REPORT_COMMAND_TABLE);
}

// A model that is no report definition leaves m_xReport empty and gives false, and a report
// attached before is let go as well. The methods that use the report before opening is complete
// test for that.
bool OReportController::attachModel(const orv::Reference<frame::XModel>& xModel)
{
    osl::MutexGuard aGuard(getMutex());
    m_xReport.set(xModel, orv::QUERY);
    return m_xReport.is();
}

orv::Reference<frame::XModel> OReportController::getModel()
{
    return orv::Reference<frame::XModel>(m_xReport, orv::QUERY);
}

orv::Reference<com::tav::quor::awt::XWindow> OReportController::getComponentWindow()
{
    return ZAVOrvHelper::GetInterface(getView());
}

// The order of the steps counts. The connection comes first because giving data to a new report
// needs it; the drawing model has to exist before the sections are built from the report; and the
// modified flag is cleared near the end because earlier steps write to the report. Without a
// report the base class initializes alone.
void OReportController::impl_initialize()
{
    if (!m_xReport.is())
    {
        OSingleDocumentController::impl_initialize();
        return;
    }
    initializeConnection();
    // The report's charts read their rows on the connection the report is designed on.
    if (getConnection().is() && !m_xReport->getActiveConnection().is())
        m_xReport->setActiveConnection(getConnection());
    giveDataToNewReport();
    // What was recorded while the report was connected and given its data is no edit of the
    // person's, so the undo list starts empty.
    getUndoMgr().Clear();
    if (!getDrawingModel())
        throw orv::Exception(u"the report has no drawing model", static_cast<XController2*>(this));
    setEditable(!m_pDrawingModel->IsReadOnly());
    // The callbacks hold a plain pointer to the controller, so the listeners have to be stopped
    // before it goes, which dispose() does. Two of them test a pointer first: the field list
    // exists once it has been opened, and the design view is gone after disposal.
    m_xListeners =
        new OReportListeners([this] { refreshSections(); },
                             [this]
                             {
                                 if (m_pAddField)
                                     m_pAddField->reloadFields();
                             },
                             [this]
                             {
                                 if (m_pDesignView)
                                     m_pDesignView->getViewsWindow().fitComponentsIntoPage();
                             },
                             [this] { tellTitleIfChanged(); });
    m_xListeners->start(m_xReport);
    // The section windows are made here; the zoom, the layout and the restored view data below
    // work on them, so none of these may move above this line.
    m_pDesignView->getViewsWindow().rebuildSections();
    m_pDesignView->setGridVisible(m_bGridShown);
    m_pDesignView->setRulersVisible(m_bRulerShown);
    applyZoomSetting();
    m_pDesignView->Resize();
    m_pDesignView->Invalidate();
    // View data that arrived before the design was up waits in m_aPendingViewData. The exchange
    // empties the member before use. restoreViewData now runs to its end, because m_xListeners is
    // set, which it takes as the sign that the design is shown.
    if (const orv::Any aViewData = std::exchange(m_aPendingViewData, orv::Any());
        aViewData.hasValue())
        restoreViewData(aViewData);
    InvalidateAll();
    // The steps above may have written a connection and a command into the report and marked it
    // modified by that. Clearing the flag earlier would make a freshly opened report ask to be
    // saved.
    setModified(false);
    m_nHelpAgentEvent = Application::PostUserEvent(LINK(this, OReportController, ShowHelpAgent));
}

void OReportController::onLoadedMenu(const orv::Reference<frame::XLayoutManager>& xLayoutManager)
{
    if (!xLayoutManager.is())
        return;
    // The bars are requested by their resource names and in the order of the table. A frame
    // without a layout manager gets none.
    for (const char16_t* pBar : DESIGN_BARS)
    {
        xLayoutManager->requestElement(pBar);
    }
}

// Returns whether the frame may close. A dialog that is still executing refuses at once, since its
// code is still running on top of this view. A disposed controller, one without a report and an
// unmodified one close without a question. The parameter is not used.
bool OReportController::suspend(bool)
{
    if (isDisposed())
        return true;
    SolarMutexGuard aSolarGuard;
    if (Dialog::GetExecuting())
        return false;
    // A chart edited in place hands its edit over first, so that the question knows of it.
    if (m_pDesignView)
        m_pDesignView->getViewsWindow().deactivateEmbeddedObjects();
    if (!isModified() || !m_xReport.is())
        return true;
    QueryBox aQuery(getView(), WB_YES_NO_CANCEL | WB_DEF_YES,
                    OUString(u"The report has been modified. Do you want to save your changes?"));
    switch (aQuery.Execute())
    {
    // With Yes the frame closes just when save() has succeeded; after a failure the report stays
    // open and modified. Closing the question without an answer falls under the default case and
    // counts as Cancel.
    case RET_YES:
        return save();
    case RET_NO:
        return true;
    default:
        return false;
    }
}

// The two mutexes are taken in this order, the solar mutex first; code that needs both has to keep
// to it, or two threads can wait for each other for good. Without a report that offers a title the
// query throws, so a title is either returned or an exception raised.
OUString OReportController::getTitle()
{
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(getMutex());
    const orv::Reference<frame::XTitle> xTitle(m_xReport, orv::QUERY_THROW);
    return xTitle->getTitle();
}

// The report's own flag goes first and the controller's follows it. When the report does not take
// the value the method ends and the base class is not told; when the report has no such flag, or
// fails with an exception, the base class is told all the same. The block ends the guard, so the
// base call runs without the mutex.
void OReportController::setModified(bool bModified)
{
    {
        osl::MutexGuard aGuard(getMutex());
        try
        {
            if (const orv::Reference<util::XModifiable> xModify(m_xReport, orv::QUERY);
                xModify.is())
            {
                xModify->setModified(bModified);
                // A read-only report refuses the flag: the controller's stays as it was.
                if (xModify->isModified() != bModified)
                    return;
            }
        }
        catch (const orv::Exception&)
        {
            // The report's refusal leaves the controller's own flag to follow.
            cppo::logDroppedException();
        }
    }
    OSingleDocumentController::setModified(bModified);
}

void OReportController::losingConnection()
{
    // What the base class lets go of here changes the answers of GetState, so the states are asked
    // again afterwards.
    OSingleDocumentController::losingConnection();
    InvalidateAll();
}

// The order goes from the outside in. First everything goes that could still call into the
// controller: the posted event, the tool windows, the clipboard, the listeners and the model's
// link. Then the base class is disposed, and the drawing model, the report and the view pointer
// are let go last. A second call returns at once.
void OReportController::dispose()
{
    if (isDisposed())
        return;
    // An event not yet delivered still holds a pointer to this object and would call ShowHelpAgent
    // after the controller has gone.
    if (m_nHelpAgentEvent)
        Application::RemoveUserEvent(std::exchange(m_nHelpAgentEvent, 0));
    m_bHelpAgentPending = false;
    destroyFloaters();
    // The clipboard may outlive the controller: its listener is cut loose first.
    if (m_xClipboardListener.is())
    {
        m_xClipboardListener->ClearCallbackLink();
        if (m_pDesignView)
            m_xClipboardListener->AddRemoveListener(m_pDesignView, false);
        m_xClipboardListener.clear();
    }
    // A listener failing while it is let go does not keep the others from hearing.
    m_aSelectionListeners.disposeAndClear(
        lang::EventObject(static_cast<frame::XController2*>(this)));
    // The recorded undo actions refer to the drawing model, so they are dropped while it still
    // exists.
    getUndoMgr().Clear();
    if (m_xListeners.is())
        m_xListeners->stop();
    m_xListeners.clear();
    if (m_pDrawingModel)
        m_pDrawingModel->detachController();
    OSingleDocumentController::dispose();
    m_pDrawingModel.reset();
    m_xReport.clear();
    // The pointer is just forgotten here. Methods that can be called after disposal, such as
    // select, getSelection and refreshSections, test it and then do nothing.
    m_pDesignView = nullptr;
}

// Takes a sequence of components, a single component, a section or this controller's report. A
// section or the report is considered when no component came out of the value, and a value of yet
// another kind leaves just an empty list for markComponents. The result is true in every case.
bool OReportController::select(const orv::Any& rSelection)
{
    osl::MutexGuard aGuard(getMutex());
    if (!m_pDesignView)
        return true;
    OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    // Selecting ends an insertion that is under way: the design goes back to its select mode
    // before anything is marked.
    rViews.setDesignMode(DesignMode::Select);
    std::vector<orv::Reference<report::XReportComponent>> aComponents;
    orv::Sequence<orv::Reference<report::XReportComponent>> aSequence;
    orv::Reference<report::XReportComponent> xOne;
    if (rSelection >>= aSequence)
        aComponents.assign(aSequence.begin(), aSequence.end());
    else if ((rSelection >>= xOne) && xOne.is())
        aComponents.push_back(xOne);
    rViews.markComponents(aComponents);
    orv::Reference<report::XSection> xSection;
    orv::Reference<report::XReportDefinition> xReport;
    if (aComponents.empty() && (rSelection >>= xSection) && xSection.is())
    {
        if (OSectionWindow* pWindow = rViews.getSectionWindow(xSection))
            rViews.setMarkedSection(&pWindow->getReportSection());
        rViews.marksChanged();
    }
    else if (aComponents.empty() && (rSelection >>= xReport) && xReport == m_xReport)
        rViews.markReport();
    InvalidateAll();
    return true;
}

// Components come as a sequence even when a single one is marked, then the marked section is
// tried, and otherwise the Any is empty. What it returns can be handed back to select() to get the
// same marks.
orv::Any OReportController::getSelection()
{
    osl::MutexGuard aGuard(getMutex());
    if (!m_pDesignView)
        return {};
    const auto aMarked = m_pDesignView->getViewsWindow().markedComponents();
    if (!aMarked.empty())
        return orv::Any(orv::Sequence<orv::Reference<report::XReportComponent>>(
            aMarked.data(), sal_Int32(aMarked.size())));
    if (OReportSection* pSection = m_pDesignView->getViewsWindow().getMarkedSection())
        return orv::Any(pSection->getSection());
    return {};
}

void OReportController::setMode(const OUString& rMode)
{
    osl::MutexGuard aGuard(getMutex());
    m_sViewMode = rMode;
}

OUString OReportController::getMode()
{
    osl::MutexGuard aGuard(getMutex());
    return m_sViewMode;
}

orv::Sequence<OUString> OReportController::getSupportedModes()
{
    return {OUString(u"remote"), OUString(u"normal")};
}

bool OReportController::supportsMode(const OUString& rMode)
{
    return rMode == u"remote" || rMode == u"normal";
}

// Goes through the sections with the report as the stop beyond either end. With three sections and
// none marked, next marks section 0 and previous marks section 2. From section 2 next marks the
// report, and from section 0 previous does.
void OReportController::stepMarkedSection(bool bNext)
{
    OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    const size_t nCount = rViews.getSectionCount();
    if (nCount == 0)
        return;
    // nCount is no valid index and stands for "no section marked". A marked report counts as that
    // too, so stepping on from it enters the stack again at one end.
    size_t nMarked = nCount;
    if (!rViews.isReportMarked())
        for (size_t i = 0; i < nCount; ++i)
            if (&rViews.getSectionWindow(i)->getReportSection() == rViews.getMarkedSection())
                nMarked = i;
    // Without a marked section the first (next) or the last (previous) is marked; past the
    // ends the report itself is.
    size_t nTarget = bNext ? 0 : nCount - 1;
    if (nMarked < nCount && (bNext ? nMarked + 1 >= nCount : nMarked == 0))
    {
        rViews.markReport();
        return;
    }
    if (nMarked < nCount)
        nTarget = bNext ? nMarked + 1 : nMarked - 1;
    select(orv::Any(rViews.getSectionWindow(nTarget)->getSection()));
}

// Just repaints the existing section windows. refreshSections also rebuilds them and is the one to
// call when sections have come, gone or changed their size.
void OReportController::redrawSections()
{
    if (!m_pDesignView)
        return;
    OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    for (size_t i = 0; i < rViews.getSectionCount(); ++i)
        rViews.getSectionWindow(i)->getReportSection().Invalidate();
}

// Runs at each change of the marks. The property browser is not among the windows brought up to
// date at once; the view's mark timer is started anew for that, so a quick run of changes keeps
// putting it off.
void OReportController::designChanged()
{
    InvalidateAll();
    updateOtherFloaters();
    if (m_pDesignView)
        m_pDesignView->restartMarkTimer();
    notifySelectionIfChanged();
}

// The design view's broadcasts come here because Construct started listening to it. Hints of
// another type or kind are passed over.
void OReportController::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    if (const auto* pHint = PTR_CAST(DlgEdHint, &rHint);
        pHint && pHint->GetKind() == RPTUI_HINT_SELECTIONCHANGED)
        designChanged();
}

// After disposal a listener is no longer taken: disposeAndClear has run by then, and a late
// listener would not hear of the disposal.
void OReportController::addSelectionChangeListener(
    const orv::Reference<view::XSelectionChangeListener>& x)
{
    osl::MutexGuard aGuard(getMutex());
    if (x.is() && !isDisposed())
        m_aSelectionListeners.addInterface(x);
}

void OReportController::removeSelectionChangeListener(
    const orv::Reference<view::XSelectionChangeListener>& x)
{
    m_aSelectionListeners.removeInterface(x);
}

// The selection is brought into one form, a list of interfaces holding the marked components, else
// the report, else the marked section. It is then compared with the list sent last, so marking the
// same objects again tells no one.
void OReportController::notifySelectionIfChanged()
{
    if (!m_pDesignView)
        return;
    OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    std::vector<orv::Reference<orv::XInterface>> aSelection;
    for (const auto& x : rViews.markedComponents())
        aSelection.emplace_back(x, orv::QUERY);
    if (aSelection.empty() && rViews.isReportMarked())
        aSelection.emplace_back(m_xReport, orv::QUERY);
    else if (aSelection.empty() && rViews.getMarkedSection())
        aSelection.emplace_back(rViews.getMarkedSection()->getSection(), orv::QUERY);
    {
        // The mutex covers the comparison and the stored list and is released before the listeners
        // are called. A listener may well ask for getSelection() in return, and it should not find
        // the controller locked by the thread that is telling it.
        osl::MutexGuard aGuard(getMutex());
        if (aSelection == m_aLastSelection)
            return;
        m_aLastSelection = aSelection;
    }
    const lang::EventObject aEvent(static_cast<frame::XController2*>(this));
    m_aSelectionListeners.forEach<view::XSelectionChangeListener>(
        [&aEvent](const orv::Reference<view::XSelectionChangeListener>& xListener)
        {
            try
            {
                xListener->selectionChanged(aEvent);
            }
            catch (const lang::DisposedException& e)
            {
                // A listener that is gone leaves the list; another's disposal is its own.
                if (!e.Context.is() || e.Context == xListener)
                    throw;
                cppo::logDroppedException();
            }
            catch (const orv::Exception&)
            {
                // One listener's failure does not keep the others from hearing.
                cppo::logDroppedException();
            }
        });
}

// A window that has not been made yet counts as hidden, as does an id that has no window. GetState
// takes the check marks of the four window commands from here.
bool OReportController::isFloaterVisible(sal_uInt16 nId) const
{
    switch (nId)
    {
    case FEATURE_CONTROL_PROPERTIES:
        return m_pPropertyBrowser && m_pPropertyBrowser->IsVisible();
    case FEATURE_ADD_FIELD:
        return m_pAddField && m_pAddField->IsVisible();
    case FEATURE_SORTING_AND_GROUPING:
        return m_pGroupsFloater && m_pGroupsFloater->IsVisible();
    case FEATURE_REPORT_NAVIGATOR:
        return m_pNavigator && m_pNavigator->IsVisible();
    default:
        return false;
    }
}

// Windows are made at their first use and then kept, shown or hidden, until destroyFloaters. An id
// that is neither the properties, the field list nor the navigator ends up at the grouping window,
// so callers have to pass one of these four ids.
void OReportController::toggleFloater(sal_uInt16 nId)
{
    if (nId == FEATURE_CONTROL_PROPERTIES)
    {
        togglePropertyBrowser();
        InvalidateFeature(nId);
        return;
    }
    // The other windows are top windows of their own, owned by the designer's frame: they
    // stay above it, and go when it closes (dispose).
    FloatingWindow* pWindow = nullptr;
    if (nId == FEATURE_ADD_FIELD)
    {
        if (!m_pAddField)
        {
            m_pAddField = std::make_unique<OAddFieldWindow>(
                nullptr, orv::Reference<beans::XPropertySet>(m_xReport, orv::QUERY));
            m_pAddField->setConnection(getConnection());
            m_pAddField->setInsertHandler([this] { insertSelectedFields(); });
            m_pAddField->setDropHandler([this](const Point& rScreen, sal_Int8 nAction)
                                        { dropDraggedField(rScreen, nAction); });
            m_pAddField->reloadFields();
            restoreWindowState(*m_pAddField, ADD_FIELD_WINDOW_STATE);
        }
        pWindow = m_pAddField.get();
    }
    else if (nId == FEATURE_REPORT_NAVIGATOR)
    {
        if (!m_pNavigator)
        {
            m_pNavigator = std::make_unique<ONavigator>(
                nullptr, m_xReport,
                [this](const orv::Reference<orv::XInterface>& x) { selectFromNavigator(x); });
            ONavigator::Commands aCommands;
            // The navigator's menu takes its states from GetState, like the tool bars, and so
            // offers the same commands. A command whose state has no check at all is reported as
            // unchecked.
            aCommands.fState = [this](sal_uInt16 nCommand, bool& rChecked)
            {
                const dared::FeatureState aState = GetState(nCommand);
                rChecked = aState.bChecked.value_or(false);
                return aState.bEnabled;
            };
            aCommands.fExecute =
                [this](sal_uInt16 nCommand, const orv::Sequence<beans::PropertyValue>& rCommandArgs)
            { executeUnChecked(nCommand, rCommandArgs); };
            aCommands.bEditable = isEditable();
            m_pNavigator->setCommands(std::move(aCommands));
            restoreWindowState(*m_pNavigator, NAVIGATOR_WINDOW_STATE);
        }
        pWindow = m_pNavigator.get();
    }
    else
    {
        if (!m_pGroupsFloater)
            m_pGroupsFloater =
                std::make_unique<OGroupsSortingDialog>(nullptr, !isEditable(), *this);
        pWindow = m_pGroupsFloater.get();
    }
    pWindow->SetOwner(m_pDesignView);
    // The window may have been made just now, so the F6 lists are filled again to take it in.
    listPanes();
    if (pWindow->IsVisible())
    {
        // Hiding leaves the window and its content in place; the next call shows the same window
        // where it stood.
        pWindow->Hide();
        // Back to the design, where the designer's keys work.
        if (m_pDesignView)
            m_pDesignView->GrabFocus();
    }
    else
    {
        // A window still at the origin has neither been moved nor got a place from the last
        // designer, and it is put beside the others. One with a place of its own keeps it.
        if (!pWindow->IsVisible() && m_pDesignView && pWindow->GetPosPixel() == Point())
            placeFloater(nId, *pWindow);
        pWindow->Show();
        // Tool windows are refreshed just while they are visible. One that was hidden may show an
        // old state and is brought up to date now.
        updateFloaters();
    }
    InvalidateFeature(nId);
}

void OReportController::togglePropertyBrowser()
{
    if (!m_pDesignView)
        return;
    // The browser lives in the pane right of the design, beyond the splitter.
    if (!m_pPropertyBrowser)
    {
        // The browser is made at its first showing and gets what it needs before it inspects
        // anything: the frame's keys, the undo manager for its edits and the page remembered from
        // the view data or from a command.
        m_pPropertyBrowser = std::make_unique<OPropBrw>(&m_pDesignView->getTaskPane(), getORB());
        m_pPropertyBrowser->setFrameKeys(getORB(), getFrame());
        m_pPropertyBrowser->setUndoManager(&getUndoMgr());
        m_pPropertyBrowser->setPage(m_sPropertyPage);
        listPanes();
    }
    if (m_pPropertyBrowser->IsVisible())
    {
        // Position and page are read while the browser is still visible. splitPosition() asks the
        // design view just then; once the browser is hidden it would return the old member and the
        // person's last setting would be lost.
        m_nSplitterPos = splitPosition();
        m_sPropertyPage = propertyPage();
        m_pDesignView->showPropertyBrowser(m_pPropertyBrowser.get(), false);
        m_pDesignView->GrabFocus();
        return;
    }
    // The split is set before the browser is shown, so that the pane opens at the remembered
    // place. updateFloaters then fills the browser with what is marked now.
    m_pDesignView->setSplitPosition(m_nSplitterPos);
    m_pDesignView->showPropertyBrowser(m_pPropertyBrowser.get(), true);
    updateFloaters();
}

// Without a stored state the window stays at the origin, which toggleFloater takes as the sign to
// place it itself.
void OReportController::restoreWindowState(FloatingWindow& rWindow, const char16_t* pName)
{
    if (const QvtViewOptions aView(EViewType::Window, pName); aView.Exists())
        rWindow.SetWindowState(aView.GetWindowState());
}

// Works out the place of one window by walking over the fixed order of all four, so each has its
// own slot whether or not the others are open.
void OReportController::placeFloater(sal_uInt16 nId, Window& rWindow)
{
    // Side by side along the top right of the design view, left of the property browser's
    // pane (its place kept while it is hidden), so that none covers another, the pane or the
    // sections' left part.
    const long nGap = 10;
    const Point aTopRight =
        m_pDesignView->OutputToScreenPixel(Point(m_pDesignView->GetSizePixel().Width(), 0));
    long nRight = aTopRight.X() - nGap;
    const long nPane = m_pDesignView->isTaskPaneShown() ? m_pDesignView->getTaskPaneWidth()
                                                        : ODesignView::DEFAULT_PANE_WIDTH;
    // With the view's right edge at 1000 and a pane of 300, nRight starts at 990. The properties'
    // slot takes it to 680 and the field list's to 490, so the grouping window, 340 wide, gets its
    // left edge at 150. In a narrow view the result would fall below 0 and is held there.
    for (sal_uInt16 nFloater :
         {sal_uInt16(FEATURE_CONTROL_PROPERTIES), sal_uInt16(FEATURE_ADD_FIELD),
          sal_uInt16(FEATURE_SORTING_AND_GROUPING), sal_uInt16(FEATURE_REPORT_NAVIGATOR)})
    {
        const long nWidth = nFloater == FEATURE_CONTROL_PROPERTIES ? nPane
                            : nFloater == FEATURE_ADD_FIELD        ? 180
                            : nFloater == FEATURE_REPORT_NAVIGATOR ? 210
                                                                   : 340;
        if (nFloater == nId)
        {
            const long nLeft = std::max(0L, nRight - nWidth);
            rWindow.SetPosPixel(Point(nLeft, aTopRight.Y() + 40));
            return;
        }
        nRight -= nWidth + nGap;
    }
}

// The open browser knows the page best; before it is made, the remembered name is the answer. The
// view data and the page command's state both come through here.
OUString OReportController::propertyPage() const
{
    return m_pPropertyBrowser ? m_pPropertyBrowser->currentPage() : m_sPropertyPage;
}

// While the browser is hidden the remembered position is returned, so view data saved then still
// holds the person's last split.
sal_Int32 OReportController::splitPosition() const
{
    if (!isFloaterVisible(FEATURE_CONTROL_PROPERTIES) || !m_pDesignView)
        return m_nSplitterPos;
    return sal_Int32(m_pDesignView->getSplitPosition());
}

// Toggling a visible browser would hide it, hence the test first. The second update serves a
// browser that was open already and has to follow the marks.
void OReportController::showProperties()
{
    if (!isFloaterVisible(FEATURE_CONTROL_PROPERTIES))
        toggleFloater(FEATURE_CONTROL_PROPERTIES);
    updateFloaters();
}

// True tells the caller that the browser was open and has been hidden by this call, so that it
// knows whether to bring it back afterwards. A browser that was hidden before gives false and is
// left alone.
bool OReportController::hidePropertiesWhileInPlace()
{
    if (!isFloaterVisible(FEATURE_CONTROL_PROPERTIES))
        return false;
    toggleFloater(FEATURE_CONTROL_PROPERTIES);
    return true;
}

// Finishes what restoreViewData had to put off: a browser wanted while the view had no width yet
// is opened here, once the view is laid out. The exchange clears the wish first, so a later layout
// does not open a browser the person has closed since.
void OReportController::designLaidOut()
{
    if (std::exchange(m_bPropertiesPending, false) && !isFloaterVisible(FEATURE_CONTROL_PROPERTIES))
        toggleFloater(FEATURE_CONTROL_PROPERTIES);
}

void OReportController::updateFloaters()
{
    showMarkedProperties();
    updateOtherFloaters();
}

void OReportController::showMarkedProperties()
{
    if (m_pPropertyBrowser && m_pPropertyBrowser->IsVisible() && m_pDesignView)
    {
        // The marked components are shown, else the marked section, else the report. A marked
        // report goes before a marked section, and with nothing marked the report's own lines
        // appear, so the browser has something to show in every case.
        OViewsWindow& rViews = m_pDesignView->getViewsWindow();
        const auto aMarked = rViews.markedComponents();
        OPropBrw::Objects aShown(aMarked.begin(), aMarked.end());
        if (aMarked.empty() && !rViews.isReportMarked() && rViews.getMarkedSection())
            aShown = {rViews.getMarkedSection()->getSection()};
        else if (aMarked.empty())
            aShown = {m_xReport};
        // The same objects keep their lines (and the editor a person types in).
        if (aShown != m_pPropertyBrowser->getInspectedObjects())
            m_pPropertyBrowser->inspect(aShown, m_xReport, getConnection());
    }
}

void OReportController::updateOtherFloaters()
{
    if (m_pGroupsFloater && m_pGroupsFloater->IsVisible())
        m_pGroupsFloater->refresh();
    // The navigator's own choice is not echoed back into its tree while it chooses.
    if (m_pNavigator && m_pNavigator->IsVisible() && !m_bNavigatorSelecting && m_pDesignView)
    {
        const auto aMarked = m_pDesignView->getViewsWindow().markedComponents();
        orv::Reference<orv::XInterface> xSelected;
        // The tree can point at one entry, so a single marked component is passed on. With several
        // of them the choice falls to the report when it is marked, else to the marked section,
        // and an empty reference says that no entry is to be chosen.
        if (aMarked.size() == 1)
            xSelected = aMarked[0];
        else if (m_pDesignView->getViewsWindow().isReportMarked())
            xSelected = m_xReport;
        else if (OReportSection* pSection = m_pDesignView->getViewsWindow().getMarkedSection())
            xSelected = pSection->getSection();
        m_pNavigator->refresh(xSelected);
    }
}

// select() leads back here: the changed marks reach designChanged, which would refresh the
// navigator in the middle of its own click. The flag holds updateOtherFloaters off until the
// choice is made, so it has to be set before select() and cleared after updateFloaters().
void OReportController::selectFromNavigator(const orv::Reference<orv::XInterface>& x)
{
    m_bNavigatorSelecting = true;
    const orv::Reference<report::XSection> xSection(x, orv::QUERY);
    const orv::Reference<report::XReportComponent> xComponent(x, orv::QUERY);
    // A section is tried first. The report is ruled out by comparison in the second test, since it
    // would otherwise go to select() as a component if it answers that interface too; it ends in
    // the last branch and is marked as the report.
    if (xSection.is())
        select(orv::Any(xSection));
    else if (xComponent.is() && x != orv::Reference<orv::XInterface>(m_xReport, orv::QUERY))
        select(orv::Any(xComponent));
    else if (m_pDesignView)
        m_pDesignView->getViewsWindow().markReport();
    // The other floaters follow; the navigator's tree is not rebuilt under the click that
    // chose, which still works on the chosen entry.
    updateFloaters();
    m_bNavigatorSelecting = false;
}

// Builds the nested form insertLabelFieldPairs reads: one unnamed argument for each field, whose
// value is again a sequence describing the column. The target section is added to each
// description; without a marked section that is the report's detail section.
void OReportController::insertSelectedFields()
{
    if (!m_pAddField || !m_pDesignView)
        return;
    orv::Sequence<beans::PropertyValue> aFields = m_pAddField->collectFieldDescriptors();
    OReportSection* pMarked = m_pDesignView->getViewsWindow().getMarkedSection();
    const orv::Reference<report::XSection> xSection =
        pMarked ? pMarked->getSection() : m_xReport->getDetail();
    std::vector<beans::PropertyValue> aArgs;
    for (const beans::PropertyValue& rField : aFields)
    {
        orv::Sequence<beans::PropertyValue> aDescriptor;
        rField.Value >>= aDescriptor;
        std::vector<beans::PropertyValue> aColumn(aDescriptor.begin(), aDescriptor.end());
        aColumn.emplace_back(u"Section", 0, orv::Any(xSection), beans::PropertyState_DIRECT_VALUE);
        aArgs.emplace_back(OUString(), 0,
                           orv::Any(orv::Sequence<beans::PropertyValue>(aColumn.data(),
                                                                        sal_Int32(aColumn.size()))),
                           beans::PropertyState_DIRECT_VALUE);
    }
    // The whole choice goes out as one command, so that all the fields chosen together are one
    // undo step.
    executeChecked(FEATURE_ADD_CONTROL_PAIR,
                   orv::Sequence<beans::PropertyValue>(aArgs.data(), sal_Int32(aArgs.size())));
}

// The field list is a top window of its own, so the place where the drag ends comes in screen
// coordinates. sectionAtScreen finds the section there and fills aAt with the point inside it.
// Outside the sections nothing is dropped.
void OReportController::dropDraggedField(const Point& rScreen, sal_Int8 nAction)
{
    Point aAt;
    OReportSection* pSection =
        m_pDesignView ? m_pDesignView->getViewsWindow().sectionAtScreen(rScreen, aAt) : nullptr;
    if (pSection)
        TransferableHelper::DropRunningDrag(pSection, aAt, nAction);
}

// Wraps a dropped column into the same nested argument that insertSelectedFields builds, with the
// position in the section and the drop action added. Dropping and inserting from the list thus run
// through one command and are checked and undone alike.
void OReportController::insertColumnAt(const orv::Reference<report::XSection>& xSection,
                                       const OUString& rColumn, const Point& rLogic,
                                       sal_Int8 nAction)
{
    const orv::Sequence<beans::PropertyValue> aColumn{
        beans::PropertyValue(u"ColumnName", 0, orv::Any(rColumn),
                             beans::PropertyState_DIRECT_VALUE),
        beans::PropertyValue(u"Section", 0, orv::Any(xSection), beans::PropertyState_DIRECT_VALUE),
        beans::PropertyValue(u"Position", 0,
                             orv::Any(awt::Point(sal_Int32(rLogic.X()), sal_Int32(rLogic.Y()))),
                             beans::PropertyState_DIRECT_VALUE),
        beans::PropertyValue(u"DNDAction", 0, orv::Any(nAction),
                             beans::PropertyState_DIRECT_VALUE)};
    executeChecked(FEATURE_ADD_CONTROL_PAIR,
                   {beans::PropertyValue(OUString(), 0, orv::Any(aColumn),
                                         beans::PropertyState_DIRECT_VALUE)});
}

void OReportController::insertFieldCommand(sal_uInt16 nId,
                                           const orv::Sequence<beans::PropertyValue>& rArgs)
{
    // The dialogs receive this callback and know nothing of the controller. Their OK comes back as
    // the same command with arguments, which then passes both dialog branches and reaches the
    // insertion at the end.
    const InsertFieldCommand aInsert =
        [this](sal_uInt16 nCommand, const orv::Sequence<beans::PropertyValue>& rCommandArgs)
    { executeChecked(nCommand, rCommandArgs); };
    // Without arguments the command asks through its dialog, which runs it again with them.
    if (rArgs.getLength() == 0 && nId == FEATURE_INSERT_PAGE_NUMBER)
    {
        OPageNumberDialog aDialog(getView(), m_xReport, aInsert);
        aDialog.Execute();
        return;
    }
    if (rArgs.getLength() == 0)
    {
        // The date and time go into the marked section, so without one there is nothing to ask
        // about. GetState disables the command in that case.
        OReportSection* pSection = m_pDesignView->getViewsWindow().getMarkedSection();
        if (!pSection)
            return;
        ODateTimeDialog aDialog(getView(), pSection->getSection(), m_xReport, getORB(), aInsert);
        aDialog.Execute();
        return;
    }
    if (nId == FEATURE_INSERT_PAGE_NUMBER)
        insertPageNumberField(rArgs);
    else
        insertDateTimeFields(rArgs);
}

void OReportController::insertPageNumberField(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    const comphelper::NamedValueCollection aArgs(rArgs);
    OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    rViews.unmarkAllExcept(nullptr);
    QfxUndoManager& rUndo = getUndoMgr();
    // Switching the page header on opens a list action of its own. It is nested in this one, so a
    // single undo takes back the number and the sections it needed.
    rUndo.EnterListAction(OUString(u"Insert Page Number"), OUString());
    if (!m_xReport->getPageHeaderOn())
        executeChecked(FEATURE_PAGE_HEADER_FOOTER, {});
    // Without "State" the formula is "Page " & PageNumber(); with it the text goes on to "Page " &
    // PageNumber() & " of " & PageCount(). The quotes inside belong to the formula, so that the
    // printed words are text there and the calls are evaluated.
    OUString sFormula = u"\"Page \" & PageNumber()";
    if (aArgs.getOrDefault(u"State", false))
        sFormula += u" & \" of \" & PageCount()";
    const orv::Reference<report::XSection> xSection = aArgs.getOrDefault(u"PageHeaderOn", true)
                                                          ? m_xReport->getPageHeader()
                                                          : m_xReport->getPageFooter();
    // Without a position the field goes to the left margin at the section's top, and without a
    // width it is 3000 wide, in the units of the section.
    const com::tav::quor::awt::Point aPos =
        aArgs.getOrDefault(u"Position", com::tav::quor::awt::Point(rViews.leftMargin(), 0));
    if (OSectionWindow* pWindow = rViews.getSectionWindow(xSection))
        rViews.insertFormattedField(pWindow->getReportSection(), sFormula, 0, Point(aPos.X, aPos.Y),
                                    aArgs.getOrDefault(u"Width", sal_Int32(3000)));
    rUndo.LeaveListAction();
}

// Serves insertion and removal; callers give exactly one of the two references. For a removal the
// container is found as the function's parent. Without a container, or before the drawing model
// exists, nothing is done.
void OReportController::changeFunctions(const orv::Reference<report::XFunctions>& xInsertInto,
                                        const orv::Reference<report::XFunction>& xRemove)
{
    orv::Reference<report::XFunctions> xFunctions = xInsertInto;
    if (!xFunctions.is() && xRemove.is())
        xFunctions.set(orv::Reference<container::XChild>(xRemove, orv::QUERY_THROW)->getParent(),
                       orv::QUERY);
    if (!xFunctions.is() || !m_pDrawingModel)
        return;
    // The functions container is no section: the undo environment hears it while it changes.
    OXUndoEnvironment& rEnv = m_pDrawingModel->GetUndoEnv();
    QfxUndoManager& rUndo = getUndoMgr();
    rUndo.EnterListAction(OUString(xRemove.is() ? u"Delete Function" : u"New Function"),
                          OUString());
    // The undo environment records the change while the container is registered with it, so no
    // undo action is made here. RemoveElement and LeaveListAction lie behind the try block, so a
    // caught index error still reaches both.
    rEnv.AddElement(xFunctions);
    try
    {
        if (xRemove.is())
        {
            // Removing an entry moves the later ones down, so the loop stops right after it and
            // does not go on with an index that has lost its meaning. A function not found in the
            // container changes nothing.
            for (sal_Int32 i = 0; i < xFunctions->getCount(); ++i)
                if (orv::Reference<report::XFunction>(xFunctions->getByIndex(i), orv::QUERY) ==
                    xRemove)
                {
                    xFunctions->removeByIndex(i);
                    break;
                }
        }
        else
        {
            // A name no function of the container has yet.
            std::set<OUString> aNames;
            for (sal_Int32 i = 0; i < xFunctions->getCount(); ++i)
                aNames.insert(
                    orv::Reference<report::XFunction>(xFunctions->getByIndex(i), orv::QUERY_THROW)
                        ->getName());
            // The lowest free number is taken: next to "Function1" and "Function3" the new one is
            // "Function2". Counting the entries would give "Function3" a second time.
            sal_Int32 n = 1;
            while (aNames.count(u"Function" + OUString::number(n)))
                ++n;
            const orv::Reference<report::XFunction> xFunction = xFunctions->createFunction();
            // The name is set before the insertion, so that the container and whoever listens to
            // it get a function that is already complete.
            xFunction->setName(u"Function" + OUString::number(n));
            xFunctions->insertByIndex(xFunctions->getCount(), orv::Any(xFunction));
        }
    }
    catch (const lang::IndexOutOfBoundsException&)
    {
        // A container changed under the navigator: nothing more is done.
        cppo::logDroppedException();
    }
    rEnv.RemoveElement(xFunctions);
    rUndo.LeaveListAction();
    // The navigator does not hear of changes to the functions, so its tree is refreshed here, with
    // no entry chosen.
    if (m_pNavigator)
        m_pNavigator->refresh(nullptr);
}

// The list action is opened after OK, so a cancelled dialog leaves no empty undo step. Without a
// page style there is nothing to edit, and GetState disables the command by the same test.
void OReportController::showPageSettingsDialog()
{
    const orv::Reference<beans::XPropertySet> xStyle = getReportPageStyle(getReportDefinition());
    if (!xStyle.is() || !m_pDrawingModel)
        return;
    const PageSettings aOld = readPageSettings(xStyle);
    ORptPageDialog aDialog(getView(), aOld);
    if (aDialog.Execute() != RET_OK)
        return;
    const PageSettings aNew = aDialog.getSettings();
    // The page style is no section: the undo environment hears it while it is written.
    OXUndoEnvironment& rEnv = m_pDrawingModel->GetUndoEnv();
    QfxUndoManager& rUndo = getUndoMgr();
    rUndo.EnterListAction(OUString(u"Change Page Attributes"), OUString());
    rEnv.AddElement(xStyle);
    try
    {
        writePageSettings(xStyle, aOld, aNew);
    }
    catch (const lang::IllegalArgumentException&)
    {
        // The style refused a value the dialog let through: what was written stays.
        cppo::logDroppedException();
    }
    rEnv.RemoveElement(xStyle);
    rUndo.LeaveListAction();
    // Page width and margins decide how the sections are laid out, so their windows are rebuilt.
    // This runs after a refused value too, as some settings may have been written by then.
    m_pDesignView->getViewsWindow().rebuildSections();
}

void OReportController::insertDateTimeFields(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    const comphelper::NamedValueCollection aArgs(rArgs);
    OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    const orv::Reference<report::XSection> xSection(aArgs.get(u"Section"), orv::QUERY);
    // The section is taken from the arguments and not from the marks, because the dialog was
    // opened for a certain section. One without a window in the design gets no fields.
    OSectionWindow* pWindow = xSection.is() ? rViews.getSectionWindow(xSection) : nullptr;
    if (!pWindow)
        return;
    rViews.unmarkAllExcept(nullptr);
    QfxUndoManager& rUndo = getUndoMgr();
    // Date and time are inserted under one list action and are undone together.
    rUndo.EnterListAction(OUString(u"Insert Date and Time"), OUString());
    const com::tav::quor::awt::Point aPos =
        aArgs.getOrDefault(u"Position", com::tav::quor::awt::Point(rViews.leftMargin(), 0));
    const sal_Int32 nWidth = aArgs.getOrDefault(u"Width", sal_Int32(3000));
    // "FormatKey" wins over "FormatKeyDate", and without either the key is 0. For example
    // FormatKey 30 with FormatKeyDate 36 gives 30. The time below has its own key and does not
    // look at "FormatKey".
    if (aArgs.getOrDefault(u"DateState", false))
        rViews.insertFormattedField(
            pWindow->getReportSection(), u"TODAY()",
            aArgs.getOrDefault(u"FormatKey", aArgs.getOrDefault(u"FormatKeyDate", sal_Int32(0))),
            Point(aPos.X, aPos.Y), nWidth);
    if (aArgs.getOrDefault(u"TimeState", false))
        rViews.insertFormattedField(pWindow->getReportSection(), u"NOW()",
                                    aArgs.getOrDefault(u"FormatKeyTime", sal_Int32(0)),
                                    Point(aPos.X, aPos.Y), nWidth);
    rUndo.LeaveListAction();
}

// Answers for exactly one marked object. None, two or more, or a single object that is no report
// control all give an empty reference, so callers have just one case to test.
orv::Reference<report::XReportControlModel> OReportController::markedControl() const
{
    if (!m_pDesignView)
        return nullptr;
    const auto aMarked = m_pDesignView->getViewsWindow().markedComponents();
    return aMarked.size() == 1 ? orv::Reference<report::XReportControlModel>(aMarked[0], orv::QUERY)
                               : nullptr;
}

// The result is all or nothing: three marked labels give three formats, while the same three with
// an image give an empty list. Character commands are then disabled and do not work on a part of
// the marks.
std::vector<orv::Reference<report::XReportControlFormat>>
OReportController::markedTextFormats() const
{
    // Every marked object must show characters: a line, a shape or an image among them has
    // none.
    std::vector<orv::Reference<report::XReportControlFormat>> aFormats;
    if (!m_pDesignView)
        return aFormats;
    for (const auto& x : m_pDesignView->getViewsWindow().markedComponents())
    {
        const orv::Reference<report::XReportControlFormat> xFormat(x, orv::QUERY);
        if (!xFormat.is() || orv::Reference<report::XFixedLine>(x, orv::QUERY).is() ||
            orv::Reference<report::XImageControl>(x, orv::QUERY).is() ||
            orv::Reference<report::XShape>(x, orv::QUERY).is())
            return {};
        aFormats.push_back(xFormat);
    }
    return aFormats;
}

// Conditional formatting is offered and run by this answer, in GetState and in
// executeDialogCommand, so the dialog does not open for a label, an image or several marked
// fields.
orv::Reference<report::XReportControlModel> OReportController::markedFormattedField() const
{
    const orv::Reference<report::XReportControlModel> xControl = markedControl();
    return orv::Reference<report::XFormattedField>(xControl, orv::QUERY).is() ? xControl : nullptr;
}

// The design view comes first and the tool windows follow in a fixed order, which is the order F6
// takes. Windows not made yet are left out.
std::vector<Window*> OReportController::panes() const
{
    std::vector<Window*> aPanes;
    if (m_pDesignView)
        aPanes.push_back(m_pDesignView);
    for (Window* p : std::initializer_list<Window*>{m_pPropertyBrowser.get(), m_pAddField.get(),
                                                    m_pGroupsFloater.get(), m_pNavigator.get()})
        if (p)
            aPanes.push_back(p);
    return aPanes;
}

void OReportController::listPanes()
{
    // F6 goes round the design and the tool windows from whichever has the focus: each of
    // them is a top window of its own, so each one's list holds them all, in one order.
    const std::vector<Window*> aPanes = panes();
    for (Window* pTop : aPanes)
        if (TaskPaneList* pList = GetTaskPaneList(pTop))
            for (Window* pPane : aPanes)
                pList->AddWindow(pPane);
}

// Has to run while the windows still exist, as it goes by their pointers. A window deleted before
// it was taken out would stay in the lists of the others.
void OReportController::unlistPanes()
{
    const std::vector<Window*> aPanes = panes();
    for (Window* pTop : aPanes)
        if (TaskPaneList* pList = GetTaskPaneList(pTop))
            for (Window* pPane : aPanes)
                pList->RemoveWindow(pPane);
}

// The windows leave the F6 lists first, then their places are stored, and they are deleted last,
// since each of the earlier steps still needs them.
void OReportController::destroyFloaters()
{
    unlistPanes();
    // Where a person left them, so that the next designer opens them there.
    if (m_pDesignView)
    {
        // The state is written in the form Construct reads back, with the width as the third
        // field. A width of 0 is not stored, so an earlier useful one is kept.
        OTaskWindow& rPane = m_pDesignView->getTaskPane();
        if (const long nWidth = m_pDesignView->getTaskPaneWidth(); nWidth > 0)
            QvtViewOptions(EViewType::Window, PROPERTY_PANE_STATE)
                .SetWindowState(OUString::number(rPane.GetPosPixel().X()) + u",0," +
                                OUString::number(nWidth) + u"," +
                                OUString::number(rPane.GetSizePixel().Height()) + u";0");
        // The pane is told to forget the browser before the browser is deleted below, so that it
        // holds no pointer to a window that has gone.
        rPane.setPropertyBrowser(nullptr);
    }
    if (m_pAddField)
        QvtViewOptions(EViewType::Window, ADD_FIELD_WINDOW_STATE)
            .SetWindowState(m_pAddField->GetWindowState(WINDOW_STATE_MASK));
    if (m_pNavigator)
        QvtViewOptions(EViewType::Window, NAVIGATOR_WINDOW_STATE)
            .SetWindowState(m_pNavigator->GetWindowState(WINDOW_STATE_MASK));
    m_pPropertyBrowser.reset();
    m_pAddField.reset();
    m_pGroupsFloater.reset();
    m_pNavigator.reset();
}

void OReportController::insertDefaultSized(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    // A tool box button clicked with Ctrl puts the object into the marked section at once, at
    // its default size; without Ctrl the mouse draws it.
    OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    // A marked section is needed as the target. Without one the method returns, and the tool
    // chosen by the caller stays ready for the mouse.
    OReportSection* pSection = rViews.getMarkedSection();
    sal_Int16 nModifier = 0;
    // The modifier has to be exactly Ctrl; together with another key the comparison fails and the
    // tool waits for the mouse as usual. The same goes for arguments without a "KeyModifier".
    if (!pSection || !(comphelper::NamedValueCollection(rArgs).get(u"KeyModifier") >>= nModifier) ||
        nModifier != KEY_MOD1)
        return;
    rViews.unmarkAllExcept(nullptr);
    // The empty rectangle stands for the default size. What is inserted is the kind or shape
    // executeDesignCommand has set just before, so that call has to come first.
    rViews.insertObject(*pSection, Rectangle(Point(0, 0), Size(0, 0)));
}

// The tool buttons take their pressed look from the view's insert kind, which has just changed.
// All of them are asked again, since the button that was pressed is not known here.
void OReportController::insertionDone()
{
    InvalidateFeature(FEATURE_SELECT_OBJECT);
    for (const InsertCommand& r : INSERT_COMMANDS)
        InvalidateFeature(r.eId);
    // The shape families' buttons show pressed while one of their shapes is inserted.
    for (const ShapeFamilyInfo& r : customShapeFamilies())
        InvalidateFeature(r.nFeatureId);
}

void OReportController::executeSectionContextMenu(Window& rSection,
                                                  const orv::Reference<report::XSection>& xSection,
                                                  const Point& rPixel)
{
    // The section window may go while its menu is open; the section stays.
    const orv::Reference<report::XSection> xTarget = xSection;
    PopupMenu aMenu;
    const struct
    {
        ReportFeature eId;
        const char16_t* pText;
    } aItems[] = {
        {FEATURE_CUT, u"Cu~t"},
        {FEATURE_COPY, u"~Copy"},
        {FEATURE_PASTE, u"~Paste"},
        {FEATURE_DELETE, u"~Delete"},
        {FEATURE_NONE, nullptr},
        {FEATURE_SELECT_ALL_IN_SECTION, u"Select ~All"},
        {FEATURE_NONE, nullptr},
        {FEATURE_PAGE_HEADER_FOOTER, m_xReport->getPageHeaderOn() ? u"Remove Pa~ge Header/Footer"
                                                                  : u"Insert Pa~ge Header/Footer"},
        {FEATURE_REPORT_HEADER_FOOTER, m_xReport->getReportHeaderOn()
                                           ? u"Remove ~Report Header/Footer"
                                           : u"Insert ~Report Header/Footer"},
        {FEATURE_NONE, nullptr},
        {FEATURE_BACK_COLOR, u"Section ~Background..."},
        {FEATURE_CONTROL_PROPERTIES, u"Pr~operties"},
    };
    // A row without a text becomes a separator. The state is asked for each command as the menu
    // opens, so its entries are enabled and checked by the same rules as the tool bars' buttons.
    for (const auto& r : aItems)
    {
        if (!r.pText)
        {
            aMenu.InsertSeparator();
            continue;
        }
        const dared::FeatureState aState = GetState(r.eId);
        // bChecked is optional: an entry becomes checkable when the state has set it, even to
        // false, and commands without a check state stay plain entries.
        aMenu.InsertItem(r.eId, OUString(r.pText), aState.bChecked ? MIB_CHECKABLE : 0);
        aMenu.EnableItem(r.eId, aState.bEnabled);
        aMenu.CheckItem(r.eId, aState.bChecked.value_or(false));
    }
    const sal_uInt16 nChosen = aMenu.Execute(&rSection, rPixel);
    // A result of 0 means the menu was closed without a choice.
    if (!nChosen)
        return;
    // The background is the section's the menu was opened on, marked or not.
    orv::Sequence<beans::PropertyValue> aArgs;
    if (nChosen == FEATURE_BACK_COLOR)
        aArgs = {beans::PropertyValue(u"Selection", 0, orv::Any(xTarget),
                                      beans::PropertyState_DIRECT_VALUE)};
    // The command goes through the checked path, so one that became disabled while the menu was
    // open is not forced through. For entries other than the background the arguments are empty.
    executeChecked(nChosen, aArgs);
}

void OReportController::describeSupportedFeatures()
{
    OSingleDocumentController::describeSupportedFeatures();
    // The base class has described its own commands before; the table adds the designer's, each
    // with its URL, its id and the group it is listed under.
    for (const CommandRow& r : reportCommandTable())
        implDescribeSupportedFeature(r.aURL.c_str(), r.nFeatureId, r.nGroup);
}

// For a pair command the header speaks for both: the page pair counts as on when the page header
// is on, whatever the footer is. The commands for single sections ask their own section, which is
// why switchSectionPair goes by those.
bool OReportController::isSectionOn(sal_uInt16 nCommand) const
{
    if (!m_xReport.is())
        return false;
    switch (nCommand)
    {
    case FEATURE_PAGE_HEADER_UNDO:
    case FEATURE_PAGE_HEADER_FOOTER:
        return m_xReport->getPageHeaderOn();
    case FEATURE_PAGE_FOOTER_UNDO:
        return m_xReport->getPageFooterOn();
    case FEATURE_REPORT_HEADER_UNDO:
    case FEATURE_REPORT_HEADER_FOOTER:
        return m_xReport->getReportHeaderOn();
    case FEATURE_REPORT_FOOTER_UNDO:
        return m_xReport->getReportFooterOn();
    default:
        return false;
    }
}

bool OReportController::chartAllowed() const
{
    // The setting is read once and then kept, as getToolState asks for it at each query of the
    // chart command. A setting changed later is seen by the next controller.
    if (m_bChartAllowed)
        return *m_bChartAllowed;
    // Charts are inserted unless the report designer's configuration switches them off; this
    // office ships no such setting.
    m_bChartAllowed = true;
    try
    {
        const orv::Reference<lang::XMultiServiceFactory> xProvider(
            getORB()->createInstance(u"com.tav.quor.configuration.ConfigurationProvider"),
            orv::QUERY);
        if (!xProvider.is())
            return true;
        const orv::Any aPath(beans::PropertyValue(
            u"nodepath", 0, orv::Any(OUString(u"/org.lumivex.Office.ReportDesign")),
            beans::PropertyState_DIRECT_VALUE));
        const orv::Reference<container::XHierarchicalNameAccess> xNode(
            xProvider->createInstanceWithArguments(
                u"com.tav.quor.configuration.ConfigurationAccess",
                orv::Sequence<orv::Any>(&aPath, 1)),
            orv::QUERY);
        // Just an entry that exists and holds a boolean overrides the true set above. A missing
        // provider, node or entry, or a value of another type, leaves charts allowed.
        bool bAllowed = true;
        if (xNode.is() && xNode->hasByHierarchicalName(u"UserData/Chart") &&
            (xNode->getByHierarchicalName(u"UserData/Chart") >>= bAllowed))
            m_bChartAllowed = bAllowed;
    }
    catch (const orv::Exception&)
    {
        // A configuration without the designer's node switches nothing off.
        cppo::logDroppedException();
    }
    return *m_bChartAllowed;
}

// The first of the state handlers GetState asks. True means that aState is final; false means the
// id is no tool command and the next handler has its turn.
bool OReportController::getToolState(sal_uInt16 nId, bool bEditable, bool bMarked,
                                     dared::FeatureState& aState) const
{
    // A chart that is switched off makes the button disappear and not merely go grey. The test has
    // to stand before the table lookup, because the table holds the chart command too and would
    // answer for it.
    if (nId == FEATURE_INSERT_CHART && !chartAllowed())
    {
        aState.bInvisible = true;
        return true;
    }
    if (const InsertCommand* p = findRow(INSERT_COMMANDS, nId))
    {
        aState.bEnabled = bEditable;
        aState.bChecked = bEditable && m_pDesignView->getInsertKind() == p->eKind;
        return true;
    }
    // All the custom shapes share one insert kind, so the shape's type has to match as well;
    // without that every shape button would look pressed at once.
    if (const std::string aShape = customShapeTypeOf(nId); !aShape.empty())
    {
        const OViewsWindow& rViews = m_pDesignView->getViewsWindow();
        aState.bEnabled = bEditable;
        aState.bChecked = bEditable && rViews.getInsertKind() == InsertKind::CustomShape &&
                          rViews.getInsertShapeType() == OUString::createFromAscii(aShape.c_str());
        return true;
    }
    if (const ShapeFamilyInfo* pFamily = customShapeFamilyOf(nId))
    {
        // The family's button shows pressed while one of its shapes is to be inserted; its
        // value names that shape, and is empty otherwise (a value once sent stays until
        // another replaces it).
        aState.bEnabled = bEditable;
        if (!bEditable)
            return true;
        const OViewsWindow& rViews = m_pDesignView->getViewsWindow();
        const std::string aType(rViews.getInsertShapeType().toUtf8());
        aState.bChecked = rViews.getInsertKind() == InsertKind::CustomShape &&
                          std::find(pFamily->aTypes.begin(), pFamily->aTypes.end(), aType) !=
                              pFamily->aTypes.end();
        aState.aValue <<= *aState.bChecked ? rViews.getInsertShapeType() : OUString();
        return true;
    }
    // One marked object is enough here, since the section gives the line to align to. Rows without
    // bToSection fall through to the test below, which asks for two.
    if (const AlignCommand* p = findRow(ALIGN_COMMANDS, nId); p && p->bToSection)
    {
        aState.bEnabled = bMarked;
        return true;
    }
    // Aligned to each other or made alike: one marked object has nothing to go by.
    if (findRow(ALIGN_COMMANDS, nId) || findRow(RESIZE_COMMANDS, nId))
    {
        aState.bEnabled = bMarked && m_pDesignView->getViewsWindow().markedComponents().size() > 1;
        return true;
    }
    return false;
}

OUString OReportController::headerFooterTitle(sal_uInt16 nId) const
{
    // The command's name in the sense it would switch: off while the header is on.
    const bool bPage = nId == FEATURE_PAGE_HEADER_FOOTER || nId == FEATURE_PAGE_HEADER_UNDO ||
                       nId == FEATURE_PAGE_FOOTER_UNDO;
    // The header stands for the pair here as in isSectionOn. With the page header on, the title is
    // "Remove Page Header/Footer"; with it off, or without a report, it begins with "Insert".
    const bool bOn =
        m_xReport.is() && (bPage ? m_xReport->getPageHeaderOn() : m_xReport->getReportHeaderOn());
    return OUString(bOn ? u"Remove " : u"Insert ") +
           (bPage ? u"Page Header/Footer" : u"Report Header/Footer");
}

// Handlers are asked from the special to the general: tools, commands without behaviour, format
// commands, the cases below, and the base class for the rest. A state returned untouched shows a
// disabled command.
dared::FeatureState OReportController::GetState(sal_uInt16 nId) const
{
    dared::FeatureState aState;
    // bEditable takes in the design view and the drawing model, and bMarked takes in bEditable.
    // The conditions below can therefore use the view behind either of them without testing it
    // again.
    const bool bEditable = isEditable() && m_pDesignView && m_pDrawingModel;
    const bool bMarked = bEditable && m_pDesignView->getViewsWindow().areObjectsMarked();
    if (getToolState(nId, bEditable, bMarked, aState))
        return aState;
    if (std::find(std::begin(COMMANDS_WITHOUT_BEHAVIOUR), std::end(COMMANDS_WITHOUT_BEHAVIOUR),
                  nId) != std::end(COMMANDS_WITHOUT_BEHAVIOUR))
        return aState;
    if (m_pDrawingModel && getFormatCommandState(nId, aState))
        return aState;
    switch (nId)
    {
    case FEATURE_UNDO:
    case FEATURE_REDO:
        return OSingleDocumentController::GetState(nId);
    // Saving is offered while there is something to save; setModified and the Save command in
    // Execute see to it that the button follows.
    case FEATURE_SAVE:
        aState.bEnabled = bEditable && isModified();
        return aState;
    case FEATURE_SELECT_OBJECT:
        aState.bEnabled = bEditable;
        aState.bChecked = bEditable && m_pDesignView->getDesignMode() == DesignMode::Select;
        return aState;
    case FEATURE_TERMINATE_INPLACE:
        aState.bEnabled = m_pDesignView->getViewsWindow().isEmbeddedObjectActive();
        return aState;
    case FEATURE_SELECT_ALL:
        // Offered while it would mark something more.
        aState.bEnabled = bEditable && m_pDesignView->getViewsWindow().hasUnmarked();
        return aState;
    case FEATURE_SELECT_ALL_IN_SECTION:
    {
        // The marked section alone counts here, whereas Select All above looks at the whole
        // design.
        const OReportSection* pSection =
            bEditable ? m_pDesignView->getViewsWindow().getMarkedSection() : nullptr;
        aState.bEnabled = pSection && pSection->hasUnmarked();
        return aState;
    }
    case FEATURE_DISTRIBUTION:
    {
        // Spread between the outermost two: it needs a third to move.
        const OReportSection* pSection =
            bEditable ? m_pDesignView->getViewsWindow().getMarkedSection() : nullptr;
        aState.bEnabled = pSection && pSection->markedComponents().size() > 2;
        return aState;
    }
    case FEATURE_OBJECT_TO_BACKGROUND:
    case FEATURE_OBJECT_TO_FOREGROUND:
    case FEATURE_BRING_TO_FRONT:
    case FEATURE_SEND_TO_BACK:
        aState.bEnabled =
            bEditable && m_pDesignView->getViewsWindow().canReorderMarked(ordersToTop(nId));
        return aState;
    case FEATURE_ARRANGE_MENU:
        aState.bEnabled = bEditable && (m_pDesignView->getViewsWindow().canReorderMarked(true) ||
                                        m_pDesignView->getViewsWindow().canReorderMarked(false));
        return aState;
    case FEATURE_ESCAPE:
        // It ends an insertion; outside one it has nothing to end.
        aState.bEnabled = bEditable && m_pDesignView->getDesignMode() == DesignMode::Insert;
        return aState;
    case FEATURE_SELECT_REPORT:
    case FEATURE_EXECUTE_REPORT:
    case FEATURE_PAGE_HEADER_UNDO:
    case FEATURE_PAGE_FOOTER_UNDO:
    case FEATURE_REPORT_HEADER_UNDO:
    case FEATURE_REPORT_FOOTER_UNDO:
        aState.bEnabled = bEditable;
        aState.sTitle = headerFooterTitle(nId);
        return aState;
    // Whether the arguments name a group, a section or an object is not looked at here but when
    // the command runs; a missing group, for example, then does nothing.
    case FEATURE_GROUP_HEADER:
    case FEATURE_GROUP_HEADER_WITHOUT_UNDO:
    case FEATURE_GROUP_FOOTER:
    case FEATURE_GROUP_FOOTER_WITHOUT_UNDO:
    case FEATURE_GROUP_APPEND:
    case FEATURE_GROUP_REMOVE:
    case FEATURE_ADD_CONTROL_PAIR:
    case FEATURE_SELECT_ALL_LABELS:
    case FEATURE_SELECT_ALL_EDITS:
    case FEATURE_NEXT_MARK:
    case FEATURE_PREV_MARK:
    case FEATURE_SELECT:
        aState.bEnabled = bEditable;
        return aState;
    // Exactly the type the report has now shows checked. Execute refreshes both commands, because
    // choosing one unchecks the other.
    case FEATURE_TEXT_DOCUMENT:
    case FEATURE_SPREADSHEET:
        aState.bEnabled = bEditable;
        aState.bChecked = m_xReport.is() && m_xReport->getMimeType() == outputMimeTypeOf(nId);
        return aState;
    case FEATURE_EDIT_DOC:
        // Switching back to editing needs a report that may be written.
        aState.bEnabled = m_pDrawingModel && !m_pDrawingModel->IsReadOnly();
        aState.bChecked = isEditable();
        return aState;
    case FEATURE_PAGE_HEADER_FOOTER:
    case FEATURE_REPORT_HEADER_FOOTER:
        aState.bEnabled = bEditable;
        aState.bChecked = isSectionOn(nId);
        aState.sTitle = headerFooterTitle(nId);
        return aState;
    case FEATURE_DELETE:
        aState.bEnabled = bMarked;
        aState.sTitle = OUString(u"Delete");
        return aState;
    case FEATURE_COPY:
    case FEATURE_CUT:
        aState.bEnabled = bMarked;
        return aState;
    case FEATURE_PASTE:
        aState.bEnabled = bEditable && m_pDesignView->getViewsWindow().canPaste();
        return aState;
    // Ruler, grid and zoom belong to the view and not to the report's content, so they stay
    // available when the report cannot be edited.
    case FEATURE_SHOW_RULER:
        aState.bEnabled = true;
        aState.bChecked = m_bRulerShown;
        return aState;
    case FEATURE_ZOOM:
    case FEATURE_ZOOM_SLIDER:
        aState.bEnabled = true;
        aState.aValue <<= m_nZoomPercent;
        // The status bar's zoom field shows the percentage as its text.
        if (nId == FEATURE_ZOOM)
            aState.sTitle = OUString::number(m_nZoomPercent) + u"%";
        return aState;
    case FEATURE_GRID_VISIBLE:
        aState.bEnabled = true;
        aState.bChecked = m_bGridShown;
        return aState;
    case FEATURE_HELPLINES_MOVE:
        aState.bEnabled = bEditable;
        aState.bChecked = m_bDragStripes;
        return aState;
    case FEATURE_GRID_USE:
        aState.bEnabled = bEditable;
        aState.bChecked = m_bSnapToGrid;
        return aState;
    // This state and the property page below carry a value that getViewData collects through
    // GetState, in the same way as the check marks of the other commands.
    case FEATURE_SPLIT_POSITION:
        aState.bEnabled = true;
        aState.aValue <<= splitPosition();
        return aState;
    case FEATURE_LAST_PROPERTY_PAGE:
        aState.bEnabled = true;
        aState.aValue <<= propertyPage();
        return aState;
    case FEATURE_CONDITIONAL_FORMATTING:
        aState.bEnabled = bEditable && markedFormattedField().is();
        return aState;
    case FEATURE_PAGE_DIALOG:
        aState.bEnabled = bEditable && getReportPageStyle(getReportDefinition()).is();
        return aState;
    case FEATURE_FONT_DIALOG:
        aState.bEnabled = bEditable && !markedTextFormats().empty();
        return aState;
    case FEATURE_INSERT_FUNCTION:
        aState.bEnabled = bEditable;
        return aState;
    case FEATURE_INSERT_PAGE_NUMBER:
        aState.bEnabled = bEditable;
        return aState;
    case FEATURE_INSERT_DATE_TIME:
    case FEATURE_INSERT_GRAPHIC:
        aState.bEnabled = bEditable && m_pDesignView->getViewsWindow().getMarkedSection();
        return aState;
    // These windows also serve a report that is just being read, so the condition is the bound
    // design and not bEditable.
    case FEATURE_CONTROL_PROPERTIES:
    case FEATURE_ADD_FIELD:
    case FEATURE_SORTING_AND_GROUPING:
    case FEATURE_REPORT_NAVIGATOR:
        aState.bEnabled = m_pDesignView != nullptr && m_pDrawingModel != nullptr;
        aState.bChecked = isFloaterVisible(nId);
        return aState;
    default:
        return OSingleDocumentController::GetState(nId);
    }
}

void OReportController::undoOrRedo(sal_uInt16 nId, const orv::Sequence<beans::PropertyValue>& rArgs)
{
    // The marks go first: the undo may take away the very objects that are marked, and marks on
    // them would be left pointing at nothing.
    if (m_pDesignView)
        m_pDesignView->getViewsWindow().unmarkAllExcept(nullptr);
    {
        // Putting the values back records no new actions.
        std::unique_ptr<UndoEnvironmentLockGuard> pLock;
        if (m_pDrawingModel)
            pLock = std::make_unique<UndoEnvironmentLockGuard>(m_pDrawingModel->GetUndoEnv());
        // The base class runs the undo manager within the block, so that the lock is held for
        // exactly as long as values are being put back. Left in force longer, it would keep later
        // edits out of the undo list.
        OSingleDocumentController::Execute(nId, rArgs);
    }
    // An undo can bring sections back or take them away, so the windows are rebuilt and not just
    // repainted.
    refreshSections();
}

namespace
{
// The commands whose state the view data keeps, in their order, by command name.
constexpr std::pair<sal_uInt16, const char16_t*> VIEW_DATA_COMMANDS[] = {
    {FEATURE_GRID_VISIBLE, u"GridVisible"},
    {FEATURE_GRID_USE, u"GridUse"},
    {FEATURE_HELPLINES_MOVE, u"HelplinesMove"},
    {FEATURE_SHOW_RULER, u"ShowRuler"},
    {FEATURE_CONTROL_PROPERTIES, u"ControlProperties"},
    {FEATURE_LAST_PROPERTY_PAGE, u"LastPropertyBrowserPage"},
    {FEATURE_SPLIT_POSITION, u"SplitPosition"},
};

beans::PropertyValue namedValue(const OUString& rName, const orv::Any& rValue)
{
    return beans::PropertyValue(rName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

orv::Sequence<beans::PropertyValue> sequenceOf(const std::vector<beans::PropertyValue>& rValues)
{
    return orv::Sequence<beans::PropertyValue>(rValues.data(), sal_Int32(rValues.size()));
}
} // namespace

// "CommandProperties" (each command's checked flag, else its value, else none: a command
// without behaviour here has neither), the collapsed sections, the marked section's page
// number when a section is marked, and the zoom.
orv::Any OReportController::getViewData()
{
    osl::MutexGuard aGuard(getMutex());
    std::vector<beans::PropertyValue> aCommands;
    // The values come from GetState, so what is saved is what the bars show. A check mark goes
    // before a value when a state has both.
    for (const auto& [nId, pName] : VIEW_DATA_COMMANDS)
    {
        const dared::FeatureState aState = GetState(nId);
        aCommands.push_back(
            namedValue(pName, aState.bChecked ? orv::Any(*aState.bChecked) : aState.aValue));
    }
    std::vector<beans::PropertyValue> aData{
        namedValue(u"CommandProperties", orv::Any(sequenceOf(aCommands)))};
    // The collapsed sections by their place in the stack, "Section1", "Section2" ...
    std::vector<beans::PropertyValue> aCollapsed;
    // The number in the name counts the collapsed sections and the value is the section's place.
    // With sections 0 and 3 collapsed the entries are "Section1" = 0 and "Section2" = 3. Without a
    // design view the loop does not start.
    for (size_t i = 0; m_pDesignView && i < m_pDesignView->getViewsWindow().getSectionCount(); ++i)
        if (m_pDesignView->getViewsWindow().getSectionWindow(i)->getStartMarker().isCollapsed())
            aCollapsed.push_back(
                namedValue(u"Section" + OUString::number(sal_Int32(aCollapsed.size()) + 1),
                           orv::Any(sal_Int32(i))));
    if (!aCollapsed.empty())
        aData.push_back(namedValue(u"CollapsedSections", orv::Any(sequenceOf(aCollapsed))));
    if (const OReportSection* pMarked =
            m_pDesignView ? m_pDesignView->getViewsWindow().getMarkedSection() : nullptr;
        pMarked && pMarked->getPage())
        aData.push_back(
            namedValue(u"MarkedSection", orv::Any(sal_Int32(pMarked->getPage()->GetPageNum()))));
    aData.push_back(namedValue(u"ZoomFactor", orv::Any(m_nZoomPercent)));
    return orv::Any(sequenceOf(aData));
}

void OReportController::restoreViewData(const orv::Any& rData)
{
    // The data comes from a file: values of another type or out of range are left out. The
    // flat "ZoomValue", "GridVisible" and "ShowRuler" of older files are read as well.
    osl::MutexGuard aGuard(getMutex());
    const comphelper::NamedValueCollection aData(rData);
    orv::Sequence<beans::PropertyValue> aCommandValues;
    aData.get(u"CommandProperties") >>= aCommandValues;
    const comphelper::NamedValueCollection aCommands(aCommandValues);
    // Both names are read in turn and the later one wins, so "ZoomFactor" overrides the older
    // "ZoomValue" when a file has both. A stored 700 becomes 600 and a 5 becomes 20.
    for (const char16_t* pZoom : {u"ZoomValue", u"ZoomFactor"})
        if (sal_Int16 nZoom = 0; aData.get(pZoom) >>= nZoom)
            m_nZoomPercent = std::clamp<sal_Int16>(nZoom, MIN_ZOOM, MAX_ZOOM);
    // The flat values are read first and the command properties second, so the newer form wins. A
    // value that is missing or of another type leaves the member as it was.
    for (const comphelper::NamedValueCollection* pValues : {&aData, &aCommands})
    {
        pValues->get(u"GridVisible") >>= m_bGridShown;
        pValues->get(u"ShowRuler") >>= m_bRulerShown;
    }
    aCommands.get(u"HelplinesMove") >>= m_bDragStripes;
    aCommands.get(u"GridUse") >>= m_bSnapToGrid;
    if (sal_Int32 nSplit = -1; (aCommands.get(u"SplitPosition") >>= nSplit) && nSplit >= -1)
        m_nSplitterPos = nSplit;
    // The page is remembered even while there is no browser; togglePropertyBrowser hands it over
    // when it makes one.
    if ((aCommands.get(u"LastPropertyBrowserPage") >>= m_sPropertyPage) && m_pPropertyBrowser)
        m_pPropertyBrowser->setPage(m_sPropertyPage);
    // m_xListeners is set in impl_initialize, so an empty reference says that the sections are not
    // there yet. The members read above are kept already, and the whole data is stored and gone
    // through again by impl_initialize.
    if (!m_pDesignView || !m_xListeners.is())
    {
        // Before the design is shown: the rest (sections, windows) is applied when it is.
        m_aPendingViewData = rData;
        return;
    }
    m_pDesignView->setGridVisible(m_bGridShown);
    m_pDesignView->setRulersVisible(m_bRulerShown);
    m_pDesignView->getViewsWindow().setDragStripes(m_bDragStripes);
    m_pDesignView->getViewsWindow().setSnapToGrid(m_bSnapToGrid);
    applyZoomSetting();
    orv::Sequence<beans::PropertyValue> aCollapsed;
    aData.get(u"CollapsedSections") >>= aCollapsed;
    OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    // The places were counted when the data was saved, and the report may have fewer sections now.
    // A place 4 in a design of three sections is passed over and does not reach outside the stack.
    for (const beans::PropertyValue& r : aCollapsed)
        if (sal_Int32 nPos = -1;
            (r.Value >>= nPos) && nPos >= 0 && size_t(nPos) < rViews.getSectionCount())
            rViews.getSectionWindow(size_t(nPos))->getStartMarker().setCollapsed(true);
    sal_Int32 nMarkedPage = -1;
    // The page number is checked against the pages the model has before it is narrowed to 16 bits;
    // a large number from a file could otherwise turn into a valid one. A page that belongs to no
    // section marks nothing.
    if ((aData.get(u"MarkedSection") >>= nMarkedPage) && m_pDrawingModel && nMarkedPage >= 0 &&
        nMarkedPage < m_pDrawingModel->GetPageCount())
        if (const auto* pPage =
                dynamic_cast<const OReportPage*>(m_pDrawingModel->GetPage(sal_uInt16(nMarkedPage)));
            pPage && pPage->getSection().is())
            select(orv::Any(pPage->getSection()));
    if (bool bShown = false; (aCommands.get(u"ControlProperties") >>= bShown) && bShown &&
                             !isFloaterVisible(FEATURE_CONTROL_PROPERTIES))
    {
        // Placed beside the design view, which may not be laid out yet.
        m_bPropertiesPending = m_pDesignView->GetOutputSizePixel().Width() == 0;
        if (!m_bPropertiesPending)
            toggleFloater(FEATURE_CONTROL_PROPERTIES);
    }
    InvalidateAll();
}

// Brings m_nZoomPercent to the windows; callers set the member first. Without a view nothing
// happens, and impl_initialize calls this again once there is one. The zoom field and the slider
// are both told, as each can change the other's value.
void OReportController::applyZoomSetting()
{
    if (!m_pDesignView)
        return;
    m_pDesignView->getViewsWindow().setZoom(m_nZoomPercent);
    m_pDesignView->getReportWindow().Invalidate();
    for (size_t i = 0; i < m_pDesignView->getViewsWindow().getSectionCount(); ++i)
        m_pDesignView->getViewsWindow().getSectionWindow(i)->getReportSection().Invalidate();
    InvalidateFeature(FEATURE_ZOOM, {}, true);
    InvalidateFeature(FEATURE_ZOOM_SLIDER, {}, true);
}

// Also runs as the callback of the report's listeners, so a section switched through the report's
// own interface shows up in the design just like one switched by a command.
void OReportController::refreshSections()
{
    if (!m_pDesignView)
        return;
    m_pDesignView->getViewsWindow().rebuildSections();
    m_pDesignView->getReportWindow().Invalidate();
    for (size_t i = 0; i < m_pDesignView->getViewsWindow().getSectionCount(); ++i)
        m_pDesignView->getViewsWindow().getSectionWindow(i)->getReportSection().Invalidate();
    InvalidateAll();
}

// Switches one section to the opposite of what it is and records nothing itself. switchSectionPair
// makes the undo action and gives it the same id. The pair commands are no valid ids here: the
// switch returns for them without a change.
void OReportController::toggleSection(sal_uInt16 nCommand)
{
    const bool bOn = !isSectionOn(nCommand);
    switch (nCommand)
    {
    case FEATURE_PAGE_HEADER_UNDO:
        m_xReport->setPageHeaderOn(bOn);
        break;
    case FEATURE_PAGE_FOOTER_UNDO:
        m_xReport->setPageFooterOn(bOn);
        break;
    case FEATURE_REPORT_HEADER_UNDO:
        m_xReport->setReportHeaderOn(bOn);
        break;
    case FEATURE_REPORT_FOOTER_UNDO:
        m_xReport->setReportFooterOn(bOn);
        break;
    default:
        return;
    }
    refreshSections();
}

void OReportController::switchSectionPair(sal_uInt16 nHeaderCommand, sal_uInt16 nFooterCommand,
                                          OReportHelper::MemberFunction pHeader,
                                          OReportHelper::MemberFunction pFooter, bool bOn,
                                          const OUString& rComment)
{
    QfxUndoManager& rUndo = getUndoMgr();
    rUndo.EnterListAction(rComment, OUString());
    {
        // The switch is the designer's own action; the environment records nothing of it.
        UndoEnvironmentLockGuard aLock(m_pDrawingModel->GetUndoEnv());
        // Each half is compared with the wanted state by itself. With the header on and the footer
        // off, switching the pair off removes the header and leaves the footer alone, so that an
        // undo does not bring back a footer that was not there.
        const std::pair<sal_uInt16, OReportHelper::MemberFunction> aSections[] = {
            {nHeaderCommand, pHeader}, {nFooterCommand, pFooter}};
        for (const auto& [nCommand, pAccessor] : aSections)
        {
            if (isSectionOn(nCommand) == bOn)
                continue;
            // The order depends on the direction. A new section has to exist before the action can
            // refer to it, while a section to be removed has to be still there when the action is
            // made.
            if (bOn)
                toggleSection(nCommand);
            // The action keeps a section's components before it goes.
            addUndoActionAndInvalidate(
                new OReportSectionUndo(*m_pDrawingModel, *this, nCommand, pAccessor, m_xReport,
                                       bOn ? ElementInserted : ElementRemoved, rComment));
            if (!bOn)
                toggleSection(nCommand);
        }
    }
    rUndo.LeaveListAction();
    refreshSections();
}

void OReportController::switchGroupSection(bool bWithUndo, bool bHeader,
                                           const orv::Sequence<beans::PropertyValue>& rArgs)
{
    const comphelper::NamedValueCollection aArgs(rArgs);
    const orv::Reference<report::XGroup> xGroup(aArgs.get(u"Group"), orv::QUERY);
    if (!xGroup.is())
        return;
    const bool bOn = aArgs.getOrDefault(bHeader ? u"HeaderOn" : u"FooterOn", false);
    // A section already in the wanted state is left alone, so that no undo step is made for a
    // change that did not happen.
    if ((bHeader ? xGroup->getHeaderOn() : xGroup->getFooterOn()) == bOn)
        return;
    // The lock holds for both ways. With undo, the action added below is the record of the change;
    // a second one from the environment would make it come back twice.
    UndoEnvironmentLockGuard aLock(m_pDrawingModel->GetUndoEnv());
    const auto set = [&] { bHeader ? xGroup->setHeaderOn(bOn) : xGroup->setFooterOn(bOn); };
    if (!bWithUndo)
    {
        set();
        refreshSections();
        return;
    }
    const OUString aComment(bHeader ? (bOn ? u"Group header inserted" : u"Group header removed")
                                    : (bOn ? u"Group footer inserted" : u"Group footer removed"));
    // The undo action is given the variant of the command without undo, so that running it during
    // an undo or redo records nothing new.
    const sal_uInt16 nCommand =
        bHeader ? FEATURE_GROUP_HEADER_WITHOUT_UNDO : FEATURE_GROUP_FOOTER_WITHOUT_UNDO;
    // The section's components are kept before it goes; a new one exists only after.
    if (!bOn)
        addUndoActionAndInvalidate(new OGroupSectionUndo(*m_pDrawingModel, *this, nCommand, bHeader,
                                                         xGroup, ElementRemoved, aComment));
    set();
    if (bOn)
        addUndoActionAndInvalidate(new OGroupSectionUndo(*m_pDrawingModel, *this, nCommand, bHeader,
                                                         xGroup, ElementInserted, aComment));
    refreshSections();
}

void OReportController::insertOrRemoveGroup(bool bAppend,
                                            const orv::Sequence<beans::PropertyValue>& rArgs)
{
    const comphelper::NamedValueCollection aArgs(rArgs);
    const orv::Reference<report::XGroup> xGroup(aArgs.get(u"Group"), orv::QUERY);
    if (!xGroup.is())
        return;
    try
    {
        // The groups are needed as an index container for inserting and removing. Everything from
        // here on lies in the try block, so a report that does not offer one ends with nothing
        // changed and nothing recorded.
        const orv::Reference<container::XIndexContainer> xGroups(m_xReport->getGroups(),
                                                                 orv::QUERY_THROW);
        UndoEnvironmentLockGuard aLock(m_pDrawingModel->GetUndoEnv());
        sal_Int32 nPosition = -1;
        if (bAppend)
        {
            // Without a "PositionY" the group goes to the end: with three groups the position is
            // 3, one past the last index, which is where an insertion appends.
            nPosition = aArgs.getOrDefault(u"PositionY", xGroups->getCount());
            xGroups->insertByIndex(nPosition, orv::Any(xGroup));
        }
        else
        {
            // The loop ends as soon as a position is found, since nPosition is then no longer
            // negative. Groups are compared as interface references, so it has to be the very same
            // group and not one with the same settings.
            for (sal_Int32 i = 0; i < xGroups->getCount() && nPosition < 0; ++i)
                if (orv::Reference<report::XGroup>(xGroups->getByIndex(i), orv::QUERY) == xGroup)
                    nPosition = i;
            // A group that is not in the report is not removed, and nothing is recorded.
            if (nPosition < 0)
                return;
            xGroups->removeByIndex(nPosition);
        }
        // The action gets the position along with the group, so that a removed group can return to
        // its old place among the others. It is made after the change has succeeded; a refused
        // position jumps past it.
        addUndoActionAndInvalidate(new OGroupUndo(
            *m_pDrawingModel, xGroup, m_xReport, bAppend ? ElementInserted : ElementRemoved,
            nPosition, OUString(bAppend ? u"Group inserted" : u"Group removed")));
    }
    catch (const orv::Exception&)
    {
        // A position the groups refuse changes nothing and records nothing.
        cppo::logDroppedException();
    }
    refreshSections();
}

// Runs before executeDesignCommand, and Delete relies on that: it is taken here when a function is
// among the arguments, and otherwise false lets the design handler delete the marked objects.
bool OReportController::executeSectionCommand(sal_uInt16 nId,
                                              const orv::Sequence<beans::PropertyValue>& rArgs)
{
    switch (nId)
    {
    case FEATURE_DELETE:
    {
        // A function given as an argument, whatever its name, is deleted, not the marked
        // objects; arguments without one (a key modifier) delete the marked objects.
        bool bFunction = false;
        for (const beans::PropertyValue& rArg : rArgs)
            if (const orv::Reference<report::XFunction> xFunction(rArg.Value, orv::QUERY);
                xFunction.is())
            {
                changeFunctions(nullptr, xFunction);
                bFunction = true;
            }
        return bFunction;
    }
    // Without a container in "Functions" nothing is inserted, but the command still counts as
    // handled, so it does not go on to the base class.
    case FEATURE_INSERT_FUNCTION:
        if (const orv::Reference<report::XFunctions> xFunctions(
                comphelper::NamedValueCollection(rArgs).get(u"Functions"), orv::QUERY);
            xFunctions.is())
            changeFunctions(xFunctions, nullptr);
        return true;
    case FEATURE_GROUP_HEADER:
    case FEATURE_GROUP_HEADER_WITHOUT_UNDO:
    case FEATURE_GROUP_FOOTER:
    case FEATURE_GROUP_FOOTER_WITHOUT_UNDO:
        // The four ids are unfolded into two switches, undo and header. FEATURE_GROUP_FOOTER, for
        // example, gives true and false: with undo, and for the footer.
        switchGroupSection(nId == FEATURE_GROUP_HEADER || nId == FEATURE_GROUP_FOOTER,
                           nId == FEATURE_GROUP_HEADER || nId == FEATURE_GROUP_HEADER_WITHOUT_UNDO,
                           rArgs);
        return true;
    case FEATURE_GROUP_APPEND:
    case FEATURE_GROUP_REMOVE:
        insertOrRemoveGroup(nId == FEATURE_GROUP_APPEND, rArgs);
        return true;
    case FEATURE_PAGE_HEADER_FOOTER:
        // The wanted state is the opposite of the header's and holds for both halves, so a pair
        // that was uneven is even afterwards.
        switchSectionPair(FEATURE_PAGE_HEADER_UNDO, FEATURE_PAGE_FOOTER_UNDO,
                          &OReportHelper::getPageHeader, &OReportHelper::getPageFooter,
                          !isSectionOn(FEATURE_PAGE_HEADER_FOOTER),
                          OUString(u"Page Header/Footer"));
        return true;
    case FEATURE_REPORT_HEADER_FOOTER:
        switchSectionPair(FEATURE_REPORT_HEADER_UNDO, FEATURE_REPORT_FOOTER_UNDO,
                          &OReportHelper::getReportHeader, &OReportHelper::getReportFooter,
                          !isSectionOn(FEATURE_REPORT_HEADER_FOOTER),
                          OUString(u"Report Header/Footer"));
        return true;
    case FEATURE_PAGE_HEADER_UNDO:
    case FEATURE_PAGE_FOOTER_UNDO:
    case FEATURE_REPORT_HEADER_UNDO:
    case FEATURE_REPORT_FOOTER_UNDO:
        toggleSection(nId);
        return true;
    default:
        return false;
    }
}

// Last of the controller's own handlers. The tables are asked before the switch, so an id that
// stands in one of them does not get to the cases below. The view is used without a test because
// Execute has made sure of it.
bool OReportController::executeDesignCommand(sal_uInt16 nId,
                                             const orv::Sequence<beans::PropertyValue>& rArgs)
{
    OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    if (const InsertCommand* p = findRow(INSERT_COMMANDS, nId))
    {
        rViews.setInsertKind(p->eKind);
        insertDefaultSized(rArgs);
        return true;
    }
    if (const std::string aShape = customShapeTypeOf(nId); !aShape.empty())
    {
        rViews.setInsertShape(OUString::createFromAscii(aShape.c_str()));
        insertDefaultSized(rArgs);
        return true;
    }
    if (const ShapeFamilyInfo* pFamily = customShapeFamilyOf(nId))
    {
        // The family's tool box palette names the member chosen; anything else is the default.
        std::string aType = pFamily->aDefault;
        if (OUString aChosen; comphelper::NamedValueCollection(rArgs).get(u"ShapeType") >>= aChosen)
        {
            const std::string aName(aChosen.toUtf8());
            if (std::find(pFamily->aTypes.begin(), pFamily->aTypes.end(), aName) !=
                pFamily->aTypes.end())
                aType = aName;
        }
        rViews.setInsertShape(OUString::fromUtf8(aType.c_str()));
        insertDefaultSized(rArgs);
        return true;
    }
    if (const AlignCommand* p = findRow(ALIGN_COMMANDS, nId))
    {
        rViews.alignMarked(p->eKind, p->bToSection);
        return true;
    }
    if (const ResizeCommand* p = findRow(RESIZE_COMMANDS, nId))
    {
        rViews.resizeMarked(p->eKind);
        return true;
    }
    switch (nId)
    {
    case FEATURE_SELECT_OBJECT:
    case FEATURE_ESCAPE:
        rViews.setDesignMode(DesignMode::Select);
        return true;
    case FEATURE_SELECT_ALL:
        rViews.markAll();
        return true;
    case FEATURE_DISTRIBUTION:
    {
        // The dialog starts with no distribution in either direction, and a direction left that
        // way moves nothing. Cancelling leaves the objects where they are.
        QvxDistributeDialog aDialog(getView(), QvxDistributeHorizontal::None,
                                    QvxDistributeVertical::None);
        if (aDialog.Execute() == RET_OK)
            rViews.distributeMarked(aDialog.GetDistributeHor(), aDialog.GetDistributeVer());
        return true;
    }
    case FEATURE_SELECT_ALL_IN_SECTION:
        if (OReportSection* pSection = rViews.getMarkedSection())
        {
            // Marks in other sections are taken away first, so that the command ends with this
            // section's objects alone. marksChanged is called once at the end because marking
            // through the section itself does not go by way of the views window.
            rViews.unmarkAllExcept(pSection);
            pSection->markAll();
            rViews.marksChanged();
        }
        return true;
    case FEATURE_SELECT_REPORT:
        rViews.markReport();
        return true;
    case FEATURE_DELETE:
        rViews.deleteMarked();
        return true;
    case FEATURE_OBJECT_TO_BACKGROUND:
    case FEATURE_OBJECT_TO_FOREGROUND:
    case FEATURE_BRING_TO_FRONT:
    case FEATURE_SEND_TO_BACK:
        rViews.reorderMarked(ordersToTop(nId));
        return true;
    case FEATURE_COPY:
    case FEATURE_CUT:
        rViews.copyMarked(nId == FEATURE_CUT);
        // Paste is offered now that the clipboard holds report objects.
        InvalidateFeature(FEATURE_PASTE);
        return true;
    case FEATURE_SELECT_ALL_LABELS:
    case FEATURE_SELECT_ALL_EDITS:
        // The same marking method serves both commands and is narrowed to one kind of object,
        // labels or formatted fields.
        rViews.markAll(nId == FEATURE_SELECT_ALL_LABELS ? OBJ_DLG_FIXEDTEXT
                                                        : OBJ_DLG_FORMATTEDFIELD);
        return true;
    case FEATURE_NEXT_MARK:
    case FEATURE_PREV_MARK:
        stepMarkedSection(nId == FEATURE_NEXT_MARK);
        return true;
    case FEATURE_SELECT:
        // The object is the value of a single argument under any name; with another number of
        // arguments the marks stay as they are.
        if (rArgs.getLength() == 1)
            select(rArgs[0].Value);
        return true;
    case FEATURE_PASTE:
        rViews.paste();
        return true;
    case FEATURE_SHOW_RULER:
        // The member is what GetState and getViewData read, and the view is told its new value
        // right after. The grid, the stripes and the snapping below work in the same way.
        m_bRulerShown = !m_bRulerShown;
        m_pDesignView->setRulersVisible(m_bRulerShown);
        return true;
    case FEATURE_GRID_VISIBLE:
        m_bGridShown = !m_bGridShown;
        m_pDesignView->setGridVisible(m_bGridShown);
        return true;
    case FEATURE_HELPLINES_MOVE:
        m_bDragStripes = !m_bDragStripes;
        m_pDesignView->getViewsWindow().setDragStripes(m_bDragStripes);
        return true;
    case FEATURE_GRID_USE:
        m_bSnapToGrid = !m_bSnapToGrid;
        m_pDesignView->getViewsWindow().setSnapToGrid(m_bSnapToGrid);
        return true;
    default:
        return false;
    }
}

bool OReportController::executeDialogCommand(sal_uInt16 nId,
                                             const orv::Sequence<beans::PropertyValue>& rArgs)
{
    switch (nId)
    {
    case FEATURE_INSERT_GRAPHIC:
    {
        // A picture file into the marked section; the report links it, it holds no pictures.
        QvxOpenGraphicDialog aDialog(OUString(u"Insert Graphic"));
        // This dialog returns an error code and not a button: 0 means a file was chosen, so the
        // comparison differs from the RET_OK of the other dialogs.
        if (aDialog.Execute() == 0)
            m_pDesignView->getViewsWindow().insertImage(aDialog.GetPath());
        return true;
    }
    case FEATURE_CONDITIONAL_FORMATTING:
        if (const orv::Reference<report::XReportControlModel> xControl = markedFormattedField();
            xControl.is())
        {
            // The dialog gets the undo manager itself, so no list action is opened here; the
            // connection is set before it executes.
            ConditionalFormattingDialog aDialog(getView(), xControl, getUndoMgr());
            aDialog.setConnection(getConnection());
            aDialog.Execute();
        }
        return true;
    case FEATURE_PAGE_DIALOG:
        // Given a section, the dialog is that section's background.
        if (rArgs.getLength() == 1 &&
            orv::Reference<report::XSection>(rArgs[0].Value, orv::QUERY).is())
            showAreaDialog(rArgs);
        else
            showPageSettingsDialog();
        return true;
    case FEATURE_FONT_DIALOG:
        // The repaint follows when the dialog reports a change. The undo manager is handed in, so
        // the characters set there can be taken back.
        if (const auto aFormats = markedTextFormats();
            !aFormats.empty() && runCharacterDialog(getView(), aFormats, &getUndoMgr()))
            m_pDesignView->getViewsWindow().Invalidate();
        return true;
    default:
        return false;
    }
}

// Until report and drawing model are bound, the base class gets everything. Afterwards the switch
// takes the commands that need a refresh of their own, and the handlers below are asked in turn
// until one returns true. What none of them takes goes to the base class.
void OReportController::Execute(sal_uInt16 nId, const orv::Sequence<beans::PropertyValue>& rArgs)
{
    SolarMutexGuard aSolarGuard;
    // Nothing of the design is touched before the report and its drawing model are bound.
    if (!m_pDesignView || !m_pDrawingModel)
    {
        OSingleDocumentController::Execute(nId, rArgs);
        return;
    }
    switch (nId)
    {
    case FEATURE_UNDO:
    case FEATURE_REDO:
        undoOrRedo(nId, rArgs);
        return;
    case FEATURE_SAVE:
        // save() tells of a failure itself, so its result is not needed here. The state is asked
        // again because it depends on the modified flag.
        save();
        InvalidateFeature(FEATURE_SAVE);
        return;
    case FEATURE_TEXT_DOCUMENT:
    case FEATURE_SPREADSHEET:
        m_xReport->setMimeType(outputMimeTypeOf(nId));
        // Both commands are refreshed, the chosen one to show its check and the other to lose it.
        InvalidateFeature(FEATURE_TEXT_DOCUMENT);
        InvalidateFeature(FEATURE_SPREADSHEET);
        return;
    case FEATURE_TERMINATE_INPLACE:
        m_pDesignView->getViewsWindow().deactivateEmbeddedObjects();
        InvalidateAll();
        return;
    case FEATURE_EDIT_DOC:
        // Out of editing the report is left unmodified, as it was last saved or not.
        if (isEditable())
            setModified(false);
        setEditable(!isEditable());
        InvalidateAll();
        return;
    case FEATURE_EXECUTE_REPORT:
        executeReport();
        return;
    case FEATURE_ADD_CONTROL_PAIR:
        insertLabelFieldPairs(rArgs);
        InvalidateAll();
        return;
    case FEATURE_CONTROL_PROPERTIES:
        // A remote caller's view has no one to show properties to.
        if (isInteractive())
            toggleFloater(nId);
        return;
    case FEATURE_ADD_FIELD:
    case FEATURE_SORTING_AND_GROUPING:
    case FEATURE_REPORT_NAVIGATOR:
        toggleFloater(nId);
        return;
    case FEATURE_LAST_PROPERTY_PAGE:
        // A "Value" is the page the property browser shows; without one the shown page is
        // kept.
        if (OUString sPage; comphelper::NamedValueCollection(rArgs).get(u"Value") >>= sPage)
        {
            // The name is kept in the member as well, so that a browser made later opens on that
            // page.
            m_sPropertyPage = sPage;
            if (m_pPropertyBrowser)
                m_pPropertyBrowser->setPage(sPage);
        }
        else
            m_sPropertyPage = propertyPage();
        InvalidateFeature(nId);
        return;
    case FEATURE_SPLIT_POSITION:
        // A "Value" sets the split; the property browser moves there when it is shown.
        if (sal_Int32 nPos = -1;
            (comphelper::NamedValueCollection(rArgs).get(u"Value") >>= nPos) && nPos >= -1)
            m_nSplitterPos = nPos;
        if (isFloaterVisible(FEATURE_CONTROL_PROPERTIES))
            m_pDesignView->setSplitPosition(m_nSplitterPos);
        InvalidateFeature(nId);
        return;
    case FEATURE_INSERT_PAGE_NUMBER:
    case FEATURE_INSERT_DATE_TIME:
        insertFieldCommand(nId, rArgs);
        InvalidateAll();
        return;
    case FEATURE_ZOOM:
    case FEATURE_ZOOM_SLIDER:
    {
        if (nId == FEATURE_ZOOM && rArgs.getLength() == 0)
        {
            showZoomDialog();
            return;
        }
        // One argument, "Zoom" or "ZoomSlider": the percentage, within the slider's range.
        sal_Int16 nPercent = 0;
        m_nZoomKind = 0;
        // Each command takes its value under its own name: "Zoom" sent to the slider's command is
        // ignored. An argument of 700 ends as 600 and one of 5 as 20, and without a usable
        // argument the percentage stays.
        if (rArgs.getLength() == 1 &&
            rArgs[0].Name == (nId == FEATURE_ZOOM ? u"Zoom" : u"ZoomSlider") &&
            (rArgs[0].Value >>= nPercent))
        {
            m_nZoomPercent = std::clamp<sal_Int16>(nPercent, MIN_ZOOM, MAX_ZOOM);
            applyZoomSetting();
        }
        return;
    }
    default:
        break;
    }
    // The first handler that returns true ends the chain, and the later ones are not called. The
    // format handler has to come before the others for the same reason GetState asks it early: it
    // answers for ids that need the marked controls' formats.
    if (executeFormatCommand(nId, rArgs) || executeDialogCommand(nId, rArgs))
    {
        InvalidateAll();
        return;
    }
    if (executeSectionCommand(nId, rArgs) || executeDesignCommand(nId, rArgs))
    {
        InvalidateAll();
        return;
    }
    OSingleDocumentController::Execute(nId, rArgs);
}

// Storing and committing are two steps: the document is written into its storage, and a storage
// with transactions keeps that when it is committed. The modified flag is cleared after both, so a
// failure in either leaves Save enabled and lets suspend() ask again.
bool OReportController::save()
{
    try
    {
        const orv::Reference<com::tav::quor::document::XStorageBasedDocument> xDocument(
            m_xReport, orv::QUERY_THROW);
        const orv::Reference<com::tav::quor::embed::XStorage> xStorage =
            xDocument->getDocumentStorage();
        // The exception is caught at the end of this method, so a report without a storage is told
        // to the person in the same way as a failed write.
        if (!xStorage.is())
            throw orv::Exception(u"the report has no storage to be saved in", m_xReport);
        xDocument->storeToStorage(xStorage, {});
        if (const orv::Reference<com::tav::quor::embed::XTransactedObject> xCommit(xStorage,
                                                                                   orv::QUERY);
            xCommit.is())
            xCommit->commit();
        setModified(false);
        return true;
    }
    catch (const orv::Exception& e)
    {
        // Saving failed: the person is told and the report stays modified.
        std::fprintf(stderr, "report designer: saving failed: %s\n", e.Message.toUtf8().getStr());
        ErrorBox aBox(getView(), WB_OK, u"The report could not be saved: " + e.Message);
        aBox.Execute();
        return false;
    }
}

// An empty result means that the column cannot be inserted, and insertLabelFieldPairs passes the
// entry over. That is so without a connection, without a command in the report, and after a
// database error.
std::optional<sal_Int32> OReportController::columnType(const OUString& rColumn) const
{
    if (!isConnected() || m_xReport->getCommand().isEmpty())
        return std::nullopt;
    try
    {
        return resultColumnType(getConnection(), m_xReport->getCommandType(),
                                m_xReport->getCommand(), rColumn);
    }
    catch (const qdbc::SQLException&)
    {
        // A command the data source does not know has no columns to bind.
        cppo::logDroppedException();
    }
    return std::nullopt;
}

void OReportController::insertLabelFieldPairs(const orv::Sequence<beans::PropertyValue>& rArgs)
{
    OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    rViews.unmarkAllExcept(nullptr);
    QfxUndoManager& rUndo = getUndoMgr();
    rUndo.EnterListAction(OUString(u"Insert fields"), OUString());
    // Entries are judged one by one. One that holds no description, no column name, no known type
    // or no section to go to is passed over, and the others are still inserted under the same undo
    // step.
    for (const beans::PropertyValue& rEntry : rArgs)
    {
        orv::Sequence<beans::PropertyValue> aDescriptor;
        if (!(rEntry.Value >>= aDescriptor))
            continue;
        const comphelper::NamedValueCollection aColumn(aDescriptor);
        const OUString aName = aColumn.getOrDefault(u"ColumnName", OUString());
        const std::optional<sal_Int32> nType = columnType(aName);
        if (aName.isEmpty() || !nType)
            continue;
        // The marked section is the fallback. A section named in the description replaces it when
        // it has a window in the design.
        OReportSection* pSection = rViews.getMarkedSection();
        if (const orv::Reference<report::XSection> xSection(aColumn.get(u"Section"), orv::QUERY);
            xSection.is())
            if (OSectionWindow* pWindow = rViews.getSectionWindow(xSection))
                pSection = &pWindow->getReportSection();
        if (!pSection)
            continue;
        // The test relies on the order of the SQL type codes, where LONGVARBINARY is -4, VARBINARY
        // -3 and BINARY -2. The range from -4 to -2 therefore takes in exactly the three binary
        // types.
        const bool bBinary =
            *nType >= qdbc::DataType::LONGVARBINARY && *nType <= qdbc::DataType::BINARY;
        // A dropped field goes where it was let go (1/100 mm in the section).
        std::optional<Point> aPosition;
        if (awt::Point aAt; aColumn.get(u"Position") >>= aAt)
            aPosition = Point(aAt.X, aAt.Y);
        // A drop with the copy action puts the label into the section above the field's, with
        // the link action into the one below; where there is none, beside the field.
        const sal_Int8 nAction = aColumn.getOrDefault(u"DNDAction", sal_Int8(DND_ACTION_NONE));
        OReportSection* pLabelSection = pSection;
        for (size_t i = 0; i < rViews.getSectionCount(); ++i)
            if (&rViews.getSectionWindow(i)->getReportSection() == pSection)
            {
                // The index is unsigned, so for the first section i - 1 wraps to the largest
                // value, fails the comparison below, and the label stays in the field's own
                // section. The same happens after the last one: with three sections, i = 2 and the
                // link action give 3, which is no section.
                const size_t nLabel = nAction == DND_ACTION_COPY   ? i - 1
                                      : nAction == DND_ACTION_LINK ? i + 1
                                                                   : i;
                if (nLabel < rViews.getSectionCount())
                    pLabelSection = &rViews.getSectionWindow(nLabel)->getReportSection();
            }
        rViews.insertLabelFieldPair(*pSection, aName, bBinary, aPosition, pLabelSection,
                                    nAction == DND_ACTION_COPY);
    }
    rUndo.LeaveListAction();
}

namespace
{
// Follows the chain of errors and joins their texts with semicolons. A database error "Table not
// found" with the state 42S02 that is followed by "Driver error" becomes "Table not found (SQL
// state 42S02); Driver error". An empty Any gives an empty text.
OUString describeFailure(const orv::Any& rError)
{
    // A database error says its state and the errors behind it; an error without a message
    // at least names its kind, so the person never reads a bare colon.
    OUString sText;
    orv::Any aNext = rError;
    // Eight errors at most are read, which also brings a chain to an end that leads back to
    // itself.
    for (int nDepth = 0; aNext.hasValue() && nDepth < 8; ++nDepth)
    {
        orv::Exception aError;
        if (!(aNext >>= aError))
            break;
        OUString sOne = aError.Message.trim();
        // The error is read a second time as a database error, since just that kind has a state
        // and a successor. For another kind aNext is cleared and the loop ends after this text.
        qdbc::SQLException aSQL;
        if (aNext >>= aSQL)
        {
            if (!aSQL.SQLState.isEmpty())
                sOne += (sOne.isEmpty() ? u"" : u" ") + (u"(SQL state " + aSQL.SQLState + u")");
            aNext = aSQL.NextException;
        }
        else
            aNext.clear();
        if (sOne.isEmpty())
            sOne = u"an error of the kind " + rError.getValueTypeName() + u" without description";
        sText += (sText.isEmpty() ? u"" : u"; ") + sOne;
    }
    return sText;
}

/** The error being handled, described; called in a catch block. */
OUString describeCurrentFailure()
{
    // The rethrow gives the current error back its real type, which the handlers here sort out.
    // The database error has to be caught before its base class: caught as the base, it would lose
    // its state and the errors behind it. Outside a catch block there is nothing to rethrow and
    // the program would end.
    try
    {
        throw;
    }
    catch (const qdbc::SQLException& e)
    {
        return describeFailure(orv::Any(e));
    }
    catch (const orv::Exception& e)
    {
        return describeFailure(orv::Any(e));
    }
}
} // namespace

// A section is a container of its controls, so a count above zero in one of them is enough to call
// the report filled. It goes through the section windows and thus sees the sections the design
// shows.
bool OReportController::hasReportObjects() const
{
    const OViewsWindow& rViews = m_pDesignView->getViewsWindow();
    for (size_t i = 0; i < rViews.getSectionCount(); ++i)
        if (orv::Reference<container::XIndexAccess>(rViews.getSectionWindow(i)->getSection(),
                                                    orv::QUERY_THROW)
                ->getCount() > 0)
            return true;
    return false;
}

// Works in three stages, each with a message of its own: checks for what is missing, the run of
// the report engine, and the opening of the document it made. A failed stage ends the method, so
// the later ones can rely on a connection, a command and at least one control.
void OReportController::executeReport()
{
    if (!isConnected())
    {
        ErrorBox aBox(getView(), WB_OK,
                      OUString(u"The report could not be executed: it has no connection to its "
                               u"data source."));
        aBox.Execute();
        return;
    }
    // A report that cannot run yet leads the person to what it lacks: its data in the
    // report's properties, or fields through the field list.
    const bool bNoData = m_xReport->getCommand().isEmpty();
    if (bNoData || !hasReportObjects())
    {
        if (isEditable() && m_pDesignView)
        {
            // The window the person needs is opened before the message, so that it is there when
            // the message is closed. It is toggled just when hidden, as toggling an open one would
            // hide it.
            if (bNoData && !isFloaterVisible(FEATURE_CONTROL_PROPERTIES))
                toggleFloater(FEATURE_CONTROL_PROPERTIES);
            // With the report marked, the property browser shows the report's own lines, and its
            // data is among them. When data is there but no control, the field list is opened
            // instead.
            if (bNoData)
                m_pDesignView->getViewsWindow().markReport();
            else if (!isFloaterVisible(FEATURE_ADD_FIELD))
                toggleFloater(FEATURE_ADD_FIELD);
        }
        ErrorBox aBox(getView(), WB_OK,
                      bNoData ? OUString(u"The report could not be executed: it has no data. "
                                         u"Choose its content type and content in the Data "
                                         u"lines of the report's Properties.")
                              : OUString(u"The report could not be executed: it shows nothing. "
                                         u"Insert fields from the field list (View > Add "
                                         u"Field) or other controls."));
        aBox.Execute();
        return;
    }
    try
    {
        const orv::Reference<report::XReportEngine> xEngine(
            getORB()->createInstance(u"com.tav.quor.report.ReportEngine"), orv::QUERY_THROW);
        xEngine->setReportDefinition(m_xReport);
        xEngine->setActiveConnection(getConnection());
        // The address is stored when the engine has delivered it; a run that fails leaves the one
        // from the last successful run in place.
        m_sLastReportURL = xEngine->createReportURL().Complete;
        if (const orv::Reference<lang::XComponent> xGone(xEngine, orv::QUERY); xGone.is())
            xGone->dispose();
    }
    catch (const orv::Exception&)
    {
        // The report could not run: the person is told why.
        const OUString sWhy = describeCurrentFailure();
        std::fprintf(stderr, "report designer: the report did not run: %s\n",
                     sWhy.toUtf8().getStr());
        ErrorBox aBox(getView(), WB_OK, u"The report could not be executed: " + sWhy);
        aBox.Execute();
        return;
    }
    // Opening the document has a try block of its own, so that a failure here is not told as a
    // failed run. The address stays in m_sLastReportURL either way.
    try
    {
        // The document is shown by the desktop in a frame of its own.
        const orv::Reference<frame::XComponentLoader> xDesktop(
            getORB()->createInstance(u"com.tav.quor.frame.Desktop"), orv::QUERY);
        if (xDesktop.is() && !m_sLastReportURL.isEmpty())
            xDesktop->loadComponentFromURL(m_sLastReportURL, u"_blank", 0, {});
    }
    catch (const orv::Exception& e)
    {
        // The report ran and its document is written; only showing it failed.
        std::fprintf(stderr, "report designer: the report's document was not opened: %s\n",
                     e.Message.toUtf8().getStr());
        ErrorBox aBox(getView(), WB_OK,
                      u"The report ran, but its document could not be opened: " + e.Message);
        aBox.Execute();
    }
}
} // namespace rptui
