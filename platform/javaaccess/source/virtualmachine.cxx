// Starts the process's one Java virtual machine in-process from the JDK the settings name, and
// attaches threads to it.
#include <javaaccess/virtualmachine.hxx>

#include <rtl/bootstrap.hxx>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>

namespace jvmaccess
{

namespace
{
using CreateJavaVM_t = jint (*)(JavaVM**, void**, void*);
using GetCreatedJavaVMs_t = jint (*)(JavaVM**, jsize, jsize*);

std::mutex g_aStartMutex;
VirtualMachine* g_pMachine = nullptr; // lives for the process once started
std::string g_sStartError;            // set when the one start failed
bool g_bTried = false;

std::string envOr(const char* pName, const char* pDefault)
{
    const char* p = std::getenv(pName);
    return p && *p ? std::string(p) : std::string(pDefault);
}
} // namespace

JavaSettings JavaSettings::fromEnvironment()
{
    JavaSettings aSettings;
    aSettings.sJavaHome = envOr("QUOR_JAVA_HOME", "/usr/lib/jvm/java-17-openjdk-amd64");
    aSettings.sClassPath = envOr("QUOR_JAVA_CLASSPATH", "");
    std::istringstream aOptions(envOr("QUOR_JAVA_OPTIONS", ""));
    std::string sOption;
    while (aOptions >> sOption)
        aSettings.aOptions.push_back(sOption);
    return aSettings;
}

rtl::Reference<VirtualMachine> VirtualMachine::get(std::string* pError)
{
    {
        std::lock_guard aGuard(g_aStartMutex);
        if (g_bTried)
        {
            if (!g_pMachine && pError)
                *pError = g_sStartError;
            return rtl::Reference<VirtualMachine>(g_pMachine);
        }
    }
    return get(JavaSettings::fromEnvironment(), pError);
}

rtl::Reference<VirtualMachine> VirtualMachine::get(const JavaSettings& rSettings,
                                                   std::string* pError)
{
    std::lock_guard aGuard(g_aStartMutex);
    if (!g_bTried)
    {
        g_bTried = true;
        const std::string sLibrary = rSettings.sJavaHome + "/lib/server/libjvm.so";
        void* pLibrary = ::dlopen(sLibrary.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!pLibrary)
        {
            const char* pWhy = ::dlerror();
            g_sStartError = "The Java runtime library " + sLibrary +
                            " cannot be loaded: " + (pWhy ? pWhy : "unknown error");
        }
        else
        {
            auto pGetCreated =
                reinterpret_cast<GetCreatedJavaVMs_t>(::dlsym(pLibrary, "JNI_GetCreatedJavaVMs"));
            auto pCreate = reinterpret_cast<CreateJavaVM_t>(::dlsym(pLibrary, "JNI_CreateJavaVM"));
            JavaVM* pVM = nullptr;
            jsize nCount = 0;
            if (!pCreate || !pGetCreated)
                g_sStartError = sLibrary + " has no JNI entry points";
            else if (pGetCreated(&pVM, 1, &nCount) == JNI_OK && nCount > 0)
                g_pMachine = new VirtualMachine(pVM, JNI_VERSION_10); // someone else started it
            else
            {
                std::vector<std::string> aTexts;
                if (!rSettings.sClassPath.empty())
                    aTexts.push_back("-Djava.class.path=" + rSettings.sClassPath);
                // Without a display AWT makes no native windows; with one, an applet's frame
                // is a window of its own on it.
                if (const char* pDisplay = std::getenv("DISPLAY"); !pDisplay || !*pDisplay)
                    aTexts.push_back("-Djava.awt.headless=true");
                // The office owns signals; the machine must not trap them for itself.
                aTexts.push_back("-Xrs");
                for (const std::string& s : rSettings.aOptions)
                    aTexts.push_back(s);
                std::vector<JavaVMOption> aOptions(aTexts.size());
                for (std::size_t i = 0; i < aTexts.size(); ++i)
                {
                    aOptions[i].optionString = const_cast<char*>(aTexts[i].c_str());
                    aOptions[i].extraInfo = nullptr;
                }
                JavaVMInitArgs aArgs{};
                aArgs.version = JNI_VERSION_10;
                aArgs.nOptions = jint(aOptions.size());
                aArgs.options = aOptions.data();
                aArgs.ignoreUnrecognized = JNI_FALSE;
                JNIEnv* pEnv = nullptr;
                jint nResult = pCreate(&pVM, reinterpret_cast<void**>(&pEnv), &aArgs);
                if (nResult == JNI_OK)
                    g_pMachine = new VirtualMachine(pVM, JNI_VERSION_10);
                else
                    g_sStartError = "The Java virtual machine of " + rSettings.sJavaHome +
                                    " did not start (JNI error " + std::to_string(nResult) +
                                    "; the options or the class path may be wrong)";
            }
        }
    }
    if (!g_pMachine && pError)
        *pError = g_sStartError;
    return rtl::Reference<VirtualMachine>(g_pMachine);
}

VirtualMachine::AttachGuard::AttachGuard(const rtl::Reference<VirtualMachine>& rMachine)
    : m_xMachine(rMachine)
{
    if (!m_xMachine.is())
        throw CreationException("no Java virtual machine");
    JavaVM* pVM = m_xMachine->getJavaVM();
    void* pEnv = nullptr;
    jint n = pVM->GetEnv(&pEnv, m_xMachine->getVersion());
    if (n == JNI_OK)
    {
        m_pEnvironment = static_cast<JNIEnv*>(pEnv);
        return;
    }
    if (n != JNI_EDETACHED || pVM->AttachCurrentThread(&pEnv, nullptr) != JNI_OK || !pEnv)
        throw CreationException("the thread cannot be attached to the Java virtual machine");
    m_pEnvironment = static_cast<JNIEnv*>(pEnv);
    m_bDetach = true;
}

VirtualMachine::AttachGuard::~AttachGuard()
{
    if (m_bDetach)
        m_xMachine->getJavaVM()->DetachCurrentThread();
}

namespace
{
constexpr char16_t EXPAND_PREFIX[] = u"vnd.tav.quor.expand:";

int hexValue(sal_Unicode c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An entry "vnd.tav.quor.expand:<escaped text>" is the text, unescaped (%XX as UTF-8 bytes),
// with the office's path macros expanded; other entries stay as they are.
rtl::OUString expandEntry(const rtl::OUString& rEntry)
{
    if (!rEntry.startsWith(EXPAND_PREFIX))
        return rEntry;
    const rtl::OUString aRest = rEntry.copy(std::char_traits<char16_t>::length(EXPAND_PREFIX));
    std::string sBytes;
    for (sal_Int32 i = 0; i < aRest.getLength(); ++i)
    {
        int nHigh = i + 2 < aRest.getLength() ? hexValue(aRest[i + 1]) : -1;
        int nLow = nHigh >= 0 ? hexValue(aRest[i + 2]) : -1;
        if (aRest[i] == '%' && nHigh >= 0 && nLow >= 0)
        {
            sBytes.push_back(char(nHigh * 16 + nLow));
            i += 2;
        }
        else
            sBytes += rtl::OUString(aRest[i]).toUtf8().getStr();
    }
    rtl::OUString aText = rtl::OUString::fromUtf8(sBytes);
    // $ORIGIN is the program directory (where this library lies) and $LMX_BASE_DIR, unless the
    // bootstrap or the environment sets it, the directory above it.
    rtl::OUString aOrigin;
    Dl_info aInfo;
    if (::dladdr(reinterpret_cast<void*>(&expandEntry), &aInfo) && aInfo.dli_fname)
    {
        const std::string sLibrary(aInfo.dli_fname);
        aOrigin = rtl::OUString::fromUtf8(sLibrary.substr(0, sLibrary.rfind('/')));
    }
    aText = aText.replaceAll(u"$ORIGIN", aOrigin);
    rtl::OUString aBase;
    if (!rtl::Bootstrap::get(u"LMX_BASE_DIR", aBase) && !aOrigin.isEmpty())
        aText = aText.replaceAll(
            u"$LMX_BASE_DIR", aOrigin.copy(0, std::max<sal_Int32>(0, aOrigin.lastIndexOf(u'/'))));
    rtl::Bootstrap::expandMacros(aText);
    return aText;
}
} // namespace

jclass ClassPath::doLoadClass(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rContext,
    JNIEnv* pEnv, const rtl::OUString& rClassPath, const rtl::OUString& rClassName)
{
    jobjectArray pUrls = doTranslateToUrls(rContext, pEnv, rClassPath);
    if (!pUrls)
        return nullptr;
    jclass pLoaderClass = pEnv->FindClass("java/net/URLClassLoader");
    jmethodID nInit =
        pLoaderClass ? pEnv->GetMethodID(pLoaderClass, "<init>", "([Ljava/net/URL;)V") : nullptr;
    jobject pLoader = nInit ? pEnv->NewObject(pLoaderClass, nInit, pUrls) : nullptr;
    jmethodID nLoad = pLoader ? pEnv->GetMethodID(pLoaderClass, "loadClass",
                                                  "(Ljava/lang/String;)Ljava/lang/Class;")
                              : nullptr;
    jstring pName = nLoad ? pEnv->NewString(reinterpret_cast<const jchar*>(rClassName.getStr()),
                                            rClassName.getLength())
                          : nullptr;
    jobject pClass = pName ? pEnv->CallObjectMethod(pLoader, nLoad, pName) : nullptr;
    if (pEnv->ExceptionCheck())
        pClass = nullptr;
    for (jobject p : {static_cast<jobject>(pUrls), static_cast<jobject>(pLoaderClass), pLoader,
                      static_cast<jobject>(pName)})
        if (p)
            pEnv->DeleteLocalRef(p);
    return static_cast<jclass>(pClass);
}

jobjectArray ClassPath::doTranslateToUrls(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&, JNIEnv* pEnv,
    const rtl::OUString& rClassPath)
{
    if (!pEnv)
        return nullptr;
    std::vector<rtl::OUString> aEntries;
    const sal_Unicode* p = rClassPath.getStr();
    const sal_Int32 nLength = rClassPath.getLength();
    for (sal_Int32 i = 0; i < nLength;)
    {
        while (i < nLength && (p[i] == ' ' || p[i] == '\t'))
            ++i;
        sal_Int32 nStart = i;
        while (i < nLength && p[i] != ' ' && p[i] != '\t')
            ++i;
        if (i > nStart)
            aEntries.push_back(expandEntry(rtl::OUString(p + nStart, i - nStart)));
    }
    jclass pUrlClass = pEnv->FindClass("java/net/URL");
    if (!pUrlClass)
        return nullptr;
    jmethodID nUrlInit = pEnv->GetMethodID(pUrlClass, "<init>", "(Ljava/lang/String;)V");
    jclass pFileClass = pEnv->FindClass("java/io/File");
    jmethodID nFileInit =
        pFileClass ? pEnv->GetMethodID(pFileClass, "<init>", "(Ljava/lang/String;)V") : nullptr;
    jmethodID nToUri =
        pFileClass ? pEnv->GetMethodID(pFileClass, "toURI", "()Ljava/net/URI;") : nullptr;
    jclass pUriClass = nToUri ? pEnv->FindClass("java/net/URI") : nullptr;
    jmethodID nToUrl =
        pUriClass ? pEnv->GetMethodID(pUriClass, "toURL", "()Ljava/net/URL;") : nullptr;
    jobjectArray pArray = (nUrlInit && nToUrl)
                              ? pEnv->NewObjectArray(jsize(aEntries.size()), pUrlClass, nullptr)
                              : nullptr;
    for (std::size_t i = 0; pArray && i < aEntries.size(); ++i)
    {
        const rtl::OUString& s = aEntries[i];
        jstring pText = pEnv->NewString(reinterpret_cast<const jchar*>(s.getStr()), s.getLength());
        jobject pUrl = nullptr;
        if (pText && s.startsWith(u"file:"))
            pUrl = pEnv->NewObject(pUrlClass, nUrlInit, pText);
        else if (pText && s.startsWith(u"/"))
        {
            jobject pFile = pEnv->NewObject(pFileClass, nFileInit, pText);
            jobject pUri = pFile ? pEnv->CallObjectMethod(pFile, nToUri) : nullptr;
            pUrl = pUri && !pEnv->ExceptionCheck() ? pEnv->CallObjectMethod(pUri, nToUrl) : nullptr;
            if (pUri)
                pEnv->DeleteLocalRef(pUri);
            if (pFile)
                pEnv->DeleteLocalRef(pFile);
        }
        if (pText)
            pEnv->DeleteLocalRef(pText);
        if (!pUrl || pEnv->ExceptionCheck())
        {
            if (pUrl)
                pEnv->DeleteLocalRef(pUrl);
            if (!pEnv->ExceptionCheck())
            {
                jclass pError = pEnv->FindClass("java/net/MalformedURLException");
                if (pError)
                {
                    rtl::OString sText =
                        ("class path entry is no file URL or absolute path: " + s).toUtf8();
                    pEnv->ThrowNew(pError, sText.getStr());
                    pEnv->DeleteLocalRef(pError);
                }
            }
            pEnv->DeleteLocalRef(pArray);
            pArray = nullptr;
            break;
        }
        pEnv->SetObjectArrayElement(pArray, jsize(i), pUrl);
        pEnv->DeleteLocalRef(pUrl);
    }
    pEnv->DeleteLocalRef(pUrlClass);
    if (pFileClass)
        pEnv->DeleteLocalRef(pFileClass);
    if (pUriClass)
        pEnv->DeleteLocalRef(pUriClass);
    return pArray;
}

} // namespace jvmaccess
