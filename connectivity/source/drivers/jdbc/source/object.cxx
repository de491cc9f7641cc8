// The JNI object layer of the JDBC bridge: the attach scope, the wrapper base and the conversion of
// Java errors.
#include <jdbc/object.hxx>

#include <com/tav/quor/qdbc/SQLWarning.hxx>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace connectivity
{

namespace
{
// The shared machine is set by the first connection and emptied when the last wrapper goes;
// reads and writes are locked, so a connection opening while the last wrapper dies sees either
// the old machine or none, never a torn reference.
std::mutex g_aVMMutex;
rtl::Reference<jvmaccess::VirtualMachine> g_xVM;
// Counts the live wrappers. The java_lang_Object constructors add one through addUser, the
// destructor takes one off, and the drop to zero is what lets g_xVM go.
std::atomic<sal_Int32> g_nUsers{0};
// The raw machine of g_xVM (null while it is empty), for the attach check of every call.
std::atomic<JavaVM*> g_pJavaVM{nullptr};

// Hands out a counted copy made under the lock, so the machine stays alive for the caller even if
// removeUser empties g_xVM right afterwards.
rtl::Reference<jvmaccess::VirtualMachine> currentVM()
{
    std::lock_guard aGuard(g_aVMMutex);
    return g_xVM;
}

} // namespace

// Looks the class up on first use and answers later calls from rCache. pName is in JNI form with
// slashes, such as java/sql/SQLException. With bDescribeFailure false a failed lookup leaves the
// Java error pending for the caller to raise; with true it is printed and cleared, and only the
// null result tells of it.
jclass cachedJavaClass(jclass& rCache, const char* pName, bool bDescribeFailure)
{
    // Threads may meet on a class's first use: the cache is read and filled atomically, and the
    // thread that loses keeps no second global reference.
    std::atomic_ref<jclass> aCache(rCache);
    if (jclass p = aCache.load(std::memory_order_acquire))
        return p;
    // The lookup needs an environment of its own, since a classRef() caller passes none. Without a
    // machine the cache stays empty and the next call tries again.
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv)
        return nullptr;
    jclass pLocal = pEnv->FindClass(pName);
    if (!pLocal)
    {
        // Never leave an exception pending while one is being translated.
        if (bDescribeFailure && pEnv->ExceptionCheck())
        {
            pEnv->ExceptionDescribe();
            pEnv->ExceptionClear();
        }
        return nullptr;
    }
    // The reference from FindClass holds only for this thread and may end with aScope, so the
    // cache needs a global one. That also keeps the class from being unloaded, which would
    // invalidate the method ids looked up on it.
    jclass pGlobal = static_cast<jclass>(pEnv->NewGlobalRef(pLocal));
    pEnv->DeleteLocalRef(pLocal);
    if (!pGlobal)
        return nullptr;
    jclass pExpected = nullptr;
    // Only the first thread finds the cache still null. For the others the failed exchange writes
    // the winner's reference into pExpected, which is then returned in place of their own.
    if (!aCache.compare_exchange_strong(pExpected, pGlobal, std::memory_order_acq_rel))
    {
        pEnv->DeleteGlobalRef(pGlobal);
        return pExpected;
    }
    return pGlobal;
}

// Gives the thread an environment for the life of the scope. env() stays null when there is no
// machine or attaching is not possible, which is why the callers here test it before any JNI call.
JavaThreadScope::JavaThreadScope()
{
    // The fast path of every call: a thread that is attached already needs no guard and no
    // reference count traffic, only GetEnv.
    JavaVM* pVM = g_pJavaVM.load(std::memory_order_acquire);
    if (!pVM)
        return;
    void* pEnv = nullptr;
    // GetEnv succeeds only on a thread that is already attached. A scope nested inside another
    // therefore ends here and leaves the attachment to the outer one.
    if (pVM->GetEnv(&pEnv, JNI_VERSION_10) == JNI_OK && pEnv)
    {
        m_pEnv = static_cast<JNIEnv*>(pEnv);
        return;
    }
    // The slow path takes a counted reference because g_pJavaVM is a bare pointer and keeps
    // nothing alive while the guard attaches.
    rtl::Reference<jvmaccess::VirtualMachine> xVM = currentVM();
    if (!xVM.is())
        return;
    m_aGuard.emplace(xVM);
    m_pEnv = m_aGuard->getEnvironment();
}

// The guard, if one was made, ends here with the attachment it made. Local references obtained
// under that attachment end too, so anything that must outlive the scope has to be a global
// reference or a converted value.
JavaThreadScope::~JavaThreadScope() = default;

void JavaThreadScope::addUser()
{
    ++g_nUsers;
}

// Drops one wrapper, and with the last one the shared machine. The next sharedVM call with a
// factory fetches it again.
void JavaThreadScope::removeUser()
{
    if (--g_nUsers == 0)
    {
        std::lock_guard aGuard(g_aVMMutex);
        // The count is read again under the lock: a wrapper may have been made between the
        // decrement and the lock, and it still needs the machine.
        if (g_nUsers.load() == 0)
        {
            // The raw pointer goes first, so that new scopes stop using it before the reference
            // behind it is released.
            g_pJavaVM.store(nullptr, std::memory_order_release);
            g_xVM.clear();
        }
    }
}

// Makes a local reference that the caller must release. The length is passed explicitly, so
// embedded zero characters survive, and an empty text becomes an empty Java string, not null. Null
// means failure, and the Java error has then been cleared.
jstring toJavaString(JNIEnv* pEnv, const rtl::OUString& rText)
{
    if (!pEnv)
        return nullptr;
    jstring p = pEnv->NewString(reinterpret_cast<const jchar*>(rText.getStr()), rText.getLength());
    if (pEnv->ExceptionCheck())
    {
        pEnv->ExceptionClear();
        if (p)
            pEnv->DeleteLocalRef(p);
        return nullptr;
    }
    return p;
}

// Consumes its argument: the local reference is deleted here, so the caller must not use or delete
// pString again. Java null and an empty string both come back as an empty text.
rtl::OUString fromJavaString(JNIEnv* pEnv, jstring pString)
{
    if (!pEnv || !pString)
        return rtl::OUString();
    // The characters straight into the new text: GetStringChars would make a copy of its own
    // (a compact Java string holds bytes) to be released by one more call.
    const jsize nLength = pEnv->GetStringLength(pString);
    rtl::OUString s;
    // An empty string needs no buffer and skips this step, leaving s empty.
    if (rtl_uString* p = nLength > 0 ? rtl_uString_alloc(nLength) : nullptr)
    {
        pEnv->GetStringRegion(pString, 0, nLength, reinterpret_cast<jchar*>(p->buffer));
        // rtl_uString_alloc already returns the buffer with a count of one. SAL_NO_ACQUIRE lets s
        // take over that count; acquiring once more would leak the text.
        s = rtl::OUString(p, SAL_NO_ACQUIRE);
    }
    pEnv->DeleteLocalRef(pString);
    return s;
}

// Copies the bytes into a new Java array, returned as a local reference that the caller must
// release. Unlike toJavaString it leaves a failed allocation's Java error pending beside the null
// result. An empty sequence gives an array of length 0.
jbyteArray toJavaBytes(JNIEnv* pEnv, const orv::Sequence<sal_Int8>& rBytes)
{
    if (!pEnv)
        return nullptr;
    jbyteArray p = pEnv->NewByteArray(rBytes.getLength());
    if (p)
        pEnv->SetByteArrayRegion(p, 0, rBytes.getLength(),
                                 reinterpret_cast<const jbyte*>(rBytes.getConstArray()));
    return p;
}

// Consumes pArray as fromJavaString does its string: aArray releases the local reference on
// return. A null array and an array of length 0 both give an empty sequence.
orv::Sequence<sal_Int8> fromJavaBytes(JNIEnv* pEnv, jbyteArray pArray)
{
    if (!pEnv || !pArray)
        return {};
    JavaLocalRef<jbyteArray> aArray(pEnv, pArray);
    // The sequence is sized first so that the region call can write straight into its own storage.
    orv::Sequence<sal_Int8> aResult(pEnv->GetArrayLength(pArray));
    pEnv->GetByteArrayRegion(pArray, 0, aResult.getLength(),
                             reinterpret_cast<jbyte*>(aResult.getArray()));
    return aResult;
}

// Turns the pending Java exception into rException and returns true. False means that nothing was
// pending or that neither class matched, and rException is then unchanged. Only the thrown record
// itself is read; toSQLException is the method that follows the chain.
bool translateJavaException(JNIEnv* pEnv, const orv::Reference<orv::XInterface>& xContext,
                            qdbc::SQLException& rException)
{
    if (!pEnv)
        return false;
    jthrowable pThrowable = pEnv->ExceptionOccurred();
    if (!pThrowable)
        return false;
    // The error must be cleared before the calls below, as JNI allows only a few functions while
    // one is pending. pThrowable still holds the object.
    pEnv->ExceptionClear();
    JavaLocalRef<jthrowable> aThrowable(pEnv, pThrowable);
    // SQLException is tested before Throwable because it is a Throwable too; the other order would
    // lose the SQL state and error code.
    jclass pSqlClass = java_sql_SQLException_BASE::classRef();
    if (pSqlClass && pEnv->IsInstanceOf(pThrowable, pSqlClass))
    {
        java_sql_SQLException_BASE aWrapper(pEnv, pThrowable);
        sal_Int32 nCode = aWrapper.getErrorCode();
        rtl::OUString sState = aWrapper.getSQLState();
        rtl::OUString sMessage = aWrapper.getMessage();
        rException = qdbc::SQLException(sMessage, xContext, sState, nCode, orv::Any());
        return true;
    }
    jclass pThrowableClass = java_lang_Throwable::classRef();
    if (pThrowableClass && pEnv->IsInstanceOf(pThrowable, pThrowableClass))
    {
        java_lang_Throwable aWrapper(pEnv, pThrowable);
        // Falls back until some text is found. A NullPointerException thrown without a message has
        // a null getMessage, which arrives here as empty; getLocalizedMessage by default repeats
        // it, and toString finally gives "java.lang.NullPointerException".
        rtl::OUString sMessage = aWrapper.getMessage();
        if (sMessage.isEmpty())
            sMessage = aWrapper.getLocalizedMessage();
        if (sMessage.isEmpty())
            sMessage = aWrapper.toString();
        // Errors from outside SQL have no state or code of their own, so the state is empty and
        // the code is -1.
        rException = qdbc::SQLException(sMessage, xContext, rtl::OUString(), -1, orv::Any());
        return true;
    }
    return false;
}

// Throws the pending Java exception as a qdbc::SQLException. The Java side is cleared before the
// C++ throw, so handlers further up can make JNI calls again.
void raiseJavaException(JNIEnv* pEnv, const orv::Reference<orv::XInterface>& xContext)
{
    // Every Java call ends here: without an error pending nothing is built.
    if (!pEnv || !pEnv->ExceptionCheck())
        return;
    qdbc::SQLException aException;
    if (translateJavaException(pEnv, xContext, aException))
        throw aException;
}

namespace
{
// Ties a message id to its text. The table is searched by id, so the order of its rows does not
// matter.
struct BridgeMessage
{
    sal_Int32 nId;
    const char16_t* pText;
};

// $1$ is the object id of the connection or statement, where a record has one.
constexpr BridgeMessage BRIDGE_MESSAGES[] = {
    {JDBC_MSG_CONNECTING, u"Connecting to $1$."},
    {JDBC_MSG_CONNECTED, u"Connected."},
    {JDBC_MSG_CREATE_STATEMENT, u"Connection $1$: making a statement."},
    {JDBC_MSG_CREATED_STATEMENT, u"Connection $1$: made statement $2$."},
    {JDBC_MSG_PREPARE_STATEMENT, u"Connection $1$: preparing $2$"},
    {JDBC_MSG_PREPARED_STATEMENT, u"Connection $1$: prepared statement $2$."},
    {JDBC_MSG_PREPARE_CALL, u"Connection $1$: preparing the call $2$"},
    {JDBC_MSG_PREPARED_CALL, u"Connection $1$: prepared call $2$."},
    {JDBC_MSG_NATIVE_SQL, u"Connection $1$: the driver writes $2$ as $3$"},
    {JDBC_MSG_LOADING_DRIVER, u"Connection $1$: loading the driver class $2$."},
    {JDBC_MSG_NO_DRIVER_CLASS, u"Connection $1$: no driver class is named or takes the URL."},
    {JDBC_MSG_DRIVER_LOADED, u"Connection $1$: the driver is loaded."},
    {JDBC_MSG_NO_CONNECTION, u"Connection $1$: the driver gave no connection."},
    {JDBC_MSG_CONNECTION_OPEN, u"Connection $1$: connected to $2$."},
    {JDBC_MSG_CLOSING_CONNECTION, u"Connection $1$: closing."},
    {JDBC_MSG_GENERATED_VALUES, u"Statement $1$: asked for the generated values."},
    {JDBC_MSG_GENERATED_VALUES_QUERY, u"Statement $1$: the generated values by $2$"},
    {JDBC_MSG_EXECUTE, u"Statement $1$: executing $2$"},
    {JDBC_MSG_EXECUTE_QUERY, u"Statement $1$: executing the query $2$"},
    {JDBC_MSG_CLOSING_STATEMENT, u"Statement $1$: closing."},
    {JDBC_MSG_EXECUTE_UPDATE, u"Statement $1$: executing the update $2$"},
    {JDBC_MSG_UPDATE_COUNT, u"Statement $1$: $2$ rows changed."},
    {JDBC_MSG_RESULT_SET_CONCURRENCY, u"Statement $1$: result set concurrency $2$."},
    {JDBC_MSG_RESULT_SET_TYPE, u"Statement $1$: result set type $2$."},
    {JDBC_MSG_FETCH_DIRECTION, u"Statement $1$: fetch direction $2$."},
    {JDBC_MSG_FETCH_SIZE, u"Statement $1$: fetch size $2$."},
    {JDBC_MSG_ESCAPE_PROCESSING, u"Statement $1$: escape processing $2$."},
    {JDBC_MSG_PREPARED_EXECUTE, u"Statement $1$: executing."},
    {JDBC_MSG_PREPARED_EXECUTE_UPDATE, u"Statement $1$: executing the update."},
    {JDBC_MSG_PREPARED_EXECUTE_QUERY, u"Statement $1$: executing the query."},
    {JDBC_MSG_SET_STRING, u"Statement $1$: parameter $2$ is the string \"$3$\"."},
    {JDBC_MSG_SET_BOOLEAN, u"Statement $1$: parameter $2$ is the boolean $3$."},
    {JDBC_MSG_SET_BYTE, u"Statement $1$: parameter $2$ is the byte $3$."},
    {JDBC_MSG_SET_DATE, u"Statement $1$: parameter $2$ is the date $3$."},
    {JDBC_MSG_SET_TIME, u"Statement $1$: parameter $2$ is the time $3$."},
    {JDBC_MSG_SET_TIMESTAMP, u"Statement $1$: parameter $2$ is the timestamp $3$."},
    {JDBC_MSG_SET_DOUBLE, u"Statement $1$: parameter $2$ is the double $3$."},
    {JDBC_MSG_SET_FLOAT, u"Statement $1$: parameter $2$ is the float $3$."},
    {JDBC_MSG_SET_INT, u"Statement $1$: parameter $2$ is the integer $3$."},
    {JDBC_MSG_SET_LONG, u"Statement $1$: parameter $2$ is the long integer $3$."},
    {JDBC_MSG_SET_NULL, u"Statement $1$: parameter $2$ is NULL of type $3$."},
    {JDBC_MSG_SET_OBJECT, u"Statement $1$: parameter $2$ is an object."},
    {JDBC_MSG_SET_SHORT, u"Statement $1$: parameter $2$ is the short integer $3$."},
    {JDBC_MSG_SET_BYTES, u"Statement $1$: parameter $2$ is a byte sequence."},
    {JDBC_MSG_SET_CHARACTER_STREAM, u"Statement $1$: parameter $2$ is a character stream."},
    {JDBC_MSG_SET_BINARY_STREAM, u"Statement $1$: parameter $2$ is a binary stream."},
    {JDBC_MSG_CLEAR_PARAMETERS, u"Statement $1$: parameters cleared."},
    {JDBC_MSG_META_CALL, u"Connection $1$: metadata $2$"},
    {JDBC_MSG_META_CALL_INT, u"Connection $1$: metadata $2$ ($3$)"},
    {JDBC_MSG_META_CALL_INTS, u"Connection $1$: metadata $2$ ($3$, $4$)"},
    {JDBC_MSG_META_CALL_STRINGS, u"Connection $1$: metadata $2$ ($3$, $4$, $5$)"},
    {JDBC_MSG_META_CALL_FOUR_STRINGS, u"Connection $1$: metadata $2$ ($3$, $4$, $5$, $6$)"},
    {JDBC_MSG_META_RESULT, u"Connection $1$: metadata $2$ answered $3$"},
    {JDBC_MSG_META_RESULT_SET, u"Connection $1$: metadata $2$ answered a result set"},
    {JDBC_MSG_JAVA_EXCEPTION, u"The Java driver raised: $1$ (SQL state \"$2$\", error code $3$)."},
    {JDBC_MSG_SYSTEM_PROPERTY, u"Connection $1$: system property $2$ set to \"$3$\"."},
};
} // namespace

// The logger is built once, on first use, and shared by all callers; C++ makes that first
// initialization thread-safe. The lambda gives it the text for an id, and an id without a row
// gives an empty text.
const comphelper::ResourceBasedEventLogger& jdbcBridgeLogger()
{
    static const comphelper::ResourceBasedEventLogger s_aLogger(
        u"org.lumivex.qdbc.jdbcBridge",
        [](sal_Int32 nId) -> rtl::OUString
        {
            for (const BridgeMessage& r : BRIDGE_MESSAGES)
                if (r.nId == nId)
                    return rtl::OUString(r.pText);
            return {};
        });
    return s_aLogger;
}

namespace
{
// One helper for the three logText overloads. A format that names fewer values than are passed
// simply ignores the rest, so a date uses three of the seven. The buffer is ample for ordinary
// values: a full date and time takes 22 characters, and snprintf would cut off anything too long.
rtl::OUString formatted(const char* pFormat, int n1, int n2, int n3, int n4 = 0, int n5 = 0,
                        int n6 = 0, int n7 = 0)
{
    char aBuffer[64];
    std::snprintf(aBuffer, sizeof aBuffer, pFormat, n1, n2, n3, n4, n5, n6, n7);
    return rtl::OUString::createFromAscii(aBuffer);
}
} // namespace

// Pads with zeros, so 7 March 2024 becomes 2024-03-07 and the logged texts sort by date.
rtl::OUString logText(const com::tav::quor::util::Date& r)
{
    return formatted("%04i-%02i-%02i", r.Year, r.Month, r.Day);
}

// The last part is hundredths, not a decimal fraction with its zeros stripped: 9:05:02 and 7
// hundredths is written 09:05:02.07.
rtl::OUString logText(const com::tav::quor::util::Time& r)
{
    return formatted("%02i:%02i:%02i.%02i", r.Hours, r.Minutes, r.Seconds, r.HundredthSeconds);
}

rtl::OUString logText(const com::tav::quor::util::DateTime& r)
{
    return formatted("%04i-%02i-%02i %02i:%02i:%02i.%02i", r.Year, r.Month, r.Day, r.Hours,
                     r.Minutes, r.Seconds, r.HundredthSeconds);
}

// Does what raiseJavaException does, but writes a SEVERE record first. Logging has to come before
// the throw and after the translation, since the record is filled from the translated fields.
void raiseLoggedJavaException(const comphelper::ResourceBasedEventLogger& rLogger, JNIEnv* pEnv,
                              const orv::Reference<orv::XInterface>& xContext)
{
    if (!pEnv || !pEnv->ExceptionCheck())
        return;
    qdbc::SQLException aException;
    if (!translateJavaException(pEnv, xContext, aException))
        return;
    // These three values fill $1$ to $3$ of the message directly. The call goes to the logger
    // itself and not through JdbcObjectLog, so no object id is put in front.
    rLogger.logResource(
        comphelper::LogLevel::SEVERE, JDBC_MSG_JAVA_EXCEPTION,
        {aException.Message, aException.SQLState, rtl::OUString::number(aException.ErrorCode)});
    throw aException;
}

namespace
{
// One counter for each ObjectType, which serves as the index; a further type would need a longer
// array. Connection 1 and statement 1 can exist side by side.
std::atomic<sal_Int32> g_aObjectIds[3];
} // namespace

// Starts the log of a connection. Incrementing before use makes the first id 1, and the atomic
// counter keeps ids distinct across threads.
JdbcObjectLog::JdbcObjectLog(const comphelper::ResourceBasedEventLogger& rLogger)
    : m_aLogger(rLogger), m_nId(++g_aObjectIds[Connection])
{
}

// A child shares its parent's logger but draws a new id from the counter of its own type.
JdbcObjectLog::JdbcObjectLog(const JdbcObjectLog& rParent, ObjectType eType)
    : m_aLogger(rParent.m_aLogger), m_nId(++g_aObjectIds[eType])
{
}

// Writes a record with this object's id as $1$, so the caller's first argument is $2$. On
// statement 5, JDBC_MSG_SET_INT with the arguments 2 and 7 reads "Statement 5: parameter 2 is the
// integer 7."
void JdbcObjectLog::log(sal_Int32 nLevel, sal_Int32 nMessageId,
                        std::initializer_list<rtl::OUString> aArguments) const
{
    if (!m_aLogger.isLoggable(nLevel))
        return;
    // The id first, then the record's own arguments: six in all at most.
    const std::vector<rtl::OUString> aGiven(aArguments);
    // Missing arguments become empty texts, so the list below always has six entries. A sixth
    // argument from the caller would be dropped.
    auto at = [&aGiven](std::size_t n) { return n < aGiven.size() ? aGiven[n] : rtl::OUString(); };
    m_aLogger.logResource(nLevel, nMessageId,
                          {rtl::OUString::number(m_nId), at(0), at(1), at(2), at(3), at(4)});
}

// Tests for a Java error without translating it. With bClear false the error stays pending and the
// caller still has to deal with it.
bool isJavaExceptionPending(JNIEnv* pEnv, bool bClear)
{
    if (!pEnv)
        return false;
    jthrowable p = pEnv->ExceptionOccurred();
    if (!p)
        return false;
    if (bClear)
        pEnv->ExceptionClear();
    // ExceptionOccurred returns a new local reference each time. Deleting it does not clear the
    // error, and JNI permits the deletion while one is pending.
    pEnv->DeleteLocalRef(p);
    return true;
}

// The wrapper base

java_lang_Object::java_lang_Object(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
    : m_xFactory(xFactory)
{
    // Counted even though no Java object is held yet, so the machine stays while the wrapper waits
    // for attachObject.
    JavaThreadScope::addUser();
}

// Takes a global reference of its own, so the wrapper can be used from other threads and after the
// local frame ends. pObject still belongs to the caller.
java_lang_Object::java_lang_Object(JNIEnv* pEnv, jobject pObject)
{
    if (pEnv && pObject)
        m_pObject = pEnv->NewGlobalRef(pObject);
    JavaThreadScope::addUser();
}

java_lang_Object::~java_lang_Object()
{
    // The object is released before removeUser: while this wrapper is still counted, the machine
    // cannot be dropped as unused. The inner block also ends the attachment before the count goes
    // down.
    if (m_pObject)
    {
        JavaThreadScope aScope;
        if (aScope.env())
            aScope.env()->DeleteGlobalRef(m_pObject);
        m_pObject = nullptr;
    }
    JavaThreadScope::removeUser();
}

// Returns the shared machine, fetching it through xFactory if there is none. A null factory only
// asks for the present one. After a failed fetch g_xVM stays empty, so a later call tries again.
// pError is handed on only when a fetch is made.
rtl::Reference<jvmaccess::VirtualMachine>
java_lang_Object::sharedVM(const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                           std::string* pError)
{
    // The lock is held during the fetch too, so two connections opening at once do not each fetch
    // a machine.
    std::lock_guard aGuard(g_aVMMutex);
    if (!g_xVM.is() && xFactory.is())
    {
        g_xVM = getJavaVM(xFactory, pError);
        // Set under the same lock as g_xVM so the two change together. The release store pairs
        // with the acquire load in JavaThreadScope.
        g_pJavaVM.store(g_xVM.is() ? g_xVM->getJavaVM() : nullptr, std::memory_order_release);
    }
    return g_xVM;
}

// Gives an object to a wrapper made without one. The wrapper must not hold an object already, as
// m_pObject is simply overwritten. The caller keeps its own reference, and a null object changes
// nothing.
void java_lang_Object::attachObject(JNIEnv* pEnv, jobject pObject)
{
    if (pEnv && pObject)
        m_pObject = pEnv->NewGlobalRef(pObject);
}

// Lets the Java object go early while the wrapper lives on, still counted as a user. Clearing the
// pointer keeps the destructor from deleting the reference a second time.
void java_lang_Object::releaseObject(JNIEnv* pEnv)
{
    if (pEnv && m_pObject)
        pEnv->DeleteGlobalRef(m_pObject);
    m_pObject = nullptr;
}

jclass java_lang_Object::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/lang/Object", false);
}

// Prepares a call: fills rId on first use, then has ensureObject check the object every time,
// cached id or not. rId must belong to one name and signature only, because once it is filled
// pName and pSignature are no longer looked at.
bool java_lang_Object::method(JNIEnv* pEnv, const char* pName, const char* pSignature,
                              jmethodID& rId)
{
    // Method ids are the same for every thread that looks one up; the cache only needs to be
    // read and written atomically.
    std::atomic_ref<jmethodID> aId(rId);
    if (!aId.load(std::memory_order_acquire))
    {
        jclass pClass = myClass();
        if (!pClass)
        {
            // A failed class or method lookup leaves a Java error pending. It is raised here,
            // before another JNI call could run into it.
            raiseException(pEnv);
            return false;
        }
        jmethodID pId = pEnv->GetMethodID(pClass, pName, pSignature);
        if (!pId)
        {
            raiseException(pEnv);
            return false;
        }
        aId.store(pId, std::memory_order_release);
    }
    return ensureObject(pEnv);
}

// The body shared by the calls that return a value. CALL and CONVERT may use pEnv and aResult,
// which exist only inside the expansion. CONVERT comes after the exception check because a result
// is meaningless, and further JNI calls are not allowed, while an error is pending. DEFAULT is
// returned when no call could be made.
#define JDBC_CALL_PATTERN(RESULT, DEFAULT, SIGNATURE, CALL, CONVERT)                               \
    JavaThreadScope aScope;                                                                        \
    JNIEnv* pEnv = aScope.env();                                                                   \
    if (!pEnv || !method(pEnv, pName, SIGNATURE, rId))                                             \
        return DEFAULT;                                                                            \
    RESULT aResult = CALL;                                                                         \
    if (pEnv->ExceptionCheck())                                                                    \
        raiseException(pEnv);                                                                      \
    return CONVERT

bool java_lang_Object::callBooleanMethod(const char* pName, jmethodID& rId)
{
    JDBC_CALL_PATTERN(jboolean, false, "()Z", pEnv->CallBooleanMethod(m_pObject, rId),
                      aResult != JNI_FALSE);
}

// The casts to jint in this family matter: JNI reads variable arguments by the signature, so the
// passed type must be exactly the one that "I" stands for.
bool java_lang_Object::callBooleanMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n)
{
    JDBC_CALL_PATTERN(jboolean, false, "(I)Z", pEnv->CallBooleanMethod(m_pObject, rId, jint(n)),
                      aResult != JNI_FALSE);
}

sal_Int32 java_lang_Object::callIntMethod(const char* pName, jmethodID& rId)
{
    JDBC_CALL_PATTERN(jint, 0, "()I", pEnv->CallIntMethod(m_pObject, rId), sal_Int32(aResult));
}

sal_Int64 java_lang_Object::callLongMethod(const char* pName, jmethodID& rId)
{
    JDBC_CALL_PATTERN(jlong, 0, "()J", pEnv->CallLongMethod(m_pObject, rId), sal_Int64(aResult));
}

sal_Int32 java_lang_Object::callIntMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n)
{
    JDBC_CALL_PATTERN(jint, 0, "(I)I", pEnv->CallIntMethod(m_pObject, rId, jint(n)),
                      sal_Int32(aResult));
}

sal_Int64 java_lang_Object::callLongMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n)
{
    JDBC_CALL_PATTERN(jlong, 0, "(I)J", pEnv->CallLongMethod(m_pObject, rId, jint(n)),
                      sal_Int64(aResult));
}

double java_lang_Object::callDoubleMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n)
{
    JDBC_CALL_PATTERN(jdouble, 0.0, "(I)D", pEnv->CallDoubleMethod(m_pObject, rId, jint(n)),
                      double(aResult));
}

float java_lang_Object::callFloatMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n)
{
    JDBC_CALL_PATTERN(jfloat, 0.0f, "(I)F", pEnv->CallFloatMethod(m_pObject, rId, jint(n)),
                      float(aResult));
}

sal_Int8 java_lang_Object::callByteMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n)
{
    JDBC_CALL_PATTERN(jbyte, 0, "(I)B", pEnv->CallByteMethod(m_pObject, rId, jint(n)),
                      sal_Int8(aResult));
}

sal_Int16 java_lang_Object::callShortMethodWithIntArg(const char* pName, jmethodID& rId,
                                                      sal_Int32 n)
{
    JDBC_CALL_PATTERN(jshort, 0, "(I)S", pEnv->CallShortMethod(m_pObject, rId, jint(n)),
                      sal_Int16(aResult));
}

// A Java null comes back as an empty text, so the caller cannot tell the two apart here.
// fromJavaString also releases the local reference of the result.
rtl::OUString java_lang_Object::callStringMethod(const char* pName, jmethodID& rId)
{
    JDBC_CALL_PATTERN(jobject, rtl::OUString(), "()Ljava/lang/String;",
                      pEnv->CallObjectMethod(m_pObject, rId),
                      fromJavaString(pEnv, static_cast<jstring>(aResult)));
}

rtl::OUString java_lang_Object::callStringMethodWithIntArg(const char* pName, jmethodID& rId,
                                                           sal_Int32 n)
{
    JDBC_CALL_PATTERN(jobject, rtl::OUString(), "(I)Ljava/lang/String;",
                      pEnv->CallObjectMethod(m_pObject, rId, jint(n)),
                      fromJavaString(pEnv, static_cast<jstring>(aResult)));
}

#undef JDBC_CALL_PATTERN

// There is no result to convert, so raiseException is called straight after the Java call without
// a check in front.
void java_lang_Object::callVoidMethod(const char* pName, jmethodID& rId)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, pName, "()V", rId))
        return;
    pEnv->CallVoidMethod(m_pObject, rId);
    raiseException(pEnv);
}

void java_lang_Object::callVoidMethodWithBoolArg(const char* pName, jmethodID& rId, bool b)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, pName, "(Z)V", rId))
        return;
    pEnv->CallVoidMethod(m_pObject, rId, jboolean(b ? JNI_TRUE : JNI_FALSE));
    raiseException(pEnv);
}

void java_lang_Object::callVoidMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, pName, "(I)V", rId))
        return;
    pEnv->CallVoidMethod(m_pObject, rId, jint(n));
    raiseException(pEnv);
}

void java_lang_Object::callVoidMethodWithStringArg(const char* pName, jmethodID& rId,
                                                   const rtl::OUString& s)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, pName, "(Ljava/lang/String;)V", rId))
        return;
    JavaLocalRef<jstring> aText(pEnv, toJavaString(pEnv, s));
    pEnv->CallVoidMethod(m_pObject, rId, aText.get());
    // The string is released before raising, which JNI allows with an error pending. The Java
    // method has returned by then and no longer needs this reference.
    aText.reset();
    raiseException(pEnv);
}

// Serves setters of the form (index, value). The first parameter in pSignature must be I, and the
// second must match the member of aValue that the caller filled: i for "(II)V", d for "(ID)V". An
// object in l remains the caller's to release.
void java_lang_Object::callVoidMethodWithIndexAndValue(const char* pName, const char* pSignature,
                                                       jmethodID& rId, sal_Int32 nIndex,
                                                       jvalue aValue)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv || !method(pEnv, pName, pSignature, rId))
        return;
    jvalue aArgs[2];
    aArgs[0].i = nIndex;
    aArgs[1] = aValue;
    // The array form of the call is used because the type of the value is known only from the
    // signature at run time.
    pEnv->CallVoidMethodA(m_pObject, rId, aArgs);
    raiseException(pEnv);
}

// Returns a local reference that the caller owns. The environment comes from the caller, and no
// scope is opened here, because a scope that attached the thread would end the reference on
// return. The caller's scope must outlive the result.
jobject java_lang_Object::callObjectMethod(JNIEnv* pEnv, const char* pName, const char* pSignature,
                                           jmethodID& rId)
{
    if (!pEnv || !method(pEnv, pName, pSignature, rId))
        return nullptr;
    jobject p = pEnv->CallObjectMethod(m_pObject, rId);
    // raiseException can leave by a C++ throw, and p is a bare reference that nothing would then
    // release, so it is deleted first.
    if (pEnv->ExceptionCheck() && p)
    {
        pEnv->DeleteLocalRef(p);
        p = nullptr;
    }
    raiseException(pEnv);
    return p;
}

// Works like callObjectMethod, with the same ownership of the result, for methods that take one
// int.
jobject java_lang_Object::callObjectMethodWithIntArg(JNIEnv* pEnv, const char* pName,
                                                     const char* pSignature, jmethodID& rId,
                                                     sal_Int32 n)
{
    if (!pEnv || !method(pEnv, pName, pSignature, rId))
        return nullptr;
    jobject p = pEnv->CallObjectMethod(m_pObject, rId, jint(n));
    if (pEnv->ExceptionCheck() && p)
    {
        pEnv->DeleteLocalRef(p);
        p = nullptr;
    }
    raiseException(pEnv);
    return p;
}

rtl::OUString java_lang_Object::toString()
{
    static jmethodID s_n = nullptr;
    return callStringMethod("toString", s_n);
}

// The returned wrapper holds a global reference of its own, so it stays valid after aClass and
// aScope end. Null means that no class object could be had.
std::unique_ptr<java_lang_Class> java_lang_Object::getClass()
{
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aClass(
        aScope.env(), callObjectMethod(aScope.env(), "getClass", "()Ljava/lang/Class;", s_n));
    if (!aClass.is())
        return nullptr;
    return std::make_unique<java_lang_Class>(aScope.env(), aClass.get());
}

// Class

jclass java_lang_Class::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/lang/Class", false);
}

std::unique_ptr<java_lang_Class> java_lang_Class::findByName(const rtl::OUString& rName)
{
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv)
        return nullptr;
    // FindClass takes modified UTF-8; for the characters of class names that is UTF-8.
    rtl::OString sName = rName.replace('.', '/').toUtf8();
    JavaLocalRef<jclass> aClass(pEnv, pEnv->FindClass(sName.getStr()));
    raiseJavaException(pEnv, nullptr);
    if (!aClass.is())
        return nullptr;
    return std::make_unique<java_lang_Class>(pEnv, aClass.get());
}

// Makes an object with the no-argument constructor of the wrapped class and returns a local
// reference owned by the caller. The casts are valid because the object held by this wrapper is
// itself a java.lang.Class.
jobject java_lang_Class::instantiateRaw(JNIEnv* pEnv)
{
    // Class.newInstance is deprecated; the no-argument constructor is the same call.
    if (!pEnv || !m_pObject)
        return nullptr;
    jmethodID nInit = pEnv->GetMethodID(static_cast<jclass>(m_pObject), "<init>", "()V");
    // A class without such a constructor makes GetMethodID raise NoSuchMethodError, which must be
    // dealt with before NewObject.
    raiseJavaException(pEnv, nullptr);
    if (!nInit)
        return nullptr;
    jobject p = pEnv->NewObject(static_cast<jclass>(m_pObject), nInit);
    if (pEnv->ExceptionCheck() && p)
    {
        pEnv->DeleteLocalRef(p);
        p = nullptr;
    }
    raiseJavaException(pEnv, nullptr);
    return p;
}

// Java gives the dotted form here, the one findByName accepts for ordinary classes.
rtl::OUString java_lang_Class::getName()
{
    static jmethodID s_n = nullptr;
    return callStringMethod("getName", s_n);
}

// Exceptions

jclass java_lang_Throwable::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/lang/Throwable", false);
}

rtl::OUString java_lang_Throwable::getMessage()
{
    static jmethodID s_n = nullptr;
    return callStringMethod("getMessage", s_n);
}

rtl::OUString java_lang_Throwable::getLocalizedMessage()
{
    static jmethodID s_n = nullptr;
    return callStringMethod("getLocalizedMessage", s_n);
}

rtl::OUString java_lang_Throwable::toString()
{
    static jmethodID s_n = nullptr;
    return callStringMethod("toString", s_n);
}

// Passes true because this lookup runs inside translateJavaException: if the class cannot be
// found, the failure is printed and cleared, and the translation goes on to the Throwable test.
jclass java_sql_SQLException_BASE::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/SQLException", true);
}

rtl::OUString java_sql_SQLException_BASE::getSQLState()
{
    static jmethodID s_n = nullptr;
    return callStringMethod("getSQLState", s_n);
}

sal_Int32 java_sql_SQLException_BASE::getErrorCode()
{
    static jmethodID s_n = nullptr;
    return callIntMethod("getErrorCode", s_n);
}

// Converts this record and all that follow it by recursion. For a chain A, B, C the innermost call
// builds C, which goes into B and then into A. Only the head gets xContext; the later ones get a
// null context.
qdbc::SQLException
java_sql_SQLException_BASE::toSQLException(const orv::Reference<orv::XInterface>& xContext)
{
    sal_Int32 nCode = getErrorCode();
    qdbc::SQLException aNext;
    {
        static jmethodID s_n = nullptr;
        JavaThreadScope aScope;
        JavaLocalRef<jobject> aNextObject(
            aScope.env(),
            callObjectMethod(aScope.env(), "getNextException", "()Ljava/sql/SQLException;", s_n));
        // A null from getNextException ends the recursion. The temporary wrapper takes its own
        // global reference, and aNextObject releases the local one at the end of the block, before
        // the scope closes.
        if (aNextObject.is())
            aNext =
                java_sql_SQLException_BASE(aScope.env(), aNextObject.get()).toSQLException(nullptr);
    }
    rtl::OUString sState = getSQLState();
    rtl::OUString sMessage = getMessage();
    return qdbc::SQLException(sMessage, xContext, sState, nCode, orv::Any(aNext));
}

// Packs a warning as an SQLWarning so that receivers can tell it from an error by type. A null
// pWarning gives an empty Any, meaning no warning. The fields are read through the exception
// wrapper, since java.sql.SQLWarning extends SQLException; records after the head stay plain
// SQLException values. pWarning remains the caller's reference.
orv::Any warningAny(JNIEnv* pEnv, jobject pWarning, const orv::Reference<orv::XInterface>& xContext)
{
    if (!pEnv || !pWarning)
        return orv::Any();
    java_sql_SQLException_BASE aWarning(pEnv, pWarning);
    qdbc::SQLException e = aWarning.toSQLException(xContext);
    return orv::Any(
        qdbc::SQLWarning(e.Message, e.Context, e.SQLState, e.ErrorCode, e.NextException));
}

// Context class loader

ClassLoaderContextScope::ClassLoaderContextScope(JNIEnv* pEnv, jobject pClassLoader,
                                                 const orv::Reference<orv::XInterface>& xContext)
    : m_pEnv(pEnv), m_aThread(pEnv), m_aPrevious(pEnv)
{
    // Without a class loader nothing is changed, and m_nSet stays unset so the destructor has
    // nothing to restore.
    if (!pEnv || !pClassLoader)
        return;
    JavaLocalRef<jclass> aThreadClass(pEnv, pEnv->FindClass("java/lang/Thread"));
    jmethodID nCurrent =
        aThreadClass.is()
            ? pEnv->GetStaticMethodID(aThreadClass.get(), "currentThread", "()Ljava/lang/Thread;")
            : nullptr;
    // Each step below runs only if the one before it succeeded, because a failed lookup leaves an
    // error pending that the next JNI call must not meet. All failures meet at the common check
    // further down.
    if (nCurrent)
    {
        m_aThread.set(pEnv->CallStaticObjectMethod(aThreadClass.get(), nCurrent));
        if (pEnv->ExceptionCheck())
            m_aThread.reset();
    }
    jmethodID nGet = m_aThread.is() ? pEnv->GetMethodID(aThreadClass.get(), "getContextClassLoader",
                                                        "()Ljava/lang/ClassLoader;")
                                    : nullptr;
    if (nGet)
        m_aPrevious.set(pEnv->CallObjectMethod(m_aThread.get(), nGet));
    // Success is judged by the absence of an error and not by m_aPrevious, because a thread may
    // have a null context class loader. That null is then put back like any other value.
    if (nGet && !pEnv->ExceptionCheck())
        m_nSet = pEnv->GetMethodID(aThreadClass.get(), "setContextClassLoader",
                                   "(Ljava/lang/ClassLoader;)V");
    // m_nSet is cleared before raising, so that even if raiseJavaException returns without
    // throwing, the destructor will not try to restore.
    if (!m_aThread.is() || !m_nSet)
    {
        m_nSet = nullptr;
        raiseJavaException(pEnv, xContext);
        return;
    }
    pEnv->CallVoidMethod(m_aThread.get(), m_nSet, pClassLoader);
    if (pEnv->ExceptionCheck())
    {
        // The loader was not changed, so the marks for restoring are removed before the error is
        // raised.
        m_nSet = nullptr;
        m_aThread.reset();
        raiseJavaException(pEnv, xContext);
    }
}

// Puts the previous loader back on the same thread. m_pEnv is valid only on the thread that made
// the scope, so the scope must end there, while that thread is still attached.
ClassLoaderContextScope::~ClassLoaderContextScope()
{
    if (!m_nSet || !m_aThread.is())
        return;
    // The driver's exception of the call made in this scope stays pending for the caller to
    // raise; only the restoring call runs without it.
    jthrowable pPending = m_pEnv->ExceptionOccurred();
    if (pPending)
        m_pEnv->ExceptionClear();
    m_pEnv->CallVoidMethod(m_aThread.get(), m_nSet, m_aPrevious.get());
    // A failure of the restoring call is dropped, as it must neither leave the destructor nor take
    // the place of the driver's own exception.
    m_pEnv->ExceptionClear();
    if (pPending)
    {
        // Throw makes the same exception object pending again. The machine then holds it, so the
        // local reference can be deleted.
        m_pEnv->Throw(pPending);
        m_pEnv->DeleteLocalRef(pPending);
    }
}

} // namespace connectivity
