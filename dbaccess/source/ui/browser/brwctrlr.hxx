// The controller of a grid browser over one row set: it makes the row set and the view with
// its grid, loads the row set, and serves the record, sort, filter and search commands. The
// table and query browser fills in what the row set shows. The row set is reached through its
// interfaces only, so that any form (a row set of the data access core, or a form adapter
// standing in for another party's form) can be shown.

#pragma once

#include <controller/genericcontroller.hxx>
#include <browser/sbagrid.hxx>

#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/form/DatabaseParameterEvent.hxx>
#include <com/tav/quor/orv/XAggregation.hxx>
#include <com/tav/quor/qdbc/XRowSet.hxx>
#include <shapekit/fmsearch.hxx>
#include <dataaccess/querycomposer.hxx>

#include <guikit/timer.hxx>
#include <uitools/transfer.hxx>

#include <optional>

namespace dared
{

class OrvDataBrowserView;

/** The database field a grid column shows, as the row set's columns describe it. */
struct BoundField
{
    rtl::OUString Name;
    sal_Int32 Type = 0; // qdbc DataType
    bool IsSearchable = true;
    bool IsReadOnly = false;
    // as the result set's metadata describes the column
    sal_Int32 Precision = 0;
    sal_Int32 Scale = 0;
    sal_Int32 IsNullable = 2; // qdbc ColumnValue
    bool IsAutoIncrement = false;
    bool IsCurrency = false;
};

class QbaXDataBrowserController : public OGenericOrvController, public QbaGridListener
{
public:
    // Feature ids of the commands the browser serves.
    static constexpr sal_uInt16 ID_BROWSER_CUT = 5710;
    static constexpr sal_uInt16 ID_BROWSER_COPY = 5711;
    static constexpr sal_uInt16 ID_BROWSER_PASTE = 5712;
    static constexpr sal_uInt16 ID_BROWSER_REDO = 5700;
    static constexpr sal_uInt16 ID_BROWSER_EDITDOC = 6312;
    static constexpr sal_uInt16 ID_BROWSER_DELETE_RECORD = 10610;
    static constexpr sal_uInt16 ID_BROWSER_SAVERECORD = 10627;
    static constexpr sal_uInt16 ID_BROWSER_UNDORECORD = 10630;
    static constexpr sal_uInt16 ID_BROWSER_REMOVEFILTER = 10711;
    static constexpr sal_uInt16 ID_BROWSER_SORTUP = 10712;
    static constexpr sal_uInt16 ID_BROWSER_SORTDOWN = 10713;
    static constexpr sal_uInt16 ID_BROWSER_ORDERCRIT = 10714;
    static constexpr sal_uInt16 ID_BROWSER_FILTERCRIT = 10715;
    static constexpr sal_uInt16 ID_BROWSER_AUTOFILTER = 10716;
    static constexpr sal_uInt16 ID_BROWSER_FILTERED = 10723;
    static constexpr sal_uInt16 ID_BROWSER_REFRESH = 10724;
    static constexpr sal_uInt16 ID_BROWSER_SEARCH = 10725;
    static constexpr sal_uInt16 ID_BROWSER_INSERT_ROW = 12147;

    // Texts of the module's resource file.
    static constexpr sal_uInt16 STR_QUERY_DELETE_ROWS = 19200;
    static constexpr sal_uInt16 STR_QUERY_SAVE_RECORD = 19201;
    static constexpr sal_uInt16 STR_AUTOFILTER_ERROR = 19203;
    static constexpr sal_uInt16 STR_UNDO_RECORD_TITLE = 19205;
    static constexpr sal_uInt16 STR_SAVE_RECORD_TITLE = 19207;
    static constexpr sal_uInt16 STR_GRID_MODEL_NAME = 19208;
    static constexpr sal_uInt16 STR_SORT_ERROR = 19219;

    explicit QbaXDataBrowserController(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~QbaXDataBrowserController() override;

    /** Also the form's controller: the form controller, tab controller and focus listener of
        the aggregated form controller object. */
    orv::Any queryInterface(const orv::Type& rType) override;
    orv::Sequence<orv::Type> getTypes() override;

    /** Makes the row set, the view with its grid, attaches the listeners and loads. False
        when the row set cannot be prepared or the view not made; what was made stays. */
    bool Construct(Window* pParent) override;
    /** Drops the listeners, the row set and the view. */
    void dispose() override;

    // XController: asks whether to save a changed record.
    bool suspend(bool bSuspend) override;
    /** The frame's activation runs the timer that refreshes the clipboard commands, its
        deactivation stops it. */
    void frameAction(const com::tav::quor::frame::FrameActionEvent& rEvent) override;

    // QbaGridListener
    void currentRowMoved() override;
    void currentColumnMoved() override;
    void rowSelectionChanged() override {}
    void cellEditStarted() override;
    void cellEditEnded() override;
    void cellSelectionMayHaveChanged() override;
    /** The import of rows dropped on the grid tells its own errors: the row set's are not
        shown a second time while it runs. */
    void dropImportStarting() override { listenToRowSetErrors(false); }
    void dropImportFinished() override { listenToRowSetErrors(true); }

    const orv::Reference<com::tav::quor::qdbc::XRowSet>& rowSetRef() const { return m_xRowSet; }
    void listenToRowSetErrors(bool bListen);
    /** The grid's model: its columns show the row set's, the row set is its parent. */
    const rtl::Reference<FmGridModel>& getGridModel() const { return m_xGridModel; }
    rtl::Reference<dataaccess::OSingleSelectQueryComposer> getQueryComposer() const
    {
        return m_xParser;
    }
    OrvDataBrowserView* getBrowserView() const;
    /** A column of the grid model's kind for the field, bound to it. */
    orv::Reference<com::tav::quor::beans::XPropertySet> createGridColumn(const BoundField& rField);
    /** The grid column type a field of the data type is shown in. */
    static const char16_t* gridColumnKindOf(sal_Int32 nType);
    QbaGridControl* getGridWindow() const;
    /** A grid cell's text went into the row. */
    virtual void modified();
    bool isRecordModified() const { return m_bRecordModified; }
    bool isLoadCanceled() const { return m_bLoadCanceled; }

    /** The row set changed one of its properties. */
    virtual void propertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent);
    /** The row set asks for the values of its statement's parameters. */
    bool approveParameter(const com::tav::quor::form::DatabaseParameterEvent& rEvent);
    /** The row set reports an SQL error it did not throw: shown in the error dialog. */
    void sqlErrorOccured(const orv::Any& rReason);
    /** A form that was the row set let go of its rows: no composer until it is loaded again. */
    void rowSetUnloaded();

protected:
    /** The frame's actions reach the form controller object too. */
    void startFrameListening(const orv::Reference<com::tav::quor::frame::XFrame>& xFrame) override;
    void stopFrameListening(const orv::Reference<com::tav::quor::frame::XFrame>& xFrame) override;

    // Hooks of the browsers.
    /** The row set shown (a row set of the data access core unless a browser makes another);
        null aborts Construct. */
    virtual orv::Reference<com::tav::quor::qdbc::XRowSet> createRowSetComponent();
    /** What the row set shows; false aborts Construct. */
    virtual bool prepareRowSet(const orv::Reference<com::tav::quor::qdbc::XRowSet>& xRowSet) = 0;
    /** The first load; the base loads the row set and is content with any result. */
    virtual bool loadRowSetAtStart();
    /** The composer follows the loaded statement, the bound fields the row set's columns,
        and the grid shows the row set. */
    virtual void onRowSetLoaded();
    /** Whether the grid shows every column of the loaded row set (its columns are made on
        each load); else the browser's grid model has the columns it shows. */
    virtual bool showsAllColumns() const { return false; }
    virtual void onLoadFailure();
    virtual bool prepareReload() { return false; }
    virtual void completeReload() {}

    /** Runs (again) the row set's command. An SQL error is shown, the composer dropped and
        false returned; the rows shown before stay. */
    bool loadOrReloadRowSet();
    /** Saves the current record, after asking when bAskUser: false when the user cancelled
        or the save failed, so the caller stops. */
    bool storeModifiedRecord(bool bAskUser);
    bool commitActiveCell();
    /** Whether the loaded cursor stands on something the commands can work on. */
    bool isCursorUsable() const;
    /** Whether rows may be inserted into the loaded row set: its first row of an empty table
        among them, where the cursor stands on nothing else. */
    bool takesInserts() const;
    bool hasRowSetAndGridModel() const { return m_xRowSet.is() && getGridWindow() != nullptr; }
    /** The number of the loaded row set's columns; 0 while it has none. */
    sal_Int32 rowSetColumnCount() const;
    /** The row set's property; void when it has no such property. */
    orv::Any rowSetProperty(const char16_t* pName) const;
    void setRowSetProperty(const char16_t* pName, const orv::Any& rValue);
    /** The bound field of the grid's current column; none for an unbound one. */
    std::optional<BoundField> getCurrentBoundField() const;
    void setRecordModified(bool bModified);
    /** An SQL error of the row set or of a command, shown in the error dialog. */
    void errorOccured(const com::tav::quor::qdbc::SQLException& rError);

    void describeSupportedFeatures() override;
    FeatureState GetState(sal_uInt16 nId) const override;
    void Execute(sal_uInt16 nId,
                 const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;

    /** The bound fields of the grid's columns, by model position. */
    std::vector<BoundField> m_aBoundFields;

private:
    class FormControllerImpl;
    friend class FormControllerImpl;

    orv::Reference<orv::XInterface> xSelf();

    FeatureState getStateImpl(sal_uInt16 nId) const;
    bool isRowPositionUsable() const;
    bool rowSetBool(const char16_t* pName) const;
    sal_Int32 rowSetInt(const char16_t* pName) const;
    rtl::OUString rowSetString(const char16_t* pName) const;
    void listenToRowSet(bool bListen);
    /** The loaded row set's columns; none while it has none. */
    std::vector<BoundField> readBoundFields() const;
    /** The grid gets one column for each bound field, unless it shows these columns already. */
    void initializeGridColumns();
    void sortByCurrentField(bool bAscending);
    void autoFilterByCurrentField();
    /** Lets the order or filter criteria dialog rewrite the composer's order or filter and
        applies a change to the row set. */
    void runCriteriaDialog(bool bFilter);
    void applyComposerOrder(const rtl::OUString& rPreviousOrder);
    void applyComposerFilter(const rtl::OUString& rPreviousFilter, bool bPreviousApply,
                             const rtl::OUString& rPreviousHaving);
    void restoreAfterFailedReload();
    void removeFilterAndSort();
    void undoRecord();
    void toggleEditing();
    void deleteRecords();
    void invalidateClipboardFeatures();
    // Cut, copy and paste of the edited cell's text: the states are refreshed while a cell is
    // edited and whenever the clipboard changes.
    FeatureState editClipboardState(sal_uInt16 nId) const;
    void executeEditClipboard(sal_uInt16 nId);
    DECL_LINK(OnClipboardTimer, void*);
    DECL_LINK(OnClipboardChanged, void*);
    void runRecordSearch();
    void setGridSearchLook(bool bSearching);
    sal_uInt32 collectSearchFields(FmSearchContext& rContext);
    void onSearchHit(const FmFoundRecordInformation& rInfo);
    void onSearchCanceled(const FmFoundRecordInformation& rInfo);

    orv::Reference<com::tav::quor::qdbc::XRowSet> m_xRowSet;
    orv::Reference<com::tav::quor::beans::XPropertySet> m_xRowSetProps;
    rtl::Reference<FmGridModel> m_xGridModel;
    rtl::Reference<dataaccess::OSingleSelectQueryComposer> m_xParser;
    // Hears the row set's property changes and parameter requests for the controller.
    orv::Reference<com::tav::quor::beans::XPropertyChangeListener> m_xRowSetListener;
    rtl::OUString m_aSaveRecordTitle;
    rtl::OUString m_aUndoRecordTitle;
    bool m_bRecordModified = false;
    bool m_bLoadCanceled = false;
    bool m_bErrorOccured = false;
    sal_Int32 m_nFormActionNestingLevel = 0;
    AutoTimer m_aClipboardStateTimer;
    rtl::Reference<TransferableClipboardListener> m_xClipboardListener;
    // The aggregated form controller; the controller is its delegator.
    orv::Reference<orv::XAggregation> m_xFormControllerAggregate;
    FormControllerImpl* m_pFormControllerImpl = nullptr;
};

} // namespace dared
