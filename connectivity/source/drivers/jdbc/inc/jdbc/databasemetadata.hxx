// The database metadata of the bridge over a java.sql.DatabaseMetaData.

#pragma once

#include <jdbc/connection.hxx>

#include <dbcommon/databasemetadatabase.hxx>

#include <rtl/ref.hxx>

#include <type_traits>

namespace connectivity
{

// Carries the metadata questions of the qdbc interface over JNI to a Java object and brings the
// answers back as plain values or as bridge result sets. Simple questions have private query
// helpers that log the call, invoke the Java method by name and method ID, then log and return the
// answer. Some questions have no public method here and are answered through the protected impl_
// hooks of the base. The object shares the log of its connection and holds a counted reference to
// it, so the connection object outlives the metadata.
class java_sql_DatabaseMetaData : public ODatabaseMetaDataBase, public java_lang_Object
{
public:
    // A JNIEnv belongs to the thread it was obtained on, so pEnv is good for the work of
    // construction and must not be kept for later calls. The connection comes as a reference but
    // is held counted, see m_xJavaConnection.
    java_sql_DatabaseMetaData(JNIEnv* pEnv, jobject pMetaData, java_sql_Connection& rConnection);

    // Static, so the Java class can be had without an instance; myClass() hands the same class to
    // code that has just the base type.
    static jclass classRef();

    bool allProceduresAreCallable() override;
    bool allTablesAreSelectable() override;
    rtl::OUString getURL() override;
    rtl::OUString getUserName() override;
    bool isReadOnly() override;
    bool nullsAreSortedHigh() override;
    bool nullsAreSortedLow() override;
    bool nullsAreSortedAtStart() override;
    bool nullsAreSortedAtEnd() override;
    rtl::OUString getDatabaseProductName() override;
    rtl::OUString getDatabaseProductVersion() override;
    rtl::OUString getDriverName() override;
    rtl::OUString getDriverVersion() override;
    sal_Int32 getDriverMajorVersion() override;
    sal_Int32 getDriverMinorVersion() override;
    bool usesLocalFiles() override;
    bool usesLocalFilePerTable() override;
    bool supportsMixedCaseIdentifiers() override;
    bool storesUpperCaseIdentifiers() override;
    bool storesLowerCaseIdentifiers() override;
    bool storesMixedCaseIdentifiers() override;
    // The mixed-case member of this family is not here: it is answered by
    // impl_storesMixedCaseQuotedIdentifiers_throw, as the matching "supports" question is by its
    // own hook.
    bool storesUpperCaseQuotedIdentifiers() override;
    bool storesLowerCaseQuotedIdentifiers() override;
    rtl::OUString getSQLKeywords() override;
    rtl::OUString getNumericFunctions() override;
    rtl::OUString getStringFunctions() override;
    rtl::OUString getSystemFunctions() override;
    rtl::OUString getTimeDateFunctions() override;
    rtl::OUString getSearchStringEscape() override;
    rtl::OUString getExtraNameCharacters() override;
    bool supportsColumnAliasing() override;
    bool nullPlusNonNullIsNull() override;
    bool supportsTypeConversion() override;
    // The order of the two types matters: a driver may convert from one to the other and not back.
    bool supportsConvert(sal_Int32 fromType, sal_Int32 toType) override;
    bool supportsTableCorrelationNames() override;
    bool supportsDifferentTableCorrelationNames() override;
    bool supportsExpressionsInOrderBy() override;
    bool supportsOrderByUnrelated() override;
    bool supportsGroupBy() override;
    bool supportsGroupByUnrelated() override;
    bool supportsGroupByBeyondSelect() override;
    bool supportsLikeEscapeClause() override;
    bool supportsMultipleResultSets() override;
    bool supportsMultipleTransactions() override;
    bool supportsNonNullableColumns() override;
    bool supportsMinimumSQLGrammar() override;
    bool supportsCoreSQLGrammar() override;
    bool supportsExtendedSQLGrammar() override;
    bool supportsANSI92EntryLevelSQL() override;
    bool supportsANSI92IntermediateSQL() override;
    bool supportsANSI92FullSQL() override;
    bool supportsIntegrityEnhancementFacility() override;
    bool supportsOuterJoins() override;
    bool supportsFullOuterJoins() override;
    bool supportsLimitedOuterJoins() override;
    rtl::OUString getSchemaTerm() override;
    rtl::OUString getProcedureTerm() override;
    rtl::OUString getCatalogTerm() override;
    // For schemas and catalogs alike, the questions on table definitions and data manipulation are
    // missing from this group, because they are answered by the impl_supports hooks in the
    // protected part.
    bool supportsSchemasInProcedureCalls() override;
    bool supportsSchemasInIndexDefinitions() override;
    bool supportsSchemasInPrivilegeDefinitions() override;
    bool supportsCatalogsInProcedureCalls() override;
    bool supportsCatalogsInIndexDefinitions() override;
    bool supportsCatalogsInPrivilegeDefinitions() override;
    bool supportsPositionedDelete() override;
    bool supportsPositionedUpdate() override;
    bool supportsSelectForUpdate() override;
    bool supportsStoredProcedures() override;
    bool supportsSubqueriesInComparisons() override;
    bool supportsSubqueriesInExists() override;
    bool supportsSubqueriesInIns() override;
    bool supportsSubqueriesInQuantifieds() override;
    bool supportsCorrelatedSubqueries() override;
    bool supportsUnion() override;
    bool supportsUnionAll() override;
    bool supportsOpenCursorsAcrossCommit() override;
    bool supportsOpenCursorsAcrossRollback() override;
    bool supportsOpenStatementsAcrossCommit() override;
    bool supportsOpenStatementsAcrossRollback() override;
    // In JDBC a limit of 0 means that there is none or that it is not known, so a caller must not
    // read 0 as "nothing allowed". Two limits, the number of statements and of tables in a select,
    // are answered by impl_ hooks instead.
    sal_Int32 getMaxBinaryLiteralLength() override;
    sal_Int32 getMaxCharLiteralLength() override;
    sal_Int32 getMaxColumnNameLength() override;
    sal_Int32 getMaxColumnsInGroupBy() override;
    sal_Int32 getMaxColumnsInIndex() override;
    sal_Int32 getMaxColumnsInOrderBy() override;
    sal_Int32 getMaxColumnsInSelect() override;
    sal_Int32 getMaxColumnsInTable() override;
    sal_Int32 getMaxConnections() override;
    sal_Int32 getMaxCursorNameLength() override;
    sal_Int32 getMaxIndexLength() override;
    sal_Int32 getMaxSchemaNameLength() override;
    sal_Int32 getMaxProcedureNameLength() override;
    sal_Int32 getMaxCatalogNameLength() override;
    sal_Int32 getMaxRowSize() override;
    bool doesMaxRowSizeIncludeBlobs() override;
    sal_Int32 getMaxStatementLength() override;
    sal_Int32 getMaxTableNameLength() override;
    sal_Int32 getMaxUserNameLength() override;
    sal_Int32 getDefaultTransactionIsolation() override;
    bool supportsTransactions() override;
    bool supportsTransactionIsolationLevel(sal_Int32 level) override;
    bool supportsDataDefinitionAndDataManipulationTransactions() override;
    bool supportsDataManipulationTransactionsOnly() override;
    bool dataDefinitionCausesTransactionCommit() override;
    bool dataDefinitionIgnoredInTransactions() override;
    // The catalog is an Any so that it can be void, which a string cannot express: in JDBC a null
    // catalog does not narrow the search, while an empty string asks for objects without a
    // catalog.
    orv::Reference<qdbc::XResultSet>
    getProcedures(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                  const rtl::OUString& procedureNamePattern) override;
    orv::Reference<qdbc::XResultSet>
    getProcedureColumns(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                        const rtl::OUString& procedureNamePattern,
                        const rtl::OUString& columnNamePattern) override;
    orv::Reference<qdbc::XResultSet> getTables(const orv::Any& catalog,
                                               const rtl::OUString& schemaPattern,
                                               const rtl::OUString& tableNamePattern,
                                               const orv::Sequence<rtl::OUString>& types) override;
    orv::Reference<qdbc::XResultSet> getSchemas() override;
    orv::Reference<qdbc::XResultSet> getCatalogs() override;
    orv::Reference<qdbc::XResultSet> getTableTypes() override;
    orv::Reference<qdbc::XResultSet> getColumns(const orv::Any& catalog,
                                                const rtl::OUString& schemaPattern,
                                                const rtl::OUString& tableNamePattern,
                                                const rtl::OUString& columnNamePattern) override;
    orv::Reference<qdbc::XResultSet>
    getColumnPrivileges(const orv::Any& catalog, const rtl::OUString& schema,
                        const rtl::OUString& table,
                        const rtl::OUString& columnNamePattern) override;
    // Drivers differ in the columns they give here; inStandardPrivilegeColumns brings such a
    // result into the standard order, so that readers can go by column position.
    orv::Reference<qdbc::XResultSet>
    getTablePrivileges(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                       const rtl::OUString& tableNamePattern) override;
    orv::Reference<qdbc::XResultSet> getBestRowIdentifier(const orv::Any& catalog,
                                                          const rtl::OUString& schema,
                                                          const rtl::OUString& table,
                                                          sal_Int32 scope, bool nullable) override;
    orv::Reference<qdbc::XResultSet> getVersionColumns(const orv::Any& catalog,
                                                       const rtl::OUString& schema,
                                                       const rtl::OUString& table) override;
    orv::Reference<qdbc::XResultSet> getPrimaryKeys(const orv::Any& catalog,
                                                    const rtl::OUString& schema,
                                                    const rtl::OUString& table) override;
    orv::Reference<qdbc::XResultSet> getImportedKeys(const orv::Any& catalog,
                                                     const rtl::OUString& schema,
                                                     const rtl::OUString& table) override;
    orv::Reference<qdbc::XResultSet> getExportedKeys(const orv::Any& catalog,
                                                     const rtl::OUString& schema,
                                                     const rtl::OUString& table) override;
    // Two catalogs and two schemas are more than queryResultSetWithStrings can take, with its one
    // catalog, one schema and at most two further strings, so this call does not fit that helper.
    orv::Reference<qdbc::XResultSet> getCrossReference(const orv::Any& primaryCatalog,
                                                       const rtl::OUString& primarySchema,
                                                       const rtl::OUString& primaryTable,
                                                       const orv::Any& foreignCatalog,
                                                       const rtl::OUString& foreignSchema,
                                                       const rtl::OUString& foreignTable) override;
    // The two flags at the end also keep this call from fitting the helper for strings.
    orv::Reference<qdbc::XResultSet> getIndexInfo(const orv::Any& catalog,
                                                  const rtl::OUString& schema,
                                                  const rtl::OUString& table, bool unique,
                                                  bool approximate) override;
    bool supportsResultSetType(sal_Int32 setType) override;
    bool supportsResultSetConcurrency(sal_Int32 setType, sal_Int32 concurrency) override;
    bool ownUpdatesAreVisible(sal_Int32 setType) override;
    bool ownDeletesAreVisible(sal_Int32 setType) override;
    bool ownInsertsAreVisible(sal_Int32 setType) override;
    bool othersUpdatesAreVisible(sal_Int32 setType) override;
    bool othersDeletesAreVisible(sal_Int32 setType) override;
    bool othersInsertsAreVisible(sal_Int32 setType) override;
    bool updatesAreDetected(sal_Int32 setType) override;
    bool deletesAreDetected(sal_Int32 setType) override;
    bool insertsAreDetected(sal_Int32 setType) override;
    bool supportsBatchUpdates() override;
    // The types are integer type codes here, unlike in getTables, where they are names.
    orv::Reference<qdbc::XResultSet> getUDTs(const orv::Any& catalog,
                                             const rtl::OUString& schemaPattern,
                                             const rtl::OUString& typeNamePattern,
                                             const orv::Sequence<sal_Int32>& types) override;

protected:
    // A static method cannot be overridden, so this virtual one is what leads the base from an
    // object to the Java class of its actual type.
    jclass myClass() const override { return classRef(); }
    // Unlike the connection's version, this one goes through the logging form of the raise. The
    // cast picks one interface pointer of this object, which has several bases, to be handed on
    // with the error, as the connection's self() does with XConnection.
    void raiseException(JNIEnv* pEnv) override
    {
        raiseLoggedJavaException(jdbcBridgeLogger(), pEnv,
                                 static_cast<qdbc::XDatabaseMetaData*>(this));
    }

    // The public forms of the questions from here to the end of the section are not declared in
    // this class; they belong to the base, which gets the driver's answer through these hooks. A
    // change to what the driver is asked goes here, not into a new public override.
    orv::Reference<qdbc::XResultSet> impl_getTypeInfo_throw() override;
    rtl::OUString impl_getIdentifierQuoteString_throw() override;
    bool impl_isCatalogAtStart_throw() override;
    rtl::OUString impl_getCatalogSeparator_throw() override;
    bool impl_supportsCatalogsInTableDefinitions_throw() override;
    bool impl_supportsSchemasInTableDefinitions_throw() override;
    bool impl_supportsCatalogsInDataManipulation_throw() override;
    bool impl_supportsSchemasInDataManipulation_throw() override;
    bool impl_supportsMixedCaseQuotedIdentifiers_throw() override;
    bool impl_supportsAlterTableWithAddColumn_throw() override;
    bool impl_supportsAlterTableWithDropColumn_throw() override;
    sal_Int32 impl_getMaxStatements_throw() override;
    sal_Int32 impl_getMaxTablesInSelect_throw() override;
    bool impl_storesMixedCaseQuotedIdentifiers_throw() override;

private:
    /** A driver's table privileges in the seven standard columns, found by name; a result
        that has seven columns already is taken as it is. */
    static orv::Reference<qdbc::XResultSet>
    inStandardPrivilegeColumns(const orv::Reference<qdbc::XResultSet>& xDriverResult);
    // Every call is traced at FINEST in the connection's log: the call, then its answer.
    const JdbcObjectLog& log() const { return m_xJavaConnection->log(); }
    // Called before the Java method is, so that a call that raises still leaves its name in the
    // log, with no answer after it.
    void traceCall(const char* pName) const
    {
        log().logValues(comphelper::LogLevel::FINEST, JDBC_MSG_META_CALL, pName);
    }
    // The answer is computed before this body runs, so a call that throws logs no result. It is
    // returned by value because rAnswer is usually bound to a temporary of the caller's
    // expression, which a returned reference would outlive.
    template <typename Answer> Answer traced(const char* pName, const Answer& rAnswer) const
    {
        // The choice must be made at compile time: isEmpty() would not compile for a bool or an
        // integer. The match is exact, so a jboolean, being an unsigned char, would take the last
        // branch. A true is logged as 1, a false as 0.
        if constexpr (std::is_same_v<Answer, bool>)
            log().logValues(comphelper::LogLevel::FINEST, JDBC_MSG_META_RESULT, pName,
                            sal_Int32(rAnswer ? 1 : 0));
        else if constexpr (std::is_same_v<Answer, rtl::OUString>)
            log().logValues(comphelper::LogLevel::FINEST, JDBC_MSG_META_RESULT, pName,
                            rAnswer.isEmpty() ? rtl::OUString(u"<empty string>") : rAnswer);
        else
            log().logValues(comphelper::LogLevel::FINEST, JDBC_MSG_META_RESULT, pName, rAnswer);
        // The caller gets the answer unchanged: for an empty string the log shows "<empty
        // string>", but the string returned is still empty.
        return rAnswer;
    }
    // pName serves both as the Java method's name and as the log text, so it must be spelled as in
    // Java. rId is a non-const reference that the call can fill in; since an ID stands for one
    // method, two names must not share a variable. A question answered true logs the name, then
    // the name with 1.
    bool queryBoolean(const char* pName, jmethodID& rId)
    {
        traceCall(pName);
        return traced(pName, callBooleanMethod(pName, rId));
    }
    // Same order as queryBoolean; the integer takes the last branch of traced and is logged as it
    // is.
    sal_Int32 queryInt(const char* pName, jmethodID& rId)
    {
        traceCall(pName);
        return traced(pName, callIntMethod(pName, rId));
    }
    // An empty answer is made visible in the log by traced, so it can be told from a call that
    // never returned.
    rtl::OUString queryString(const char* pName, jmethodID& rId)
    {
        traceCall(pName);
        return traced(pName, callStringMethod(pName, rId));
    }
    // Logs by itself instead of through traceCall, because the message for this form carries the
    // argument too. supportsTransactionIsolationLevel(8) would leave its name with 8, then its
    // name with 1 or 0.
    bool queryBooleanWithInt(const char* pName, jmethodID& rId, sal_Int32 n)
    {
        log().logValues(comphelper::LogLevel::FINEST, JDBC_MSG_META_CALL_INT, pName, n);
        return traced(pName, callBooleanMethodWithIntArg(pName, rId, n));
    }
    // n1 and n2 must keep the order of the Java parameters: both public questions with two
    // integers, supportsConvert and supportsResultSetConcurrency, change meaning when they are
    // swapped.
    bool queryBooleanWithInts(const char* pName, jmethodID& rId, sal_Int32 n1, sal_Int32 n2);
    // For questions without arguments, such as getCatalogs. The answer is an object and not a
    // loggable value, so its trace is the business of wrap, not of traced.
    orv::Reference<qdbc::XResultSet> queryResultSet(const char* pName, jmethodID& rId);
    /** Catalog, schema pattern and two or three further strings by the argument rules: a void
        catalog and a schema starting with "%" go to Java as null. */
    orv::Reference<qdbc::XResultSet>
    queryResultSetWithStrings(const char* pName, jmethodID& rId, const orv::Any& rCatalog,
                              const rtl::OUString& rSchema, const rtl::OUString& rThird,
                              const std::optional<rtl::OUString>& rFourth = std::nullopt);
    /** The bridge's result set over a Java one (traced as the answer of pName, when given). */
    orv::Reference<qdbc::XResultSet> wrap(JNIEnv* pEnv, jobject pResultSet,
                                          const char* pName = nullptr);

    // Typed as the concrete class because log() needs more than the connection's interface. log()
    // uses it without a check, so it must be set from construction on. It keeps the connection
    // object alive but not open: close() can still be called. A counted reference from the
    // connection back to this object would form a cycle that neither side releases.
    rtl::Reference<java_sql_Connection> m_xJavaConnection;
};

} // namespace connectivity
