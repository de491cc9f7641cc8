// The copy-table wizard: the dialog in which a table, query or imported markup table is given a
// destination name, an operation, its columns and their types, with the state the copy reads
// afterwards (which source column goes to which INSERT parameter, bound with which type).

#pragma once

#include <copytable/copysource.hxx>

#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/tabctrl.hxx>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QvStream;

namespace dared
{

/** The copy operations; the copy-table service uses the same numbers. */
enum class CopyOperation : sal_Int16
{
    COPY_DEFINITION_AND_DATA = 0,
    COPY_DEFINITION_ONLY = 1,
    CREATE_AS_VIEW = 2,
    APPEND_DATA = 3
};

/** Owned column descriptions by name (ordinal order) and their column order. */
struct ColumnSet
{
    std::map<rtl::OUString, std::unique_ptr<OColumnDescription>> aByName;
    std::vector<OColumnDescription*> aOrder;

    OColumnDescription* find(const rtl::OUString& rName) const;
    /** -1 when the description is not in the order. */
    sal_Int32 indexOf(const OColumnDescription* pColumn) const;
    void clear();
};

/** Brings the column's scale within its type's scales and below its precision. */
void fitSizeToType(OColumnDescription& rColumn);

/** Whether a name is taken. */
using TColumnFindFunctor = std::function<bool(const rtl::OUString&)>;

class OCopyTableWizard;

/** A wizard page: filled from the wizard once, written back whenever it is left. */
class OWizardPage : public TabPage
{
public:
    explicit OWizardPage(OCopyTableWizard* pWizard);
    virtual void fillFromWizard() = 0;
    /** False keeps the page (it said why). */
    virtual bool commitToWizard() = 0;
    virtual rtl::OUString pageTitle() const = 0;
    bool isFirstActivation() const { return m_bFirstActivation; }
    void clearFirstActivation() { m_bFirstActivation = false; }

protected:
    OCopyTableWizard* m_pWizard;
    bool m_bFirstActivation = true;
};

/** Parameter position of the INSERT statement and destination column position of a source
    column, both from 1; (-1, -1) for a column that is not copied. */
using ColumnPositions = std::vector<std::pair<sal_Int32, sal_Int32>>;

class OCopyTableWizard final : public Dialog
{
public:
    enum class LastButton
    {
        NEXT = 0,
        BACK = 1,
        FINISH = 2,
        NONE = 3
    };
    enum Page
    {
        PAGE_OPTIONS = 0,
        PAGE_NAME_MATCHING = 1,
        PAGE_COLUMN_SELECT = 2,
        PAGE_TYPES = 3
    };
    using PageFactory = std::function<OWizardPage*(OCopyTableWizard*)>;

    /** Copies a table or query of xSource into xDestination. */
    OCopyTableWizard(
        Window* pParent, const rtl::OUString& rDefaultName, CopyOperation eOperation,
        const ICopyTableSourceObject& rSourceObject,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xSource,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xDestination,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);
    /** Imports columns read from markup (copied here); aTypePage makes the type page. */
    OCopyTableWizard(
        Window* pParent, const rtl::OUString& rDefaultName, CopyOperation eOperation,
        const ColumnSet& rSourceColumns,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xDestination,
        const com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter>& xFormatter,
        const PageFactory& aTypePage,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);
    ~OCopyTableWizard() override;

    CopyOperation operationKind() const { return m_eOperation; }
    void setOperationKind(CopyOperation e) { m_eOperation = e; }
    bool createsKeyColumn() const { return m_bCreateKeyColumn; }
    const rtl::OUString& keyColumnName() const { return m_sKeyColumnName; }
    const rtl::OUString& destinationName() const { return m_sDestinationName; }
    void setDestinationName(const rtl::OUString& r) { m_sDestinationName = r; }
    const rtl::OUString& sourceName() const { return m_sSourceName; }
    void presetKeyColumn(bool bCreate, const rtl::OUString& rName);
    void setCreateKeyColumn(bool bCreate, const rtl::OUString& rName);
    ColumnPositions columnPositionList() const { return m_aColumnPositions; }
    std::vector<sal_Int32> columnTypeList() const { return m_aColumnTypes; }

    /** The new table (or, appending, the existing one); none when it cannot be made. The
        database's errors pass on. */
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> buildDestinationTable();
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet> buildDestinationView();

    static bool destinationSupportsPrimaryKey(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    static bool destinationSupportsViews(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    bool destinationSupportsPrimaryKey() const
    {
        return destinationSupportsPrimaryKey(m_xDestinationConnection);
    }
    bool destinationSupportsViews() const
    {
        return destinationSupportsViews(m_xDestinationConnection);
    }
    sal_Int32 maxColumnNameLength() const;
    bool destinationHasType(sal_Int32 nType, sal_Int32& rOutType) const;
    /** The destination type for a column of the source: of the column's type (by name, then by
        code) when one holds the column's size, else the first replacement type that does; else
        the closest one, with rExact set to false. */
    TOTypeInfoSP mapColumnType(const OColumnDescription& rColumn, bool& rExact) const;
    rtl::OUString adaptColumnName(const TColumnFindFunctor& rTaken, const rtl::OUString& rName,
                                  const rtl::OUString& rExtraCharacters, sal_Int32 nMaxLength);
    /** False when a column type could not be mapped exactly; rBreakPos counts the columns up
        to the first such one, that one included. Every column is made all the same. */
    bool deriveDestinationColumns(sal_Int32& rBreakPos);
    void readSourceColumns(const ICopyTableSourceObject& rSource, ColumnSet& rColumns);
    void putDestinationColumn(size_t nPos, std::unique_ptr<OColumnDescription> pColumn);
    void renameDestinationColumn(size_t nPos, OColumnDescription* pColumn,
                                 const rtl::OUString& rOldName);
    void dropDestinationColumns() { m_aDestination.clear(); }
    void forgetNameMapping(const rtl::OUString& rSourceName);
    rtl::OUString uniqueKeyColumnName(const rtl::OUString& rBase) const;
    /** Says that the column's type has no exact match: which type was chosen instead, when one
        was, else that the destination knows none. */
    void reportUnsupportedType(const rtl::OUString& rColumnName,
                               const TOTypeInfoSP& pChosen = TOTypeInfoSP());
    /** The type of the destination column made for the source column of that name. */
    TOTypeInfoSP destinationTypeOf(const rtl::OUString& rSourceName) const;
    void enableNavigationButton(LastButton eButton, bool bEnable);
    void updateNavigationButtons();

    // What the pages read and write.
    ColumnSet& sourceColumns() { return m_aSource; }
    ColumnSet& destinationColumns() { return m_aDestination; }
    ColumnPositions& columnPositions() { return m_aColumnPositions; }
    std::vector<sal_Int32>& columnTypes() { return m_aColumnTypes; }
    /** Source name to destination name. */
    std::vector<std::pair<rtl::OUString, rtl::OUString>>& columnNameMap() { return m_aNameMap; }
    bool namesEqual(const rtl::OUString& a, const rtl::OUString& b) const;
    const TypeInfoMap& destinationTypeInfo() const { return m_aDestTypeInfo; }
    const TypeInfoPositions& destinationTypeIndex() const { return m_aDestTypeIndex; }
    const TypeInfoMap& sourceTypeInfo() const { return m_aSourceTypeInfo; }
    const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>&
    destinationConnection() const
    {
        return m_xDestinationConnection;
    }
    const ICopyTableSourceObject& sourceObject() const { return m_rSourceObject; }
    const com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter>&
    numberFormatter() const
    {
        return m_xFormatter;
    }
    /** The locale the type page's property editor formats with. */
    const com::tav::quor::lang::Locale& locale() const { return m_aLocale; }
    LastButton lastButton() const { return m_eLastButton; }
    OWizardPage* page(Page ePage) const;
    Page currentPage() const { return m_eCurrent; }
    size_t pageCount() const { return m_aPages.size(); }
    void showPage(Page ePage);
    /** The destination table of that name, also when the catalog lists it qualified or in
        another case; destinationName becomes the catalog's name of it. */
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>
    findDestinationTable(const rtl::OUString& rName);
    /** The destination's tables; they live as long as the wizard. */
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> destinationTables();

    PushButton& nextButton() { return m_aNext; }
    PushButton& backButton() { return m_aBack; }
    PushButton& finishButton() { return m_aFinish; }
    CancelButton& cancelButton() { return m_aCancel; }

private:
    void construct(CopyOperation eOperation);
    void addWizardPage(OWizardPage* pPage);
    void placeButtonsLast();
    bool leavePage();
    void finish();
    void addColumnsTo(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xDescriptor,
        bool bKeyOnly);
    void addPrimaryKeyTo(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xDescriptor);
    void assignNewTablePositions(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xTable);

    DECL_LINK(ImplNextHdl, Button*);
    DECL_LINK(ImplBackHdl, Button*);
    DECL_LINK(ImplFinishHdl, Button*);

    ColumnSet m_aDestination;
    ColumnSet m_aSource;
    HelpButton m_aHelp;
    CancelButton m_aCancel;
    PushButton m_aBack;
    PushButton m_aNext;
    PushButton m_aFinish;
    TypeInfoMap m_aSourceTypeInfo;
    TypeInfoPositions m_aSourceTypeIndex;
    TypeInfoMap m_aDestTypeInfo;
    TypeInfoPositions m_aDestTypeIndex;
    std::vector<std::pair<rtl::OUString, rtl::OUString>> m_aNameMap;
    bool m_bNamesCaseSensitive = true;
    ColumnPositions m_aColumnPositions;
    std::vector<sal_Int32> m_aColumnTypes;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xDestinationConnection;
    com::tav::quor::orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> m_xDestinationTables;
    const ICopyTableSourceObject& m_rSourceObject;
    std::vector<rtl::OUString> m_aSourceColumnNames;
    com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter> m_xFormatter;
    com::tav::quor::lang::Locale m_aLocale;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xFactory;
    rtl::OUString m_sTypeNames;
    std::vector<std::unique_ptr<OWizardPage>> m_aPages;
    Page m_eCurrent = PAGE_OPTIONS;
    bool m_bCrossConnectionCopy = false;
    rtl::OUString m_sDestinationName;
    rtl::OUString m_sSourceName;
    rtl::OUString m_sKeyColumnName;
    TOTypeInfoSP m_pDefaultTypeInfo;
    bool m_bKeyColumnPending = true;
    CopyOperation m_eOperation;
    LastButton m_eLastButton = LastButton::NONE;
    bool m_bCreateKeyColumn = false;
};

} // namespace dared
