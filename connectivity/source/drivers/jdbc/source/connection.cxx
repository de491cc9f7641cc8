// The bridge connection: the Java driver class loaded by class path, its properties, and the
// statements it makes.
#include <jdbc/connection.hxx>
#include <jdbc/databasemetadata.hxx>
#include <jdbc/rowreader.hxx>
#include <jdbc/statement.hxx>

#include <comphelper/namedvaluecollection.hxx>
#include <dbcommon/dbexception.hxx>
#include <dbcommon/sqlnode.hxx>
#include <dbcommon/sqlparse.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <cppo/supportsservice.hxx>

#include <driverlookupclass.inc>

#include <algorithm>
#include <list>
#include <mutex>

namespace connectivity
{

namespace
{
// Settings of the bridge itself, never handed to the Java driver.
constexpr const char16_t* BRIDGE_SETTINGS[] = {
    u"JavaDriverClass",
    u"JavaDriverClassPath",
    u"SystemProperties",
    u"CharSet",
    u"AppendTableAlias",
    u"GenerateASBeforeCorrelationName",
    u"EscapeDateTime",
    u"ParameterNameSubstitution",
    u"IsPasswordRequired",
    u"IsAutoRetrievingEnabled",
    u"AutoRetrievingStatement",
    u"UseCatalogInSelect",
    u"UseSchemaInSelect",
    u"AutoIncrementCreation",
    u"Extension",
    u"NoNameLengthLimit",
    u"EnableSQL92Check",
    u"EnableOuterJoinEscape",
    u"BooleanComparisonMode",
    u"IgnoreCurrency",
    u"TypeInfoSettings",
    u"IgnoreDriverPrivileges",
};

constexpr const char* DRIVER_LOOKUP_CLASS = "com/tav/quor/comp/qdbc/jdbc/DriverLookup";

bool isBridgeSetting(const rtl::OUString& rName)
{
    return std::any_of(std::begin(BRIDGE_SETTINGS), std::end(BRIDGE_SETTINGS),
                       [&](const char16_t* p) { return rName == rtl::OUString(p); });
}

/** A java.util.Properties of the settings the Java driver is to see (a local reference). */
jobject buildJavaDriverProperties(JNIEnv* pEnv, const orv::Sequence<beans::PropertyValue>& rInfo)
{
    JavaLocalRef<jclass> aClass(pEnv, pEnv->FindClass("java/util/Properties"));
    if (!aClass.is())
        return nullptr;
    jmethodID nInit = pEnv->GetMethodID(aClass.get(), "<init>", "()V");
    jmethodID nSet = pEnv->GetMethodID(aClass.get(), "setProperty",
                                       "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/Object;");
    if (!nInit || !nSet)
        return nullptr;
    JavaLocalRef<jobject> aProperties(pEnv, pEnv->NewObject(aClass.get(), nInit));
    if (!aProperties.is())
        return nullptr;
    for (const beans::PropertyValue& r : rInfo)
    {
        if (isBridgeSetting(r.Name))
            continue;
        rtl::OUString sValue;
        r.Value >>= sValue;
        JavaLocalRef<jstring> aName(pEnv, toJavaString(pEnv, r.Name));
        JavaLocalRef<jstring> aValue(pEnv, toJavaString(pEnv, sValue));
        JavaLocalRef<jobject> aOld(
            pEnv, pEnv->CallObjectMethod(aProperties.get(), nSet, aName.get(), aValue.get()));
        if (pEnv->ExceptionCheck())
            return nullptr;
    }
    return aProperties.release();
}

/** Sets the Java system properties in order; false (with the Java error pending where there is
    one) at the first that is refused. */
bool applySystemProperties(JNIEnv* pEnv, const JdbcObjectLog& rLog,
                           const orv::Sequence<beans::NamedValue>& rProperties)
{
    if (!rProperties.getLength())
        return true;
    JavaLocalRef<jclass> aSystem(pEnv, pEnv->FindClass("java/lang/System"));
    jmethodID nSet =
        aSystem.is()
            ? pEnv->GetStaticMethodID(aSystem.get(), "setProperty",
                                      "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")
            : nullptr;
    if (!nSet)
        return false;
    for (const beans::NamedValue& r : rProperties)
    {
        rtl::OUString sValue;
        r.Value >>= sValue;
        rLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_SYSTEM_PROPERTY, r.Name, sValue);
        JavaLocalRef<jstring> aName(pEnv, toJavaString(pEnv, r.Name));
        JavaLocalRef<jstring> aValue(pEnv, toJavaString(pEnv, sValue));
        JavaLocalRef<jobject> aOld(
            pEnv, pEnv->CallStaticObjectMethod(aSystem.get(), nSet, aName.get(), aValue.get()));
        if (pEnv->ExceptionCheck())
            return false;
    }
    return true;
}

// Driver classes by class path and class name: connections naming the same pair share one
// class loader and one class while Java keeps them alive (the cache holds them weakly).
struct DriverClassEntry
{
    rtl::OUString sClassPath;
    rtl::OUString sClassName;
    jweak pLoader = nullptr;
    jweak pClass = nullptr;
};

std::mutex g_aDriverClassMutex;
std::list<DriverClassEntry> g_aDriverClasses;

bool loadDriverClass(JNIEnv* pEnv, const rtl::OUString& rClassPath, const rtl::OUString& rClassName,
                     jobject& rLoader, jclass& rClass)
{
    std::lock_guard aGuard(g_aDriverClassMutex);
    rLoader = nullptr;
    rClass = nullptr;
    DriverClassEntry* pEntry = nullptr;
    for (auto it = g_aDriverClasses.begin(); it != g_aDriverClasses.end();)
    {
        jobject pLoader = it->pLoader ? pEnv->NewLocalRef(it->pLoader) : nullptr;
        jobject pClass = it->pClass ? pEnv->NewLocalRef(it->pClass) : nullptr;
        if (pEnv->ExceptionCheck())
            return false;
        if (!pLoader && it->pLoader)
        {
            pEnv->DeleteWeakGlobalRef(it->pLoader);
            it->pLoader = nullptr;
        }
        if (!pClass && it->pClass)
        {
            pEnv->DeleteWeakGlobalRef(it->pClass);
            it->pClass = nullptr;
        }
        if (!pLoader && !pClass)
        {
            it = g_aDriverClasses.erase(it);
            continue;
        }
        if (it->sClassPath == rClassPath && it->sClassName == rClassName)
        {
            rLoader = pLoader;
            rClass = static_cast<jclass>(pClass);
            pEntry = &*it;
            break;
        }
        if (pLoader)
            pEnv->DeleteLocalRef(pLoader);
        if (pClass)
            pEnv->DeleteLocalRef(pClass);
        ++it;
    }
    if (rLoader && rClass)
        return true;
    if (!pEntry)
    {
        g_aDriverClasses.push_front(DriverClassEntry{rClassPath, rClassName});
        pEntry = &g_aDriverClasses.front();
    }
    JavaLocalRef<jclass> aLoaderClass(pEnv, pEnv->FindClass("java/net/URLClassLoader"));
    if (!aLoaderClass.is())
        return false;
    if (!rLoader)
    {
        jmethodID nInit = pEnv->GetMethodID(aLoaderClass.get(), "<init>", "([Ljava/net/URL;)V");
        if (!nInit)
            return false;
        JavaLocalRef<jobjectArray> aUrls(
            pEnv, jvmaccess::ClassPath::doTranslateToUrls(nullptr, pEnv, rClassPath));
        if (!aUrls.is())
            return false;
        jvalue aArg;
        aArg.l = aUrls.get();
        rLoader = pEnv->NewObjectA(aLoaderClass.get(), nInit, &aArg);
        if (!rLoader)
            return false;
        pEntry->pLoader = pEnv->NewWeakGlobalRef(rLoader);
    }
    if (!rClass)
    {
        jmethodID nLoad = pEnv->GetMethodID(aLoaderClass.get(), "loadClass",
                                            "(Ljava/lang/String;)Ljava/lang/Class;");
        if (!nLoad)
            return false;
        JavaLocalRef<jstring> aName(pEnv, toJavaString(pEnv, rClassName));
        jvalue aArg;
        aArg.l = aName.get();
        rClass = static_cast<jclass>(pEnv->CallObjectMethodA(rLoader, nLoad, &aArg));
        if (pEnv->ExceptionCheck() || !rClass)
        {
            if (rClass)
                pEnv->DeleteLocalRef(rClass);
            rClass = nullptr;
            return false;
        }
        pEntry->pClass = pEnv->NewWeakGlobalRef(rClass);
    }
    return true;
}
} // namespace

java_sql_Connection::java_sql_Connection(java_sql_Driver& rDriver)
    : java_lang_Object(rDriver.getFactory()), m_aLog(rDriver.getLogger()), m_xDriver(&rDriver)
{
}

java_sql_Connection::~java_sql_Connection()
{
    if (m_bRegistered)
    {
        JavaThreadScope aScope;
        if (aScope.env())
        {
            releaseObject(aScope.env());
            m_aJavaDriver.reset();
            m_aJavaDriverClass.reset();
        }
        JavaThreadScope::removeUser();
    }
    m_aDriverClassLoader.reset();
}

jclass java_sql_Connection::classRef()
{
    static jclass s_p = nullptr;
    return cachedJavaClass(s_p, "java/sql/Connection");
}

rtl::OUString java_sql_Connection::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.comp.qdbc.JDBCConnection");
}

bool java_sql_Connection::supportsService(const rtl::OUString& ServiceName)
{
    return cppo::supportsService(this, ServiceName);
}

orv::Sequence<rtl::OUString> java_sql_Connection::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Connection")};
}

rtl::OUString java_sql_Connection::driverLoadErrorMessage(const rtl::OUString& rClassName,
                                                          const rtl::OUString& rClassPath) const
{
    rtl::OUString s = getResources().getResourceStringWithSubstitution(
        ResourceId::STR_CLASS_NOT_LOADED, "$classname$", rClassName);
    if (!rClassPath.isEmpty())
        s += getResources().getResourceStringWithSubstitution(ResourceId::STR_CLASSPATH_UNUSABLE,
                                                              "$classpath$", rClassPath);
    return s;
}

bool java_sql_Connection::open(const rtl::OUString& rURL,
                               const orv::Sequence<beans::PropertyValue>& rInfo)
{
    std::string sWhy;
    if (!sharedVM(m_xFactory, &sWhy).is())
    {
        // The cause of the failed start goes along as the next exception.
        qdbc::SQLException aCause(rtl::OUString::fromUtf8(sWhy), self(), rtl::OUString(), 0,
                                  orv::Any());
        dbtools::throwGenericSQLException(getResources().getResourceString(ResourceId::STR_NO_JAVA),
                                          self(), orv::Any(aCause));
    }
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv)
        dbtools::throwGenericSQLException(getResources().getResourceString(ResourceId::STR_NO_JAVA),
                                          self());
    JavaThreadScope::addUser();
    m_bRegistered = true;

    comphelper::NamedValueCollection aSettings(rInfo);
    const rtl::OUString sClassName = aSettings.getOrDefault(u"JavaDriverClass", rtl::OUString());
    const rtl::OUString sClassPath =
        aSettings.getOrDefault(u"JavaDriverClassPath", rtl::OUString());
    const orv::Sequence<beans::NamedValue> aSystemProperties =
        aSettings.getOrDefault(u"SystemProperties", orv::Sequence<beans::NamedValue>());
    m_bParameterSubstitution = aSettings.getOrDefault(u"ParameterNameSubstitution", false);
    m_bIgnoreCurrency = aSettings.getOrDefault(u"IgnoreCurrency", false);
    setAutoRetrievingEnabled(aSettings.getOrDefault(u"IsAutoRetrievingEnabled", false));
    setAutoRetrievingStatement(aSettings.getOrDefault(u"AutoRetrievingStatement", rtl::OUString()));

    loadDriver(pEnv, rURL, sClassName, sClassPath, aSystemProperties);

    if (m_aJavaDriverClass.is() && m_aJavaDriver.is())
    {
        jmethodID nConnect =
            pEnv->GetMethodID(m_aJavaDriverClass.get(), "connect",
                              "(Ljava/lang/String;Ljava/util/Properties;)Ljava/sql/Connection;");
        raiseException(pEnv);
        if (nConnect)
        {
            JavaLocalRef<jstring> aURL(pEnv, toJavaString(pEnv, rURL));
            JavaLocalRef<jobject> aProperties(pEnv, buildJavaDriverProperties(pEnv, rInfo));
            raiseException(pEnv);
            JavaLocalRef<jobject> aConnection(pEnv);
            {
                ClassLoaderContextScope aLoaderScope(pEnv, m_aDriverClassLoader.get(), self());
                aConnection.set(pEnv->CallObjectMethod(m_aJavaDriver.get(), nConnect, aURL.get(),
                                                       aProperties.get()));
                raiseException(pEnv);
            }
            if (aConnection.is())
                attachObject(pEnv, aConnection.get());
            else
                m_aLog.logValues(comphelper::LogLevel::SEVERE, JDBC_MSG_NO_CONNECTION);
            if (m_pObject)
            {
                m_aLog.logValues(comphelper::LogLevel::INFO, JDBC_MSG_CONNECTION_OPEN, rURL);
                setURL(rURL);
                setConnectionInfo(rInfo);
            }
        }
    }
    return m_pObject != nullptr;
}

jobject java_sql_Connection::driverManagerDriver(JNIEnv* pEnv, const rtl::OUString& rURL)
{
    // Asked through the helper: the driver manager gives only the drivers its caller's class
    // loader sees, and this call has no Java caller.
    static std::mutex s_aMutex;
    static jclass s_pClass = nullptr;
    static jmethodID s_nDriverFor = nullptr;
    {
        std::lock_guard aGuard(s_aMutex);
        if (!s_pClass)
        {
            JavaLocalRef<jclass> aClass(pEnv, defineHelperClass(pEnv, DRIVER_LOOKUP_CLASS,
                                                                aDriverLookupClass,
                                                                sizeof aDriverLookupClass));
            if (aClass.is())
                s_nDriverFor = pEnv->GetStaticMethodID(aClass.get(), "driverFor",
                                                       "(Ljava/lang/String;)Ljava/sql/Driver;");
            if (pEnv->ExceptionCheck() || !s_nDriverFor)
                return nullptr;
            s_pClass = static_cast<jclass>(pEnv->NewGlobalRef(aClass.get()));
        }
    }
    JavaLocalRef<jstring> aURL(pEnv, toJavaString(pEnv, rURL));
    return pEnv->CallStaticObjectMethod(s_pClass, s_nDriverFor, aURL.get());
}

namespace
{
// A String field of a java.sql.DriverPropertyInfo; empty for null or a field not there.
rtl::OUString stringField(JNIEnv* pEnv, jclass pClass, jobject pInfo, const char* pName)
{
    jfieldID nField = pEnv->GetFieldID(pClass, pName, "Ljava/lang/String;");
    if (!nField)
    {
        pEnv->ExceptionClear();
        return rtl::OUString();
    }
    JavaLocalRef<jstring> aText(pEnv, static_cast<jstring>(pEnv->GetObjectField(pInfo, nField)));
    return aText.is() ? fromJavaString(pEnv, aText.get()) : rtl::OUString();
}

qdbc::DriverPropertyInfo driverPropertyInfoOf(JNIEnv* pEnv, jobject pInfo)
{
    qdbc::DriverPropertyInfo aInfo;
    JavaLocalRef<jclass> aClass(pEnv, pEnv->GetObjectClass(pInfo));
    aInfo.Name = stringField(pEnv, aClass.get(), pInfo, "name");
    aInfo.Description = stringField(pEnv, aClass.get(), pInfo, "description");
    aInfo.Value = stringField(pEnv, aClass.get(), pInfo, "value");
    if (jfieldID nRequired = pEnv->GetFieldID(aClass.get(), "required", "Z"))
        aInfo.IsRequired = pEnv->GetBooleanField(pInfo, nRequired) == JNI_TRUE;
    else
        pEnv->ExceptionClear();
    jfieldID nChoices = pEnv->GetFieldID(aClass.get(), "choices", "[Ljava/lang/String;");
    if (!nChoices)
    {
        pEnv->ExceptionClear();
        return aInfo;
    }
    JavaLocalRef<jobjectArray> aChoices(
        pEnv, static_cast<jobjectArray>(pEnv->GetObjectField(pInfo, nChoices)));
    if (aChoices.is())
    {
        const jsize n = pEnv->GetArrayLength(aChoices.get());
        aInfo.Choices.realloc(n);
        for (jsize i = 0; i < n; ++i)
        {
            JavaLocalRef<jstring> aChoice(
                pEnv, static_cast<jstring>(pEnv->GetObjectArrayElement(aChoices.get(), i)));
            aInfo.Choices.getArray()[i] =
                aChoice.is() ? fromJavaString(pEnv, aChoice.get()) : rtl::OUString();
        }
    }
    return aInfo;
}
} // namespace

std::vector<qdbc::DriverPropertyInfo>
java_sql_Connection::javaDriverPropertyInfo(const rtl::OUString& rURL,
                                            const orv::Sequence<beans::PropertyValue>& rInfo)
{
    if (!sharedVM(m_xFactory, nullptr).is())
        return {};
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    if (!pEnv)
        return {};
    JavaThreadScope::addUser();
    m_bRegistered = true;
    comphelper::NamedValueCollection aSettings(rInfo);
    const rtl::OUString sClassName = aSettings.getOrDefault(u"JavaDriverClass", rtl::OUString());
    if (sClassName.isEmpty())
    {
        // Without a class there is nothing to report when no driver takes the URL.
        JavaLocalRef<jobject> aDriver(pEnv, driverManagerDriver(pEnv, rURL));
        if (pEnv->ExceptionCheck() || !aDriver.is())
        {
            pEnv->ExceptionClear();
            return {};
        }
        m_aJavaDriver.set(pEnv, aDriver.get());
        JavaLocalRef<jclass> aDriverClass(pEnv, pEnv->GetObjectClass(aDriver.get()));
        m_aJavaDriverClass.set(pEnv, aDriverClass.get());
    }
    else
        loadDriver(pEnv, rURL, sClassName,
                   aSettings.getOrDefault(u"JavaDriverClassPath", rtl::OUString()),
                   aSettings.getOrDefault(u"SystemProperties", orv::Sequence<beans::NamedValue>()));
    if (!m_aJavaDriverClass.is() || !m_aJavaDriver.is())
        return {};
    jmethodID nGetInfo = pEnv->GetMethodID(
        m_aJavaDriverClass.get(), "getPropertyInfo",
        "(Ljava/lang/String;Ljava/util/Properties;)[Ljava/sql/DriverPropertyInfo;");
    raiseException(pEnv);
    JavaLocalRef<jstring> aURL(pEnv, toJavaString(pEnv, rURL));
    JavaLocalRef<jobject> aProperties(pEnv, buildJavaDriverProperties(pEnv, rInfo));
    raiseException(pEnv);
    JavaLocalRef<jobjectArray> aInfos(pEnv);
    {
        ClassLoaderContextScope aLoaderScope(pEnv, m_aDriverClassLoader.get(), self());
        aInfos.set(static_cast<jobjectArray>(
            pEnv->CallObjectMethod(m_aJavaDriver.get(), nGetInfo, aURL.get(), aProperties.get())));
        raiseException(pEnv);
    }
    std::vector<qdbc::DriverPropertyInfo> aResult;
    const jsize n = aInfos.is() ? pEnv->GetArrayLength(aInfos.get()) : 0;
    for (jsize i = 0; i < n; ++i)
    {
        JavaLocalRef<jobject> aInfo(pEnv, pEnv->GetObjectArrayElement(aInfos.get(), i));
        if (aInfo.is())
            aResult.push_back(driverPropertyInfoOf(pEnv, aInfo.get()));
    }
    raiseException(pEnv);
    return aResult;
}

void java_sql_Connection::loadDriver(JNIEnv* pEnv, const rtl::OUString& rURL,
                                     const rtl::OUString& rClassName,
                                     const rtl::OUString& rClassPath,
                                     const orv::Sequence<beans::NamedValue>& rSystemProperties)
{
    if (m_pObject)
        return;
    try
    {
        if (!applySystemProperties(pEnv, m_aLog, rSystemProperties))
            raiseException(pEnv);
        m_aDriverClassLoader.reset();
        // Both exception classes are cached before any driver code runs.
        java_sql_SQLException_BASE::classRef();
        java_lang_Throwable::classRef();
        std::unique_ptr<java_lang_Class> pClass;
        JavaLocalRef<jobject> aDriver(pEnv);
        if (!rClassName.isEmpty())
            m_aLog.logValues(comphelper::LogLevel::INFO, JDBC_MSG_LOADING_DRIVER, rClassName);
        if (rClassName.isEmpty())
        {
            // No class named: the driver manager knows the drivers of the machine's class path.
            aDriver.set(driverManagerDriver(pEnv, rURL));
            raiseException(pEnv);
            if (!aDriver.is())
            {
                m_aLog.logValues(comphelper::LogLevel::SEVERE, JDBC_MSG_NO_DRIVER_CLASS);
                dbtools::throwGenericSQLException(driverLoadErrorMessage(rClassName, rClassPath),
                                                  self());
            }
        }
        else if (rClassPath.isEmpty())
            pClass = java_lang_Class::findByName(rClassName);
        else
        {
            jobject pLoader = nullptr;
            jclass pFound = nullptr;
            bool bLoaded = loadDriverClass(pEnv, rClassPath, rClassName, pLoader, pFound);
            JavaLocalRef<jobject> aLoader(pEnv, pLoader);
            JavaLocalRef<jclass> aFound(pEnv, pFound);
            // A failed load leaves its exception pending: no other JNI call before it is taken.
            raiseException(pEnv);
            m_aDriverClassLoader.set(pEnv, aLoader.get());
            if (bLoaded && aFound.is())
                pClass = std::make_unique<java_lang_Class>(pEnv, aFound.get());
            if (!pClass)
                dbtools::throwGenericSQLException(driverLoadErrorMessage(rClassName, rClassPath),
                                                  self());
        }
        if (pClass)
        {
            aDriver.set(pClass->instantiateRaw(pEnv));
            raiseException(pEnv);
        }
        m_aJavaDriver.set(pEnv, aDriver.get());
        if (aDriver.is())
        {
            JavaLocalRef<jclass> aDriverClass(pEnv, pEnv->GetObjectClass(aDriver.get()));
            m_aJavaDriverClass.set(pEnv, aDriverClass.get());
            m_aLog.logValues(comphelper::LogLevel::INFO, JDBC_MSG_DRIVER_LOADED);
        }
    }
    catch (const qdbc::SQLException& e)
    {
        throw qdbc::SQLException(driverLoadErrorMessage(rClassName, rClassPath), self(),
                                 rtl::OUString(), 1000, orv::Any(e));
    }
    catch (const orv::Exception&)
    {
        dbtools::throwGenericSQLException(driverLoadErrorMessage(rClassName, rClassPath), self());
    }
}

rtl::OUString java_sql_Connection::transformParameterNames(const rtl::OUString& rSql)
{
    if (!m_bParameterSubstitution)
        return rSql;
    try
    {
        OSQLParser aParser;
        rtl::OUString sError;
        std::unique_ptr<OSQLParseNode> pTree = aParser.parseTree(sError, rSql);
        if (!pTree)
            return rSql;
        OSQLParseNode::substituteParameterNames(pTree.get());
        rtl::OUString sResult;
        pTree->parseNodeToStr(sResult, orv::Reference<qdbc::XConnection>(this), nullptr, false,
                              true);
        return sResult;
    }
    catch (const orv::Exception&)
    {
        // A text the rendering cannot handle goes to the driver unchanged.
        return rSql;
    }
}

void java_sql_Connection::checkOpen()
{
    connectivity::checkDisposed(rBHelper.bDisposed);
}

void java_sql_Connection::close()
{
    dispose();
}

orv::Reference<qdbc::XStatement> java_sql_Connection::createStatement()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_aLog.logValues(comphelper::LogLevel::FINE, JDBC_MSG_CREATE_STATEMENT);
    rtl::Reference<java_sql_Statement> xStatement(new java_sql_Statement(*this));
    orv::Reference<qdbc::XStatement> xResult(xStatement.get());
    addStatement(xResult);
    m_aLog.logValues(comphelper::LogLevel::FINE, JDBC_MSG_CREATED_STATEMENT,
                     xStatement->statementNumber());
    return xResult;
}

orv::Reference<qdbc::XPreparedStatement>
java_sql_Connection::prepareStatement(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_aLog.logValues(comphelper::LogLevel::FINE, JDBC_MSG_PREPARE_STATEMENT, sql);
    rtl::Reference<java_sql_PreparedStatement> xStatement(
        new java_sql_PreparedStatement(*this, transformParameterNames(sql), false));
    orv::Reference<qdbc::XPreparedStatement> xResult(xStatement.get());
    addStatement(xResult);
    m_aLog.logValues(comphelper::LogLevel::FINE, JDBC_MSG_PREPARED_STATEMENT,
                     xStatement->statementNumber());
    return xResult;
}

orv::Reference<qdbc::XPreparedStatement> java_sql_Connection::prepareCall(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_aLog.logValues(comphelper::LogLevel::FINE, JDBC_MSG_PREPARE_CALL, sql);
    rtl::Reference<java_sql_CallableStatement> xStatement(
        new java_sql_CallableStatement(*this, transformParameterNames(sql)));
    orv::Reference<qdbc::XPreparedStatement> xResult(xStatement.get());
    addStatement(xResult);
    m_aLog.logValues(comphelper::LogLevel::FINE, JDBC_MSG_PREPARED_CALL,
                     xStatement->statementNumber());
    return xResult;
}

rtl::OUString java_sql_Connection::nativeSQL(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    JavaThreadScope aScope;
    JNIEnv* pEnv = aScope.env();
    static jmethodID s_n = nullptr;
    if (!pEnv || !method(pEnv, "nativeSQL", "(Ljava/lang/String;)Ljava/lang/String;", s_n))
        return rtl::OUString();
    JavaLocalRef<jstring> aText(pEnv, toJavaString(pEnv, sql));
    jobject p = pEnv->CallObjectMethod(m_pObject, s_n, aText.get());
    aText.reset();
    JavaLocalRef<jobject> aResult(pEnv, p);
    raiseException(pEnv);
    const rtl::OUString sNative = fromJavaString(pEnv, static_cast<jstring>(aResult.release()));
    m_aLog.logValues(comphelper::LogLevel::FINER, JDBC_MSG_NATIVE_SQL, sql, sNative);
    return sNative;
}

void java_sql_Connection::setAutoCommit(bool autoCommit)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    callVoidMethodWithBoolArg("setAutoCommit", s_n, autoCommit);
}

bool java_sql_Connection::getAutoCommit()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    return callBooleanMethod("getAutoCommit", s_n);
}

void java_sql_Connection::commit()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    callVoidMethod("commit", s_n);
}

void java_sql_Connection::rollback()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    callVoidMethod("rollback", s_n);
}

bool java_sql_Connection::isClosed()
{
    osl::MutexGuard aGuard(m_aMutex);
    // A disposed connection is closed whatever Java says: the "both must hold" reading would
    // report an open connection after close when the Java side cannot answer.
    if (rBHelper.bDisposed)
        return true;
    static jmethodID s_n = nullptr;
    return callBooleanMethod("isClosed", s_n);
}

orv::Reference<qdbc::XDatabaseMetaData> java_sql_Connection::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Shared by all callers while one holds it, made anew after it was released.
    orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xMetaData;
    if (xMeta.is())
        return xMeta;
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aMeta(
        aScope.env(),
        callObjectMethod(aScope.env(), "getMetaData", "()Ljava/sql/DatabaseMetaData;", s_n));
    if (!aMeta.is())
        return nullptr;
    xMeta = new java_sql_DatabaseMetaData(aScope.env(), aMeta.get(), *this);
    m_xMetaData = xMeta;
    return xMeta;
}

void java_sql_Connection::setReadOnly(bool readOnly)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    callVoidMethodWithBoolArg("setReadOnly", s_n, readOnly);
}

bool java_sql_Connection::isReadOnly()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    return callBooleanMethod("isReadOnly", s_n);
}

void java_sql_Connection::setCatalog(const rtl::OUString& catalog)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    callVoidMethodWithStringArg("setCatalog", s_n, catalog);
}

rtl::OUString java_sql_Connection::getCatalog()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    return callStringMethod("getCatalog", s_n);
}

void java_sql_Connection::setTransactionIsolation(sal_Int32 level)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    callVoidMethodWithIntArg("setTransactionIsolation", s_n, level);
}

sal_Int32 java_sql_Connection::getTransactionIsolation()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    return callIntMethod("getTransactionIsolation", s_n);
}

orv::Reference<container::XNameAccess> java_sql_Connection::getTypeMap()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aMap(
        aScope.env(), callObjectMethod(aScope.env(), "getTypeMap", "()Ljava/util/Map;", s_n));
    return nullptr;
}

void java_sql_Connection::setTypeMap(const orv::Reference<container::XNameAccess>&)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    dbtools::throwFeatureNotImplementedException("XConnection::setTypeMap", self());
}

orv::Any java_sql_Connection::getWarnings()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    JavaThreadScope aScope;
    JavaLocalRef<jobject> aWarning(aScope.env(), callObjectMethod(aScope.env(), "getWarnings",
                                                                  "()Ljava/sql/SQLWarning;", s_n));
    return warningAny(aScope.env(), aWarning.get(), self());
}

void java_sql_Connection::clearWarnings()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    static jmethodID s_n = nullptr;
    callVoidMethod("clearWarnings", s_n);
}

void java_sql_Connection::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aLog.logValues(comphelper::LogLevel::INFO, JDBC_MSG_CLOSING_CONNECTION);
    m_xDriver.clear();
    OMetaConnection::disposing();
    if (m_pObject)
    {
        static jmethodID s_n = nullptr;
        callVoidMethod("close", s_n);
    }
}

} // namespace connectivity
