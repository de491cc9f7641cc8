// The bridge's statements over java.sql statements: properties applied, parameters set and results
// read.
#include <jdbc/lobs.hxx>
#include <jdbc/resultset.hxx>
#include <jdbc/statement.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <cppo/supportsservice.hxx>

namespace connectivity
{

// Shared statement code

java_sql_Statement_Base::java_sql_Statement_Base(java_sql_Connection& rConnection,
                                                 osl::Mutex& rMutex,
                                                 cppo::OBroadcastHelper& rBHelper)
    : java_lang_Object(nullptr), m_aLog(rConnection.log(), JdbcObjectLog::Statement),
      m_xConnection(&rConnection), m_rMutex(rMutex), m_rBHelper(rBHelper)
{
}

// No Java close happens here. That is the work of implClose, which the disposing methods of the
// two concrete classes call while the mutex is held.
java_sql_Statement_Base::~java_sql_Statement_Base() = default;

jclass java_sql_Statement_Base::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/Statement");
}

// Makes the Java statement on first need and keeps it in m_pObject, so later calls return at once.
// After propertyChanging has released the object, the next call makes a new one from the current
// result set type and concurrency. Without a JNI environment nothing can be made and the answer is
// false.
bool java_sql_Statement_Base::ensureJavaStatement(JNIEnv* pEnv)
{
    if (m_pObject)
        return true;
    if (!pEnv)
        return false;
    // createJavaStatement hands over a local reference, which the guard deletes on return. The
    // answer below therefore comes from m_pObject, what attachObject kept, and not from this
    // reference.
    JavaLocalRef<jobject> aStatement(pEnv, createJavaStatement(pEnv));
    attachObject(pEnv, aStatement.get());
    return m_pObject != nullptr;
}

// Brings the property members to the Java statement; JDBC_EXECUTE runs it before the Java call, so
// a property changed between two executions counts from the next one. A setter the driver refuses
// is passed over and the execution goes on without that setting. Result set type and concurrency
// are missing here because JDBC takes them as arguments when the statement is made.
void java_sql_Statement_Base::applyProperties(JNIEnv* pEnv)
{
    if (!pEnv || !m_pObject)
        return;
    jclass pClass = classRef();
    auto setInt = [&](const char* pName, sal_Int32 n)
    {
        jmethodID nId = pEnv->GetMethodID(pClass, pName, "(I)V");
        if (nId)
            pEnv->CallVoidMethod(m_pObject, nId, jint(n));
        // Checked even when no id was found: a failed GetMethodID leaves a NoSuchMethodError
        // pending, and JNI permits very few calls in that state, so the next setter could not be
        // looked up.
        isJavaExceptionPending(pEnv, true);
    };
    setInt("setQueryTimeout", m_nQueryTimeOut);
    setInt("setMaxFieldSize", m_nMaxFieldSize);
    setInt("setMaxRows", m_nMaxRows);
    setInt("setFetchDirection", m_nFetchDirection);
    setInt("setFetchSize", m_nFetchSize);
    jmethodID nEscape = pEnv->GetMethodID(pClass, "setEscapeProcessing", "(Z)V");
    if (nEscape)
        pEnv->CallVoidMethod(m_pObject, nEscape, jboolean(m_bEscapeProcessing));
    isJavaExceptionPending(pEnv, true);
    // With an empty name no call is made and the cursor name of the Java statement stays as it is.
    if (!m_sCursorName.isEmpty())
    {
        jmethodID nCursor = pEnv->GetMethodID(pClass, "setCursorName", "(Ljava/lang/String;)V");
        JavaLocalRef<jstring> aName(pEnv, toJavaString(pEnv, m_sCursorName));
        if (nCursor)
            pEnv->CallVoidMethod(m_pObject, nCursor, aName.get());
        isJavaExceptionPending(pEnv, true);
    }
}

// Logs a new property value and, for the two settings fixed when a Java statement is made, drops
// the present one. It works from rValue and does not touch the members. Fetch size, fetch
// direction and escape processing need no more than the log entry, since applyProperties sends
// them with the next execution.
void java_sql_Statement_Base::propertyChanging(sal_Int32 nHandle, const orv::Any& rValue)
{
    namespace Level = comphelper::LogLevel;
    // Stays 0, and is logged as 0, when the value cannot be extracted as a 32 bit integer.
    sal_Int32 n = 0;
    switch (nHandle)
    {
    case dbtools::PROPERTY_ID_RESULTSETCONCURRENCY:
    case dbtools::PROPERTY_ID_RESULTSETTYPE:
        rValue >>= n;
        m_aLog.logValues(Level::FINE,
                         nHandle == dbtools::PROPERTY_ID_RESULTSETTYPE
                             ? JDBC_MSG_RESULT_SET_TYPE
                             : JDBC_MSG_RESULT_SET_CONCURRENCY,
                         n);
        // Type and concurrency are arguments of createStatement, prepareStatement and prepareCall,
        // so a living Java statement cannot take them over. With the object released,
        // ensureJavaStatement calls createJavaStatement again. Parameters belong to the Java
        // object, so on a prepared statement these properties are to be set before the parameters.
        if (m_pObject)
        {
            // Its result sets stay open; the statement is made again with the new setting.
            JavaThreadScope aScope;
            if (aScope.env())
                releaseObject(aScope.env());
        }
        break;
    case dbtools::PROPERTY_ID_FETCHDIRECTION:
    case dbtools::PROPERTY_ID_FETCHSIZE:
        rValue >>= n;
        m_aLog.logValues(Level::FINER,
                         nHandle == dbtools::PROPERTY_ID_FETCHSIZE ? JDBC_MSG_FETCH_SIZE
                                                                   : JDBC_MSG_FETCH_DIRECTION,
                         n);
        break;
    case dbtools::PROPERTY_ID_ESCAPEPROCESSING:
    {
        bool b = false;
        rValue >>= b;
        m_aLog.logValues(Level::FINE, JDBC_MSG_ESCAPE_PROCESSING, b);
        break;
    }
    default:
        break;
    }
}

// The one table that ties a property handle to the member holding its value and to that member's
// type. Both constructors register its rows. The pointers lead into this very object, so a list
// must not be used for another statement or outlive this one. In a new row the type has to match
// the C++ type of the member, because the container reaches the member through an untyped pointer.
std::vector<java_sql_Statement_Base::PropertyMember> java_sql_Statement_Base::propertyMembers()
{
    return {
        {dbtools::PROPERTY_ID_QUERYTIMEOUT, &m_nQueryTimeOut, orv::typeOf<sal_Int32>()},
        {dbtools::PROPERTY_ID_MAXFIELDSIZE, &m_nMaxFieldSize, orv::typeOf<sal_Int32>()},
        {dbtools::PROPERTY_ID_MAXROWS, &m_nMaxRows, orv::typeOf<sal_Int32>()},
        {dbtools::PROPERTY_ID_CURSORNAME, &m_sCursorName, orv::typeOf<rtl::OUString>()},
        {dbtools::PROPERTY_ID_RESULTSETCONCURRENCY, &m_nResultSetConcurrency,
         orv::typeOf<sal_Int32>()},
        {dbtools::PROPERTY_ID_RESULTSETTYPE, &m_nResultSetType, orv::typeOf<sal_Int32>()},
        {dbtools::PROPERTY_ID_FETCHDIRECTION, &m_nFetchDirection, orv::typeOf<sal_Int32>()},
        {dbtools::PROPERTY_ID_FETCHSIZE, &m_nFetchSize, orv::typeOf<sal_Int32>()},
        {dbtools::PROPERTY_ID_ESCAPEPROCESSING, &m_bEscapeProcessing, orv::typeOf<bool>()},
    };
}

namespace
{
/** The types of a statement, less the generated values where it refuses them. */
orv::Sequence<orv::Type> withoutRefusedTypes(const orv::Sequence<orv::Type>& rTypes,
                                             bool bGeneratedValues)
{
    // The flag comes from offersGeneratedValues. When it is false, XGeneratedResultSet is taken
    // out of the type list, so a caller that goes by the types does not expect generated values;
    // the other types keep their order.
    if (bGeneratedValues)
        return rTypes;
    std::vector<orv::Type> aKept;
    for (const orv::Type& r : rTypes)
        if (r != orv::typeOf<qdbc::XGeneratedResultSet>())
            aKept.push_back(r);
    return orv::Sequence<orv::Type>(aKept.data(), sal_Int32(aKept.size()));
}
} // namespace

// Both concrete classes need the same three methods but name different base classes, which is why
// the code is a macro. getInfoHelper builds the property array on the first call, under the mutex
// so that two threads cannot both build it, and keeps it. Properties therefore have to be
// registered before that call, as the constructors do; a later one would not appear in the array.
#define JDBC_STATEMENT_PROPERTY_CODE(CLASS, BASE)                                                  \
    orv::Sequence<orv::Type> CLASS::getTypes()                                                     \
    {                                                                                              \
        return withoutRefusedTypes(                                                                \
            cppo::OTypeCollection(BASE::getTypes(), OPropertyContainer::getTypes()).getTypes(),    \
            offersGeneratedValues());                                                              \
    }                                                                                              \
    cppo::IPropertyArrayHelper& CLASS::getInfoHelper()                                             \
    {                                                                                              \
        osl::MutexGuard aGuard(m_aMutex);                                                          \
        if (!m_pPropertyArray)                                                                     \
        {                                                                                          \
            orv::Sequence<beans::Property> aProps;                                                 \
            describeProperties(aProps);                                                            \
            m_pPropertyArray = std::make_unique<cppo::OPropertyArrayHelper>(aProps);               \
        }                                                                                          \
        return *m_pPropertyArray;                                                                  \
    }                                                                                              \
    orv::Reference<beans::XPropertySetInfo> CLASS::getPropertySetInfo()                            \
    {                                                                                              \
        return createPropertySetInfo(getInfoHelper());                                             \
    }

JDBC_STATEMENT_PROPERTY_CODE(java_sql_Statement, java_sql_Statement_BASE)
JDBC_STATEMENT_PROPERTY_CODE(java_sql_PreparedStatement, java_sql_PreparedStatement_BASE)

#undef JDBC_STATEMENT_PROPERTY_CODE

orv::Reference<qdbc::XResultSet> java_sql_Statement_Base::wrapResultSet(JNIEnv* pEnv,
                                                                        jobject pResultSet)
{
    // Takes over the local reference the caller got from JNI: it is deleted on return, so callers
    // pass it raw and must not delete or use it afterwards. A null result set gives a null
    // reference, not an empty wrapper.
    JavaLocalRef<jobject> aResultSet(pEnv, pResultSet);
    if (!aResultSet.is())
        return nullptr;
    return new java_sql_ResultSet(pEnv, aResultSet.get(), *m_xConnection, context());
}

orv::Any java_sql_Statement_Base::implGetWarnings()
{
    OpenGuard aGuard(*this);
    // A JNI method id belongs to the class and not to one object, so a static shared by the
    // statements is enough. The id is passed by reference to the call helper, and its null start
    // marks it as not looked up yet.
    static jmethodID s_n = nullptr;
    // Declared before the local reference on purpose of order: destructors run backwards, so the
    // reference is deleted while the environment of this thread can still be used.
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aWarning(aScope.env(), callObjectMethod(aScope.env(), "getWarnings",
                                                                  "()Ljava/sql/SQLWarning;", s_n));
    return warningAny(aScope.env(), aWarning.get(), context());
}

void java_sql_Statement_Base::implClearWarnings()
{
    OpenGuard aGuard(*this);
    static jmethodID s_n = nullptr;
    callVoidMethod("clearWarnings", s_n);
}

orv::Reference<qdbc::XResultSet> java_sql_Statement_Base::implGetResultSet()
{
    OpenGuard aGuard(*this);
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    jobject p = callObjectMethod(aScope.env(), "getResultSet", "()Ljava/sql/ResultSet;", s_n);
    return wrapResultSet(aScope.env(), p);
}

// Passes the driver's number on unchanged. JDBC answers -1 when the current result is a result set
// or no result is left, so -1 is not an error here.
sal_Int32 java_sql_Statement_Base::implGetUpdateCount()
{
    OpenGuard aGuard(*this);
    static jmethodID s_n = nullptr;
    const sal_Int32 nCount = callIntMethod("getUpdateCount", s_n);
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_UPDATE_COUNT, nCount);
    return nCount;
}

// Moves the Java statement on to its next result. True means that result is a result set, to be
// fetched with implGetResultSet; false means an update count or the end, which implGetUpdateCount
// tells apart.
bool java_sql_Statement_Base::implGetMoreResults()
{
    OpenGuard aGuard(*this);
    static jmethodID s_n = nullptr;
    return callBooleanMethod("getMoreResults", s_n);
}

// Takes no OpenGuard, unlike the other calls: an execution holds the mutex for as long as its Java
// call runs, so a cancel that waited for the mutex would come when there is nothing left to stop.
// Just the disposed flag is checked.
void java_sql_Statement_Base::implCancel()
{
    connectivity::checkDisposed(m_rBHelper.bDisposed);
    static jmethodID s_n = nullptr;
    // No Java statement yet: nothing runs that could stop.
    if (m_pObject)
        callVoidMethod("cancel", s_n);
}

// Decides whether getTypes names XGeneratedResultSet. A statement without a connection answers
// yes, since there is no setting to ask.
bool java_sql_Statement_Base::offersGeneratedValues() const
{
    return !m_xConnection.is() || m_xConnection->isAutoRetrievingEnabled();
}

// Tries two ways in turn. The driver's getGeneratedKeys comes first; if it throws or gives null,
// the connection turns the last SQL text into a query for the generated values, which runs on a
// statement of its own. That text is m_sSqlStatement, stored by JDBC_EXECUTE for plain statements
// and by the constructor for prepared ones. Null comes back when there is no connection or no such
// query.
orv::Reference<qdbc::XResultSet> java_sql_Statement_Base::implGetGeneratedValues()
{
    m_aLog.logValues(comphelper::LogLevel::FINE, JDBC_MSG_GENERATED_VALUES);
    OpenGuard aGuard(*this);
    {
        JavaThreadScope aScope;
        JNIEnv* pEnv = aScope.env();
        static jmethodID s_n = nullptr;
        // The order matters: the Java statement has to exist before a method is called on it, and
        // the id has to be there before CallObjectMethod, which must not be given a null id.
        if (pEnv && ensureJavaStatement(pEnv) &&
            method(pEnv, "getGeneratedKeys", "()Ljava/sql/ResultSet;", s_n))
        {
            jobject p = pEnv->CallObjectMethod(m_pObject, s_n);
            // Drivers that keep no generated keys refuse the call: the fallback answers.
            if (!isJavaExceptionPending(pEnv, true) && p)
                return wrapResultSet(pEnv, p);
        }
    }
    if (!m_xConnection.is())
        return nullptr;
    const rtl::OUString aSql = m_xConnection->getTransformedGeneratedStatement(m_sSqlStatement);
    if (aSql.isEmpty())
        return nullptr;
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_GENERATED_VALUES_QUERY, aSql);
    // A second request replaces the helper statement of the first. Disposing the old one frees its
    // resources, and as closing a JDBC statement also closes its result set, values returned by
    // the earlier call can no longer be read.
    if (const orv::Reference<lang::XComponent> xOld{m_xGeneratedStatement, orv::QUERY}; xOld.is())
        xOld->dispose();
    // Kept in a member and not in a local, because the result set returned below depends on its
    // statement staying open. implClose disposes it together with this statement.
    m_xGeneratedStatement = m_xConnection->createStatement();
    return m_xGeneratedStatement->executeQuery(aSql);
}

// Shared end of both statement classes, called from disposing with the mutex held. The helper
// statement for generated values goes first and needs no environment from here; the Java statement
// is then closed and released. If no Java statement was made, or there is no environment, there is
// nothing more it can do.
void java_sql_Statement_Base::implClose(JNIEnv* pEnv)
{
    m_aLog.logValues(comphelper::LogLevel::FINE, JDBC_MSG_CLOSING_STATEMENT);
    if (const orv::Reference<lang::XComponent> xGenerated{m_xGeneratedStatement, orv::QUERY};
        xGenerated.is())
        xGenerated->dispose();
    m_xGeneratedStatement.clear();
    if (!m_pObject || !pEnv)
        return;
    static jmethodID s_n = nullptr;
    // Looked up by hand on java.sql.Statement. A failed lookup leaves s_n null, so the call is
    // skipped, but the object is still released below and a later close tries the lookup again.
    if (!s_n)
        s_n = pEnv->GetMethodID(classRef(), "close", "()V");
    if (s_n)
        pEnv->CallVoidMethod(m_pObject, s_n);
    // A failing close of a statement being disposed has nobody to tell.
    isJavaExceptionPending(pEnv, true);
    // Comes after the Java close, which needs m_pObject. Once it is released, another implClose
    // returns early instead of closing twice.
    releaseObject(pEnv);
}

namespace
{
/** Calls a connection method that makes a statement from an optional SQL text, a result set
    type and a concurrency. */
jobject makeJavaStatement(JNIEnv* pEnv, java_sql_Connection& rConnection, const char* pName,
                          const char* pSignature, const rtl::OUString* pSql, sal_Int32 nType,
                          sal_Int32 nConcurrency)
{
    jclass pClass = java_sql_Connection::classRef();
    // One error covers a missing environment, class or Java connection. It throws, so the code
    // below can use the three unchecked.
    if (!pEnv || !pClass || !rConnection.getJavaObject())
        dbtools::throwGenericSQLException(rtl::OUString(u"The connection has no Java connection."),
                                          rConnection.self());
    jmethodID nId = pEnv->GetMethodID(pClass, pName, pSignature);
    // Raised before the id is used: calling a method with a null id is undefined in JNI and can
    // bring the process down.
    raiseJavaException(pEnv, rConnection.self());
    jobject p = nullptr;
    // JNI does not check these variable arguments against the signature, so pSql and pSignature
    // must agree: "(Ljava/lang/String;II)" with a text, "(II)" without one. A mismatch would
    // compile and pass the text pointer as the result set type, or the other way round.
    if (pSql)
    {
        JavaLocalRef<jstring> aSql(pEnv, toJavaString(pEnv, *pSql));
        p = pEnv->CallObjectMethod(rConnection.getJavaObject(), nId, aSql.get(), jint(nType),
                                   jint(nConcurrency));
    }
    else
        p = pEnv->CallObjectMethod(rConnection.getJavaObject(), nId, jint(nType),
                                   jint(nConcurrency));
    // Wrapped before the error check, so that the reference is not leaked when raiseJavaException
    // throws. On success release() hands it to the caller, which has to delete it.
    JavaLocalRef<jobject> aStatement(pEnv, p);
    raiseJavaException(pEnv, rConnection.self());
    return aStatement.release();
}
} // namespace

// Statement

java_sql_Statement::java_sql_Statement(java_sql_Connection& rConnection)
    : java_sql_Statement_BASE(m_aMutex),
      java_sql_Statement_Base(rConnection, m_aMutex, java_sql_Statement_BASE::rBHelper),
      OPropertyContainer(java_sql_Statement_BASE::rBHelper)
{
    // Registers the members themselves as storage, with the handle serving both to find the name
    // and to identify the property. Setting a property thus changes the member that
    // applyProperties or createJavaStatement reads later.
    for (const PropertyMember& r : propertyMembers())
        registerProperty(dbtools::OPropertyMap::getNameByIndex(r.nId), r.nId, 0, r.pMember,
                         r.aType);
}

// Type comes before concurrency, as createStatement expects. Both are plain integers, so the
// compiler would not notice a swap.
jobject java_sql_Statement::createJavaStatement(JNIEnv* pEnv)
{
    return makeJavaStatement(pEnv, *m_xConnection, "createStatement", "(II)Ljava/sql/Statement;",
                             nullptr, m_nResultSetType, m_nResultSetConcurrency);
}

// Leads through dispose to disposing, where implClose closes the Java statement. There is no
// second way to close, so a closed statement is also a disposed one.
void java_sql_Statement::close()
{
    dispose();
}

namespace
{
// Takes over the local reference pArray and deletes it on return. A null array gives an empty
// sequence, which a caller cannot tell from an array of length 0.
orv::Sequence<sal_Int32> intArrayToSequence(JNIEnv* pEnv, jobject pArray)
{
    JavaLocalRef<jintArray> aArray(pEnv, static_cast<jintArray>(pArray));
    if (!aArray.is())
        return {};
    jsize n = pEnv->GetArrayLength(aArray.get());
    orv::Sequence<sal_Int32> aResult(n);
    // Guards the cast below: the Java integers are copied straight into the sequence's memory,
    // which works as long as both types have the same size.
    static_assert(sizeof(jint) == sizeof(sal_Int32));
    pEnv->GetIntArrayRegion(aArray.get(), 0, n, reinterpret_cast<jint*>(aResult.getArray()));
    return aResult;
}
} // namespace

// What both statements do, under the statement's mutex

java_sql_Statement_Base::OpenGuard::OpenGuard(java_sql_Statement_Base& r)
    : osl::MutexGuard(r.m_rMutex)
{
    // The base class has locked the mutex by now, and if this throws, the finished base is
    // destroyed and unlocks it. Checking under the lock matters: disposing takes the same mutex,
    // so the statement cannot be closed between this check and the end of the guarded call.
    connectivity::checkDisposed(r.m_rBHelper.bDisposed);
}

orv::Reference<qdbc::XConnection> java_sql_Statement_Base::implGetConnection()
{
    OpenGuard aGuard(*this);
    return m_xConnection.get();
}

namespace
{
/** Which of the two forms an execution takes: with the SQL text (plain statements) or
    without (prepared ones). */
const char* executeSignature(const rtl::OUString* pSql, const char* pWithText, const char* pWithout)
{
    return pSql ? pWithText : pWithout;
}
} // namespace

// The shared body of the three executions; pSql is null for prepared statements. The two forms are
// Java overloads with different ids, hence the pair: index 1 with text, 0 without. Properties go
// out before the call, and the text is stored for implGetGeneratedValues. The driver's class
// loader is in force just around the call. Java errors are raised last, so code after the macro
// sees a valid aResult. It leaves aGuard, aScope, pEnv and aResult in the calling function, which
// therefore still holds the mutex until it returns.
#define JDBC_EXECUTE(RESULT, DEFAULT, NAME, SIGNATURE_TEXT, SIGNATURE, CALL, MSG, PREPARED_MSG)    \
    if (pSql)                                                                                      \
        m_aLog.logValues(comphelper::LogLevel::FINE, MSG, *pSql);                                  \
    else                                                                                           \
        m_aLog.logValues(comphelper::LogLevel::FINE, PREPARED_MSG);                                \
    OpenGuard aGuard(*this);                                                                       \
    static jmethodID s_aIds[2] = {nullptr, nullptr};                                               \
    jmethodID& rId = s_aIds[pSql ? 1 : 0];                                                         \
    JavaThreadScope aScope;                                                                        \
    JNIEnv* pEnv = aScope.env();                                                                   \
    if (!pEnv || !method(pEnv, NAME, executeSignature(pSql, SIGNATURE_TEXT, SIGNATURE), rId))      \
        return DEFAULT;                                                                            \
    applyProperties(pEnv);                                                                         \
    if (pSql)                                                                                      \
        m_sSqlStatement = *pSql;                                                                   \
    JavaLocalRef<jstring> aSql(pEnv, pSql ? toJavaString(pEnv, *pSql) : nullptr);                  \
    RESULT aResult;                                                                                \
    {                                                                                              \
        ClassLoaderContextScope aLoader(pEnv, m_xConnection->getDriverClassLoader(), context());   \
        aResult = pSql ? pEnv->CALL(m_pObject, rId, aSql.get()) : pEnv->CALL(m_pObject, rId);      \
    }                                                                                              \
    raiseException(pEnv)

orv::Reference<qdbc::XResultSet>
java_sql_Statement_Base::implExecuteQuery(const rtl::OUString* pSql)
{
    JDBC_EXECUTE(jobject, nullptr, "executeQuery", "(Ljava/lang/String;)Ljava/sql/ResultSet;",
                 "()Ljava/sql/ResultSet;", CallObjectMethod, JDBC_MSG_EXECUTE_QUERY,
                 JDBC_MSG_PREPARED_EXECUTE_QUERY);
    // aResult is still a raw local reference. wrapResultSet takes it over, while the aScope
    // declared by the macro keeps pEnv usable until the return.
    return wrapResultSet(pEnv, aResult);
}

sal_Int32 java_sql_Statement_Base::implExecuteUpdate(const rtl::OUString* pSql)
{
    // The second argument is what the caller gets when there is no environment or no such method,
    // so a 0 can also mean that nothing was run.
    JDBC_EXECUTE(jint, 0, "executeUpdate", "(Ljava/lang/String;)I", "()I", CallIntMethod,
                 JDBC_MSG_EXECUTE_UPDATE, JDBC_MSG_PREPARED_EXECUTE_UPDATE);
    return aResult;
}

bool java_sql_Statement_Base::implExecute(const rtl::OUString* pSql)
{
    JDBC_EXECUTE(jboolean, false, "execute", "(Ljava/lang/String;)Z", "()Z", CallBooleanMethod,
                 JDBC_MSG_EXECUTE, JDBC_MSG_PREPARED_EXECUTE);
    // True means the first result is a result set, to be read with implGetResultSet; with false,
    // implGetUpdateCount gives the count. The comparison turns the JNI byte into a C++ bool.
    return aResult != JNI_FALSE;
}

#undef JDBC_EXECUTE

void java_sql_Statement_Base::implAddBatch(const rtl::OUString* pSql)
{
    OpenGuard aGuard(*this);
    // addBatch with a text and addBatch without one are different Java methods, and plain and
    // prepared statements share this function. With a single static, the kind of statement that
    // came first would fix the id for the other. The indexes are those of JDBC_EXECUTE: 1 with
    // text, 0 without.
    static jmethodID s_aIds[2] = {nullptr, nullptr};
    if (pSql)
        callVoidMethodWithStringArg("addBatch", s_aIds[1], *pSql);
    else
        callVoidMethod("addBatch", s_aIds[0]);
}

void java_sql_Statement_Base::implClearBatch()
{
    OpenGuard aGuard(*this);
    static jmethodID s_n = nullptr;
    callVoidMethod("clearBatch", s_n);
}

// Returns the update counts in the order in which the commands were added; a null array from Java
// becomes an empty sequence. The reference p is not deleted here because intArrayToSequence takes
// it over.
orv::Sequence<sal_Int32> java_sql_Statement_Base::implExecuteBatch()
{
    OpenGuard aGuard(*this);
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    jobject p = callObjectMethod(aScope.env(), "executeBatch", "()[I", s_n);
    return intArrayToSequence(aScope.env(), p);
}

rtl::OUString java_sql_Statement::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.comp.qdbc.JDBCStatement");
}

bool java_sql_Statement::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> java_sql_Statement::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Statement")};
}

// Waits for the mutex, so a running execution in another thread ends before the Java statement is
// closed. The base class follows last, after the Java side is gone.
void java_sql_Statement::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    JavaThreadScope aScope;
    implClose(aScope.env());
    java_sql_Statement_BASE::disposing();
}

// Prepared and callable statements

java_sql_PreparedStatement::java_sql_PreparedStatement(java_sql_Connection& rConnection,
                                                       const rtl::OUString& rSql, bool bCall)
    : java_sql_PreparedStatement_BASE(m_aMutex),
      java_sql_Statement_Base(rConnection, m_aMutex, java_sql_PreparedStatement_BASE::rBHelper),
      OPropertyContainer(java_sql_PreparedStatement_BASE::rBHelper), m_sSql(rSql), m_bCall(bCall)
{
    // Stored here because an execution without a text does not set it. Without this line
    // implGetGeneratedValues would have no SQL to turn into its query.
    m_sSqlStatement = rSql;
    for (const PropertyMember& r : propertyMembers())
        registerProperty(dbtools::OPropertyMap::getNameByIndex(r.nId), r.nId, 0, r.pMember,
                         r.aType);
}

// m_bCall picks the Java factory method and with it the kind of object: prepareCall gives a
// CallableStatement, which has the registration and getter methods java_sql_CallableStatement
// calls. Both signatures start with a string, in line with the text passed as pSql.
jobject java_sql_PreparedStatement::createJavaStatement(JNIEnv* pEnv)
{
    return m_bCall ? makeJavaStatement(pEnv, *m_xConnection, "prepareCall",
                                       "(Ljava/lang/String;II)Ljava/sql/CallableStatement;",
                                       &m_sSql, m_nResultSetType, m_nResultSetConcurrency)
                   : makeJavaStatement(pEnv, *m_xConnection, "prepareStatement",
                                       "(Ljava/lang/String;II)Ljava/sql/PreparedStatement;",
                                       &m_sSql, m_nResultSetType, m_nResultSetConcurrency);
}

// The parameter setters are declared in java.sql.PreparedStatement, so a lookup on
// java.sql.Statement would not find them.
jclass java_sql_PreparedStatement::myClass() const
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/PreparedStatement");
}

void java_sql_PreparedStatement::setJavaValue(sal_Int32 nIndex, const char* pName,
                                              const char* pSignature, jmethodID& rId, jvalue aValue)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    callVoidMethodWithIndexAndValue(pName, pSignature, rId, nIndex, aValue);
}

void java_sql_PreparedStatement::setNull(sal_Int32 parameterIndex, sal_Int32 sqlType)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_NULL, parameterIndex, sqlType);
    static jmethodID s_n = nullptr;
    jvalue v;
    v.i = sqlType;
    setJavaValue(parameterIndex, "setNull", "(II)V", s_n, v);
}

// For setters that take more than an index and one value, or that build their arguments under the
// lock. rCall runs after the environment and the method id are there, so a lambda that captured
// the static id by reference sees it filled. It is not run at all if either is missing. Errors its
// Java call leaves are raised here, so the lambdas need no check after the call.
template <class Call>
void java_sql_PreparedStatement::callSetter(const char* pName, const char* pSignature,
                                            jmethodID& rId, Call&& rCall)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, pName, pSignature, rId))
        return;
    rCall(pEnv);
    raiseException(pEnv);
}

void java_sql_PreparedStatement::setObjectNull(sal_Int32 parameterIndex, sal_Int32 sqlType,
                                               const rtl::OUString& typeName)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_OBJECT, parameterIndex);
    // Belongs to the overload with a type name. The id in setNull is for the one without, and the
    // two cannot be exchanged.
    static jmethodID s_n = nullptr;
    callSetter("setNull", "(IILjava/lang/String;)V", s_n,
               [&](JNIEnv* pEnv)
               {
                   JavaLocalRef<jstring> aName(pEnv, toJavaString(pEnv, typeName));
                   pEnv->CallVoidMethod(m_pObject, s_n, jint(parameterIndex), jint(sqlType),
                                        aName.get());
               });
}

void java_sql_PreparedStatement::setBoolean(sal_Int32 parameterIndex, bool x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_BOOLEAN, parameterIndex, x);
    static jmethodID s_n = nullptr;
    jvalue v;
    v.z = x ? JNI_TRUE : JNI_FALSE;
    setJavaValue(parameterIndex, "setBoolean", "(IZ)V", s_n, v);
}

void java_sql_PreparedStatement::setByte(sal_Int32 parameterIndex, sal_Int8 x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_BYTE, parameterIndex, x);
    static jmethodID s_n = nullptr;
    jvalue v;
    v.b = x;
    setJavaValue(parameterIndex, "setByte", "(IB)V", s_n, v);
}

void java_sql_PreparedStatement::setShort(sal_Int32 parameterIndex, sal_Int16 x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_SHORT, parameterIndex, x);
    static jmethodID s_n = nullptr;
    jvalue v;
    v.s = x;
    setJavaValue(parameterIndex, "setShort", "(IS)V", s_n, v);
}

void java_sql_PreparedStatement::setInt(sal_Int32 parameterIndex, sal_Int32 x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_INT, parameterIndex, x);
    static jmethodID s_n = nullptr;
    jvalue v;
    v.i = x;
    setJavaValue(parameterIndex, "setInt", "(II)V", s_n, v);
}

void java_sql_PreparedStatement::setLong(sal_Int32 parameterIndex, sal_Int64 x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_LONG, parameterIndex, x);
    static jmethodID s_n = nullptr;
    jvalue v;
    v.j = x;
    setJavaValue(parameterIndex, "setLong", "(IJ)V", s_n, v);
}

void java_sql_PreparedStatement::setFloat(sal_Int32 parameterIndex, float x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_FLOAT, parameterIndex, x);
    static jmethodID s_n = nullptr;
    jvalue v;
    v.f = x;
    setJavaValue(parameterIndex, "setFloat", "(IF)V", s_n, v);
}

void java_sql_PreparedStatement::setDouble(sal_Int32 parameterIndex, double x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_DOUBLE, parameterIndex, x);
    static jmethodID s_n = nullptr;
    jvalue v;
    v.d = x;
    setJavaValue(parameterIndex, "setDouble", "(ID)V", s_n, v);
}

void java_sql_PreparedStatement::setString(sal_Int32 parameterIndex, const rtl::OUString& x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_STRING, parameterIndex, x);
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    // The Java string is made before setJavaValue takes the mutex, and the guard keeps it alive
    // until that call has returned; v.l is a bare copy of the reference and keeps nothing alive.
    JavaLocalRef<jstring> aText(aScope.env(), toJavaString(aScope.env(), x));
    jvalue v;
    v.l = aText.get();
    setJavaValue(parameterIndex, "setString", "(ILjava/lang/String;)V", s_n, v);
}

void java_sql_PreparedStatement::setBytes(sal_Int32 parameterIndex,
                                          const orv::Sequence<sal_Int8>& x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_BYTES, parameterIndex);
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv)
        return;
    JavaLocalRef<jbyteArray> aBytes(pEnv, toJavaBytes(pEnv, x));
    // Making the Java array can fail, for instance for lack of memory. The error is raised here,
    // since setBytes must not be called with an exception pending.
    raiseException(pEnv);
    jvalue v;
    v.l = aBytes.get();
    setJavaValue(parameterIndex, "setBytes", "(I[B)V", s_n, v);
}

// Carries dates, times and timestamps as text: javaValueOf makes the java.sql object from it and
// setJavaValue passes that on. pClass and the signature have to name the same class, as
// "java/sql/Date" goes with "(ILjava/sql/Date;)V". The getters of the callable statement go the
// opposite way, from the object's text to the structure.
void java_sql_PreparedStatement::setValueOfText(sal_Int32 nIndex, const char* pClass,
                                                const char* pSetter, const char* pSetterSignature,
                                                jmethodID& rId, const rtl::OUString& rText)
{
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(aScope.env(), javaValueOf(aScope.env(), pClass, rText, context()));
    jvalue v;
    v.l = aValue.get();
    setJavaValue(nIndex, pSetter, pSetterSignature, rId, v);
}

void java_sql_PreparedStatement::setDate(sal_Int32 parameterIndex, const util::Date& x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_DATE, parameterIndex, x);
    static jmethodID s_n = nullptr;
    setValueOfText(parameterIndex, "java/sql/Date", "setDate", "(ILjava/sql/Date;)V", s_n,
                   dateToJavaText(x));
}

void java_sql_PreparedStatement::setTime(sal_Int32 parameterIndex, const util::Time& x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_TIME, parameterIndex, x);
    static jmethodID s_n = nullptr;
    setValueOfText(parameterIndex, "java/sql/Time", "setTime", "(ILjava/sql/Time;)V", s_n,
                   timeToJavaText(x));
}

void java_sql_PreparedStatement::setTimestamp(sal_Int32 parameterIndex, const util::DateTime& x)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_TIMESTAMP, parameterIndex, x);
    static jmethodID s_n = nullptr;
    setValueOfText(parameterIndex, "java/sql/Timestamp", "setTimestamp", "(ILjava/sql/Timestamp;)V",
                   s_n, dateTimeToJavaText(x));
}

// bCharacters and the signature must agree: true with java.io.Reader, false with
// java.io.InputStream. The Java stream is made inside the lambda, hence under the statement's
// mutex and after the open check.
void java_sql_PreparedStatement::setStreamValue(sal_Int32 nIndex, const char* pName,
                                                const char* pSignature, jmethodID& rId,
                                                const orv::Reference<io::XInputStream>& x,
                                                sal_Int32 nLength, bool bCharacters)
{
    callSetter(pName, pSignature, rId,
               [&](JNIEnv* pEnv)
               {
                   JavaStreamArgument aArgument = javaStreamArgument(pEnv, x, nLength, bCharacters);
                   JavaLocalRef<jobject> aStream(pEnv, aArgument.pStream);
                   // A failure in making the stream must surface before the next JNI call. aStream
                   // already holds the reference, so it is deleted when this throws.
                   raiseException(pEnv);
                   // The length is the one javaStreamArgument settled on, not the caller's
                   // nLength, so that it belongs to the stream really passed.
                   pEnv->CallVoidMethod(m_pObject, rId, jint(nIndex), aStream.get(),
                                        aArgument.nLength);
               });
}

void java_sql_PreparedStatement::setBinaryStream(sal_Int32 parameterIndex,
                                                 const orv::Reference<io::XInputStream>& x,
                                                 sal_Int32 length)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_BINARY_STREAM, parameterIndex);
    static jmethodID s_n = nullptr;
    setStreamValue(parameterIndex, "setBinaryStream", "(ILjava/io/InputStream;I)V", s_n, x, length,
                   false);
}

void java_sql_PreparedStatement::setCharacterStream(sal_Int32 parameterIndex,
                                                    const orv::Reference<io::XInputStream>& x,
                                                    sal_Int32 length)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_CHARACTER_STREAM, parameterIndex);
    static jmethodID s_n = nullptr;
    setStreamValue(parameterIndex, "setCharacterStream", "(ILjava/io/Reader;I)V", s_n, x, length,
                   true);
}

// Picks the setter by the type of the value in the Any: a double goes to setDouble, a text to
// setString. No lock is taken here because the chosen setter takes it itself.
void java_sql_PreparedStatement::setObject(sal_Int32 parameterIndex, const orv::Any& x)
{
    bool bPlaced = placeAny(x,
                            [&](const auto& v)
                            {
                                using T = std::decay_t<decltype(v)>;
                                // An empty Any tells nothing of the column's type, so the null
                                // goes out as VARCHAR. Callers that know the type use
                                // setObjectWithInfo, which passes their type to setNull.
                                if constexpr (std::is_same_v<T, std::monostate>)
                                    setNull(parameterIndex, qdbc::DataType::VARCHAR);
                                else if constexpr (std::is_same_v<T, bool>)
                                    setBoolean(parameterIndex, v);
                                else if constexpr (std::is_same_v<T, rtl::OUString>)
                                    setString(parameterIndex, v);
                                else if constexpr (std::is_same_v<T, sal_Int32>)
                                    setInt(parameterIndex, v);
                                else if constexpr (std::is_same_v<T, sal_Int64>)
                                    setLong(parameterIndex, v);
                                else if constexpr (std::is_same_v<T, double>)
                                    setDouble(parameterIndex, v);
                                else if constexpr (std::is_same_v<T, util::DateTime>)
                                    setTimestamp(parameterIndex, v);
                                else if constexpr (std::is_same_v<T, util::Date>)
                                    setDate(parameterIndex, v);
                                else if constexpr (std::is_same_v<T, util::Time>)
                                    setTime(parameterIndex, v);
                                else
                                    setBytes(parameterIndex, v);
                            });
    // placeAny found no matching type, so no setter was called and the parameter keeps its state.
    // The error names the position to help find the value.
    if (!bPlaced)
    {
        SharedResources aResources;
        dbtools::throwGenericSQLException(aResources.getResourceStringWithSubstitution(
                                              ResourceId::STR_UNKNOWN_PARA_TYPE, "$position$",
                                              rtl::OUString::number(parameterIndex)),
                                          context());
    }
}

// Handles two cases in which the target type matters, an empty value and a decimal, and leaves the
// rest to setObject. An empty Any with type INTEGER becomes setNull with INTEGER, not the VARCHAR
// that setObject would use.
void java_sql_PreparedStatement::setObjectWithInfo(sal_Int32 parameterIndex, const orv::Any& x,
                                                   sal_Int32 targetSqlType, sal_Int32 scale)
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SET_OBJECT, parameterIndex);
    if (!x.hasValue())
    {
        setNull(parameterIndex, targetSqlType);
        return;
    }
    // Both conditions are needed: a value that isDecimalValue rejects goes on to setObject even if
    // the target is DECIMAL or NUMERIC.
    if ((targetSqlType == qdbc::DataType::DECIMAL || targetSqlType == qdbc::DataType::NUMERIC) &&
        isDecimalValue(x))
    {
        // A decimal goes as a BigDecimal of its exact digits, with its scale.
        static jmethodID s_n = nullptr;
        callSetter("setObject", "(ILjava/lang/Object;II)V", s_n,
                   [&](JNIEnv* pEnv)
                   {
                       JavaLocalRef<jobject> aDecimal(pEnv,
                                                      javaDecimalOf(pEnv, x, scale, context()));
                       pEnv->CallVoidMethod(m_pObject, s_n, jint(parameterIndex), aDecimal.get(),
                                            jint(targetSqlType), jint(scale));
                   });
        // Leaves here so that setObject does not set the same parameter a second time by the type
        // of the Any.
        return;
    }
    // targetSqlType and scale have no influence from here on; the setter follows from the value's
    // own type.
    setObject(parameterIndex, x);
}

// References, blobs, clobs and arrays are refused as parameters: these four setters throw before
// any lock or Java call, so the statement is unchanged. Binary data can go through setBytes or
// setBinaryStream instead, and long text through setCharacterStream.
void java_sql_PreparedStatement::setRef(sal_Int32, const orv::Reference<qdbc::XRef>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setRef", context());
}

void java_sql_PreparedStatement::setBlob(sal_Int32, const orv::Reference<qdbc::XBlob>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setBlob", context());
}

void java_sql_PreparedStatement::setClob(sal_Int32, const orv::Reference<qdbc::XClob>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setClob", context());
}

void java_sql_PreparedStatement::setArray(sal_Int32, const orv::Reference<qdbc::XArray>&)
{
    dbtools::throwFeatureNotImplementedException("XParameters::setArray", context());
}

void java_sql_PreparedStatement::clearParameters()
{
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_CLEAR_PARAMETERS);
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    callVoidMethod("clearParameters", s_n);
}

void java_sql_PreparedStatement::close()
{
    dispose();
}

// Asks the prepared Java statement itself, so no result set has to be open. A driver that cannot
// describe the result gives null, which is passed on as a null reference.
orv::Reference<qdbc::XResultSetMetaData> java_sql_PreparedStatement::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aMeta(
        aScope.env(),
        callObjectMethod(aScope.env(), "getMetaData", "()Ljava/sql/ResultSetMetaData;", s_n));
    if (!aMeta.is())
        return nullptr;
    return new java_sql_ResultSetMetaData(aScope.env(), aMeta.get(), *m_xConnection);
}

rtl::OUString java_sql_PreparedStatement::getImplementationName()
{
    // One class serves both kinds: java_sql_CallableStatement hands true for bCall to this class's
    // constructor. The service name below follows the same flag.
    return m_bCall ? rtl::OUString(u"com.tav.quor.comp.qdbc.JDBCCallableStatement")
                   : rtl::OUString(u"com.tav.quor.comp.qdbc.JDBCPreparedStatement");
}

bool java_sql_PreparedStatement::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> java_sql_PreparedStatement::getSupportedServiceNames()
{
    return {m_bCall ? rtl::OUString(u"com.tav.quor.qdbc.CallableStatement")
                    : rtl::OUString(u"com.tav.quor.qdbc.PreparedStatement")};
}

void java_sql_PreparedStatement::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    JavaThreadScope aScope;
    // Closes the Java statement under the mutex, which the parameter setters also take, so none of
    // them is in its Java call at that moment.
    implClose(aScope.env());
    java_sql_PreparedStatement_BASE::disposing();
}

// Callable statements

java_sql_CallableStatement::java_sql_CallableStatement(java_sql_Connection& rConnection,
                                                       const rtl::OUString& rSql)
    : ImplInheritanceHelper(rConnection, rSql, true)
{
}

// The out parameter methods and the getters by index are declared in java.sql.CallableStatement.
// The static is separate from the one in the prepared class, so the two cached classes do not mix.
jclass java_sql_CallableStatement::myClass() const
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/CallableStatement");
}

// Tells the driver the type of an out parameter, which JDBC wants before the execution whose value
// a getter then reads. This form carries a type name; registerNumericOutParameter carries a scale.
// Both call the Java method registerOutParameter, but as different overloads, so each keeps its
// own id.
void java_sql_CallableStatement::registerOutParameter(sal_Int32 parameterIndex, sal_Int32 sqlType,
                                                      const rtl::OUString& typeName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, "registerOutParameter", "(IILjava/lang/String;)V", s_n))
        return;
    JavaLocalRef<jstring> aName(pEnv, toJavaString(pEnv, typeName));
    pEnv->CallVoidMethod(m_pObject, s_n, jint(parameterIndex), jint(sqlType), aName.get());
    raiseException(pEnv);
}

void java_sql_CallableStatement::registerNumericOutParameter(sal_Int32 parameterIndex,
                                                             sal_Int32 sqlType, sal_Int32 scale)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, "registerOutParameter", "(III)V", s_n))
        return;
    pEnv->CallVoidMethod(m_pObject, s_n, jint(parameterIndex), jint(sqlType), jint(scale));
    raiseException(pEnv);
}

// Opening of the getters. Since it is expanded in each function, each gets an s_n of its own; one
// shared static would hand getInt the id of whichever getter ran first. The lock is a local of the
// getter and lasts until it returns, so the conversion of the value is covered too.
#define JDBC_CALLABLE_GUARD                                                                        \
    osl::MutexGuard aGuard(m_aMutex);                                                              \
    checkOpen();                                                                                   \
    static jmethodID s_n = nullptr

// Speaks of the value read last on this statement. It has to follow its getter directly, as the
// mutex is free between the two calls and a read from another thread would change the answer.
bool java_sql_CallableStatement::wasNull()
{
    JDBC_CALLABLE_GUARD;
    return callBooleanMethod("wasNull", s_n);
}
rtl::OUString java_sql_CallableStatement::getString(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    return callStringMethodWithIntArg("getString", s_n, columnIndex);
}
bool java_sql_CallableStatement::getBoolean(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    return callBooleanMethodWithIntArg("getBoolean", s_n, columnIndex);
}
sal_Int8 java_sql_CallableStatement::getByte(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    return callByteMethodWithIntArg("getByte", s_n, columnIndex);
}
sal_Int16 java_sql_CallableStatement::getShort(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    return callShortMethodWithIntArg("getShort", s_n, columnIndex);
}
// As in the other numeric getters, an SQL NULL arrives as 0, so a caller that must tell it from a
// real 0 asks wasNull next.
sal_Int32 java_sql_CallableStatement::getInt(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    return callIntMethodWithIntArg("getInt", s_n, columnIndex);
}
sal_Int64 java_sql_CallableStatement::getLong(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    return callLongMethodWithIntArg("getLong", s_n, columnIndex);
}
float java_sql_CallableStatement::getFloat(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    return callFloatMethodWithIntArg("getFloat", s_n, columnIndex);
}
double java_sql_CallableStatement::getDouble(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    return callDoubleMethodWithIntArg("getDouble", s_n, columnIndex);
}

// Used by the getters whose Java result is an object. It neither locks nor checks, which
// JDBC_CALLABLE_GUARD has done before, and it returns a raw local reference that the caller must
// put in a guard.
jobject java_sql_CallableStatement::objectValue(JNIEnv* pEnv, sal_Int32 nIndex, const char* pName,
                                                const char* pSignature, jmethodID& rId)
{
    return callObjectMethodWithIntArg(pEnv, pName, pSignature, rId, nIndex);
}

orv::Sequence<sal_Int8> java_sql_CallableStatement::getBytes(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    JavaLocalRef<jbyteArray> aBytes(
        pEnv, static_cast<jbyteArray>(objectValue(pEnv, columnIndex, "getBytes", "(I)[B", s_n)));
    // release() ends the guard's hold and leaves the local reference to fromJavaBytes; get() would
    // keep the guard deleting it as well.
    return fromJavaBytes(pEnv, aBytes.release());
}

util::Date java_sql_CallableStatement::getDate(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(
        aScope.env(), objectValue(aScope.env(), columnIndex, "getDate", "(I)Ljava/sql/Date;", s_n));
    // Reads the date from its Java text, such as 2024-01-31, which avoids any arithmetic with
    // milliseconds and time zones here. An SQL NULL gives no object and becomes the date 0, 0, 0.
    return aValue.is() ? dateFromJavaText(java_lang_Object(aScope.env(), aValue.get()).toString())
                       : util::Date(0, 0, 0);
}

util::Time java_sql_CallableStatement::getTime(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(
        aScope.env(), objectValue(aScope.env(), columnIndex, "getTime", "(I)Ljava/sql/Time;", s_n));
    // An SQL NULL becomes a default util::Time; wasNull tells it from a time that was really
    // stored.
    return aValue.is() ? timeFromJavaText(java_lang_Object(aScope.env(), aValue.get()).toString())
                       : util::Time();
}

util::DateTime java_sql_CallableStatement::getTimestamp(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(
        aScope.env(),
        objectValue(aScope.env(), columnIndex, "getTimestamp", "(I)Ljava/sql/Timestamp;", s_n));
    return aValue.is()
               ? dateTimeFromJavaText(java_lang_Object(aScope.env(), aValue.get()).toString())
               : util::DateTime();
}

// java.sql.CallableStatement has no getter for a binary stream, so the stream comes from the blob.
// getBlob does the locking and the open check, and its null for an SQL NULL becomes a null stream.
orv::Reference<io::XInputStream> java_sql_CallableStatement::getBinaryStream(sal_Int32 columnIndex)
{
    orv::Reference<qdbc::XBlob> xBlob = getBlob(columnIndex);
    return xBlob.is() ? xBlob->getBinaryStream() : nullptr;
}

// Goes through getClob in the same way, so a value the driver cannot give as a clob fails there.
orv::Reference<io::XInputStream>
java_sql_CallableStatement::getCharacterStream(sal_Int32 columnIndex)
{
    orv::Reference<qdbc::XClob> xClob = getClob(columnIndex);
    return xClob.is() ? xClob->getCharacterStream() : nullptr;
}

// The type map is ignored: the Java class of the object alone decides what the Any holds.
orv::Any java_sql_CallableStatement::getObject(sal_Int32 columnIndex,
                                               const orv::Reference<container::XNameAccess>&)
{
    // The value is converted as a result set converts it, not dropped.
    JDBC_CALLABLE_GUARD;
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    JavaLocalRef<jobject> aValue(
        pEnv, objectValue(pEnv, columnIndex, "getObject", "(I)Ljava/lang/Object;", s_n));
    orv::Any aResult = anyFromJavaObject(pEnv, aValue.get());
    // Catches errors from the conversion, which makes Java calls of its own; aResult is then given
    // up and not returned half converted.
    raiseException(pEnv);
    return aResult;
}

orv::Reference<qdbc::XRef> java_sql_CallableStatement::getRef(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(
        aScope.env(), objectValue(aScope.env(), columnIndex, "getRef", "(I)Ljava/sql/Ref;", s_n));
    // The test comes first so that an SQL NULL gives a null reference and not a wrapper around
    // nothing. The blob, clob and array getters below keep the same rule.
    return aValue.is() ? new java_sql_Ref(aScope.env(), aValue.get()) : nullptr;
}

orv::Reference<qdbc::XBlob> java_sql_CallableStatement::getBlob(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(
        aScope.env(), objectValue(aScope.env(), columnIndex, "getBlob", "(I)Ljava/sql/Blob;", s_n));
    return aValue.is() ? new java_sql_Blob(aScope.env(), aValue.get()) : nullptr;
}

orv::Reference<qdbc::XClob> java_sql_CallableStatement::getClob(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(
        aScope.env(), objectValue(aScope.env(), columnIndex, "getClob", "(I)Ljava/sql/Clob;", s_n));
    return aValue.is() ? new java_sql_Clob(aScope.env(), aValue.get()) : nullptr;
}

orv::Reference<qdbc::XArray> java_sql_CallableStatement::getArray(sal_Int32 columnIndex)
{
    JDBC_CALLABLE_GUARD;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aValue(aScope.env(), objectValue(aScope.env(), columnIndex, "getArray",
                                                           "(I)Ljava/sql/Array;", s_n));
    // Unlike the other wrappers, the array also gets the connection.
    return aValue.is() ? new java_sql_Array(aScope.env(), aValue.get(), *m_xConnection) : nullptr;
}

#undef JDBC_CALLABLE_GUARD

} // namespace connectivity
