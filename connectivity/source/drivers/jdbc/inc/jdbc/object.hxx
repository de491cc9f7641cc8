// The JNI object layer of the JDBC bridge: the attach scope, the wrapper base with its class and
// method caches, string conversion, exception translation and scoped JNI references.

#pragma once

#include <dbcommon/apinames.hxx>
#include <dbcommon/javavm.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>

#include <jni.h>

#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <comphelper/eventlogger.hxx>

#include <memory>
#include <optional>

namespace connectivity
{

/** One operation's JNI environment: attaches the calling thread to the shared machine (and
    detaches only what it attached). env is null when there is no machine. */
class JavaThreadScope
{
public:
    JavaThreadScope();
    ~JavaThreadScope();
    JavaThreadScope(const JavaThreadScope&) = delete;
    JavaThreadScope& operator=(const JavaThreadScope&) = delete;

    JNIEnv* env() const { return m_pEnv; }

    static void addUser();
    static void removeUser();

private:
    std::optional<jvmaccess::VirtualMachine::AttachGuard> m_aGuard;
    JNIEnv* m_pEnv = nullptr;
};

/** Owns one local reference. */
template <class T> class JavaLocalRef
{
public:
    explicit JavaLocalRef(JNIEnv* pEnv, T p = nullptr) : m_pEnv(pEnv), m_p(p) {}
    ~JavaLocalRef() { reset(); }
    JavaLocalRef(const JavaLocalRef&) = delete;
    JavaLocalRef& operator=(const JavaLocalRef&) = delete;

    void set(T p)
    {
        reset();
        m_p = p;
    }
    T release()
    {
        T p = m_p;
        m_p = nullptr;
        return p;
    }
    void reset()
    {
        if (m_p)
            m_pEnv->DeleteLocalRef(m_p);
        m_p = nullptr;
    }
    T get() const { return m_p; }
    bool is() const { return m_p != nullptr; }

private:
    JNIEnv* m_pEnv;
    T m_p;
};

/** Owns one global reference. */
template <class T> class JavaGlobalRef
{
public:
    JavaGlobalRef() = default;
    ~JavaGlobalRef() { reset(); }
    JavaGlobalRef(const JavaGlobalRef&) = delete;
    JavaGlobalRef& operator=(const JavaGlobalRef&) = delete;

    void set(JNIEnv* pEnv, T p)
    {
        reset();
        if (pEnv && p)
            m_p = static_cast<T>(pEnv->NewGlobalRef(p));
    }
    void reset()
    {
        if (!m_p)
            return;
        JavaThreadScope aScope;
        if (aScope.env())
            aScope.env()->DeleteGlobalRef(m_p);
        m_p = nullptr;
    }
    T get() const { return m_p; }
    bool is() const { return m_p != nullptr; }

private:
    T m_p = nullptr;
};

/** A new Java string (local reference) of the text; null, with no exception pending, when it
    cannot be made. */
jstring toJavaString(JNIEnv* pEnv, const rtl::OUString& rText);
/** The text of a Java string, whose local reference it deletes; empty for null. */
rtl::OUString fromJavaString(JNIEnv* pEnv, jstring pString);

/** A new Java byte array (local reference) of the bytes; null with the Java error pending when
    it cannot be made. */
jbyteArray toJavaBytes(JNIEnv* pEnv, const orv::Sequence<sal_Int8>& rBytes);
/** The bytes of a Java byte array, whose local reference it deletes; empty for null. */
orv::Sequence<sal_Int8> fromJavaBytes(JNIEnv* pEnv, jbyteArray pArray);

/** True, with rException filled, when a Java exception was pending (it is cleared). */
bool translateJavaException(JNIEnv* pEnv, const orv::Reference<orv::XInterface>& xContext,
                            qdbc::SQLException& rException);
/** Throws the pending Java exception as an SQL exception; returns when none is pending. */
void raiseJavaException(JNIEnv* pEnv, const orv::Reference<orv::XInterface>& xContext);
/** The numbers of the bridge's log messages; the arguments after the object id. */
enum JdbcMessage : sal_Int32
{
    JDBC_MSG_CONNECTING = 10501, // the URL
    JDBC_MSG_CONNECTED = 10502,
    JDBC_MSG_CREATE_STATEMENT = 10503,
    JDBC_MSG_CREATED_STATEMENT = 10504,  // statement id
    JDBC_MSG_PREPARE_STATEMENT = 10505,  // SQL
    JDBC_MSG_PREPARED_STATEMENT = 10506, // statement id
    JDBC_MSG_PREPARE_CALL = 10507,       // SQL
    JDBC_MSG_PREPARED_CALL = 10508,      // statement id
    JDBC_MSG_NATIVE_SQL = 10509,         // SQL, its native form
    JDBC_MSG_LOADING_DRIVER = 10510,     // class name
    JDBC_MSG_NO_DRIVER_CLASS = 10511,
    JDBC_MSG_DRIVER_LOADED = 10512,
    JDBC_MSG_NO_CONNECTION = 10513,
    JDBC_MSG_CONNECTION_OPEN = 10514, // URL
    JDBC_MSG_CLOSING_CONNECTION = 10515,
    JDBC_MSG_GENERATED_VALUES = 10516,
    JDBC_MSG_GENERATED_VALUES_QUERY = 10517, // SQL
    JDBC_MSG_EXECUTE = 10518,                // SQL
    JDBC_MSG_EXECUTE_QUERY = 10519,          // SQL
    JDBC_MSG_CLOSING_STATEMENT = 10520,
    JDBC_MSG_EXECUTE_UPDATE = 10521,         // SQL
    JDBC_MSG_UPDATE_COUNT = 10522,           // count
    JDBC_MSG_RESULT_SET_CONCURRENCY = 10523, // value
    JDBC_MSG_RESULT_SET_TYPE = 10524,        // value
    JDBC_MSG_FETCH_DIRECTION = 10525,        // value
    JDBC_MSG_FETCH_SIZE = 10526,             // value
    JDBC_MSG_ESCAPE_PROCESSING = 10527,      // value
    JDBC_MSG_PREPARED_EXECUTE = 10528,
    JDBC_MSG_PREPARED_EXECUTE_UPDATE = 10529,
    JDBC_MSG_PREPARED_EXECUTE_QUERY = 10530,
    JDBC_MSG_SET_STRING = 10531,           // index, value
    JDBC_MSG_SET_BOOLEAN = 10532,          // index, value
    JDBC_MSG_SET_BYTE = 10533,             // index, value
    JDBC_MSG_SET_DATE = 10534,             // index, value
    JDBC_MSG_SET_TIME = 10535,             // index, value
    JDBC_MSG_SET_TIMESTAMP = 10536,        // index, value
    JDBC_MSG_SET_DOUBLE = 10537,           // index, value
    JDBC_MSG_SET_FLOAT = 10538,            // index, value
    JDBC_MSG_SET_INT = 10539,              // index, value
    JDBC_MSG_SET_LONG = 10540,             // index, value
    JDBC_MSG_SET_NULL = 10541,             // index, SQL type
    JDBC_MSG_SET_OBJECT = 10542,           // index
    JDBC_MSG_SET_SHORT = 10543,            // index, value
    JDBC_MSG_SET_BYTES = 10544,            // index
    JDBC_MSG_SET_CHARACTER_STREAM = 10545, // index
    JDBC_MSG_SET_BINARY_STREAM = 10546,    // index
    JDBC_MSG_CLEAR_PARAMETERS = 10547,
    JDBC_MSG_META_CALL = 10548,              // method
    JDBC_MSG_META_CALL_INT = 10549,          // method, value
    JDBC_MSG_META_CALL_INTS = 10550,         // method, two values
    JDBC_MSG_META_CALL_STRINGS = 10551,      // method, catalog, schema, a third string
    JDBC_MSG_META_CALL_FOUR_STRINGS = 10552, // method, catalog, schema, two more strings
    JDBC_MSG_META_RESULT = 10553,            // method, result
    JDBC_MSG_META_RESULT_SET = 10554,        // method
    JDBC_MSG_JAVA_EXCEPTION = 10555,         // message, SQL state, error code (no object id)
    JDBC_MSG_SYSTEM_PROPERTY = 10556         // name, value
};

/** Texts of log arguments: numbers in decimal, booleans as "true"/"false", dates and times
    as "2009-03-05" and "07:08:09.10". */
inline const rtl::OUString& logText(const rtl::OUString& r)
{
    return r;
}
inline rtl::OUString logText(const char* p)
{
    return rtl::OUString::createFromAscii(p);
}
inline rtl::OUString logText(bool b)
{
    return b ? rtl::OUString(u"true") : rtl::OUString(u"false");
}
inline rtl::OUString logText(sal_Int8 n)
{
    return rtl::OUString::number(sal_Int32(n));
}
inline rtl::OUString logText(sal_Int16 n)
{
    return rtl::OUString::number(sal_Int32(n));
}
inline rtl::OUString logText(sal_Int32 n)
{
    return rtl::OUString::number(n);
}
inline rtl::OUString logText(sal_Int64 n)
{
    return rtl::OUString::number(n);
}
inline rtl::OUString logText(float f)
{
    return rtl::OUString::number(double(f));
}
inline rtl::OUString logText(double d)
{
    return rtl::OUString::number(d);
}
rtl::OUString logText(const com::tav::quor::util::Date& r);
rtl::OUString logText(const com::tav::quor::util::Time& r);
rtl::OUString logText(const com::tav::quor::util::DateTime& r);

/** The bridge's event logger: records under "org.lumivex.qdbc.jdbcBridge" with the texts of
    the bridge's messages (connecting 10501, connected 10502, an exception 10555, ...). */
const comphelper::ResourceBasedEventLogger& jdbcBridgeLogger();

/** Throws the pending Java exception as an SQL exception, as raiseJavaException, after one
    record of it (message, SQL state, error code) at SEVERE as message 10555. */
void raiseLoggedJavaException(const comphelper::ResourceBasedEventLogger& rLogger, JNIEnv* pEnv,
                              const orv::Reference<orv::XInterface>& xContext);

/** The log of one connection, statement or result set: the bridge's logger and an id counted
    per kind across the process (the first of each kind is 1). A copy logs under the same id,
    as metadata objects log under their connection's or result set's. */
class JdbcObjectLog
{
public:
    enum ObjectType
    {
        Connection = 0,
        Statement = 1,
        ResultSet = 2
    };
    /** A connection's log. */
    explicit JdbcObjectLog(const comphelper::ResourceBasedEventLogger& rLogger);
    /** A new id of the kind, under the same logger as rParent. */
    JdbcObjectLog(const JdbcObjectLog& rParent, ObjectType eType);
    JdbcObjectLog(const JdbcObjectLog&) = default;
    JdbcObjectLog& operator=(const JdbcObjectLog&) = default;

    sal_Int32 objectId() const { return m_nId; }
    const comphelper::ResourceBasedEventLogger& logger() const { return m_aLogger; }
    bool isLoggable(sal_Int32 nLevel) const { return m_aLogger.isLoggable(nLevel); }
    /** A record of the message with the object id as its first argument. */
    void log(sal_Int32 nLevel, sal_Int32 nMessageId,
             std::initializer_list<rtl::OUString> aArguments = {}) const;
    /** As log, the values turned into their texts (logText) only when the level is logged. */
    template <typename... Values>
    void logValues(sal_Int32 nLevel, sal_Int32 nMessageId, const Values&... rValues) const
    {
        if (isLoggable(nLevel))
            log(nLevel, nMessageId, {rtl::OUString(logText(rValues))...});
    }

private:
    comphelper::ResourceBasedEventLogger m_aLogger;
    sal_Int32 m_nId;
};

/** Whether an exception is pending; clears it when bClear. */
bool isJavaExceptionPending(JNIEnv* pEnv, bool bClear = true);

/** An any holding the SQL warning of a Java warning (void for null), with its chain. */
orv::Any warningAny(JNIEnv* pEnv, jobject pWarning,
                    const orv::Reference<orv::XInterface>& xContext);

/** The global class reference of that slash name, looked up once into rCache (null without a
    machine; a failed lookup leaves its Java error pending unless bDescribeFailure). */
jclass cachedJavaClass(jclass& rCache, const char* pName, bool bDescribeFailure = false);

class java_lang_Class;

/** The wrapper base: one global reference to the Java object it stands for. */
class java_lang_Object
{
public:
    explicit java_lang_Object(const orv::Reference<lang::XMultiServiceFactory>& xFactory);
    java_lang_Object(JNIEnv* pEnv, jobject pObject);
    virtual ~java_lang_Object();
    java_lang_Object(const java_lang_Object&) = delete;
    java_lang_Object& operator=(const java_lang_Object&) = delete;

    /** The shared machine; fetched through getJavaVM when empty and a factory is given.
        pError names the cause when there is none. */
    static rtl::Reference<jvmaccess::VirtualMachine>
    sharedVM(const orv::Reference<lang::XMultiServiceFactory>& xFactory,
             std::string* pError = nullptr);

    jobject getJavaObject() const { return m_pObject; }
    void attachObject(JNIEnv* pEnv, jobject pObject);
    void releaseObject(JNIEnv* pEnv);

    virtual rtl::OUString toString();
    std::unique_ptr<java_lang_Class> getClass();

    static jclass classRef();

protected:
    /** The class the wrapper's methods are looked up on. */
    virtual jclass myClass() const { return classRef(); }
    /** Raises a pending Java exception with the wrapper's context (none for plain wrappers). */
    virtual void raiseException(JNIEnv* pEnv) { raiseJavaException(pEnv, nullptr); }

    /** Whether the Java object is there; wrappers that make it on first use make it here. */
    virtual bool ensureObject(JNIEnv*) { return m_pObject != nullptr; }

    /** Looks the method up once (rId caches it); false when it does not exist, with the lookup's
        Java error raised. */
    bool method(JNIEnv* pEnv, const char* pName, const char* pSignature, jmethodID& rId);

    // The call pattern: attach, look up once, call, raise a Java exception, convert.
    bool callBooleanMethod(const char* pName, jmethodID& rId);
    bool callBooleanMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n);
    sal_Int32 callIntMethod(const char* pName, jmethodID& rId);
    sal_Int64 callLongMethod(const char* pName, jmethodID& rId);
    sal_Int32 callIntMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n);
    sal_Int64 callLongMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n);
    double callDoubleMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n);
    float callFloatMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n);
    sal_Int8 callByteMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n);
    sal_Int16 callShortMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n);
    void callVoidMethod(const char* pName, jmethodID& rId);
    void callVoidMethodWithBoolArg(const char* pName, jmethodID& rId, bool b);
    void callVoidMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n);
    void callVoidMethodWithStringArg(const char* pName, jmethodID& rId, const rtl::OUString& s);
    /** A setter of the form (int index, value), such as setInt or updateString. */
    void callVoidMethodWithIndexAndValue(const char* pName, const char* pSignature, jmethodID& rId,
                                         sal_Int32 nIndex, jvalue aValue);
    rtl::OUString callStringMethod(const char* pName, jmethodID& rId);
    rtl::OUString callStringMethodWithIntArg(const char* pName, jmethodID& rId, sal_Int32 n);
    /** A new local reference (the caller deletes it), null by default. */
    jobject callObjectMethod(JNIEnv* pEnv, const char* pName, const char* pSignature,
                             jmethodID& rId);
    jobject callObjectMethodWithIntArg(JNIEnv* pEnv, const char* pName, const char* pSignature,
                                       jmethodID& rId, sal_Int32 n);

    orv::Reference<lang::XMultiServiceFactory> m_xFactory;
    jobject m_pObject = nullptr;
};

class java_lang_Class : public java_lang_Object
{
public:
    using java_lang_Object::java_lang_Object;
    static jclass classRef();
    /** The class of that dotted name from the machine's own class path; null when there is
        none (the Java error is raised). */
    static std::unique_ptr<java_lang_Class> findByName(const rtl::OUString& rName);
    /** A new instance as a local reference the caller owns. */
    jobject instantiateRaw(JNIEnv* pEnv);
    rtl::OUString getName();

protected:
    jclass myClass() const override { return classRef(); }
};

class java_lang_Throwable : public java_lang_Object
{
public:
    using java_lang_Object::java_lang_Object;
    static jclass classRef();
    rtl::OUString getMessage();
    rtl::OUString getLocalizedMessage();
    rtl::OUString toString() override;

protected:
    jclass myClass() const override { return classRef(); }
};

class java_sql_SQLException_BASE : public java_lang_Throwable
{
public:
    using java_lang_Throwable::java_lang_Throwable;
    static jclass classRef();
    rtl::OUString getSQLState();
    sal_Int32 getErrorCode();
    /** The complete value with its next-exception chain (which ends in an empty exception). */
    qdbc::SQLException toSQLException(const orv::Reference<orv::XInterface>& xContext);

protected:
    jclass myClass() const override { return classRef(); }
};

/** Installs a class loader as the thread's context class loader for its lifetime. */
class ClassLoaderContextScope
{
public:
    ClassLoaderContextScope(JNIEnv* pEnv, jobject pClassLoader,
                            const orv::Reference<orv::XInterface>& xContext);
    ~ClassLoaderContextScope();
    ClassLoaderContextScope(const ClassLoaderContextScope&) = delete;
    ClassLoaderContextScope& operator=(const ClassLoaderContextScope&) = delete;

private:
    JNIEnv* m_pEnv;
    JavaLocalRef<jobject> m_aThread;
    JavaLocalRef<jobject> m_aPrevious;
    jmethodID m_nSet = nullptr;
};

} // namespace connectivity
