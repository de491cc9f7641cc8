// The report designer's frame controller: the command table, the states and execution of
// the commands, the report definition and its drawing model bound to the design view, and
// the designer's life in its frame.
#pragma once

#include <controller/singledoccontroller.hxx>
#include <designer/reportlisteners.hxx>
#include <dlg/groupsorting.hxx>
#include <report/designhost.hxx>

#include <reportmodel.hxx>

#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/report/XReportControlFormat.hxx>
#include <com/tav/quor/report/XReportControlModel.hxx>
#include <com/tav/quor/report/XFunction.hxx>
#include <com/tav/quor/report/XFunctions.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/util/XModeSelector.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/implbase.hxx>
#include <comphelper/propertycontainer.hxx>
#include <cppo/interfacecontainer.hxx>
#include <cppo/propshlp.hxx>
#include <rtl/ref.hxx>
#include <uitools/transfer.hxx>

#include <map>
#include <memory>
#include <vector>
#include <optional>

namespace rptui
{
class OAddFieldWindow;
class ODesignView;
class ONavigator;
class OPropBrw;
class OReportController;

/** What the report model asks of its controller, passed on to the designer's. */
class OModelControllerLink : public IController
{
public:
    explicit OModelControllerLink(OReportController& rController) : m_rController(rController) {}
    void setModified(bool bModified) override;
    void addUndoActionAndInvalidate(QfxUndoAction* pAction) override;
    void InvalidateAll() override;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>
    getConnection() const override;

private:
    OReportController& m_rController;
};

/** The mutex and listeners of the controller's properties, made before them. */
struct OReportControllerPropertyBroadcast
{
    osl::Mutex m_aPropertyMutex;
    cppo::OBroadcastHelper m_aPropertyBroadcast{m_aPropertyMutex};
};

/** Besides the design: the property "ZoomValue" (percent, 20 to 600), the design view's zoom. */
class OReportController
    : public cppo::ImplInheritanceHelper<
          dared::OSingleDocumentController, com::tav::quor::frame::XController2,
          com::tav::quor::lang::XServiceInfo, com::tav::quor::view::XSelectionSupplier,
          com::tav::quor::util::XModeSelector>,
      public IDesignHost,
      public IGroupsSortingHost,
      public QfxListener,
      private OReportControllerPropertyBroadcast,
      public comphelper::OPropertyContainer
{
public:
    static constexpr sal_Int32 PROPERTY_ID_ZOOM_VALUE = 1;

    explicit OReportController(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OReportController() override;

    static rtl::OUString getImplementationName_Static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    create(const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& x);

    void acquire() noexcept override { ImplInheritanceHelper::acquire(); }
    void release() noexcept override { ImplInheritanceHelper::release(); }
    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> getTypes() override;
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    cppo::IPropertyArrayHelper& getInfoHelper() override;
    /** A zoom set through the property goes to the design view at once. */
    void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle,
                                          const com::tav::quor::orv::Any& rValue) override;

    ODesignView* getDesignView() const { return m_pDesignView; }
    /** The report's drawing model, bound to this controller on first use; null when the
        model is no report definition of the report model. */
    OReportModel* getDrawingModel();

    /** Without a data source in the arguments, the report's own one is connected. */
    void initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArgs) override;
    // The base's Construct after the design view is made.
    bool Construct(Window* pParent = nullptr) override;
    bool
    attachModel(const com::tav::quor::orv::Reference<com::tav::quor::frame::XModel>& x) override;
    /** Asks whether to save a modified report (save, discard, cancel); false while a modal
        dialog of the view is open or when cancelled. */
    bool suspend(bool bSuspend) override;
    rtl::OUString getTitle() override;
    void setModified(bool bModified) override;
    void losingConnection() override;
    void dispose() override;

    // XController2 and XController
    com::tav::quor::orv::Reference<com::tav::quor::frame::XModel> getModel() override;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame> getFrame() override
    {
        return OSingleDocumentController::getFrame();
    }
    /** The view's settings, as settings.xml keeps them: "CommandProperties" (grid, snapping,
        help lines, rulers, property browser and split), "CollapsedSections", "MarkedSection",
        "ZoomFactor". */
    com::tav::quor::orv::Any getViewData() override;
    void restoreViewData(const com::tav::quor::orv::Any& rData) override;
    /** A help agent waiting for the frame opens with it. */
    void
    attachFrame(const com::tav::quor::orv::Reference<com::tav::quor::frame::XFrame>& x) override;
    com::tav::quor::orv::Reference<com::tav::quor::awt::XWindow> getComponentWindow() override;

    // XServiceInfo
    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }

    // XDispatchProvider
    com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>
    queryDispatch(const com::tav::quor::util::URL& rURL, const rtl::OUString& rTarget,
                  sal_Int32 nSearchFlags) override
    {
        return OSingleDocumentController::queryDispatch(rURL, rTarget, nSearchFlags);
    }
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch>>
    queryDispatches(
        const com::tav::quor::orv::Sequence<com::tav::quor::frame::DispatchDescriptor>& r) override
    {
        return OSingleDocumentController::queryDispatches(r);
    }

    // XSelectionSupplier: report components (one or a sequence) or a section.
    bool select(const com::tav::quor::orv::Any& rSelection) override;
    com::tav::quor::orv::Any getSelection() override;
    /** The listener hears each change of what is marked (objects, the section, the report),
        from a click, a command or select. */
    void addSelectionChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::view::XSelectionChangeListener>& x)
        override;
    void removeSelectionChangeListener(
        const com::tav::quor::orv::Reference<com::tav::quor::view::XSelectionChangeListener>& x)
        override;

    // XModeSelector: "normal", or "remote" where no command opens the property browser.
    void setMode(const rtl::OUString& rMode) override;
    rtl::OUString getMode() override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedModes() override;
    bool supportsMode(const rtl::OUString& rMode) override;
    bool isInteractive() const { return m_sViewMode != u"remote"; }

    // IDesignHost
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>
    getReportDefinition() const override
    {
        return m_xReport;
    }
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>
    getComponentFactory() const override;
    QfxUndoManager& getDesignUndoManager() override { return getUndoMgr(); }
    OReportModel* getReportModel() const override { return m_pDrawingModel.get(); }
    bool isDesignEditable() const override { return isEditable(); }
    void designChanged() override;
    /** The design view's hints: a selection changed there goes to the states, the tool
        windows and the selection listeners. */
    void Notify(QfxBroadcaster& rBC, const QfxHint& rHint) override;
    void designModified() override { setModified(true); }
    /** The section windows paint the report again. */
    void redrawSections();
    /** Tells the selection listeners when the marks differ from what they last heard. */
    void notifySelectionIfChanged();
    /** The section after (before) the marked one is marked; past the last (first), or the
        report. */
    void stepMarkedSection(bool bNext);
    /** Whether a shown section holds anything the report would print. */
    bool hasReportObjects() const;
    /** The marked objects when each of them shows characters (no line or image); empty
        otherwise. */
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>>
    markedTextFormats() const;
    /** The title of a page or report header and footer command: what it would do now. */
    rtl::OUString headerFooterTitle(sal_uInt16 nId) const;
    /** With "KeyModifier" 8192 (Ctrl) among rArgs, the object of the insertion kind goes into
        the marked section at its default size. */
    void insertDefaultSized(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    void insertionDone() override;
    void
    insertColumnAt(const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection,
                   const rtl::OUString& rColumn, const Point& rLogic, sal_Int8 nAction) override;
    /** A field dragged from the field list was let go at the point (screen pixels) with the
        drop action: the section under it takes the drop. */
    void dropDraggedField(const Point& rScreen, sal_Int8 nAction);
    void executeSectionContextMenu(
        Window& rSection,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection,
        const Point& rPixel) override;
    void designLaidOut() override;
    void showProperties() override;
    void showMarkedProperties() override;
    bool hidePropertiesWhileInPlace() override;

    // IGroupsSortingHost
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition>
    groupsReport() const override
    {
        return m_xReport;
    }
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>
    groupsConnection() const override
    {
        return getConnection();
    }
    bool groupsEditable() const override { return isEditable(); }
    QfxUndoManager& groupsUndoManager() override { return getUndoMgr(); }
    void groupsExecute(
        sal_uInt16 nId,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override
    {
        executeChecked(nId, rArgs);
    }

    /** Stores the report into its document storage; false (with the reason shown) when it
        has none or the store fails. */
    bool save();
    /** The floating windows, made on their command's first use; null before. */
    OPropBrw* getPropertyBrowser() const { return m_pPropertyBrowser.get(); }
    OAddFieldWindow* getAddFieldWindow() const { return m_pAddField.get(); }
    OGroupsSortingDialog* getGroupsWindow() const { return m_pGroupsFloater.get(); }
    ONavigator* getNavigator() const { return m_pNavigator.get(); }

    /** The URL of the last document ExecuteReport produced; empty when none. */
    const rtl::OUString& getLastReportURL() const { return m_sLastReportURL; }

protected:
    void describeSupportedFeatures() override;
    dared::FeatureState GetState(sal_uInt16 nId) const override;
    void Execute(
        sal_uInt16 nId,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void impl_initialize() override;
    void onLoadedMenu(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XLayoutManager>& x) override;

private:
    /** The base's connection; without one the report is designed unconnected, and a data
        source the report names that did not connect is told to the person. */
    void initializeConnection();
    /** A report without a command is given the connection's first table. */
    void giveDataToNewReport();
    bool executeDesignCommand(
        sal_uInt16 nId,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    bool executeSectionCommand(
        sal_uInt16 nId,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    /** A group's header or footer on or off as the arguments "Group" and "HeaderOn" or
        "FooterOn" say; nothing without a group. */
    void switchGroupSection(
        bool bWithUndo, bool bHeader,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    /** The argument "Group" inserted at "PositionY" (default: last) or removed; an undo action
        only for what happened. */
    void insertOrRemoveGroup(
        bool bAppend,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    /** Both sections of the pair on or off, one undo step. */
    void switchSectionPair(sal_uInt16 nHeaderCommand, sal_uInt16 nFooterCommand,
                           OReportHelper::MemberFunction pHeader,
                           OReportHelper::MemberFunction pFooter, bool bOn,
                           const rtl::OUString& rComment);
    /** One section on when off and off when on, without an undo action. */
    void toggleSection(sal_uInt16 nCommand);
    bool isSectionOn(sal_uInt16 nCommand) const;
    void
    undoOrRedo(sal_uInt16 nId,
               const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    void executeReport();
    /** A label and field pair for each column the entries name ("ColumnName", optionally
        "Section"); a column the report's data does not have is skipped. */
    void insertLabelFieldPairs(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    /** The data type of the column of the report's command; nothing when the connection or
        the command does not have it. */
    std::optional<sal_Int32> columnType(const rtl::OUString& rColumn) const;
    void refreshSections();
    /** Shows the window the command toggles (making it on first use) or hides it. */
    void toggleFloater(sal_uInt16 nId);
    void togglePropertyBrowser();
    bool isFloaterVisible(sal_uInt16 nId) const;
    void placeFloater(sal_uInt16 nId, Window& rWindow);
    /** Puts the window where the view options of the name keep it, when they keep it. */
    static void restoreWindowState(FloatingWindow& rWindow, const char16_t* pName);
    /** The property browser follows the selection, the groups window the groups. */
    void updateFloaters();
    /** The groups window and the navigator follow; the property browser later, by the mark
        timer. */
    void updateOtherFloaters();
    /** The field list's insertion: the selected fields into the marked section (else the
        detail). */
    void insertSelectedFields();
    void destroyFloaters();
    /** The navigator's chosen object into the design view's selection. */
    void
    selectFromNavigator(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);
    /** Page number or date and time: the dialog without arguments, else the fields. */
    void insertFieldCommand(
        sal_uInt16 nId,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    void insertPageNumberField(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    void insertDateTimeFields(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    /** Format > Page: the page dialog over the report's page style, its changes one undo
        step. */
    void showPageSettingsDialog();
    /** The navigator's New Function (into xInsertInto) or Delete (of xRemove), one undo step. */
    void changeFunctions(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XFunctions>& xInsertInto,
        const com::tav::quor::orv::Reference<com::tav::quor::report::XFunction>& xRemove);
    /** The character and background commands of the tool bars on the marked controls (or
        the "ReportControlFormat" argument's); false for another command. */
    bool executeFormatCommand(
        sal_uInt16 nId,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    /** Runs the commands that open a dialog (conditional formatting, page, character, graphic
        insertion); false for another command. */
    bool executeDialogCommand(
        sal_uInt16 nId,
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    /** The state of those commands; false for another command. */
    bool getFormatCommandState(sal_uInt16 nId, dared::FeatureState& rState) const;
    /** The states of the insertion, custom shape, alignment and size commands, which the
        design's tools and marks decide; false for another command. */
    bool getToolState(sal_uInt16 nId, bool bEditable, bool bMarked,
                      dared::FeatureState& aState) const;
    /** Reset Attributes: the marked labels' and fields' characters, paragraphs and
        backgrounds as a new control of their kind has them; one undo step. */
    void resetMarkedAttributes();
    /** Those settings of a new control of the control's kind, by property name. */
    using Attributes = std::vector<std::pair<rtl::OUString, com::tav::quor::orv::Any>>;
    const Attributes& defaultAttributes(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>& xFormat)
        const;
    /** Whether one of those settings of the control differs from a new control's. */
    bool hasOwnAttributes(
        const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>& xFormat)
        const;
    /** The marked controls that have a character format (lines have none). */
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>>
    markedFormats() const;
    /** Format > Area: the argument's section, else the marked control's background, else the
        marked section's; one undo step. */
    void showAreaDialog(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    /** View > Zoom: the zoom dialog; a page-fitting choice becomes the percentage that fits. */
    void showZoomDialog();
    /** The one marked component when it is a control with a format; null otherwise. */
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlModel>
    markedControl() const;
    // The single marked control when it is a formatted field: conditions format only those.
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlModel>
    markedFormattedField() const;

    /** Whether charts may be inserted: "UserData/Chart" of the report designer's
        configuration, read once; true where the configuration does not say. */
    bool chartAllowed() const;
    mutable std::optional<bool> m_bChartAllowed;
    /** The design view and the tool windows made so far: the panes F6 goes round. */
    std::vector<Window*> panes() const;
    /** Puts every pane into every pane's task pane list (unlistPanes takes them out). */
    void listPanes();
    void unlistPanes();
    /** The system clipboard changed: Cut, Copy and Paste are asked again. */
    DECL_LINK(ClipboardChanged, TransferableDataHelper*);
    /** The designer's help agent, once the controller has a frame; until then it waits for
        attachFrame. */
    DECL_LINK(ShowHelpAgent, void*);

    OModelControllerLink m_aModelLink;
    mutable std::map<rtl::OUString, Attributes> m_aDefaultAttributes;
    // Hears the view window's clipboard, whoever puts something there.
    rtl::Reference<TransferableClipboardListener> m_xClipboardListener;
    cppo::OInterfaceContainerHelper m_aSelectionListeners;
    /** What was marked when the listeners last heard: the objects, else the section or the
        report. */
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>> m_aLastSelection;
    rtl::Reference<OReportListeners> m_xListeners;
    ODesignView* m_pDesignView = nullptr;
    com::tav::quor::orv::Reference<com::tav::quor::report::XReportDefinition> m_xReport;
    std::shared_ptr<OReportModel> m_pDrawingModel;
    rtl::OUString m_sLastReportURL;
    /** The zoom (percent) to the design view's windows, and its states sent again. */
    void applyZoomSetting();
    sal_Int16 m_nZoomPercent = 100;
    std::unique_ptr<cppo::OPropertyArrayHelper> m_pPropertyArray;
    /** How the zoom was last chosen in the zoom dialog (a ZoomKind). */
    sal_Int16 m_nZoomKind = 0;
    bool m_bRulerShown = true;
    bool m_bGridShown = true;
    bool m_bDragStripes = true;
    bool m_bSnapToGrid = true;
    /** View data restored before the design was shown, applied once it is. */
    com::tav::quor::orv::Any m_aPendingViewData;
    // The property browser to show once the design view has its place on the screen.
    bool m_bPropertiesPending = false;
    sal_uInt32 m_nHelpAgentEvent = 0;
    bool m_bHelpAgentPending = false;
    /** Where the property browser's window stands across the design view (pixels from the
        view's left edge), as last left; -1 until it was shown. */
    sal_Int32 m_nSplitterPos = -1;
    rtl::OUString m_sViewMode = u"normal";
    /** The property browser's page last left ("General", "Data"). */
    rtl::OUString m_sPropertyPage;
    /** The page the shown property browser shows, else the one last left. */
    rtl::OUString propertyPage() const;
    /** The split: the shown property browser's place, else the one last left. */
    sal_Int32 splitPosition() const;
    std::unique_ptr<OPropBrw> m_pPropertyBrowser;
    std::unique_ptr<OAddFieldWindow> m_pAddField;
    std::unique_ptr<OGroupsSortingDialog> m_pGroupsFloater;
    std::unique_ptr<ONavigator> m_pNavigator;
    bool m_bNavigatorSelecting = false;
};
} // namespace rptui
