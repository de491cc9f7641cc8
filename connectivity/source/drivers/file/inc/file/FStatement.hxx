// The statements of the file drivers.

#pragma once

#include <file/FResultSet.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/metaconnection.hxx>
#include <dbcommon/sharedresources.hxx>
#include <dbcommon/sqlparse.hxx>

#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <cppo/implbase.hxx>

namespace connectivity::file
{

class OConnection;
class OSQLAnalyzer;

using OStatement_BASE =
    cppo::WeakComponentImplHelper<qdbc::XWarningsSupplier, util::XCancellable, qdbc::XCloseable>;

/** Turns one SQL text into what a result set needs to run it on a single table. */
class OStatement_Base : public cppo::BaseMutex,
                        public OStatement_BASE,
                        public comphelper::OPropertyContainer
{
public:
    explicit OStatement_Base(OConnection* pConnection);
    ~OStatement_Base() override;

    orv::Any queryInterface(const orv::Type& rType) override;
    void acquire() noexcept override { OStatement_BASE::acquire(); }
    void release() noexcept override { OStatement_BASE::release(); }
    orv::Sequence<orv::Type> getTypes() override;
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override;
    cppo::IPropertyArrayHelper& getInfoHelper() override;

    /** Parses and analyses the statement; raises for what a file statement cannot run. */
    virtual void construct(const rtl::OUString& rSql);
    virtual void initializeResultSet(OResultSet* pResultSet);
    /// Hands the bound rows, mapping and analyzer to a result set; binds nothing itself.
    void attachResultSet(OResultSet* pResultSet);
    virtual OSQLAnalyzer* createAnalyzer();
    virtual void parseParamterElem(const rtl::OUString& rColumnName,
                                   OSQLParseNode* pRow_Value_Constructor_Elem);
    virtual OResultSet* createResultSet() = 0;

    const OSQLParseNode* getParseTree() const { return m_pParseTree.get(); }
    OConnection* getOwnConnection() const { return m_pConnection.get(); }
    OSQLStatementType getStatementType() const { return m_aSQLIterator.getStatementType(); }

    // XWarningsSupplier
    orv::Any getWarnings() override;
    void clearWarnings() override;
    void setWarning(const qdbc::SQLWarning& rWarning) { m_aLastWarning = rWarning; }
    // XCancellable
    void cancel() override;
    // XCloseable
    void close() override;

protected:
    void disposing() override;
    void reset();
    void clearMyResultSet();
    void disposeResultSet();

    void anylizeSQL();
    void createColumnMapping();
    void setOrderbyColumn(const OSQLParseNode* pColumnRef,
                          const OSQLParseNode* pAscendingDescending);
    void GetAssignValues();
    void ParseAssignValues(const std::vector<rtl::OUString>& rColumnNames,
                           OSQLParseNode* pRow_Value_Constructor_Elem, sal_Int32 nIndex);
    void SetAssignValue(const rtl::OUString& rColumnName, const rtl::OUString& rValue,
                        bool bSetNull = false, sal_Int32 nParameter = -1);
    orv::Reference<orv::XInterface> self() { return static_cast<qdbc::XWarningsSupplier*>(this); }
    [[noreturn]] void throwGeneric(sal_uInt32 nResId);
    [[noreturn]] void throwFunctionSequence();
    // The text of the resource with its placeholders filled, as an SQL error of the state.
    [[noreturn]] void
    throwText(sal_uInt32 nResId, std::initializer_list<SharedResources::Substitution> aValues,
              dbtools::StandardSQLState eState = dbtools::StandardSQLState::NO_STANDARD_STATE);
    [[noreturn]] void throwUnknownColumn(const rtl::OUString& rColumnName);
    [[noreturn]] void throwSortKey(const OSQLParseNode* pKey);
    // Raises why a table the statement names cannot be used: a refused or unknown name, or the
    // table's own error when it cannot be read; returns when each named table can be used.
    void checkTableNames();
    // Raises the unknown-column error for a column of a range the statement does not name, or
    // a select-list column the table does not have.
    void checkColumnReferences();

    std::vector<sal_Int32> m_aColMapping;
    std::vector<sal_Int32> m_aParameterIndexes;
    std::vector<sal_Int32> m_aOrderbyColumnNumber;
    std::vector<TAscendingOrder> m_aOrderbyAscending;
    qdbc::SQLWarning m_aLastWarning;
    orv::WeakReference<qdbc::XResultSet> m_xResultSet;
    orv::Reference<qdbc::XDatabaseMetaData> m_xDBMetaData;
    orv::Reference<container::XNameAccess> m_xColNames;
    OSQLParser m_aParser;
    std::unique_ptr<OSQLParseTreeIterator> m_pIterator;
    OSQLParseTreeIterator& m_aSQLIterator;
    rtl::Reference<OConnection> m_pConnection;
    std::unique_ptr<OSQLParseNode> m_pParseTree;
    std::unique_ptr<OSQLAnalyzer> m_pSQLAnalyzer;
    std::unique_ptr<std::vector<sal_Int32>> m_pEvaluationKeySet;
    rtl::Reference<OFileTable> m_pTable;
    OValueRefRow m_aSelectRow;
    OValueRefRow m_aRow;
    OValueRefRow m_aEvaluateRow;
    ORefAssignValues m_aAssignValues;

    rtl::OUString m_aCursorName;
    sal_Int32 m_nMaxFieldSize = 0;
    sal_Int32 m_nMaxRows = 0;
    sal_Int32 m_nQueryTimeOut = 0;
    sal_Int32 m_nFetchSize = 0;
    sal_Int32 m_nResultSetType;
    sal_Int32 m_nFetchDirection;
    sal_Int32 m_nResultSetConcurrency;
    bool m_bEscapeProcessing = true;

private:
    std::unique_ptr<cppo::OPropertyArrayHelper> m_pArray;
};

/** A statement as a child component of its connection. */
class OStatement_BASE2 : public OStatement_Base,
                         public OSubComponent<OStatement_BASE2, OStatement_BASE>
{
    friend class OSubComponent<OStatement_BASE2, OStatement_BASE>;

public:
    explicit OStatement_BASE2(OConnection* pConnection);
    void release() noexcept override;

protected:
    void disposing() override;
};

using OStatement_IMPL =
    cppo::ImplInheritanceHelper<OStatement_BASE2, qdbc::XStatement, lang::XServiceInfo>;

/** The plain statement: parses its text anew on every execution. */
class OStatement : public OStatement_IMPL
{
public:
    explicit OStatement(OConnection* pConnection) : OStatement_IMPL(pConnection) {}

    OResultSet* createResultSet() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    orv::Reference<qdbc::XResultSet> executeQuery(const rtl::OUString& sql) override;
    sal_Int32 executeUpdate(const rtl::OUString& sql) override;
    bool execute(const rtl::OUString& sql) override;
    orv::Reference<qdbc::XConnection> getConnection() override;

private:
    void refuseParameterMarkers();
};

} // namespace connectivity::file
