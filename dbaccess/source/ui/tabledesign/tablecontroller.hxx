// The controller of the table designer: the columns of one table of a connection (stored or
// new) as design rows over the connection's type information, written back to the database as
// a new table or column by column as the driver allows.

#pragma once

#include <dataaccess/datasource.hxx>
#include <controller/clipboardtest.hxx>
#include <controller/singledoccontroller.hxx>
#include <misc/tablerow.hxx>
#include <misc/typeinfotools.hxx>

#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>

#include <functional>
#include <vector>

namespace dared
{

class OTableDesignView;

/** Whether the kind of data source of that URL ties a column's auto value to the primary key. */
bool autoValueNeedsPrimaryKey(const rtl::OUString& rURL);

class OTableController : public OSingleDocumentController
{
public:
    static constexpr sal_uInt16 ID_HELP_MENU = 5410;
    static constexpr sal_uInt16 ID_NEW_DOC = 5500;
    static constexpr sal_uInt16 ID_EDIT_DOC = 6312;
    static constexpr sal_uInt16 ID_INDEX_DESIGN = 12251;
    static constexpr sal_uInt16 ID_CUT = 5710;
    static constexpr sal_uInt16 ID_COPY = 5711;
    static constexpr sal_uInt16 ID_PASTE = 5712;
    static constexpr sal_uInt16 ID_DELETE = 5713;
    /** The rows a design shows at least. */
    static constexpr size_t MIN_ROWS = 128;

    explicit OTableController(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OTableController() override;

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    std::vector<OTableRowSP>& getRows() { return m_aRows; }
    const std::vector<OTableRowSP>& getRows() const { return m_aRows; }
    const TypeInfoMap& getTypeInfo() const { return m_aTypeInfo; }
    const TypeInfoPositions& getTypeInfoIndex() const { return m_aTypeInfoIndex; }
    TOTypeInfoSP getTypeInfoAt(sal_Int32 nPos) const;
    const TOTypeInfoSP& getDefaultTypeInfo() const { return m_pDefaultTypeInfo; }
    TOTypeInfoSP typeInfoByDataType(sal_Int32 nDataType) const;
    const rtl::OUString& getAutoIncrementValue() const { return m_sAutoIncrementValue; }
    bool isAutoIncrementEnabled() const { return m_bAutoIncrementEnabled; }
    const orv::Reference<com::tav::quor::beans::XPropertySet>& getTable() const { return m_xTable; }
    const rtl::OUString& getTableName() const { return m_sTableName; }
    bool isNewTable() const { return m_bNew; }
    OTableDesignView* getDesignView() const;

    sal_Int32 firstFreeRowIndex() const;
    bool canAddColumns() const;
    bool canDropColumns() const;
    bool canAlterColumns() const;
    /** Whether a column's auto value goes with the primary key, as in the embedded HSQLDB,
        whose identity columns are the key: a column leaving the key loses it. */
    bool autoIncrementRequiresPrimaryKey() const;
    rtl::OUString makeUniqueColumnName(const rtl::OUString& rBase) const;
    /** Whether the design holds a column. */
    bool hasColumns() const;

    /** Writes the design to the database; asNew always creates a table under a name asked for.
        True on success. */
    bool saveTable(bool bAsNew);
    /** The settings the data source keeps for the columns of the table named. */
    dataaccess::ObjectDisplaySettings columnSettingsNow() const;
    void keepColumnSettings(const dataaccess::ObjectDisplaySettings& rBefore);
    /** Saves a new or changed design first (when the user agrees), then runs the index dialog
        on the table's indexes. */
    void openIndexDesign();
    /** Reads the stored table's columns again. */
    void refreshDesign();

    /** Asks for the name of a new table, proposing rProposal: the name, qualified where it goes
        into a catalog or schema, or empty when the user cancels. Tests replace the save-as
        dialog through setNameAsker. */
    using NameAsker = std::function<rtl::OUString(const rtl::OUString& rProposal)>;
    void setNameAsker(NameAsker aAsker) { m_aAskName = std::move(aAsker); }

    void setModified(bool bModified) override;
    bool suspend(bool bSuspend) override;
    bool Construct(Window* pParent = nullptr) override;
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;
    void dispose() override;
    void losingConnection() override;

    FeatureState GetState(sal_uInt16 nId) const override;
    void Execute(sal_uInt16 nId,
                 const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;

protected:
    void impl_initialize() override;
    void describeSupportedFeatures() override;
    rtl::OUString getPrivateTitle() const override;

private:
    orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> tablesSupplier() const;
    void bindTableByName();
    void readTableColumns();
    void markPrimaryKeyRows();
    void updateRowReadOnlyFlags();
    bool caseSensitiveNames() const;
    bool namesEqual(const rtl::OUString& a, const rtl::OUString& b) const;

    bool validateColumns(bool bForNewTable);
    void addAutomaticKey();
    void
    addColumnDescriptors(const orv::Reference<com::tav::quor::qdbcx::XColumnsSupplier>& xSupplier,
                         bool bForNewTable, bool bKeyColumnsOnly);
    void
    addPrimaryKeyDescriptor(const orv::Reference<com::tav::quor::qdbcx::XKeysSupplier>& xSupplier,
                            bool bForNewTable);
    void removePrimaryKey();
    orv::Reference<com::tav::quor::container::XNameAccess> primaryKeyColumns() const;
    /** Asks for the catalog, schema and name of a new table, proposing rProposal; false when
        the user cancels. */
    bool askTableName(const rtl::OUString& rProposal, rtl::OUString& rCatalog,
                      rtl::OUString& rSchema, rtl::OUString& rName);
    bool createTable(const orv::Reference<com::tav::quor::container::XNameAccess>& xTables,
                     bool bCreating, const rtl::OUString& rCatalog, const rtl::OUString& rSchema);
    void applyColumnChanges();
    struct ColumnChange;
    void alterStoredColumn(ColumnChange& rChange, const TableFieldDescription& rField,
                           const orv::Reference<com::tav::quor::beans::XPropertySet>& xOld);
    void alterColumnAt(ColumnChange& rChange, const TableFieldDescription& rField, sal_Int32 nPos);
    /** Whether the person agrees to drop the column and add it anew after the table refused to
        change it in place; the refusal is shown with the question. */
    bool askDropAndAdd(const rtl::OUString& rColumn,
                       const com::tav::quor::qdbc::SQLException& rRefusal);
    void dropRemovedColumns(ColumnChange& rChange,
                            orv::Reference<com::tav::quor::container::XNameAccess>& xKeyColumns);
    void addNewColumns(ColumnChange& rChange);
    void
    adjustPrimaryKey(const orv::Reference<com::tav::quor::container::XNameAccess>& xKeyColumns);
    void dropTableIfPresent(const orv::Reference<com::tav::quor::container::XNameAccess>& xTables,
                            const rtl::OUString& rName);
    void listenToTable(bool bListen);

    std::vector<OTableRowSP> m_aRows;
    TypeInfoMap m_aTypeInfo;
    TypeInfoPositions m_aTypeInfoIndex;
    TOTypeInfoSP m_pDefaultTypeInfo;
    rtl::OUString m_sTypeNames;
    orv::Reference<com::tav::quor::beans::XPropertySet> m_xTable;
    orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> m_xTablesSupplier;
    rtl::OUString m_sTableName;
    rtl::OUString m_sAutoIncrementValue;
    dbtools::SQLExceptionInfo m_aSaveErrors;
    NameAsker m_aAskName;
    bool m_bAutoIncrementEnabled = false;
    bool m_bNew = true;
};

} // namespace dared
