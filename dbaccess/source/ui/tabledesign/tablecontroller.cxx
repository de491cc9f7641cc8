// The table designer's controller: loading a table into design rows, the commands and their
// states, and writing the design back as a new table or by altering the stored one.
#include <tabledesign/tablecontroller.hxx>
#include <dlg/indexdialog.hxx>
#include <dlg/saveas.hxx>
#include <dlg/sqlmessage.hxx>
#include <controller/designcomponent.hxx>

#include <tabledesign/designcatalog.hxx>
#include <tabledesign/tabledesignview.hxx>
#include <tabledesign/tableeditor.hxx>

#include <misc/dbuitools.hxx>
#include <misc/dsmeta.hxx>
#include <misc/moduledbu.hxx>
#include <misc/objectnamecheck.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XAlterTable.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/dsntypes.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/ddlstatements.hxx>
#include <dbcommon/dbexception.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>

#include <algorithm>
#include <memory>
#include <set>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace ColumnValue = com::tav::quor::qdbc::ColumnValue;
namespace DataType = com::tav::quor::qdbc::DataType;
namespace KeyType = com::tav::quor::qdbcx::KeyType;
using rtl::OUString;

namespace
{

// Loads a stored table into design rows, answers the commands on them and writes them back.
// impl_initialize binds the named table, reads the database's types and then fills m_aRows; the
// view edits those rows. saveTable either builds a descriptor and appends it as a new table, or
// alters the stored columns one by one and then drops, adds and re-keys what is left. m_xTable,
// m_sTableName and m_bNew together say whether the design has a stored table, and they change when
// the table or the connection goes away.
constexpr char16_t STR_SAVE_QUESTION[] =
    u"The table has been changed. Do you want to save the changes?";
constexpr char16_t STR_DROP_EMPTY_TABLE[] =
    u"All columns of the table have been removed. Do you want to delete the table?";
constexpr char16_t STR_NO_TABLES[] = u"The connection cannot create tables.";
constexpr char16_t STR_TYPE_INFO_FAILED[] = u"The types of the database could not be read.";
constexpr char16_t STR_DUPLICATE_NAME[] = u"The column \"$column$\" is in the table twice.";
constexpr char16_t STR_AUTO_KEY[] =
    u"No primary key is defined. A primary key identifies each record of the table, and some "
    u"databases need one to change the data. Do you want to create one now?";
constexpr char16_t STR_ALTER_FAILED[] =
    u"The column \"$column$\" could not be changed. Should it be deleted and appended with the "
    u"new settings instead? Its data are then lost.";
constexpr char16_t STR_DROP_KEY_COLUMN[] =
    u"The column \"$column$\" belongs to the primary key. If it is deleted, the primary key is "
    u"deleted too. Do you really want to go on?";
constexpr char16_t STR_SAVE_ERRORS[] = u"Errors occurred while saving the table.";
constexpr char16_t STR_DROP_FAILED[] = u"The column \"$column$\" could not be deleted.";
constexpr char16_t STR_TABLE_EXISTS[] = u"A table named \"#\" exists already.";
constexpr char16_t STR_SAVE_BEFORE_INDEX[] =
    u"The table must be saved before indexes can be designed. Do you want to save it now?";
constexpr char16_t STR_UNTITLED[] = u"Table";
constexpr char16_t STR_TABLE_DESIGN[] = u"Table Design";

// Replaces the first occurrence of the token only, so a column name that happens to contain the
// token text is not expanded a second time.
OUString replaced(const char16_t* pText, const char16_t* pToken, const OUString& rWith)
{
    return OUString(pText).replaceFirst(OUString(pToken), rWith);
}

// Catches only the unknown property; other exceptions reach the caller. A value of another type
// fails the extraction and leaves the default as well. The property set must not be null, unlike
// in hasProperty.
template <class T>
T readProperty(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName,
               const T& rDefault = T())
{
    T aValue = rDefault;
    try
    {
        xSet->getPropertyValue(pName) >>= aValue;
    }
    catch (const beans::UnknownPropertyException&)
    {
        // A column without the property keeps the default.
        cppo::logDroppedException();
    }
    return aValue;
}

// Null sets and sets without property info count as not having the property, so callers can test
// an optional setting before they read or write it.
bool hasProperty(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* pName)
{
    const orv::Reference<beans::XPropertySetInfo> xInfo =
        xSet.is() ? xSet->getPropertySetInfo() : nullptr;
    return xInfo.is() && xInfo->hasPropertyByName(pName);
}

// "Align" of a column from a justification (0 standard, 1 left, 2 centre, 3 right) and back.
sal_Int32 alignOfJustification(sal_Int32 nJustify)
{
    // Standard and left both become Align 0. The way back gives 1 for Align 0, so a column set to
    // standard comes back as left after a reload: 0 to Align 0 to 1.
    return nJustify == 2 ? 1 : nJustify == 3 ? 2 : 0;
}
sal_Int32 justificationOfAlign(sal_Int32 nAlign)
{
    return nAlign == 1 ? 2 : nAlign == 2 ? 3 : 1;
}

// Compares column by column in order, so the same settings in another order count as different.
// The form of std::equal with both ends also tells lists of unequal length apart without reading
// past the shorter one.
bool sameColumnSettings(const dataaccess::ObjectDisplaySettings& a,
                        const dataaccess::ObjectDisplaySettings& b)
{
    const auto same =
        [](const dataaccess::ColumnDisplaySettings& x, const dataaccess::ColumnDisplaySettings& y)
    {
        return x.Name == y.Name && x.Width == y.Width && x.Hidden == y.Hidden &&
               x.Align == y.Align && x.FormatKey == y.FormatKey && x.HelpText == y.HelpText &&
               x.ControlDefault == y.ControlDefault;
    };
    return std::equal(a.Columns.begin(), a.Columns.end(), b.Columns.begin(), b.Columns.end(), same);
}

// A null key or a Type that is no sal_Int32 gives false, so the loops over the keys can pass each
// element without checking it first.
bool isPrimaryKey(const orv::Reference<beans::XPropertySet>& xKey)
{
    sal_Int32 nType = 0;
    return xKey.is() && (xKey->getPropertyValue(u"Type") >>= nType) && nType == KeyType::PRIMARY;
}

struct TableNames
{
    static const char16_t* implementationName() { return u"org.lumivex.comp.vov.OTableDesign"; }
    static const char16_t* serviceName() { return u"com.tav.quor.qdb.TableDesign"; }
};

} // namespace

OTableController::OTableController(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : OSingleDocumentController(xORB), m_sTypeNames(ModuleResString(19568))
{
    InvalidateAll();
    // Stands in for a column whose type matches no entry of the database's type list:
    // readTableColumns assigns it so that such a column still gets a field description and shows
    // up in the design.
    m_pDefaultTypeInfo = std::make_shared<OTypeInfo>();
    m_pDefaultTypeInfo->nType = DataType::OTHER;
    m_pDefaultTypeInfo->nSearchType = 3;
    // getToken counts from 0, so this is the 31st entry of the semicolon-separated type names.
    m_pDefaultTypeInfo->aUIName = m_sTypeNames.getToken(30, ';');
}

OTableController::~OTableController() = default;

OUString OTableController::getImplementationName_Static()
{
    return OUString(TableNames::implementationName());
}

orv::Sequence<OUString> OTableController::getSupportedServiceNames_Static()
{
    return {OUString(TableNames::serviceName())};
}

// The component reaches XInterface through more than one of its interfaces, so the cast names the
// one to go by.
orv::Reference<orv::XInterface>
OTableController::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    return static_cast<com::tav::quor::frame::XController2*>(
        new ODesignComponent<OTableController, TableNames>(xORB));
}

// The static cast holds because Construct sets an OTableDesignView as the view. The result can be
// null, and the callers test it before use.
OTableDesignView* OTableController::getDesignView() const
{
    return static_cast<OTableDesignView*>(getView());
}

// Turns a position in the type list into its type info. The index entries refer to entries of
// m_aTypeInfo, so the two are filled together by FillTypeInfo and have to stay in step. A position
// out of range gives null.
TOTypeInfoSP OTableController::getTypeInfoAt(sal_Int32 nPos) const
{
    if (nPos < 0 || size_t(nPos) >= m_aTypeInfoIndex.size())
        return nullptr;
    return m_aTypeInfoIndex[size_t(nPos)]->second;
}

TOTypeInfoSP OTableController::typeInfoByDataType(sal_Int32 nDataType) const
{
    return GetDefaultTypeInfo(m_aTypeInfo, nDataType);
}

void OTableController::describeSupportedFeatures()
{
    OSingleDocumentController::describeSupportedFeatures();
    implDescribeSupportedFeature(".orv:Redo", ID_REDO, 4);
    implDescribeSupportedFeature(".orv:Save", ID_SAVE, 4);
    implDescribeSupportedFeature(".orv:Undo", ID_UNDO, 4);
    implDescribeSupportedFeature(".orv:HelpMenu", ID_HELP_MENU, 1);
    implDescribeSupportedFeature(".orv:NewDoc", ID_NEW_DOC, 3);
    implDescribeSupportedFeature(".orv:SaveAs", ID_SAVE_AS, 3);
    implDescribeSupportedFeature(".orv:DBIndexDesign", ID_INDEX_DESIGN, 1);
    implDescribeSupportedFeature(".orv:EditDoc", ID_EDIT_DOC, 4);
    implDescribeSupportedFeature(".orv:Delete", ID_DELETE, 4);
}

// A row counts as a column as soon as it has a field description, named or not. The blank rows
// that readTableColumns appends have none and do not count.
bool OTableController::hasColumns() const
{
    return std::any_of(m_aRows.begin(), m_aRows.end(),
                       [](const OTableRowSP& p) { return p->GetActFieldDescr() != nullptr; });
}

FeatureState OTableController::GetState(sal_uInt16 nId) const
{
    FeatureState aState;
    const OTableDesignView* pView = getDesignView();
    // Cut, copy and paste act on the part of the view that has the focus, so they are off while
    // the focus is elsewhere. Deleting rows goes to the editor directly and does not need it.
    const bool bActive = pView && pView->HasChildPathFocus();
    switch (nId)
    {
    case ID_SAVE_AS:
        aState.bEnabled = isConnected() && isEditable() && hasColumns();
        break;
    case ID_SAVE:
        // A design whose columns have all been removed cannot be saved by this command; suspend
        // offers to drop the stored table instead.
        aState.bEnabled = isModified() && hasColumns();
        break;
    case ID_CLOSE_WIN:
        aState.bEnabled = true;
        break;
    case ID_CUT:
        aState.bEnabled = isEditable() && bActive && pView->canCut();
        break;
    case ID_COPY:
        aState.bEnabled = bActive && pView->canCopy();
        break;
    case ID_PASTE:
        aState.bEnabled = isEditable() && bActive && pView->canPaste();
        break;
    case ID_DELETE:
    {
        const OTableEditorCtrl* pEditor = pView ? pView->GetEditorCtrl() : nullptr;
        aState.bEnabled =
            isEditable() && pEditor && !pEditor->isReadOnly() && pEditor->canDeleteRows();
        break;
    }
    case ID_EDIT_DOC:
        aState.bChecked = isEditable();
        aState.bEnabled = m_bNew || isEditable();
        break;
    case ID_INDEX_DESIGN:
        // A changed design enables the command whatever the table supports, since openIndexDesign
        // saves first and only then looks at the table for its indexes. An unchanged one needs a
        // table that supplies them.
        aState.bEnabled =
            isConnected() && hasColumns() &&
            (isModified() || orv::Reference<qdbcx::XIndexesSupplier>(m_xTable, orv::QUERY).is());
        break;
    default:
        aState = OSingleDocumentController::GetState(nId);
    }
    return aState;
}

void OTableController::Execute(sal_uInt16 nId, const orv::Sequence<beans::PropertyValue>& rArgs)
{
    OTableDesignView* pView = getDesignView();
    switch (nId)
    {
    case ID_SAVE_AS:
        saveTable(true);
        break;
    case ID_SAVE:
        // The row being edited is committed first because saveTable works from m_aRows and not
        // from what stands in the editor.
        if (pView && pView->GetEditorCtrl())
            pView->GetEditorCtrl()->commitCurrentRow();
        saveTable(false);
        break;
    case ID_CUT:
        if (pView)
            pView->cutSelection();
        break;
    case ID_COPY:
        if (pView)
            pView->copySelection();
        break;
    case ID_PASTE:
        if (pView)
            pView->pasteClipboard();
        break;
    case ID_DELETE:
        if (OTableEditorCtrl* pEditor = pView ? pView->GetEditorCtrl() : nullptr)
            pEditor->deleteRows();
        break;
    case ID_EDIT_DOC:
        setEditable(!isEditable());
        if (pView)
            pView->setReadOnly(!isEditable());
        InvalidateFeature(ID_PASTE);
        break;
    case ID_INDEX_DESIGN:
        openIndexDesign();
        break;
    default:
        OSingleDocumentController::Execute(nId, rArgs);
    }
    // Runs after each command, handled here or by the base class, as carrying it out may have
    // changed its own state: a successful save, for instance, switches saving off.
    InvalidateFeature(nId);
}

// Indexes belong to a stored table, so an unsaved design is saved first; declining, or a save that
// fails, ends here. After the save m_xTable refers to the stored table, and its indexes and column
// names are read from there.
void OTableController::openIndexDesign()
{
    if ((m_bNew || isModified()) &&
        (QueryBox(getView(), WB_YES_NO | WB_DEF_YES, STR_SAVE_BEFORE_INDEX).Execute() != RET_YES ||
         !saveTable(false)))
        return;
    orv::Reference<container::XNameAccess> xIndexes;
    std::vector<OUString> aNames;
    try
    {
        if (const orv::Reference<qdbcx::XIndexesSupplier> xSupplier(m_xTable, orv::QUERY);
            xSupplier.is())
            xIndexes = xSupplier->getIndexes();
        if (const orv::Reference<qdbcx::XColumnsSupplier> xColumns(m_xTable, orv::QUERY);
            xColumns.is())
            for (const OUString& rName : xColumns->getColumns()->getElementNames())
                aNames.push_back(rName);
    }
    catch (const orv::Exception&)
    {
        // A table whose indexes cannot be read has none to design.
        cppo::logDroppedException();
    }
    if (!xIndexes.is())
        return;
    // The metadata uses 0 for no limit or an unknown one, so this start value also serves when
    // there is no connection or the question fails.
    sal_Int32 nMaxColumns = 0;
    try
    {
        if (isConnected())
            if (const orv::Reference<qdbc::XDatabaseMetaData> xMeta =
                    getConnection()->getMetaData();
                xMeta.is())
                nMaxColumns = xMeta->getMaxColumnsInIndex();
    }
    catch (const qdbc::SQLException&)
    {
        // Without the limit the database judges the index when it is written.
        cppo::logDroppedException();
    }
    DbaIndexDialog aDialog(getView(), aNames, xIndexes, getConnection(), getORB(), nMaxColumns);
    aDialog.Execute();
}

// The state of the index command depends on isModified, so it has to be asked again whenever the
// flag is set.
void OTableController::setModified(bool bModified)
{
    OSingleDocumentController::setModified(bModified);
    InvalidateFeature(ID_INDEX_DESIGN);
}

bool OTableController::Construct(Window* pParent)
{
    setView(new OTableDesignView(pParent, *this, getORB()));
    OSingleDocumentController::Construct(pParent);
    return true;
}

orv::Reference<qdbcx::XTablesSupplier> OTableController::tablesSupplier() const
{
    return m_xTablesSupplier;
}

// Runs in three steps that build on each other: bind the table, read the types, read the columns.
// A failure in the first leaves a new design; a failure in the second is shown and passed on,
// because rows cannot be given a type without the list.
void OTableController::impl_initialize()
{
    try
    {
        OSingleDocumentController::impl_initialize();
        getInitParams().get(u"CurrentTable", m_sTableName);
        ReadConnectionAutoIncrementSettings(getConnection(), m_bAutoIncrementEnabled,
                                            m_sAutoIncrementValue);
        // Comes before bindTableByName, which looks the table up in this supplier. The supplier is
        // kept for the later saves too.
        m_xTablesSupplier = designTablesSupplier(getConnection());
        bindTableByName();
    }
    catch (const orv::Exception&)
    {
        // A table that cannot be bound leaves a new design.
        cppo::logDroppedException();
    }
    try
    {
        // Has to be done before readTableColumns, which matches the stored columns against
        // m_aTypeInfo.
        FillTypeInfo(getConnection(), m_sTypeNames, m_aTypeInfo, m_aTypeInfoIndex);
    }
    catch (const qdbc::SQLException&)
    {
        ErrorBox(getView(), WB_OK | WB_DEF_OK, STR_TYPE_INFO_FAILED).Execute();
        throw;
    }
    try
    {
        readTableColumns();
        if (OTableDesignView* pView = getDesignView())
            pView->initialize();
        // Filling the rows is no change by the user, so the undo list and the modified flag start
        // out empty after it.
        getUndoMgr().Clear();
        setModified(false);
    }
    catch (const orv::Exception&)
    {
        // What was read stays.
        cppo::logDroppedException();
    }
}

// Adds or removes this controller as listener on the bound table and does nothing without one.
// Call it with false before m_xTable is cleared, or the old table keeps the controller as a
// listener. The same base is named for adding and removing, so both pass the same listener.
void OTableController::listenToTable(bool bListen)
{
    const orv::Reference<lang::XComponent> xComponent(m_xTable, orv::QUERY);
    if (!xComponent.is())
        return;
    const orv::Reference<lang::XEventListener> xThis(
        static_cast<com::tav::quor::frame::XFrameActionListener*>(this));
    if (bListen)
        xComponent->addEventListener(xThis);
    else
        xComponent->removeEventListener(xThis);
}

// Looks m_sTableName up and binds it. When the name is empty, the supplier is missing or the table
// is not listed, it returns with m_bNew and the editable state untouched; callers test m_xTable
// afterwards to see whether it worked.
void OTableController::bindTableByName()
{
    if (m_sTableName.isEmpty())
        return;
    const orv::Reference<qdbcx::XTablesSupplier> xSupplier = tablesSupplier();
    if (!xSupplier.is())
        return;
    const orv::Reference<container::XNameAccess> xTables = xSupplier->getTables();
    if (!xTables.is() || !xTables->hasByName(m_sTableName))
        return;
    xTables->getByName(m_sTableName) >>= m_xTable;
    if (!m_xTable.is())
        return;
    listenToTable(true);
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = getMetaData();
    bool bEditable = xMeta.is() && !xMeta->isReadOnly();
    // Altering or dropping columns alone makes the table worth editing. When neither is possible,
    // adding columns decides: a table that only takes new columns is still editable, and its
    // stored rows are locked one by one.
    if (bEditable && !canAlterColumns() && !canDropColumns())
        bEditable = canAddColumns();
    setEditable(bEditable);
    // On the first load the rows are still empty and this does nothing; it matters when a table is
    // bound again under an existing design, after a save or a change of connection.
    if (!bEditable)
        for (const OTableRowSP& pRow : m_aRows)
            pRow->SetReadOnly(true);
    m_bNew = false;
    InvalidateAll();
}

// Without a stored table the design is free to change. With one, the table object itself has to
// offer XAlterTable.
bool OTableController::canAlterColumns() const
{
    return !m_xTable.is() || orv::Reference<qdbcx::XAlterTable>(m_xTable, orv::QUERY).is();
}

// Two ways count: a column container that takes XAppend, or metadata that reports ALTER TABLE with
// ADD COLUMN. A database that fails to answer is taken as unable.
bool OTableController::canAddColumns() const
{
    if (!m_xTable.is())
        return true;
    try
    {
        const orv::Reference<qdbcx::XColumnsSupplier> xSupplier(m_xTable, orv::QUERY);
        if (xSupplier.is() &&
            orv::Reference<qdbcx::XAppend>(xSupplier->getColumns(), orv::QUERY).is())
            return true;
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = getMetaData();
        return xMeta.is() && xMeta->supportsAlterTableWithAddColumn();
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

bool OTableController::canDropColumns() const
{
    if (!m_xTable.is())
        return true;
    try
    {
        const orv::Reference<qdbcx::XColumnsSupplier> xSupplier(m_xTable, orv::QUERY);
        const orv::Reference<container::XNameAccess> xColumns =
            xSupplier.is() ? xSupplier->getColumns() : nullptr;
        // An empty container does not prove that columns can be dropped, so in that case the
        // metadata is asked.
        if (orv::Reference<qdbcx::XDrop>(xColumns, orv::QUERY).is() && xColumns->hasElements())
            return true;
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = getMetaData();
        return xMeta.is() && xMeta->supportsAlterTableWithDropColumn();
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

bool autoValueNeedsPrimaryKey(const OUString& rURL)
{
    const dataaccess::DATASOURCE_TYPE eType = dataaccess::ODsnTypeCollection().getType(rURL);
    return DataSourceMetaData(eType).GetFeatureFlags().bOtherSettings;
}

bool OTableController::autoIncrementRequiresPrimaryKey() const
{
    const orv::Reference<beans::XPropertySet> xSource(getDataSource(), orv::QUERY);
    OUString aURL;
    try
    {
        if (xSource.is())
            xSource->getPropertyValue(u"URL") >>= aURL;
    }
    catch (const orv::Exception&)
    {
        // A source without its URL is of no kind that ties the auto value to the key.
        cppo::logDroppedException();
    }
    return autoValueNeedsPrimaryKey(aURL);
}

// Gives the index of the first row without a field or without a name, or -1 when each row holds a
// named column.
sal_Int32 OTableController::firstFreeRowIndex() const
{
    for (size_t i = 0; i < m_aRows.size(); ++i)
    {
        const TableFieldDescription* pField = m_aRows[i]->GetActFieldDescr();
        if (!pField || pField->GetName().isEmpty())
            return sal_Int32(i);
    }
    return -1;
}

// Rebuilds m_aRows from the bound table; without a table or metadata only blank rows result. Undo
// list, view and modified flag are left to the callers.
void OTableController::readTableColumns()
{
    m_aRows.clear();
    const orv::Reference<qdbcx::XColumnsSupplier> xSupplier(m_xTable, orv::QUERY);
    if (xSupplier.is() && getMetaData().is())
    {
        const orv::Reference<container::XNameAccess> xColumns = xSupplier->getColumns();
        for (const OUString& rName : xColumns->getElementNames())
        {
            orv::Reference<beans::XPropertySet> xColumn;
            xColumns->getByName(rName) >>= xColumn;
            if (!xColumn.is())
                continue;
            auto pRow = std::make_shared<OTableRow>();
            // Stored columns are locked by whether columns can be altered, the blank rows further
            // down by whether columns can be added. A table may allow one and not the other.
            pRow->SetReadOnly(!canAlterColumns());
            const sal_Int32 nType = readProperty<sal_Int32>(xColumn, u"Type");
            const sal_Int32 nScale = readProperty<sal_Int32>(xColumn, u"Scale");
            const sal_Int32 nPrecision = readProperty<sal_Int32>(xColumn, u"Precision");
            const bool bAuto = readProperty<bool>(xColumn, u"IsAutoIncrement");
            bool bForced = false;
            TOTypeInfoSP pType = GetTypeInfoFromType(m_aTypeInfo, nType,
                                                     readProperty<OUString>(xColumn, u"TypeName"),
                                                     u"x", nPrecision, nScale, bAuto, bForced);
            if (!pType)
                pType = m_pDefaultTypeInfo;
            // The type goes first: a row gets its field description with its type, and the pointer
            // fetched next would be null without it.
            pRow->SetFieldType(pType, bForced);
            TableFieldDescription* pField = pRow->GetActFieldDescr();
            // The container's name: some column objects leave their "Name" empty.
            pField->SetName(rName);
            if (hasProperty(xColumn, u"FormatKey"))
                pField->SetFormatKey(readProperty<sal_Int32>(xColumn, u"FormatKey"));
            // Kept so that saving the design writes back how the grid showed the column.
            pField->readGridSettings(xColumn);
            if (hasProperty(xColumn, u"HelpText"))
                pField->SetDescription(readProperty<OUString>(xColumn, u"HelpText"));
            pField->SetAutoIncrement(bAuto);
            if (hasProperty(xColumn, u"Align"))
                pField->SetAlign(justificationOfAlign(readProperty<sal_Int32>(xColumn, u"Align")));
            pField->SetCurrency(readProperty<bool>(xColumn, u"IsCurrency"));
            pField->SetIsNullable(readProperty<sal_Int32>(xColumn, u"IsNullable"));
            if (hasProperty(xColumn, u"ControlDefault"))
                pField->SetControlDefault(xColumn->getPropertyValue(u"ControlDefault"));
            // Precision and scale come from the stored column and are set after the type, so the
            // column's own size stands.
            pField->SetPrecision(nPrecision);
            pField->SetScale(nScale);
            m_aRows.push_back(pRow);
        }
    }
    // Needs the names set above, because key columns are matched to rows by name.
    markPrimaryKeyRows();
    // Tops the rows up with blank ones so that there is room to type. A table with 3 columns gets
    // MIN_ROWS - 3 of them; one with MIN_ROWS columns or more gets none.
    while (m_aRows.size() < MIN_ROWS)
    {
        auto pRow = std::make_shared<OTableRow>();
        pRow->SetReadOnly(!canAddColumns());
        m_aRows.push_back(pRow);
    }
}

// Matches the key's columns to rows by exact name, as both come from the same table. The inner
// loop stops at the first match.
void OTableController::markPrimaryKeyRows()
{
    const orv::Reference<container::XNameAccess> xKeyColumns = primaryKeyColumns();
    if (!xKeyColumns.is())
        return;
    for (const OUString& rName : xKeyColumns->getElementNames())
        for (const OTableRowSP& pRow : m_aRows)
            if (pRow->GetActFieldDescr() && pRow->GetActFieldDescr()->GetName() == rName)
            {
                pRow->SetPrimaryKey(true);
                break;
            }
}

// Works out afresh which rows may be edited, as a save can turn a new design into a stored table
// with fewer possibilities. It also marks the design as unchanged, so call it only when the rows
// have been written.
void OTableController::updateRowReadOnlyFlags()
{
    const bool bAlter = canAlterColumns();
    const bool bAdd = canAddColumns();
    for (const OTableRowSP& pRow : m_aRows)
        pRow->SetReadOnly(pRow->GetActFieldDescr() ? !bAlter : !bAdd);
    if (OTableDesignView* pView = getDesignView())
        pView->resyncFieldWindow();
    getUndoMgr().Clear();
    setModified(false);
}

// Discards the rows and reads the stored table again. The rows are replaced before the view is
// told, so that it shows the new ones, and the undo list is cleared because its steps belong to
// the rows that are gone.
void OTableController::refreshDesign()
{
    readTableColumns();
    if (OTableDesignView* pView = getDesignView())
    {
        pView->resyncFieldWindow();
        if (pView->GetEditorCtrl())
            pView->GetEditorCtrl()->rowsReloaded();
        pView->Invalidate();
    }
    getUndoMgr().Clear();
    setModified(false);
}

// A bound table gives its composed name, a name without a bound table is shown as it is, and a
// design without a name or connection is called \"Table\", with its number if it has one, as in
// \"Table 2\".
OUString OTableController::getPrivateTitle() const
{
    if (!m_sTableName.isEmpty() && isConnected())
    {
        if (m_xTable.is())
            return dbtools::composeTableName(getMetaData(), m_xTable,
                                             dbtools::EComposeRule::eInDataManipulation, false,
                                             false, false);
        return m_sTableName;
    }
    // A design of no document has no untitled number of its own.
    const sal_Int32 nNumber = getCurrentStartNumber();
    return nNumber > 0 ? OUString(STR_UNTITLED) + u" " + OUString::number(nNumber)
                       : OUString(STR_UNTITLED);
}

bool OTableController::suspend(bool bSuspend)
{
    // Resuming asks nothing; a running dialog keeps the window.
    if (!bSuspend || isDisposed())
        return OSingleDocumentController::suspend(bSuspend);
    // A running dialog refuses the closing before anything is asked, so the save question cannot
    // appear on top of it.
    if (runsDialog())
        return false;
    if (OTableDesignView* pView = getDesignView())
        pView->GrabFocus();
    if (!isModified())
        return true;
    // Without columns there is nothing to save. For a new design that ends the matter; for a
    // stored table dropping it is offered, where Cancel keeps the window open and No closes it
    // with the table left as it was.
    if (!hasColumns())
    {
        if (m_bNew)
            return true;
        switch (QueryBox(getView(), WB_YES_NO_CANCEL | WB_DEF_YES, STR_DROP_EMPTY_TABLE).Execute())
        {
        case RET_CANCEL:
            return false;
        case RET_YES:
            try
            {
                const orv::Reference<qdbcx::XTablesSupplier> xSupplier = tablesSupplier();
                if (xSupplier.is())
                    dropTableIfPresent(xSupplier->getTables(), m_sTableName);
            }
            catch (const orv::Exception&)
            {
                cppo::logDroppedException();
            }
            return true;
        default:
            return true;
        }
    }
    switch (QueryBox(getView(), WB_YES_NO_CANCEL | WB_DEF_YES, STR_SAVE_QUESTION).Execute())
    {
    case RET_CANCEL:
        return false;
    case RET_NO:
        return true;
    default:
        // The save goes through the command so that the row being edited is committed. Its success
        // is read from the modified flag, which a completed save clears; while it is set, the
        // window stays.
        Execute(ID_SAVE, {});
        return !isModified();
    }
}

// The bound table has gone away by itself. The design is kept and becomes a new, modified one, so
// that it can be saved again. Both sides are compared as XInterface, since only that interface
// identifies an object.
void OTableController::disposing(const lang::EventObject& rSource)
{
    if (m_xTable.is() && rSource.Source == orv::Reference<orv::XInterface>(m_xTable, orv::QUERY))
    {
        m_xTable.clear();
        m_bNew = true;
        setModified(true);
        return;
    }
    OSingleDocumentController::disposing(rSource);
}

// Releases the old table, then tries to bind the same name through a supplier for the connection
// there is now. If that fails, the design lives on as a new, modified one, so its columns are not
// lost with the connection.
void OTableController::losingConnection()
{
    OSingleDocumentController::losingConnection();
    // Has to come before m_xTable is cleared and bound again: afterwards the old table can no
    // longer be reached to remove the listener.
    listenToTable(false);
    m_xTable.clear();
    m_xTablesSupplier = designTablesSupplier(getConnection());
    bindTableByName();
    if (!m_xTable.is())
    {
        m_bNew = true;
        setModified(true);
    }
    InvalidateAll();
}

void OTableController::dispose()
{
    // Removed first, so that the table no longer calls a controller that is being taken down; the
    // references are released last.
    listenToTable(false);
    OSingleDocumentController::dispose();
    m_aRows.clear();
    m_xTable.clear();
    m_xTablesSupplier.clear();
}

// Without metadata names are taken as case-sensitive, the reading that treats fewer names as
// equal.
bool OTableController::caseSensitiveNames() const
{
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = getMetaData();
    return !xMeta.is() || xMeta->supportsMixedCaseQuotedIdentifiers();
}

// Where the database does not keep mixed case apart, Id and ID are the same column. Only ASCII
// letters are folded, so names that differ in the case of an accented letter stay different.
bool OTableController::namesEqual(const OUString& a, const OUString& b) const
{
    return caseSensitiveNames() ? a == b : a.equalsIgnoreAsciiCase(b);
}

// Tries the base name, then the base with 1, 2 and so on. With ID and ID1 in the design, the base
// ID gives ID2.
OUString OTableController::makeUniqueColumnName(const OUString& rBase) const
{
    OUString aCandidate = rBase;
    sal_Int32 n = 0;
    for (bool bClash = true; bClash;)
    {
        bClash = false;
        for (const OTableRowSP& pRow : m_aRows)
        {
            const TableFieldDescription* pField = pRow->GetActFieldDescr();
            if (pField && !pField->GetName().isEmpty() && namesEqual(pField->GetName(), aCandidate))
            {
                // The scan starts over with the new candidate, as it may clash with a row that was
                // already passed.
                aCandidate = rBase + OUString::number(++n);
                bClash = true;
                break;
            }
        }
    }
    return aCandidate;
}

// Does nothing, and reports nothing, when the table is not there or the container cannot drop.
void OTableController::dropTableIfPresent(const orv::Reference<container::XNameAccess>& xTables,
                                          const OUString& rName)
{
    if (!xTables.is() || !xTables->hasByName(rName))
        return;
    const orv::Reference<qdbcx::XDrop> xDrop(xTables, orv::QUERY);
    if (xDrop.is())
        xDrop->dropByName(rName);
}

// Checks the rows before anything is written. False stops the save: two columns share a name, or
// the key question was cancelled. It may also add a row of its own, so it has to run before the
// rows are turned into columns.
bool OTableController::validateColumns(bool bForNewTable)
{
    bool bKey = false;
    for (auto it = m_aRows.begin(); it != m_aRows.end(); ++it)
    {
        const TableFieldDescription* pField = (*it)->GetActFieldDescr();
        if (!pField || pField->GetName().isEmpty())
            continue;
        bKey = bKey || pField->IsPrimaryKey();
        // Looking only at later rows compares each pair once. Unnamed later rows cannot match, as
        // the name they are compared with is not empty.
        for (auto later = it + 1; later != m_aRows.end(); ++later)
        {
            const TableFieldDescription* pOther = (*later)->GetActFieldDescr();
            if (pOther && namesEqual(pOther->GetName(), pField->GetName()))
            {
                ErrorBox(getView(), WB_OK | WB_DEF_OK,
                         replaced(STR_DUPLICATE_NAME, u"$column$", pField->GetName()))
                    .Execute();
                return false;
            }
        }
    }
    if (bKey)
        return true;
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = getMetaData();
    // Asked only for a new table without a key, on a database whose metadata reports the core SQL
    // grammar. Yes adds a key column, No goes on without one.
    if (bForNewTable && xMeta.is() && xMeta->supportsCoreSQLGrammar())
    {
        switch (QueryBox(getView(), WB_YES_NO_CANCEL | WB_DEF_YES, STR_AUTO_KEY).Execute())
        {
        case RET_YES:
            addAutomaticKey();
            break;
        case RET_CANCEL:
            return false;
        default:
            break;
        }
    }
    return true;
}

// Takes the first type the database has from INTEGER, REAL and DOUBLE, and falls back to what it
// offers for VARCHAR. With none of these no key is added and the save goes on.
void OTableController::addAutomaticKey()
{
    TOTypeInfoSP pType;
    const auto aInteger = m_aTypeInfo.find(DataType::INTEGER);
    if (aInteger != m_aTypeInfo.end())
        pType = aInteger->second;
    // The test of pType makes the order count: once a type is found, later candidates are not
    // looked at.
    for (sal_Int32 nType : {sal_Int32(DataType::REAL), sal_Int32(DataType::DOUBLE)})
        if (!pType && m_aTypeInfo.find(nType) != m_aTypeInfo.end())
            pType = m_aTypeInfo.find(nType)->second;
    if (!pType)
        pType = typeInfoByDataType(DataType::VARCHAR);
    if (!pType)
        return;
    auto pRow = std::make_shared<OTableRow>();
    pRow->SetFieldType(pType, false);
    TableFieldDescription* pField = pRow->GetActFieldDescr();
    pField->SetAutoIncrement(false);
    pField->SetIsNullable(ColumnValue::NO_NULLS);
    // The name is made unique against the design, so a design that already has an ID column gets
    // ID1.
    pField->SetName(makeUniqueColumnName(u"ID"));
    pField->SetPrimaryKey(true);
    // The key goes to the front of the table, and the editor is told of the one row inserted at 0
    // so that its display keeps step with m_aRows.
    m_aRows.insert(m_aRows.begin(), pRow);
    if (OTableDesignView* pView = getDesignView(); pView && pView->GetEditorCtrl())
        pView->GetEditorCtrl()->rowsInserted(0, 1);
}

// Serves two containers: the columns of a table and, with bKeyColumnsOnly, the columns of a key.
// Blank rows are passed over in both cases.
void OTableController::addColumnDescriptors(
    const orv::Reference<qdbcx::XColumnsSupplier>& xSupplier, bool bForNewTable,
    bool bKeyColumnsOnly)
{
    try
    {
        const orv::Reference<container::XNameAccess> xColumns = xSupplier->getColumns();
        const orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(xColumns, orv::QUERY);
        const orv::Reference<qdbcx::XAppend> xAppend(xColumns, orv::QUERY);
        for (const OTableRowSP& pRow : m_aRows)
        {
            const TableFieldDescription* pField = pRow->GetActFieldDescr();
            // For a new table each row with a field counts; for a stored one the locked rows are
            // left out. A key takes locked rows too, since an unchangeable column can still belong
            // to the key; the next test then narrows it to the key columns.
            if (!pField || !(bForNewTable || !pRow->IsReadOnly() || bKeyColumnsOnly))
                continue;
            if (bKeyColumnsOnly && !pField->IsPrimaryKey())
                continue;
            const orv::Reference<beans::XPropertySet> xColumn = xFactory->createDataDescriptor();
            if (!xColumn.is())
                continue;
            // A key column refers to a column of the table, so its name is enough; type and size
            // belong to the table's own column.
            if (bKeyColumnsOnly)
                xColumn->setPropertyValue(u"Name", orv::Any(pField->GetName()));
            else
                SetColumnPropertiesFromField(xColumn, *pField);
            xAppend->appendByDescriptor(xColumn);
            // The settings are written to the object the container holds after the append, which
            // need not be the descriptor that was passed in.
            if (xColumns->hasByName(pField->GetName()))
            {
                orv::Reference<beans::XPropertySet> xNew;
                xColumns->getByName(pField->GetName()) >>= xNew;
                pField->writeDisplaySettings(xNew);
            }
        }
    }
    catch (const qdbc::SQLException& e)
    {
        showError(dbtools::SQLExceptionInfo(e));
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
}

// Adds a primary key made of the rows marked as key, unless there is one already. To change a key
// it therefore has to be removed first, as adjustPrimaryKey does.
void OTableController::addPrimaryKeyDescriptor(
    const orv::Reference<qdbcx::XKeysSupplier>& xSupplier, bool bForNewTable)
{
    if (!xSupplier.is())
        return;
    const orv::Reference<container::XIndexAccess> xKeys = xSupplier->getKeys();
    if (!xKeys.is())
        return;
    for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xKey;
        xKeys->getByIndex(i) >>= xKey;
        if (isPrimaryKey(xKey))
            return;
    }
    const orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(xKeys, orv::QUERY);
    const orv::Reference<beans::XPropertySet> xKey =
        xFactory.is() ? xFactory->createDataDescriptor() : nullptr;
    if (!xKey.is())
        return;
    xKey->setPropertyValue(u"Type", orv::Any(sal_Int32(KeyType::PRIMARY)));
    const orv::Reference<qdbcx::XColumnsSupplier> xKeyColumns(xKey, orv::QUERY);
    addColumnDescriptors(xKeyColumns, bForNewTable, true);
    // When no row is marked the key descriptor has no columns and is not appended, so a design
    // without a key passes through here without effect.
    if (xKeyColumns.is() && xKeyColumns->getColumns()->hasElements())
        orv::Reference<qdbcx::XAppend>(xKeys, orv::QUERY_THROW)->appendByDescriptor(xKey);
}

void OTableController::removePrimaryKey()
{
    try
    {
        const orv::Reference<qdbcx::XKeysSupplier> xSupplier(m_xTable, orv::QUERY);
        const orv::Reference<container::XIndexAccess> xKeys =
            xSupplier.is() ? xSupplier->getKeys() : nullptr;
        if (!xKeys.is())
            return;
        for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
        {
            orv::Reference<beans::XPropertySet> xKey;
            xKeys->getByIndex(i) >>= xKey;
            if (isPrimaryKey(xKey))
            {
                orv::Reference<qdbcx::XDrop>(xKeys, orv::QUERY_THROW)->dropByIndex(i);
                // Returns right after the drop: the positions behind the dropped key have shifted,
                // and a table has no second primary key to look for.
                return;
            }
        }
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
}

// Gives the column container of the stored primary key, or null when there is no table, no keys or
// no primary key. It reflects the database and not the marks on the design rows.
orv::Reference<container::XNameAccess> OTableController::primaryKeyColumns() const
{
    const orv::Reference<qdbcx::XKeysSupplier> xSupplier(m_xTable, orv::QUERY);
    const orv::Reference<container::XIndexAccess> xKeys =
        xSupplier.is() ? xSupplier->getKeys() : nullptr;
    if (!xKeys.is())
        return {};
    for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xKey;
        xKeys->getByIndex(i) >>= xKey;
        if (isPrimaryKey(xKey))
        {
            const orv::Reference<qdbcx::XColumnsSupplier> xColumns(xKey, orv::QUERY);
            return xColumns.is() ? xColumns->getColumns() : nullptr;
        }
    }
    return {};
}

namespace
{
// A connection without a names tool: the database judges the name when the table is appended.
class AnyTableName : public IObjectNameCheck
{
public:
    bool validateName(const OUString&, dbtools::SQLExceptionInfo&) const override { return true; }
};
} // namespace

// Gets the name for a new table, split into catalog, schema and name. False means the user gave
// up, and the save ends there without a message.
bool OTableController::askTableName(const OUString& rProposal, OUString& rCatalog,
                                    OUString& rSchema, OUString& rName)
{
    // When m_aAskName is set, it replaces the dialog. It returns one qualified name, which is
    // split here, and an empty one stands for cancelling.
    if (m_aAskName)
    {
        const OUString aQualified = m_aAskName(rProposal);
        if (aQualified.isEmpty())
            return false;
        dbtools::qualifiedNameComponents(getMetaData(), aQualified, rCatalog, rSchema, rName,
                                         dbtools::EComposeRule::eInDataManipulation);
        return true;
    }
    std::unique_ptr<IObjectNameCheck> pCheck;
    try
    {
        pCheck =
            std::make_unique<DynamicTableOrQueryNameCheck>(getConnection(), OSaveAsDlg::TYPE_TABLE);
    }
    catch (const lang::IllegalArgumentException&)
    {
        // No names tool: the check takes every name.
        cppo::logDroppedException();
    }
    if (!pCheck)
        pCheck = std::make_unique<AnyTableName>();
    OSaveAsDlg aDialog(getView(), OSaveAsDlg::TYPE_TABLE, getORB(), getConnection(), rProposal,
                       *pCheck, 0);
    if (aDialog.Execute() != RET_OK)
        return false;
    rName = aDialog.GetName();
    rCatalog = aDialog.GetCatalog();
    rSchema = aDialog.GetSchema();
    return true;
}

// Fills a table descriptor from the rows, appends it and then binds the table just made. Binding
// is tried up to three times, since the database may list the table under a fuller name than the
// one entered: the plain name, the composed name, and the name with the current catalog.
bool OTableController::createTable(const orv::Reference<container::XNameAccess>& xTables,
                                   bool bCreating, const OUString& rCatalog,
                                   const OUString& rSchema)
{
    dropTableIfPresent(xTables, m_sTableName);
    const orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(xTables, orv::QUERY_THROW);
    const orv::Reference<beans::XPropertySet> xTable = xFactory->createDataDescriptor();
    xTable->setPropertyValue(u"CatalogName", orv::Any(rCatalog));
    xTable->setPropertyValue(u"SchemaName", orv::Any(rSchema));
    xTable->setPropertyValue(u"Name", orv::Any(m_sTableName));
    addColumnDescriptors(orv::Reference<qdbcx::XColumnsSupplier>(xTable, orv::QUERY), bCreating,
                         false);
    addPrimaryKeyDescriptor(orv::Reference<qdbcx::XKeysSupplier>(xTable, orv::QUERY), bCreating);
    if (!bCreating)
        return true;
    orv::Reference<qdbcx::XAppend>(xTables, orv::QUERY_THROW)->appendByDescriptor(xTable);
    // The plain name is kept because m_sTableName may be replaced by the composed one just below,
    // while the third attempt has to start from the plain name again.
    const OUString aName = m_sTableName;
    bindTableByName();
    if (!m_xTable.is())
    {
        // Composes the name from the descriptor, whose catalog and schema were set above: schema
        // public and name orders can give public.orders.
        m_sTableName = dbtools::composeTableName(
            getMetaData(), xTable, dbtools::EComposeRule::eInDataManipulation, false, false, false);
        bindTableByName();
    }
    if (!m_xTable.is() && rCatalog.isEmpty())
    {
        // Made without a catalog, the table went into the connection's current one, and a
        // database that names tables with their catalog (PostgreSQL) lists it under that:
        // unbound, the next save would try to create it again.
        const OUString aCurrent = getConnection()->getCatalog();
        if (!aCurrent.isEmpty())
        {
            const OUString aPrevious = m_sTableName;
            // With a current catalog shop the example becomes shop.public.orders. If this name is
            // not listed either, the earlier one is put back.
            m_sTableName = dbtools::composeTableName(getMetaData(), aCurrent, rSchema, aName, false,
                                                     dbtools::EComposeRule::eInDataManipulation);
            bindTableByName();
            if (!m_xTable.is())
                m_sTableName = aPrevious;
        }
    }
    // Comes after the binding attempts, because m_sTableName has its final form only then.
    AppendTableToTableFilter(getConnection(), m_sTableName, nullptr, getView());
    // The design is now named by its table: the untitled number goes back to the document.
    releaseNumberForComponent();
    tellTitleIfChanged();
    return true;
}

// Reads the display settings kept under the table's name. A data source that is not an
// ODataSource, or a design without a name, gives empty settings.
dataaccess::ObjectDisplaySettings OTableController::columnSettingsNow() const
{
    auto* pSource = dynamic_cast<dataaccess::ODataSource*>(getDataSource().get());
    if (!pSource || m_sTableName.isEmpty())
        return {};
    return pSource->getDisplaySettings(dataaccess::DisplayedObject::Table, m_sTableName);
}

// Decides between creating and altering, asks for a name where needed, checks the rows and writes
// them. False means that nothing more was done, through cancelling or through an error that was
// shown or logged.
bool OTableController::saveTable(bool bAsNew)
{
    if (!isConnected())
        reconnect(true);
    const orv::Reference<qdbcx::XTablesSupplier> xSupplier = tablesSupplier();
    if (!xSupplier.is())
    {
        InfoBox(getView(), STR_NO_TABLES).Execute();
        return false;
    }
    // Saving under a new name counts as creating even though m_xTable is bound, so the table being
    // designed is not altered.
    bool bCreating = m_sTableName.isEmpty() || m_bNew || bAsNew;
    const orv::Reference<container::XNameAccess> xTables = xSupplier->getTables();
    OUString aCatalog, aSchema;
    // A table that has disappeared from the database since it was loaded is treated as new and
    // asks for a name again.
    if (bCreating || !xTables->hasByName(m_sTableName))
    {
        bCreating = true;
        std::vector<OUString> aNames;
        for (const OUString& rName : xTables->getElementNames())
            aNames.push_back(rName);
        // The proposal avoids the names of the tables there are, starting from the untitled name.
        const OUString aProposal = dbtools::createUniqueName(aNames, STR_UNTITLED, true);
        OUString aName;
        if (!askTableName(aProposal, aCatalog, aSchema, aName))
            return false;
        m_sTableName = aName;
    }
    if (m_sTableName.isEmpty())
        return false;
    m_aSaveErrors = dbtools::SQLExceptionInfo();
    // Taken before the columns are touched, since writing them also writes their settings;
    // keepColumnSettings compares the two states afterwards.
    const dataaccess::ObjectDisplaySettings aSettingsBefore = columnSettingsNow();
    bool bAltering = false;
    bool bFailed = false;
    try
    {
        const bool bNewTable = bCreating || !xTables->hasByName(m_sTableName);
        if (!validateColumns(bNewTable))
            return false;
        if (bNewTable)
            createTable(xTables, bCreating, aCatalog, aSchema);
        else if (m_xTable.is())
        {
            bAltering = true;
            applyColumnChanges();
        }
        // Reached when the writing threw nothing. It locks the rows by what the stored table
        // allows and clears the modified flag, by which suspend recognises a successful save.
        updateRowReadOnlyFlags();
    }
    catch (const qdbc::SQLException& e)
    {
        m_aSaveErrors = dbtools::SQLExceptionInfo(e);
    }
    catch (const container::ElementExistException&)
    {
        ErrorBox(getView(), WB_OK | WB_DEF_OK, replaced(STR_TABLE_EXISTS, u"#", m_sTableName))
            .Execute();
        bFailed = true;
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        bFailed = true;
    }
    if (m_aSaveErrors.isValid())
    {
        // The database's own error is chained behind a general message, so the user sees both that
        // the save failed and why.
        qdbc::SQLException aPrefix(STR_SAVE_ERRORS, nullptr, u"S1000", 0, m_aSaveErrors.get());
        showError(dbtools::SQLExceptionInfo(aPrefix));
    }
    if (m_aSaveErrors.isValid() || bFailed)
    {
        // A failed creation takes back the name and the binding, so the next save asks for a name
        // again. A failed alteration keeps them, because the stored table is still the one being
        // designed.
        if (!bAltering)
        {
            m_sTableName = OUString();
            listenToTable(false);
            m_xTable.clear();
        }
        return false;
    }
    keepColumnSettings(aSettingsBefore);
    InvalidateAll();
    return true;
}

// Runs after a successful save and stores the database document only if the columns' display
// settings differ from those taken before it, so a save that leaves them alone does not write the
// document.
void OTableController::keepColumnSettings(const dataaccess::ObjectDisplaySettings& rBefore)
{
    // A designer given the connection of a database window leaves the document to that window,
    // which the change marks modified. A designer that loaded the document for itself is the
    // only one to change it: it keeps the columns' settings there, or they go with it.
    auto* pSource = dynamic_cast<dataaccess::ODataSource*>(getDataSource().get());
    if (!pSource || getInitParams().has(u"ActiveConnection"))
        return;
    const dataaccess::ObjectDisplaySettings aAfter =
        pSource->getDisplaySettings(dataaccess::DisplayedObject::Table, m_sTableName);
    if (sameColumnSettings(rBefore, aAfter))
        return;
    try
    {
        const orv::Reference<com::tav::quor::frame::XStorable> xDocument(
            pSource->getDatabaseDocument(), orv::QUERY);
        if (xDocument.is())
            xDocument->store();
    }
    catch (const orv::Exception&)
    {
        // The table stands; its columns' settings last while the data source does.
        cppo::logDroppedException();
    }
}

// What one alteration of the stored table works with.
struct OTableController::ColumnChange
{
    // This and the next four are the same column container asked for different interfaces. Each of
    // those four is null when the driver does not support it, and the steps test for that.
    orv::Reference<container::XNameAccess> xColumns;
    orv::Reference<container::XIndexAccess> xIndexes;
    orv::Reference<qdbcx::XDrop> xDrop;
    orv::Reference<qdbcx::XAppend> xAppend;
    orv::Reference<qdbcx::XDataDescriptorFactory> xFactory;
    // Comes from the table and not from the column container; null means that columns cannot be
    // altered in place.
    orv::Reference<qdbcx::XAlterTable> xAlter;
    // Names that are dealt with: dropRemovedColumns leaves these columns alone, and addNewColumns
    // does not append them again. A stored column missing from this list gets dropped.
    std::vector<OUString> aHandled;
    // Set when the stored table may differ from the rows, as after a refusal or a column kept on
    // request; the design is then read again at the end.
    bool bReload = false;
    // Compares names by the controller's rule, so the list of handled names follows the database's
    // view of letter case.
    std::function<bool(const OUString&, const OUString&)> aEqual;

    bool handled(const OUString& rName) const
    {
        return std::any_of(aHandled.begin(), aHandled.end(),
                           [&](const OUString& r) { return aEqual(r, rName); });
    }
    // Gives the stored column of that name as it is now, or null. It is asked again after a
    // change, as an object fetched earlier may stand for a column that no longer exists.
    orv::Reference<beans::XPropertySet> column(const OUString& rName) const
    {
        orv::Reference<beans::XPropertySet> x;
        if (xColumns->hasByName(rName))
            xColumns->getByName(rName) >>= x;
        return x;
    }
    /** A descriptor with the column's properties, under the name. */
    orv::Reference<beans::XPropertySet> copyOf(const orv::Reference<beans::XPropertySet>& xColumn,
                                               const OUString& rName) const
    {
        const orv::Reference<beans::XPropertySet> x = xFactory->createDataDescriptor();
        const orv::Reference<beans::XPropertySetInfo> xInfo = x->getPropertySetInfo();
        // Goes by the descriptor's properties, not the column's, so only what a descriptor can
        // hold is copied.
        for (const beans::Property& rProperty : xInfo->getProperties())
        {
            if (!hasProperty(xColumn, rProperty.Name.getStr()))
                continue;
            try
            {
                x->setPropertyValue(rProperty.Name, xColumn->getPropertyValue(rProperty.Name));
            }
            catch (const orv::Exception&)
            {
                // A property the descriptor does not take keeps its default.
                cppo::logDroppedException();
            }
        }
        // Set last, because the loop may have copied an empty or different name from the column.
        x->setPropertyValue(u"Name", orv::Any(rName));
        return x;
    }
    orv::Reference<beans::XPropertySet> descriptorOf(const TableFieldDescription& rField) const
    {
        const orv::Reference<beans::XPropertySet> x = xFactory->createDataDescriptor();
        SetColumnPropertiesFromField(x, rField);
        return x;
    }
};

namespace
{
// Tells whether the definition has to be changed in the database. Display settings are left out,
// as writeChangedSettings handles those without altering the column. Type names are compared
// without size and ASCII case: VARCHAR(20) equals varchar, and a new length shows in the
// precision.
bool columnDiffers(const TableFieldDescription& rField,
                   const orv::Reference<beans::XPropertySet>& xOld)
{
    OUString aTypeName;
    try
    {
        xOld->getPropertyValue(u"TypeName") >>= aTypeName;
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
    // A field without type info skips the comparison of type names; the numeric type is compared
    // in any case.
    const TOTypeInfoSP pType = rField.GetTypeInfo();
    return rField.GetType() != readProperty<sal_Int32>(xOld, u"Type") ||
           (pType &&
            !bareTypeName(pType->aTypeName).equalsIgnoreAsciiCase(bareTypeName(aTypeName))) ||
           rField.GetPrecision() != readProperty<sal_Int32>(xOld, u"Precision") ||
           rField.GetScale() != readProperty<sal_Int32>(xOld, u"Scale") ||
           // A key takes no nulls whatever the database reports of its column (SQLite calls
           // its key columns nullable): that is no change to make.
           (!(rField.IsPrimaryKey() && !rField.IsNullable()) &&
            (rField.IsNullable() ? ColumnValue::NULLABLE : ColumnValue::NO_NULLS) !=
                readProperty<sal_Int32>(xOld, u"IsNullable")) ||
           rField.IsAutoIncrement() != readProperty<bool>(xOld, u"IsAutoIncrement");
}

// The settings kept on the column object only, each written when it differs.
void writeChangedSettings(const TableFieldDescription& rField,
                          const orv::Reference<beans::XPropertySet>& xColumn)
{
    // The column can be null here: after a drop and add it is looked up by name and may not be
    // found.
    if (!xColumn.is())
        return;
    if (hasProperty(xColumn, u"FormatKey") &&
        readProperty<sal_Int32>(xColumn, u"FormatKey") != rField.GetFormatKey())
        xColumn->setPropertyValue(u"FormatKey", orv::Any(rField.GetFormatKey()));
    // Compared in the column's own terms: changing from standard to left gives Align 0 both times
    // and writes nothing.
    const sal_Int32 nAlign = alignOfJustification(rField.GetAlign());
    if (hasProperty(xColumn, u"Align") && readProperty<sal_Int32>(xColumn, u"Align") != nAlign)
        xColumn->setPropertyValue(u"Align", orv::Any(nAlign));
    if (hasProperty(xColumn, u"HelpText") &&
        readProperty<OUString>(xColumn, u"HelpText") != rField.GetDescription())
        xColumn->setPropertyValue(u"HelpText", orv::Any(rField.GetDescription()));
    if (hasProperty(xColumn, u"ControlDefault") &&
        xColumn->getPropertyValue(u"ControlDefault") != rField.GetControlDefault())
        xColumn->setPropertyValue(u"ControlDefault", rField.GetControlDefault());
}
} // namespace

// Anything but Yes, closing the box included, keeps the column.
bool OTableController::askDropAndAdd(const OUString& rColumn, const qdbc::SQLException& rRefusal)
{
    // Why the table refused goes with the question: the person decides on losing the data.
    const dbtools::SQLExceptionInfo aWhy(rRefusal);
    return OSQLMessageBox(getView(), OUString(STR_TABLE_DESIGN),
                          replaced(STR_ALTER_FAILED, u"$column$", rColumn), WB_YES_NO | WB_DEF_YES,
                          OSQLMessageBox::KindWarning, &aWhy)
               .Execute() == RET_YES;
}

// Handles a row whose name the table already has. It compares first, so an unchanged column causes
// no statement, and tries to alter in place before falling back to drop and add. The display
// settings are written last, to the column as it then is.
void OTableController::alterStoredColumn(ColumnChange& c, const TableFieldDescription& rField,
                                         const orv::Reference<beans::XPropertySet>& xOld)
{
    orv::Reference<beans::XPropertySet> xColumn = xOld;
    if (c.xFactory.is() && columnDiffers(rField, xOld))
    {
        const orv::Reference<beans::XPropertySet> xNew = c.descriptorOf(rField);
        bool bDropAndAdd = !c.xAlter.is();
        if (c.xAlter.is())
        {
            try
            {
                c.xAlter->alterColumnByName(rField.GetName(), xNew);
            }
            catch (const qdbc::SQLException& e)
            {
                // Without both interfaces there is no other way to offer, so the refusal goes up
                // to saveTable, which shows it.
                if (!c.xDrop.is() || !c.xAppend.is())
                    throw;
                bDropAndAdd = askDropAndAdd(rField.GetName(), e);
            }
        }
        if (bDropAndAdd && c.xDrop.is() && c.xAppend.is())
        {
            // Taken before the drop: a dropped column object need not tell its settings (nor
            // its name) any more.
            const orv::Reference<beans::XPropertySet> xRestore = c.copyOf(xOld, rField.GetName());
            c.xDrop->dropByName(rField.GetName());
            try
            {
                c.xAppend->appendByDescriptor(xNew);
            }
            catch (const qdbc::SQLException&)
            {
                // The old column comes back (without its data) rather than none; the database's
                // refusal of the new one is what the save reports.
                try
                {
                    c.xAppend->appendByDescriptor(xRestore);
                }
                catch (const qdbc::SQLException&)
                {
                    cppo::logDroppedException();
                }
                throw;
            }
        }
        // The object has to be fetched again: after an alteration or a drop xOld may describe a
        // column that is gone. If the user declined, this finds the unchanged column, and the
        // reload puts its stored definition back into the row.
        xColumn = c.column(rField.GetName());
        c.bReload = true;
    }
    writeChangedSettings(rField, xColumn);
}

// Handles a row whose name the table does not have but whose position it does, which is how a
// renamed column looks. In a table a, b, c a row at position 1 now called x alters b into x.
void OTableController::alterColumnAt(ColumnChange& c, const TableFieldDescription& rField,
                                     sal_Int32 nPos)
{
    try
    {
        c.xAlter->alterColumnByIndex(nPos, c.descriptorOf(rField));
        if (c.xColumns->hasByName(rField.GetName()))
        {
            // Marked under its new name, as the table now has it under that one; otherwise the
            // drop step would take it for a removed column.
            c.aHandled.push_back(rField.GetName());
            rField.writeDisplaySettings(c.column(rField.GetName()));
        }
    }
    catch (const qdbc::SQLException& e)
    {
        c.bReload = true;
        if (!c.xDrop.is() || !c.xAppend.is())
            throw;
        // On Yes neither name is marked as handled, and that does the work: dropRemovedColumns
        // drops the old column and addNewColumns appends the new one. On No both are marked, so
        // the old column stays and the new one is not added.
        if (!askDropAndAdd(rField.GetName(), e))
        {
            // The container's name, as the drop step sees it: some column objects leave
            // their "Name" empty, and an empty name would not keep the column.
            const orv::Sequence<OUString> aNames = c.xColumns->getElementNames();
            if (nPos < aNames.getLength())
                c.aHandled.push_back(aNames[nPos]);
            c.aHandled.push_back(rField.GetName());
        }
    }
}

// Drops the stored columns that no row accounts for, so it has to run after the rows have been
// gone through. The key columns are passed by reference because dropping one of them ends the key
// for the caller too.
void OTableController::dropRemovedColumns(ColumnChange& c,
                                          orv::Reference<container::XNameAccess>& xKeyColumns)
{
    if (!c.xDrop.is())
        return;
    for (const OUString& rName : c.xColumns->getElementNames())
    {
        if (c.handled(rName))
            continue;
        if (xKeyColumns.is() && xKeyColumns->hasByName(rName))
        {
            if (QueryBox(getView(), WB_YES_NO | WB_DEF_YES,
                         replaced(STR_DROP_KEY_COLUMN, u"$column$", rName))
                    .Execute() != RET_YES)
            {
                // The column stays in the table although the design no longer has it, so the
                // design is read again to show it.
                c.bReload = true;
                continue;
            }
            // The key goes before its column, as a database can refuse to drop a column that a key
            // uses. Clearing the reference keeps the question from coming up again for further key
            // columns and tells adjustPrimaryKey that no stored key is left.
            xKeyColumns.clear();
            removePrimaryKey();
        }
        try
        {
            c.xDrop->dropByName(rName);
        }
        catch (const qdbc::SQLException& e)
        {
            // Names the column and carries the database's error inside. The exception ends the
            // alteration; columns dropped before it stay dropped.
            throw qdbc::SQLException(replaced(STR_DROP_FAILED, u"$column$", rName), nullptr,
                                     u"S1000", 0, orv::Any(e));
        }
    }
}

// Appends the rows that neither matched nor replaced a stored column. It runs after the drops, so
// a column being exchanged for one of the same name is out of the way by then.
void OTableController::addNewColumns(ColumnChange& c)
{
    for (const OTableRowSP& pRow : m_aRows)
    {
        const TableFieldDescription* pField = pRow->GetActFieldDescr();
        // Locked rows, names already dealt with and names the table has are passed over; a
        // container without factory or append adds nothing.
        if (!pField || pRow->IsReadOnly() || c.handled(pField->GetName()) ||
            c.xColumns->hasByName(pField->GetName()) || !c.xFactory.is() || !c.xAppend.is())
            continue;
        c.xAppend->appendByDescriptor(c.descriptorOf(*pField));
        if (c.xColumns->hasByName(pField->GetName()))
        {
            c.aHandled.push_back(pField->GetName());
            pField->writeDisplaySettings(c.column(pField->GetName()));
        }
    }
}

// Brings the stored key in line with the marked rows. A key cannot be changed in place, so any
// difference means removing it and making it anew: with the key on a and the marks on a and b, row
// b differs and the key is rebuilt on both.
void OTableController::adjustPrimaryKey(const orv::Reference<container::XNameAccess>& xKeyColumns)
{
    if (xKeyColumns.is() && xKeyColumns->hasElements())
    {
        bool bChanged = false;
        for (const OTableRowSP& pRow : m_aRows)
        {
            const TableFieldDescription* pField = pRow->GetActFieldDescr();
            if (pField && pField->IsPrimaryKey() != xKeyColumns->hasByName(pField->GetName()))
                bChanged = true;
        }
        if (!bChanged)
            return;
        removePrimaryKey();
    }
    // Reached when there was no key, or when it has just been removed or dropped along with a
    // column. The new key is built from the marked rows; with none marked, none is added.
    addPrimaryKeyDescriptor(orv::Reference<qdbcx::XKeysSupplier>(m_xTable, orv::QUERY), false);
}

// Alters the stored table in a fixed order: go through the rows, drop what is left over, add what
// is new, then the key. Each step relies on the handled names collected by the ones before it.
void OTableController::applyColumnChanges()
{
    const orv::Reference<qdbcx::XColumnsSupplier> xSupplier(m_xTable, orv::QUERY);
    if (!xSupplier.is())
        return;
    ColumnChange c;
    c.xColumns = xSupplier->getColumns();
    if (!c.xColumns.is())
        return;
    c.xIndexes.set(c.xColumns, orv::QUERY);
    c.xDrop.set(c.xColumns, orv::QUERY);
    c.xAppend.set(c.xColumns, orv::QUERY);
    c.xFactory.set(c.xColumns, orv::QUERY);
    c.xAlter.set(m_xTable, orv::QUERY);
    c.aEqual = [this](const OUString& a, const OUString& b) { return namesEqual(a, b); };
    // Counted before any change, so that it separates positions the table had from rows added
    // behind them: with 3 stored columns an unknown name at position 3 or later is a new column.
    const sal_Int32 nCount = c.xIndexes.is() ? c.xIndexes->getCount() : 0;
    for (size_t i = 0; i < m_aRows.size(); ++i)
    {
        const TableFieldDescription* pField = m_aRows[i]->GetActFieldDescr();
        if (!pField)
            continue;
        // A locked row cannot have been changed, but its column must be marked as handled or the
        // drop step would remove it.
        if (m_aRows[i]->IsReadOnly())
            c.aHandled.push_back(pField->GetName());
        else if (const orv::Reference<beans::XPropertySet> xOld = c.column(pField->GetName());
                 xOld.is())
        {
            // Marked before the alteration: even if the user declines the change, the column has
            // to survive the drop step.
            c.aHandled.push_back(pField->GetName());
            alterStoredColumn(c, *pField, xOld);
        }
        else if (c.xFactory.is() && c.xAlter.is() && sal_Int32(i) < nCount)
            alterColumnAt(c, *pField, sal_Int32(i));
        else
            c.bReload = true;
    }
    // Read after the columns have been altered and before any are dropped, so dropRemovedColumns
    // can tell which of them belong to the key.
    orv::Reference<container::XNameAccess> xKeyColumns = primaryKeyColumns();
    dropRemovedColumns(c, xKeyColumns);
    addNewColumns(c);
    adjustPrimaryKey(xKeyColumns);
    // Comes after the last statement, since it also clears the undo list and the modified flag. An
    // exception in an earlier step skips it, and the design stays modified.
    updateRowReadOnlyFlags();
    if (c.bReload)
        refreshDesign();
}

} // namespace dared
