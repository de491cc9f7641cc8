// The controller of the query and view designers: one SELECT statement of a connection, edited
// graphically (table windows over the selection grid) or as SQL text, run in a preview and
// stored as a query of the database document or as a view of the database.

#pragma once

#include <querydesign/addtabledlg.hxx>
#include <querydesign/joincontroller.hxx>
#include <querydesign/jointableview.hxx>
#include <querydesign/querydesign.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbcx/XAlterView.hxx>
#include <comphelper/propertycontainer.hxx>
#include <dbcommon/sqlparse.hxx>
#include <uitools/transfer.hxx>

#include <functional>
#include <memory>

class VclWindowEvent;

namespace dared
{

class OQueryContainerWindow;
class OQueryDesignView;

/** The commands the query designer adds to the join designs'. */
enum QueryFeatureId : sal_uInt16
{
    ID_BROWSER_ESACPEPROCESSING = 10720,
    ID_BROWSER_EXECUTE = 10721,
    ID_BROWSER_QUERY_VIEW_FUNCTIONS = 12297,
    ID_BROWSER_QUERY_VIEW_TABLES = 12298,
    ID_BROWSER_QUERY_VIEW_ALIASES = 12299,
    ID_BROWSER_QUERY_DISTINCT_VALUES = 12300,
    ID_BROWSER_CLEAR_QUERY = 12295,
    ID_QUERY_PREVIEW = 12303,
    ID_BROWSER_EDITDOC = 6312,
    ID_EDIT_CUT = 5710,
    ID_EDIT_COPY = 5711,
    ID_EDIT_PASTE = 5712,
    ID_CHANGE_DESIGN_MODE = 42
};

/** The messages of the controller. */
enum QueryControllerResId : sal_uInt16
{
    STR_QUERY_UNDO_CLEAR = 19377,
    STR_QRY_SYNTAX_TITLE = 19397,
    STR_QUERYDESIGN_NO_VIEW_SUPPORT = 19398,
    STR_QUERYDESIGN_NO_VIEW_ASK = 19399,
    STR_QUERY_SAVEMODIFIED = 19415,
    STR_QRY_EMPTY_DESIGN = 19429,
    STR_QRY_EMPTY_TEXT = 19430,
    STR_ERROR_PARSING_STATEMENT = 19416,
    STR_INFO_OPENING_IN_SQL_VIEW = 19417,
    STR_OBJECT_KINDS = 19418,
    STR_NO_ALTER_VIEW_SUPPORT = 19420,
    STR_DATASOURCE_DELETED = 19580,
    STR_QRY_NEW_QUERY = 19582,
    STR_QRY_NEW_VIEW = 19583
};

/** The kind of object edited, as the "CommandType" argument gives it. */
enum class QueryObjectKind : sal_Int32
{
    View = 0,
    Query = 1,
    Command = 2
};

/** The alias of a table added under that name: the name without double quotes, else with
    "_1", "_2" ... where a window has it already. */
rtl::OUString uniqueTableAlias(const OJoinTableView::OTableWindowMap& rWindows,
                               const rtl::OUString& rName);

/** The mutex and listeners of the query controller's properties, made before them. */
struct OQueryControllerPropertyBroadcast
{
    osl::Mutex m_aPropertyMutex;
    cppo::OBroadcastHelper m_aPropertyBroadcast{m_aPropertyMutex};
};

/** Besides the design: the read-only bound properties "ActiveCommand" (the statement) and
    "EscapeProcessing". */
class OQueryController : public OJoinController,
                         public IAddTableDialogContext,
                         private OQueryControllerPropertyBroadcast,
                         public comphelper::OPropertyContainer
{
public:
    static constexpr sal_Int32 PROPERTY_ID_ESCAPE_PROCESSING = 11;
    static constexpr sal_Int32 PROPERTY_ID_ACTIVE_COMMAND = 56;

    /** What the save dialog gives: the name, and the catalog and schema of a view. */
    struct SaveTarget
    {
        rtl::OUString aName;
        rtl::OUString aCatalog;
        rtl::OUString aSchema;
    };
    /** Asked for the name to save under; false cancels. */
    typedef std::function<bool(SaveTarget&)> NameAsker;

    explicit OQueryController(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OQueryController() override;

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    static rtl::OUString getViewImplementationName_Static();
    static orv::Sequence<rtl::OUString> getViewServiceNames_Static();
    static orv::Reference<orv::XInterface>
    CreateView(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    void acquire() noexcept override { OJoinController::acquire(); }
    void release() noexcept override { OJoinController::release(); }
    orv::Any queryInterface(const orv::Type& rType) override;
    orv::Sequence<orv::Type> getTypes() override;
    orv::Reference<com::tav::quor::beans::XPropertySetInfo> getPropertySetInfo() override;
    cppo::IPropertyArrayHelper& getInfoHelper() override;

    OJoinTableView* joinTableView() const override;
    bool mayAddQueries() const override;
    bool Construct(Window* pParent = nullptr) override;
    FeatureState GetState(sal_uInt16 nId) const override;
    void Execute(sal_uInt16 nId,
                 const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void setModified(bool bModified) override;
    bool suspend(bool bSuspend) override;
    /** Whether unsaved changes may go: RET_YES when they were saved or there are none,
        RET_NO when the user lets them go, RET_CANCEL when they stay. */
    short askToSaveChanges();
    /** The design as it was loaded or last saved; nothing left to undo. */
    void reloadDesign();
    /** Edit Mode on or off; off over unsaved changes asks about them first. */
    void toggleEditMode();
    void dispose() override;

    // ---- the add-table dialog --------------------------------------------------------------
    orv::Reference<com::tav::quor::qdbc::XConnection> connection() const override
    {
        return getConnection();
    }
    bool viewsAllowed() const override { return true; }
    bool queriesAllowed() const override { return mayAddQueries(); }
    bool additionAllowed() const override;
    /** A window for the table under the alias (the table's name when empty), made unique. */
    void addTableObject(const rtl::OUString& rQualifiedName,
                        const rtl::OUString& rAliasName) override;
    void dialogClosing(OAddTableDlg& rDialog) override;
    OAddTableDlg* addTableDialog() const { return m_pAddTableDialog.get(); }

    // ---- the statement -------------------------------------------------------------------
    void setActiveCommand(const rtl::OUString& rText, bool bNotify);
    const rtl::OUString& statement() const { return m_sStatement; }
    void changeEscapeProcessing(bool bEscape);
    bool escapeProcessing() const { return m_bEscapeProcessing; }
    /** The statement as the database is to run it; empty (the error shown) when it is
        empty or does not parse. */
    rtl::OUString statementForExecution(bool bNotify);
    /** The SELECT statement the design makes; empty when it cannot (the reason shown). */
    rtl::OUString composeFromDesign();
    /** Reads the statement into the design, windows and grid; false (the message shown or
        collected) when the design cannot show it. */
    bool fillDesignFromStatement(const rtl::OUString& rStatement,
                                 std::vector<DesignMessage>* pErrors);

    QueryObjectKind objectKind() const { return m_eKind; }
    bool isView() const { return m_eKind == QueryObjectKind::View; }
    const rtl::OUString& objectName() const { return m_sName; }
    bool isGraphicalDesign() const { return m_bGraphicalDesign; }
    bool isDistinct() const { return m_bDistinct; }
    void setDistinct(bool b) { m_bDistinct = b; }
    sal_Int32 splitterPosition() const { return m_aLayout.nSplitterPosition; }
    void setSplitterPosition(sal_Int32 n) { m_aLayout.nSplitterPosition = n; }
    sal_Int32 invisibleRows() const { return m_aLayout.nInvisibleRows; }
    void setInvisibleRows(sal_Int32 n) { m_aLayout.nInvisibleRows = n; }
    OTableFields& fieldDescriptions() { return m_aFields; }
    OTableFields& unusedFieldDescriptions() { return m_aUnusedFields; }
    sal_Int32 storedColumnWidth(sal_Int32 nIndex) const;
    /** The widths the stored layout gives the columns that still hold the stored fields. */
    void applyStoredColumnWidths(const OTableFields& rFields) const;
    void clearFieldDescriptions() { m_aFields.clear(); }
    const connectivity::OSQLParser& parser() const { return m_aParser; }
    /** The design as the statement code sees it: the windows' tables, joins and fields. */
    OQueryDesign currentDesign();
    QueryDesignContext designContext() const;

    OQueryContainerWindow* containerWindow() const { return m_pContainer; }
    OQueryDesignView* designView() const;

    /** Saves the design as a query of the data source, or as a view; false when it was not
        stored (the reason shown). */
    bool storeDesign(bool bSaveAs);
    /** Runs the statement; its rows appear in the preview below the design. */
    void executeInPreview();
    /** Switches between the design and the SQL text; false when it stayed. */
    bool switchDesignMode();
    /** Instead of the save dialog (tests). */
    void setNameAsker(NameAsker aAsker) { m_aNameAsker = std::move(aAsker); }

protected:
    void impl_initialize() override;
    /** The join controller's; left without a connection, a design goes on as its SQL text. */
    void reconnect(bool bUI) override;
    void describeSupportedFeatures() override;
    rtl::OUString getPrivateTitle() const override;
    void onLoadedMenu(
        const orv::Reference<com::tav::quor::frame::XLayoutManager>& xLayoutManager) override;

private:
    static bool
    takesDerivedTables(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    void readArguments();
    void loadDefinition();
    bool switchViewMode(std::vector<DesignMessage>* pErrors);
    void updateToolbars(bool bGraphical);
    orv::Reference<com::tav::quor::container::XNameAccess> objectContainer() const;
    bool askForObjectName(const orv::Reference<com::tav::quor::container::XNameAccess>& xElements,
                          bool bSaveAs);
    void writeObject(const orv::Reference<com::tav::quor::container::XNameAccess>& xElements,
                     const rtl::OUString& rText, bool bSaveAs);
    void replaceView(const orv::Reference<com::tav::quor::container::XNameAccess>& xElements,
                     const rtl::OUString& rText);
    void makeView(const orv::Reference<com::tav::quor::container::XNameAccess>& xElements,
                  const rtl::OUString& rText);
    orv::Sequence<com::tav::quor::beans::PropertyValue> layoutInformation();
    rtl::OUString objectKindName() const;
    void showParseError(sal_uInt16 nId, const rtl::OUString& rDetail);
    bool hasDesignContent() const;
    DECL_LINK(OnOpenAddTable, void*);
    DECL_LINK(OnWindowInput, VclWindowEvent*);
    DECL_LINK(OnClipboardChanged, void*);

    rtl::Reference<TransferableClipboardListener> m_xClipboardListener;
    connectivity::OSQLParser m_aParser;
    OTableFields m_aFields;
    OTableFields m_aUnusedFields;
    DesignLayout m_aLayout;
    rtl::OUString m_sStatement;
    /** The statement as loaded or last saved. */
    rtl::OUString m_sLoadedStatement;
    rtl::OUString m_sName;
    rtl::OUString m_sUpdateCatalogName;
    rtl::OUString m_sUpdateSchemaName;
    orv::Reference<com::tav::quor::qdbcx::XAlterView> m_xAlterView;
    // The statement of the stored view as it was read or last written: what a failed
    // replacement makes again where the view does not tell its own.
    rtl::OUString m_sStoredViewCommand;
    OQueryContainerWindow* m_pContainer = nullptr;
    std::unique_ptr<OAddTableDlg> m_pAddTableDialog;
    NameAsker m_aNameAsker;
    sal_uInt32 m_nAddTableEvent = 0;
    QueryObjectKind m_eKind = QueryObjectKind::Query;
    bool m_bEscapeProcessing = true;
    std::unique_ptr<cppo::OPropertyArrayHelper> m_pPropertyArray;
    bool m_bGraphicalDesign = false;
    bool m_bDistinct = false;
    bool m_bAddTableShown = false;
    // While the preview's browser loads (its messages run the event loop), the preview's
    // frame is neither replaced nor closed under it.
    bool m_bLoadingPreview = false;
    // The add-table dialog was closed by a switch to the SQL text and comes back with the design.
    bool m_bAddTableAwaitsDesign = false;
    bool m_bHaveParser = false;
    // Whether stored queries may go into FROM, found out once per connection.
    mutable const void* m_pProbedConnection = nullptr;
    mutable bool m_bSubqueriesInFrom = false;
};

} // namespace dared
