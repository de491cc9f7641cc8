// The database metadata of the bridge over a java.sql.DatabaseMetaData.
#include <jdbc/databasemetadata.hxx>
#include <jdbc/resultset.hxx>

#include <comphelper/namedvaluecollection.hxx>
#include <dbcommon/metadataresultset.hxx>

namespace connectivity
{

namespace
{
/** The Java argument of a catalog: null for void, else its text. */
jstring catalogArgument(JNIEnv* pEnv, const orv::Any& rCatalog)
{
    // A void Any and an empty text mean different things to JDBC: null puts no restriction on the
    // catalog, while an empty text asks for objects that have none. Testing hasValue first keeps
    // the two apart.
    if (!rCatalog.hasValue())
        return nullptr;
    rtl::OUString s;
    // When the Any holds something other than a string, the extraction leaves s as it was, so such
    // a value reaches Java as an empty text and not as null.
    rCatalog >>= s;
    return toJavaString(pEnv, s);
}

/** The Java argument of a schema pattern: null when it starts with "%". */
jstring schemaArgument(JNIEnv* pEnv, const rtl::OUString& rSchema)
{
    // Only the start is tested: "%" and "%ABC" both become null, which JDBC takes as no
    // restriction on the schema, while "A%" goes to the driver as written.
    // queryResultSetWithStrings repeats this test for its log line, so the two must change
    // together.
    if (rSchema.startsWith(u"%"))
        return nullptr;
    return toJavaString(pEnv, rSchema);
}
} // namespace

// The connection is used three ways: as the parent handed to the base, as the source of the
// connection info the base receives, and as m_xJavaConnection, which wrap, getURL and
// getTablePrivileges read later. pMetaData goes to java_lang_Object, the base for the Java side.
java_sql_DatabaseMetaData::java_sql_DatabaseMetaData(JNIEnv* pEnv, jobject pMetaData,
                                                     java_sql_Connection& rConnection)
    : ODatabaseMetaDataBase(&rConnection, rConnection.getConnectionInfo()),
      java_lang_Object(pEnv, pMetaData), m_xJavaConnection(&rConnection)
{
}

jclass java_sql_DatabaseMetaData::classRef()
{
    // One static serves all instances, so the class lookup is shared. It names the JDBC interface
    // and not a driver's class, and a method ID taken from an interface works on every object that
    // implements it.
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/DatabaseMetaData");
}

// Takes over the local reference pResultSet and turns it into a result set of the bridge. Callers
// that hold the reference in a JavaLocalRef must therefore pass it with release(), or two owners
// would delete the same reference.
orv::Reference<qdbc::XResultSet> java_sql_DatabaseMetaData::wrap(JNIEnv* pEnv, jobject pResultSet,
                                                                 const char* pName)
{
    JavaLocalRef<jobject> aResult(pEnv, pResultSet);
    // A Java null becomes an empty Reference, with no log entry. Callers of the public methods
    // must be ready for that, as the same empty Reference also stands for a missing environment or
    // method.
    if (!aResult.is())
        return nullptr;
    // The name serves the log alone, so a caller may leave it out and still get its result set.
    if (pName)
        log().logValues(comphelper::LogLevel::FINEST, JDBC_MSG_META_RESULT_SET, pName);
    // aResult still owns the local reference here and drops it on return, so the new object has to
    // hold a reference of its own to outlive this call.
    return new java_sql_ResultSet(pEnv, aResult.get(), *m_xJavaConnection, nullptr);
}

// Serves Java methods that take two ints and return a boolean. rId is the caller's static, filled
// on the first successful lookup and reused later, so it must belong to this one name and
// signature.
bool java_sql_DatabaseMetaData::queryBooleanWithInts(const char* pName, jmethodID& rId,
                                                     sal_Int32 n1, sal_Int32 n2)
{
    log().logValues(comphelper::LogLevel::FINEST, JDBC_MSG_META_CALL_INTS, pName, n1, n2);
    // The scope comes before anything that uses the environment: a JNIEnv is valid only on its own
    // thread and only while that thread is attached to the Java VM.
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    // Without an environment or a method the answer is false, which the caller cannot tell from a
    // driver that really said no. Both exits pass through traced, so the log gets the answer
    // either way.
    if (!pEnv || !method(pEnv, pName, "(II)Z", rId))
        return traced(pName, false);
    jboolean b = pEnv->CallBooleanMethod(m_pObject, rId, jint(n1), jint(n2));
    // The check follows the call at once, before b is used: the return value of a JNI call that
    // ended in a Java exception has no meaning.
    raiseException(pEnv);
    return traced(pName, b != JNI_FALSE);
}

// Serves Java methods without parameters that return a ResultSet, such as getSchemas. The call and
// the wrapping share one thread scope, because the local reference passed between them is valid
// only on this thread.
orv::Reference<qdbc::XResultSet> java_sql_DatabaseMetaData::queryResultSet(const char* pName,
                                                                           jmethodID& rId)
{
    traceCall(pName);
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    return wrap(pEnv, callObjectMethod(pEnv, pName, "()Ljava/sql/ResultSet;", rId), pName);
}

// Common path of the queries by catalog, schema and one or two further strings. Whether rFourth is
// set decides the Java signature, the number of arguments and the log message. For example, a void
// catalog, schema "%", table "T1" and column "%" reach Java as null, null, "T1", "%": only the
// schema has its wildcard turned into null.
orv::Reference<qdbc::XResultSet> java_sql_DatabaseMetaData::queryResultSetWithStrings(
    const char* pName, jmethodID& rId, const orv::Any& rCatalog, const rtl::OUString& rSchema,
    const rtl::OUString& rThird, const std::optional<rtl::OUString>& rFourth)
{
    // The texts below are needed for the log alone, so they are not built when this level is off.
    if (log().isLoggable(comphelper::LogLevel::FINEST))
    {
        // The preset text survives the extraction when the catalog is void, so the log shows the
        // same null that catalogArgument passes to Java.
        rtl::OUString sCatalog(u"null");
        rCatalog >>= sCatalog;
        const rtl::OUString sSchema = rSchema.startsWith(u"%") ? rtl::OUString(u"null") : rSchema;
        if (rFourth)
            log().logValues(comphelper::LogLevel::FINEST, JDBC_MSG_META_CALL_FOUR_STRINGS, pName,
                            sCatalog, sSchema, rThird, *rFourth);
        else
            log().logValues(comphelper::LogLevel::FINEST, JDBC_MSG_META_CALL_STRINGS, pName,
                            sCatalog, sSchema, rThird);
    }
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    // The signature must match the Java method exactly, since GetMethodID picks an overload by it.
    // A set rFourth adds one more String parameter; an empty but present text still counts as set.
    const char* pSignature =
        rFourth ? "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)"
                  "Ljava/sql/ResultSet;"
                : "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/sql/ResultSet;";
    // This check comes before the strings are converted, so nothing has been created on the Java
    // side when the method gives up.
    if (!pEnv || !method(pEnv, pName, pSignature, rId))
        return nullptr;
    // The converted strings are local references owned by these objects, so they are dropped on
    // every way out, also when raiseException throws. They are declared after aScope and thus
    // destroyed before it, while the environment is still valid.
    JavaLocalRef<jstring> aCatalog(pEnv, catalogArgument(pEnv, rCatalog));
    JavaLocalRef<jstring> aSchema(pEnv, schemaArgument(pEnv, rSchema));
    JavaLocalRef<jstring> aThird(pEnv, toJavaString(pEnv, rThird));
    JavaLocalRef<jstring> aFourth(pEnv, rFourth ? toJavaString(pEnv, *rFourth) : nullptr);
    // CallObjectMethod takes variable arguments and checks neither their number nor their types
    // against the signature. The test on rFourth has to be the same as the one that chose
    // pSignature.
    jobject p = rFourth ? pEnv->CallObjectMethod(m_pObject, rId, aCatalog.get(), aSchema.get(),
                                                 aThird.get(), aFourth.get())
                        : pEnv->CallObjectMethod(m_pObject, rId, aCatalog.get(), aSchema.get(),
                                                 aThird.get());
    // The raw result gets an owner before raiseException may leave the method; release() then
    // passes that ownership on to wrap.
    JavaLocalRef<jobject> aResult(pEnv, p);
    raiseException(pEnv);
    return wrap(pEnv, aResult.release(), pName);
}

// The pattern of all the plain queries below: a static method ID private to the function, and a
// helper chosen by the Java return type, queryBoolean, queryInt or queryString. The ID must not be
// shared between functions, because a filled one would call the Java method it was first looked up
// for. The name has to be spelled exactly as in java.sql.DatabaseMetaData, as it is looked up at
// run time and not checked by the compiler.
bool java_sql_DatabaseMetaData::allProceduresAreCallable()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("allProceduresAreCallable", s_n);
}

bool java_sql_DatabaseMetaData::allTablesAreSelectable()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("allTablesAreSelectable", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getUserName()
{
    static jmethodID s_n = nullptr;
    return queryString("getUserName", s_n);
}

bool java_sql_DatabaseMetaData::isReadOnly()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("isReadOnly", s_n);
}

// This and the next three queries are separate Java calls. Their answers are passed on one by one
// and not compared with each other, so a driver that contradicts itself is reported as it is.
bool java_sql_DatabaseMetaData::nullsAreSortedHigh()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("nullsAreSortedHigh", s_n);
}

bool java_sql_DatabaseMetaData::nullsAreSortedLow()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("nullsAreSortedLow", s_n);
}

bool java_sql_DatabaseMetaData::nullsAreSortedAtStart()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("nullsAreSortedAtStart", s_n);
}

bool java_sql_DatabaseMetaData::nullsAreSortedAtEnd()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("nullsAreSortedAtEnd", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getDatabaseProductName()
{
    static jmethodID s_n = nullptr;
    return queryString("getDatabaseProductName", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getDatabaseProductVersion()
{
    static jmethodID s_n = nullptr;
    return queryString("getDatabaseProductVersion", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getDriverName()
{
    static jmethodID s_n = nullptr;
    return queryString("getDriverName", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getDriverVersion()
{
    static jmethodID s_n = nullptr;
    return queryString("getDriverVersion", s_n);
}

// The two driver version numbers come back as plain ints in Java, unlike getDriverVersion, which
// returns a string; hence queryInt here.
sal_Int32 java_sql_DatabaseMetaData::getDriverMajorVersion()
{
    static jmethodID s_n = nullptr;
    return queryInt("getDriverMajorVersion", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getDriverMinorVersion()
{
    static jmethodID s_n = nullptr;
    return queryInt("getDriverMinorVersion", s_n);
}

bool java_sql_DatabaseMetaData::usesLocalFiles()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("usesLocalFiles", s_n);
}

bool java_sql_DatabaseMetaData::usesLocalFilePerTable()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("usesLocalFilePerTable", s_n);
}

bool java_sql_DatabaseMetaData::supportsMixedCaseIdentifiers()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsMixedCaseIdentifiers", s_n);
}

bool java_sql_DatabaseMetaData::storesUpperCaseIdentifiers()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("storesUpperCaseIdentifiers", s_n);
}

bool java_sql_DatabaseMetaData::storesLowerCaseIdentifiers()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("storesLowerCaseIdentifiers", s_n);
}

bool java_sql_DatabaseMetaData::storesMixedCaseIdentifiers()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("storesMixedCaseIdentifiers", s_n);
}

bool java_sql_DatabaseMetaData::storesUpperCaseQuotedIdentifiers()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("storesUpperCaseQuotedIdentifiers", s_n);
}

bool java_sql_DatabaseMetaData::storesLowerCaseQuotedIdentifiers()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("storesLowerCaseQuotedIdentifiers", s_n);
}

// The driver's text is returned whole. JDBC gives this and the four function lists below as one
// string separated by commas, and splitting it is left to the caller.
rtl::OUString java_sql_DatabaseMetaData::getSQLKeywords()
{
    static jmethodID s_n = nullptr;
    return queryString("getSQLKeywords", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getNumericFunctions()
{
    static jmethodID s_n = nullptr;
    return queryString("getNumericFunctions", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getStringFunctions()
{
    static jmethodID s_n = nullptr;
    return queryString("getStringFunctions", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getSystemFunctions()
{
    static jmethodID s_n = nullptr;
    return queryString("getSystemFunctions", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getTimeDateFunctions()
{
    static jmethodID s_n = nullptr;
    return queryString("getTimeDateFunctions", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getSearchStringEscape()
{
    static jmethodID s_n = nullptr;
    return queryString("getSearchStringEscape", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getExtraNameCharacters()
{
    static jmethodID s_n = nullptr;
    return queryString("getExtraNameCharacters", s_n);
}

bool java_sql_DatabaseMetaData::supportsColumnAliasing()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsColumnAliasing", s_n);
}

bool java_sql_DatabaseMetaData::nullPlusNonNullIsNull()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("nullPlusNonNullIsNull", s_n);
}

bool java_sql_DatabaseMetaData::supportsTypeConversion()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsTypeConversion", s_n);
}

// Both types go to Java as plain ints, without translation, so they must be type codes as
// java.sql.Types numbers them. Java also has a supportsConvert without parameters; the "(II)Z"
// signature in queryBooleanWithInts selects the one for a pair of types.
bool java_sql_DatabaseMetaData::supportsConvert(sal_Int32 fromType, sal_Int32 toType)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInts("supportsConvert", s_n, fromType, toType);
}

bool java_sql_DatabaseMetaData::supportsTableCorrelationNames()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsTableCorrelationNames", s_n);
}

bool java_sql_DatabaseMetaData::supportsDifferentTableCorrelationNames()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsDifferentTableCorrelationNames", s_n);
}

bool java_sql_DatabaseMetaData::supportsExpressionsInOrderBy()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsExpressionsInOrderBy", s_n);
}

bool java_sql_DatabaseMetaData::supportsOrderByUnrelated()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsOrderByUnrelated", s_n);
}

bool java_sql_DatabaseMetaData::supportsGroupBy()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsGroupBy", s_n);
}

bool java_sql_DatabaseMetaData::supportsGroupByUnrelated()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsGroupByUnrelated", s_n);
}

bool java_sql_DatabaseMetaData::supportsGroupByBeyondSelect()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsGroupByBeyondSelect", s_n);
}

bool java_sql_DatabaseMetaData::supportsLikeEscapeClause()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsLikeEscapeClause", s_n);
}

bool java_sql_DatabaseMetaData::supportsMultipleResultSets()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsMultipleResultSets", s_n);
}

bool java_sql_DatabaseMetaData::supportsMultipleTransactions()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsMultipleTransactions", s_n);
}

bool java_sql_DatabaseMetaData::supportsNonNullableColumns()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsNonNullableColumns", s_n);
}

bool java_sql_DatabaseMetaData::supportsMinimumSQLGrammar()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsMinimumSQLGrammar", s_n);
}

bool java_sql_DatabaseMetaData::supportsCoreSQLGrammar()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsCoreSQLGrammar", s_n);
}

bool java_sql_DatabaseMetaData::supportsExtendedSQLGrammar()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsExtendedSQLGrammar", s_n);
}

bool java_sql_DatabaseMetaData::supportsANSI92EntryLevelSQL()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsANSI92EntryLevelSQL", s_n);
}

bool java_sql_DatabaseMetaData::supportsANSI92IntermediateSQL()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsANSI92IntermediateSQL", s_n);
}

bool java_sql_DatabaseMetaData::supportsANSI92FullSQL()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsANSI92FullSQL", s_n);
}

bool java_sql_DatabaseMetaData::supportsIntegrityEnhancementFacility()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsIntegrityEnhancementFacility", s_n);
}

bool java_sql_DatabaseMetaData::supportsOuterJoins()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsOuterJoins", s_n);
}

bool java_sql_DatabaseMetaData::supportsFullOuterJoins()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsFullOuterJoins", s_n);
}

bool java_sql_DatabaseMetaData::supportsLimitedOuterJoins()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsLimitedOuterJoins", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getSchemaTerm()
{
    static jmethodID s_n = nullptr;
    return queryString("getSchemaTerm", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getProcedureTerm()
{
    static jmethodID s_n = nullptr;
    return queryString("getProcedureTerm", s_n);
}

rtl::OUString java_sql_DatabaseMetaData::getCatalogTerm()
{
    static jmethodID s_n = nullptr;
    return queryString("getCatalogTerm", s_n);
}

bool java_sql_DatabaseMetaData::supportsSchemasInProcedureCalls()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsSchemasInProcedureCalls", s_n);
}

bool java_sql_DatabaseMetaData::supportsSchemasInIndexDefinitions()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsSchemasInIndexDefinitions", s_n);
}

bool java_sql_DatabaseMetaData::supportsSchemasInPrivilegeDefinitions()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsSchemasInPrivilegeDefinitions", s_n);
}

bool java_sql_DatabaseMetaData::supportsCatalogsInProcedureCalls()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsCatalogsInProcedureCalls", s_n);
}

bool java_sql_DatabaseMetaData::supportsCatalogsInIndexDefinitions()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsCatalogsInIndexDefinitions", s_n);
}

bool java_sql_DatabaseMetaData::supportsCatalogsInPrivilegeDefinitions()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsCatalogsInPrivilegeDefinitions", s_n);
}

bool java_sql_DatabaseMetaData::supportsPositionedDelete()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsPositionedDelete", s_n);
}

bool java_sql_DatabaseMetaData::supportsPositionedUpdate()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsPositionedUpdate", s_n);
}

bool java_sql_DatabaseMetaData::supportsSelectForUpdate()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsSelectForUpdate", s_n);
}

bool java_sql_DatabaseMetaData::supportsStoredProcedures()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsStoredProcedures", s_n);
}

bool java_sql_DatabaseMetaData::supportsSubqueriesInComparisons()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsSubqueriesInComparisons", s_n);
}

bool java_sql_DatabaseMetaData::supportsSubqueriesInExists()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsSubqueriesInExists", s_n);
}

bool java_sql_DatabaseMetaData::supportsSubqueriesInIns()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsSubqueriesInIns", s_n);
}

bool java_sql_DatabaseMetaData::supportsSubqueriesInQuantifieds()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsSubqueriesInQuantifieds", s_n);
}

bool java_sql_DatabaseMetaData::supportsCorrelatedSubqueries()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsCorrelatedSubqueries", s_n);
}

bool java_sql_DatabaseMetaData::supportsUnion()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsUnion", s_n);
}

bool java_sql_DatabaseMetaData::supportsUnionAll()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsUnionAll", s_n);
}

bool java_sql_DatabaseMetaData::supportsOpenCursorsAcrossCommit()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsOpenCursorsAcrossCommit", s_n);
}

bool java_sql_DatabaseMetaData::supportsOpenCursorsAcrossRollback()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsOpenCursorsAcrossRollback", s_n);
}

bool java_sql_DatabaseMetaData::supportsOpenStatementsAcrossCommit()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsOpenStatementsAcrossCommit", s_n);
}

bool java_sql_DatabaseMetaData::supportsOpenStatementsAcrossRollback()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsOpenStatementsAcrossRollback", s_n);
}

// For this and the other getMax queries JDBC uses 0 for "no limit or not known". The value is
// passed on unchanged, so a caller must not take 0 as a length or count of zero.
sal_Int32 java_sql_DatabaseMetaData::getMaxBinaryLiteralLength()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxBinaryLiteralLength", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxCharLiteralLength()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxCharLiteralLength", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxColumnNameLength()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxColumnNameLength", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxColumnsInGroupBy()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxColumnsInGroupBy", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxColumnsInIndex()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxColumnsInIndex", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxColumnsInOrderBy()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxColumnsInOrderBy", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxColumnsInSelect()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxColumnsInSelect", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxColumnsInTable()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxColumnsInTable", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxConnections()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxConnections", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxCursorNameLength()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxCursorNameLength", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxIndexLength()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxIndexLength", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxSchemaNameLength()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxSchemaNameLength", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxProcedureNameLength()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxProcedureNameLength", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxCatalogNameLength()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxCatalogNameLength", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxRowSize()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxRowSize", s_n);
}

bool java_sql_DatabaseMetaData::doesMaxRowSizeIncludeBlobs()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("doesMaxRowSizeIncludeBlobs", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxStatementLength()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxStatementLength", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxTableNameLength()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxTableNameLength", s_n);
}

sal_Int32 java_sql_DatabaseMetaData::getMaxUserNameLength()
{
    static jmethodID s_n = nullptr;
    return queryInt("getMaxUserNameLength", s_n);
}

// The level is handed on as the number Java returned, so it follows the constants of
// java.sql.Connection. supportsTransactionIsolationLevel passes its argument through in the same
// way, which lets this result be used there directly.
sal_Int32 java_sql_DatabaseMetaData::getDefaultTransactionIsolation()
{
    static jmethodID s_n = nullptr;
    return queryInt("getDefaultTransactionIsolation", s_n);
}

bool java_sql_DatabaseMetaData::supportsTransactions()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsTransactions", s_n);
}

bool java_sql_DatabaseMetaData::supportsTransactionIsolationLevel(sal_Int32 level)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInt("supportsTransactionIsolationLevel", s_n, level);
}

bool java_sql_DatabaseMetaData::supportsDataDefinitionAndDataManipulationTransactions()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsDataDefinitionAndDataManipulationTransactions", s_n);
}

bool java_sql_DatabaseMetaData::supportsDataManipulationTransactionsOnly()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsDataManipulationTransactionsOnly", s_n);
}

bool java_sql_DatabaseMetaData::dataDefinitionCausesTransactionCommit()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("dataDefinitionCausesTransactionCommit", s_n);
}

bool java_sql_DatabaseMetaData::dataDefinitionIgnoredInTransactions()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("dataDefinitionIgnoredInTransactions", s_n);
}

// Only three strings are passed, so rFourth stays unset and the three string signature is used.
// The procedure name pattern goes to the driver untouched, "%" included.
orv::Reference<qdbc::XResultSet>
java_sql_DatabaseMetaData::getProcedures(const orv::Any& catalog,
                                         const rtl::OUString& schemaPattern,
                                         const rtl::OUString& procedureNamePattern)
{
    static jmethodID s_n = nullptr;
    return queryResultSetWithStrings("getProcedures", s_n, catalog, schemaPattern,
                                     procedureNamePattern);
}

orv::Reference<qdbc::XResultSet> java_sql_DatabaseMetaData::getProcedureColumns(
    const orv::Any& catalog, const rtl::OUString& schemaPattern,
    const rtl::OUString& procedureNamePattern, const rtl::OUString& columnNamePattern)
{
    static jmethodID s_n = nullptr;
    // The explicit OUString fills the optional fourth parameter. That selects the four string
    // signature even for an empty column pattern, where leaving it out would look up a Java method
    // that does not exist.
    return queryResultSetWithStrings("getProcedureColumns", s_n, catalog, schemaPattern,
                                     procedureNamePattern, rtl::OUString(columnNamePattern));
}

// This query and the next two take no arguments, so the driver's complete list is returned and any
// filtering is up to the caller.
orv::Reference<qdbc::XResultSet> java_sql_DatabaseMetaData::getSchemas()
{
    static jmethodID s_n = nullptr;
    return queryResultSet("getSchemas", s_n);
}

orv::Reference<qdbc::XResultSet> java_sql_DatabaseMetaData::getCatalogs()
{
    static jmethodID s_n = nullptr;
    return queryResultSet("getCatalogs", s_n);
}

orv::Reference<qdbc::XResultSet> java_sql_DatabaseMetaData::getTableTypes()
{
    static jmethodID s_n = nullptr;
    return queryResultSet("getTableTypes", s_n);
}

orv::Reference<qdbc::XResultSet>
java_sql_DatabaseMetaData::getColumns(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                                      const rtl::OUString& tableNamePattern,
                                      const rtl::OUString& columnNamePattern)
{
    static jmethodID s_n = nullptr;
    return queryResultSetWithStrings("getColumns", s_n, catalog, schemaPattern, tableNamePattern,
                                     rtl::OUString(columnNamePattern));
}

orv::Reference<qdbc::XResultSet>
java_sql_DatabaseMetaData::getColumnPrivileges(const orv::Any& catalog, const rtl::OUString& schema,
                                               const rtl::OUString& table,
                                               const rtl::OUString& columnNamePattern)
{
    static jmethodID s_n = nullptr;
    return queryResultSetWithStrings("getColumnPrivileges", s_n, catalog, schema, table,
                                     rtl::OUString(columnNamePattern));
}

// The table is a plain name for JDBC here and in the three key queries below, not a pattern. The
// schema still goes through schemaArgument, so one that starts with "%" reaches the driver as null
// here too.
orv::Reference<qdbc::XResultSet>
java_sql_DatabaseMetaData::getVersionColumns(const orv::Any& catalog, const rtl::OUString& schema,
                                             const rtl::OUString& table)
{
    static jmethodID s_n = nullptr;
    return queryResultSetWithStrings("getVersionColumns", s_n, catalog, schema, table);
}

orv::Reference<qdbc::XResultSet>
java_sql_DatabaseMetaData::getPrimaryKeys(const orv::Any& catalog, const rtl::OUString& schema,
                                          const rtl::OUString& table)
{
    static jmethodID s_n = nullptr;
    return queryResultSetWithStrings("getPrimaryKeys", s_n, catalog, schema, table);
}

orv::Reference<qdbc::XResultSet>
java_sql_DatabaseMetaData::getImportedKeys(const orv::Any& catalog, const rtl::OUString& schema,
                                           const rtl::OUString& table)
{
    static jmethodID s_n = nullptr;
    return queryResultSetWithStrings("getImportedKeys", s_n, catalog, schema, table);
}

orv::Reference<qdbc::XResultSet>
java_sql_DatabaseMetaData::getExportedKeys(const orv::Any& catalog, const rtl::OUString& schema,
                                           const rtl::OUString& table)
{
    static jmethodID s_n = nullptr;
    return queryResultSetWithStrings("getExportedKeys", s_n, catalog, schema, table);
}

// The result set type is passed as a plain int here and in the visibility and detection queries
// below, so it has to be a number that java.sql.ResultSet knows.
bool java_sql_DatabaseMetaData::supportsResultSetType(sal_Int32 setType)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInt("supportsResultSetType", s_n, setType);
}

// The order of the two ints matters: type first, concurrency second. Both are plain ints, so
// swapping them would compile and simply ask the driver a different question.
bool java_sql_DatabaseMetaData::supportsResultSetConcurrency(sal_Int32 setType,
                                                             sal_Int32 concurrency)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInts("supportsResultSetConcurrency", s_n, setType, concurrency);
}

bool java_sql_DatabaseMetaData::ownUpdatesAreVisible(sal_Int32 setType)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInt("ownUpdatesAreVisible", s_n, setType);
}

bool java_sql_DatabaseMetaData::ownDeletesAreVisible(sal_Int32 setType)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInt("ownDeletesAreVisible", s_n, setType);
}

bool java_sql_DatabaseMetaData::ownInsertsAreVisible(sal_Int32 setType)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInt("ownInsertsAreVisible", s_n, setType);
}

bool java_sql_DatabaseMetaData::othersUpdatesAreVisible(sal_Int32 setType)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInt("othersUpdatesAreVisible", s_n, setType);
}

bool java_sql_DatabaseMetaData::othersDeletesAreVisible(sal_Int32 setType)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInt("othersDeletesAreVisible", s_n, setType);
}

bool java_sql_DatabaseMetaData::othersInsertsAreVisible(sal_Int32 setType)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInt("othersInsertsAreVisible", s_n, setType);
}

bool java_sql_DatabaseMetaData::updatesAreDetected(sal_Int32 setType)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInt("updatesAreDetected", s_n, setType);
}

bool java_sql_DatabaseMetaData::deletesAreDetected(sal_Int32 setType)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInt("deletesAreDetected", s_n, setType);
}

bool java_sql_DatabaseMetaData::insertsAreDetected(sal_Int32 setType)
{
    static jmethodID s_n = nullptr;
    return queryBooleanWithInt("insertsAreDetected", s_n, setType);
}

bool java_sql_DatabaseMetaData::supportsBatchUpdates()
{
    static jmethodID s_n = nullptr;
    return queryBoolean("supportsBatchUpdates", s_n);
}

// The URL the connection knows comes first, and the driver is asked only when that one is empty.
// The two may differ, as a driver is free to report the URL in its own form.
rtl::OUString java_sql_DatabaseMetaData::getURL()
{
    rtl::OUString sURL = m_xJavaConnection->getURL();
    if (sURL.isEmpty())
    {
        static jmethodID s_n = nullptr;
        sURL = queryString("getURL", s_n);
    }
    return sURL;
}

// Does not use queryResultSetWithStrings, since it needs an array argument and treats Java errors
// in its own way: an SQLException is thrown on as a qdbc::SQLException, while a lookup failure or
// another Java error gives an empty Reference.
orv::Reference<qdbc::XResultSet>
java_sql_DatabaseMetaData::getTables(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                                     const rtl::OUString& tableNamePattern,
                                     const orv::Sequence<rtl::OUString>& types)
{
    traceCall("getTables");
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv)
        return nullptr;
    // The ID is looked up here by hand and not through method(), so the failure can be handled
    // below without leaving by an exception. s_n stays null after a failed lookup, and the next
    // call tries again.
    if (!s_n)
        s_n = pEnv->GetMethodID(classRef(), "getTables",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                                "[Ljava/lang/String;)Ljava/sql/ResultSet;");
    // A failed GetMethodID leaves a Java exception pending, and most JNI functions must not be
    // called in that state. It is dealt with before the result is tested.
    isJavaExceptionPending(pEnv, true);
    if (!s_n || !m_pObject)
        return nullptr;
    // Starts as null and stays so when types is empty. JDBC reads a null array as "all table
    // types", whereas an array of length zero would name no type at all.
    JavaLocalRef<jobjectArray> aTypes(pEnv);
    if (types.getLength())
    {
        JavaLocalRef<jclass> aString(pEnv, pEnv->FindClass("java/lang/String"));
        aTypes.set(pEnv->NewObjectArray(types.getLength(), aString.get(), nullptr));
        isJavaExceptionPending(pEnv, true);
        // The test of aTypes.is() keeps the loop from writing into an array that could not be
        // created.
        for (sal_Int32 i = 0; aTypes.is() && i < types.getLength(); ++i)
        {
            // The reference lives for one round only. The array keeps the string itself alive, and
            // dropping the local reference each time stops a long list from filling the table of
            // local references.
            JavaLocalRef<jstring> aType(pEnv, toJavaString(pEnv, types[i]));
            pEnv->SetObjectArrayElement(aTypes.get(), i, aType.get());
            isJavaExceptionPending(pEnv, true);
        }
    }
    JavaLocalRef<jstring> aCatalog(pEnv, catalogArgument(pEnv, catalog));
    JavaLocalRef<jstring> aSchema(pEnv, schemaArgument(pEnv, schemaPattern));
    JavaLocalRef<jstring> aTable(pEnv, toJavaString(pEnv, tableNamePattern));
    JavaLocalRef<jobject> aResult(pEnv, pEnv->CallObjectMethod(m_pObject, s_n, aCatalog.get(),
                                                               aSchema.get(), aTable.get(),
                                                               aTypes.get()));
    // The exception is fetched by hand instead of through raiseException, because its class
    // decides below whether the caller gets an error or an empty Reference.
    JavaLocalRef<jthrowable> aError(pEnv, pEnv->ExceptionOccurred());
    if (aError.is())
    {
        // Clearing has to come before the class lookup and the wrapper's calls, which are not
        // allowed while an exception is pending. aError keeps the throwable reachable after that.
        pEnv->ExceptionClear();
        jclass pSql = java_sql_SQLException_BASE::classRef();
        if (pSql && pEnv->IsInstanceOf(aError.get(), pSql))
        {
            // Message, SQL state and error code are copied out of the Java object before the C++
            // exception leaves, because the local reference to the Java error is dropped while the
            // stack unwinds.
            java_sql_SQLException_BASE aWrapper(pEnv, aError.get());
            throw qdbc::SQLException(aWrapper.getMessage(),
                                     static_cast<qdbc::XDatabaseMetaData*>(this),
                                     aWrapper.getSQLState(), aWrapper.getErrorCode(), orv::Any());
        }
        // The Java error of another kind is dropped: the caller gets no tables.
        return nullptr;
    }
    return wrap(pEnv, aResult.release(), "getTables");
}

// Makes its own call because the two booleans do not fit the string helpers, but follows the same
// steps: look up the method, convert the arguments, call, check for an error, wrap.
orv::Reference<qdbc::XResultSet>
java_sql_DatabaseMetaData::getIndexInfo(const orv::Any& catalog, const rtl::OUString& schema,
                                        const rtl::OUString& table, bool unique, bool approximate)
{
    traceCall("getIndexInfo");
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, "getIndexInfo",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ZZ)"
                         "Ljava/sql/ResultSet;",
                         s_n))
        return nullptr;
    JavaLocalRef<jstring> aCatalog(pEnv, catalogArgument(pEnv, catalog));
    JavaLocalRef<jstring> aSchema(pEnv, schemaArgument(pEnv, schema));
    JavaLocalRef<jstring> aTable(pEnv, toJavaString(pEnv, table));
    // The order must follow the signature: three strings, then unique, then approximate for "ZZ".
    // Swapped flags would go unnoticed by the compiler and by JNI.
    JavaLocalRef<jobject> aResult(
        pEnv, pEnv->CallObjectMethod(m_pObject, s_n, aCatalog.get(), aSchema.get(), aTable.get(),
                                     jboolean(unique), jboolean(approximate)));
    raiseException(pEnv);
    return wrap(pEnv, aResult.release(), "getIndexInfo");
}

// Like getIndexInfo, but the signature ends in "IZ". The scope is passed as the number given, so
// it must be one of the scope values of java.sql.DatabaseMetaData.
orv::Reference<qdbc::XResultSet> java_sql_DatabaseMetaData::getBestRowIdentifier(
    const orv::Any& catalog, const rtl::OUString& schema, const rtl::OUString& table,
    sal_Int32 scope, bool nullable)
{
    traceCall("getBestRowIdentifier");
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, "getBestRowIdentifier",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IZ)"
                         "Ljava/sql/ResultSet;",
                         s_n))
        return nullptr;
    JavaLocalRef<jstring> aCatalog(pEnv, catalogArgument(pEnv, catalog));
    JavaLocalRef<jstring> aSchema(pEnv, schemaArgument(pEnv, schema));
    JavaLocalRef<jstring> aTable(pEnv, toJavaString(pEnv, table));
    JavaLocalRef<jobject> aResult(pEnv, pEnv->CallObjectMethod(m_pObject, s_n, aCatalog.get(),
                                                               aSchema.get(), aTable.get(),
                                                               jint(scope), jboolean(nullable)));
    raiseException(pEnv);
    return wrap(pEnv, aResult.release(), "getBestRowIdentifier");
}

// Takes two complete table names, the side with the primary key first and the side with the
// foreign key second. The rules for a void catalog and for a schema that starts with "%" apply to
// each side on its own, so one side may be restricted and the other left open.
orv::Reference<qdbc::XResultSet> java_sql_DatabaseMetaData::getCrossReference(
    const orv::Any& primaryCatalog, const rtl::OUString& primarySchema,
    const rtl::OUString& primaryTable, const orv::Any& foreignCatalog,
    const rtl::OUString& foreignSchema, const rtl::OUString& foreignTable)
{
    traceCall("getCrossReference");
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, "getCrossReference",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                         "Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)"
                         "Ljava/sql/ResultSet;",
                         s_n))
        return nullptr;
    // a1 to a3 describe the primary side and a4 to a6 the foreign side, in the order of the Java
    // parameters. All six are strings, so a mix up would pass both the signature and the compiler.
    JavaLocalRef<jstring> a1(pEnv, catalogArgument(pEnv, primaryCatalog));
    JavaLocalRef<jstring> a2(pEnv, schemaArgument(pEnv, primarySchema));
    JavaLocalRef<jstring> a3(pEnv, toJavaString(pEnv, primaryTable));
    JavaLocalRef<jstring> a4(pEnv, catalogArgument(pEnv, foreignCatalog));
    JavaLocalRef<jstring> a5(pEnv, schemaArgument(pEnv, foreignSchema));
    JavaLocalRef<jstring> a6(pEnv, toJavaString(pEnv, foreignTable));
    JavaLocalRef<jobject> aResult(pEnv,
                                  pEnv->CallObjectMethod(m_pObject, s_n, a1.get(), a2.get(),
                                                         a3.get(), a4.get(), a5.get(), a6.get()));
    raiseException(pEnv);
    return wrap(pEnv, aResult.release(), "getCrossReference");
}

// Chooses between two sources: a result set built by OResultSetPrivileges, or the driver's own
// answer brought into the standard columns. The connection setting is read anew on each call.
orv::Reference<qdbc::XResultSet>
java_sql_DatabaseMetaData::getTablePrivileges(const orv::Any& catalog,
                                              const rtl::OUString& schemaPattern,
                                              const rtl::OUString& tableNamePattern)
{
    comphelper::NamedValueCollection aSettings(m_xJavaConnection->getConnectionInfo());
    // A connection without this setting counts as true, so the driver's getTablePrivileges is
    // called only when the setting is explicitly false.
    if (aSettings.getOrDefault(u"IgnoreDriverPrivileges", true))
        return new OResultSetPrivileges(this, catalog, schemaPattern, tableNamePattern);
    static jmethodID s_n = nullptr;
    orv::Reference<qdbc::XResultSet> xDriverResult = queryResultSetWithStrings(
        "getTablePrivileges", s_n, catalog, schemaPattern, tableNamePattern);
    // The driver result may be an empty Reference; inStandardPrivilegeColumns hands that back
    // unchanged.
    return inStandardPrivilegeColumns(xDriverResult);
}

// Returns the driver's result as it is when it has seven columns or cannot describe itself.
// Otherwise it copies all rows into a result set in memory, matched by column name, and closes the
// driver's one. After the copy the caller must use the returned object and no longer
// xDriverResult.
orv::Reference<qdbc::XResultSet> java_sql_DatabaseMetaData::inStandardPrivilegeColumns(
    const orv::Reference<qdbc::XResultSet>& xDriverResult)
{
    // A query on an empty Reference yields an empty one, so a null driver result needs no test of
    // its own: xSupplier and xMeta stay empty and the next check returns.
    const orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(xDriverResult, orv::QUERY);
    const orv::Reference<qdbc::XResultSetMetaData> xMeta =
        xSupplier.is() ? xSupplier->getMetaData() : nullptr;
    // The cursor has not been moved yet, so the caller can still read the returned set from its
    // first row. With seven columns the count alone decides, and the names are not looked at.
    if (!xMeta.is() || xMeta->getColumnCount() == 7)
        return xDriverResult;
    // Some drivers answer with columns of their own: the standard ones are found by name,
    // the others dropped, and a standard column the driver lacks stays NULL.
    static constexpr const char16_t* STANDARD_COLUMNS[] = {
        u"TABLE_CAT", u"TABLE_SCHEM", u"TABLE_NAME",  u"GRANTOR",
        u"GRANTEE",   u"PRIVILEGE",   u"IS_GRANTABLE"};
    // With TABLE_NAME as driver column 3, a column of the driver's own as 4 and GRANTEE as 5, the
    // pairs are (3, 3) and (5, 5), and column 4 gets no pair. The names are compared exactly, so
    // upper and lower case matter.
    std::vector<std::pair<sal_Int32, std::size_t>> aMapping; // driver column, slot
    // JDBC counts columns from 1, hence the start at 1 and the inclusive end. The pairs come out
    // in rising driver column order, so each row is later read from left to right, which suits
    // drivers that allow no other order.
    for (sal_Int32 i = 1, n = xMeta->getColumnCount(); i <= n; ++i)
    {
        const rtl::OUString aName = xMeta->getColumnName(i);
        for (std::size_t j = 0; j < std::size(STANDARD_COLUMNS); ++j)
            if (aName == STANDARD_COLUMNS[j])
            {
                // The slot is one more than the array index, as slot 0 of a row does not belong to
                // any column: TABLE_CAT at index 0 goes to slot 1, IS_GRANTABLE at index 6 to slot
                // 7.
                aMapping.emplace_back(i, j + 1);
                break;
            }
    }
    // The rows cannot be read without XRow, so this query throws when the interface is missing,
    // unlike the optional queries for the meta data above and for closing below.
    const orv::Reference<qdbc::XRow> xRow(xDriverResult, orv::QUERY_THROW);
    ODatabaseMetaDataResultSet::ORows aRows;
    // Eight values, the unused slot 0 and seven columns, all starting as NULL. One row object is
    // reused for the whole loop: mapped slots are overwritten on each round, and the others keep
    // their NULL, so nothing is carried over from the row before.
    ODatabaseMetaDataResultSet::ORow aRow(std::size(STANDARD_COLUMNS) + 1,
                                          ODatabaseMetaDataResultSet::getEmptyValue());
    while (xDriverResult->next())
    {
        for (const auto& [nColumn, nSlot] : aMapping)
        {
            // wasNull speaks about the column read last, so getString must come first and no other
            // read may come between the two. Without that check a NULL could not be told from an
            // empty text.
            const rtl::OUString aValue = xRow->getString(nColumn);
            aRow[nSlot] = xRow->wasNull() ? ODatabaseMetaDataResultSet::getEmptyValue()
                                          : ODatabaseMetaDataResultSet::makeValue(aValue);
        }
        // Stores a copy, which leaves aRow free to be filled again for the next row.
        aRows.push_back(aRow);
    }
    // By now all values have been copied, so the driver's cursor can be given up early. A result
    // without XCloseable is simply left to its references.
    if (const orv::Reference<qdbc::XCloseable> xClose{xDriverResult, orv::QUERY}; xClose.is())
        xClose->close();
    return new ODatabaseMetaDataResultSet(MetaDataResultSetType::eTablePrivileges,
                                          std::move(aRows));
}

// Makes its own call because of the int array. An empty types sequence is passed as an array of
// length zero here, whereas getTables passes null in that case.
orv::Reference<qdbc::XResultSet>
java_sql_DatabaseMetaData::getUDTs(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                                   const rtl::OUString& typeNamePattern,
                                   const orv::Sequence<sal_Int32>& types)
{
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, "getUDTs",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[I)"
                         "Ljava/sql/ResultSet;",
                         s_n))
        return nullptr;
    JavaLocalRef<jintArray> aTypes(pEnv, pEnv->NewIntArray(types.getLength()));
    // Creating the array can fail with a Java exception, which has to be reported before aTypes is
    // handed to SetIntArrayRegion.
    raiseException(pEnv);
    // Copies the whole sequence in one call. The cast relies on sal_Int32 and jint both being
    // signed 32 bit integers, even where they are different C++ types.
    pEnv->SetIntArrayRegion(aTypes.get(), 0, types.getLength(),
                            reinterpret_cast<const jint*>(types.getConstArray()));
    JavaLocalRef<jstring> aCatalog(pEnv, catalogArgument(pEnv, catalog));
    JavaLocalRef<jstring> aSchema(pEnv, schemaArgument(pEnv, schemaPattern));
    JavaLocalRef<jstring> aType(pEnv, toJavaString(pEnv, typeNamePattern));
    JavaLocalRef<jobject> aResult(pEnv,
                                  pEnv->CallObjectMethod(m_pObject, s_n, aCatalog.get(),
                                                         aSchema.get(), aType.get(), aTypes.get()));
    raiseException(pEnv);
    return wrap(pEnv, aResult.release());
}

// The answers the base keeps

#define JDBC_META_HOOK(TYPE, HOOK, QUERY, NAME)                                                    \
    TYPE java_sql_DatabaseMetaData::HOOK()                                                         \
    {                                                                                              \
        static jmethodID s_n = nullptr;                                                            \
        return QUERY(NAME, s_n);                                                                   \
    }

// Each use expands to a complete method with a static ID of its own, just like the functions
// written out above. TYPE has to fit what QUERY returns, and NAME is the Java method, which
// differs from the hook's name by the impl_ prefix and the _throw suffix. These methods only fetch
// the answer from the driver and keep nothing but the method ID.
JDBC_META_HOOK(orv::Reference<qdbc::XResultSet>, impl_getTypeInfo_throw, queryResultSet,
               "getTypeInfo")
JDBC_META_HOOK(rtl::OUString, impl_getIdentifierQuoteString_throw, queryString,
               "getIdentifierQuoteString")
JDBC_META_HOOK(bool, impl_isCatalogAtStart_throw, queryBoolean, "isCatalogAtStart")
JDBC_META_HOOK(rtl::OUString, impl_getCatalogSeparator_throw, queryString, "getCatalogSeparator")
JDBC_META_HOOK(bool, impl_supportsCatalogsInTableDefinitions_throw, queryBoolean,
               "supportsCatalogsInTableDefinitions")
JDBC_META_HOOK(bool, impl_supportsSchemasInTableDefinitions_throw, queryBoolean,
               "supportsSchemasInTableDefinitions")
JDBC_META_HOOK(bool, impl_supportsCatalogsInDataManipulation_throw, queryBoolean,
               "supportsCatalogsInDataManipulation")
JDBC_META_HOOK(bool, impl_supportsSchemasInDataManipulation_throw, queryBoolean,
               "supportsSchemasInDataManipulation")
JDBC_META_HOOK(bool, impl_supportsMixedCaseQuotedIdentifiers_throw, queryBoolean,
               "supportsMixedCaseQuotedIdentifiers")
JDBC_META_HOOK(bool, impl_supportsAlterTableWithAddColumn_throw, queryBoolean,
               "supportsAlterTableWithAddColumn")
JDBC_META_HOOK(bool, impl_supportsAlterTableWithDropColumn_throw, queryBoolean,
               "supportsAlterTableWithDropColumn")
JDBC_META_HOOK(sal_Int32, impl_getMaxStatements_throw, queryInt, "getMaxStatements")
JDBC_META_HOOK(sal_Int32, impl_getMaxTablesInSelect_throw, queryInt, "getMaxTablesInSelect")
JDBC_META_HOOK(bool, impl_storesMixedCaseQuotedIdentifiers_throw, queryBoolean,
               "storesMixedCaseQuotedIdentifiers")

#undef JDBC_META_HOOK

} // namespace connectivity
