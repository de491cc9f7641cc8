// Applets in a document window: the applet runs in the Java class
// quordiv.applet.AppletExecutionContext of the office's classes, inside an embedded frame
// standing for the window, in the office's Java virtual machine.

#include <qj2/qjapplet.hxx>

#include <javaaccess/virtualmachine.hxx>

#include <com/tav/quor/java/XJavaVM.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <rtl/process.h>

#include <memory>

namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
[[noreturn]] void fail(const OUString& rMessage)
{
    throw orv::RuntimeException(rMessage, {});
}

// A pending Java exception becomes a RuntimeException with the Java message.
void testJavaException(JNIEnv* pJni)
{
    jthrowable t = pJni->ExceptionOccurred();
    if (!t)
        return;
    pJni->ExceptionClear();
    OUString aMessage;
    jclass cThrowable = pJni->FindClass("java/lang/Throwable");
    jmethodID mMessage =
        cThrowable ? pJni->GetMethodID(cThrowable, "getMessage", "()Ljava/lang/String;") : nullptr;
    auto s = mMessage ? static_cast<jstring>(pJni->CallObjectMethod(t, mMessage)) : nullptr;
    pJni->ExceptionClear();
    if (s)
    {
        const jchar* p = pJni->GetStringChars(s, nullptr);
        if (p)
        {
            aMessage = OUString(reinterpret_cast<const sal_Unicode*>(p), pJni->GetStringLength(s));
            pJni->ReleaseStringChars(s, p);
        }
    }
    fail(aMessage);
}

jstring javaString(JNIEnv* pJni, const OUString& s)
{
    jstring p = pJni->NewString(reinterpret_cast<const jchar*>(s.getStr()), s.getLength());
    testJavaException(pJni);
    return p;
}

// The guard of an operation; a machine that cannot be attached gives the operation's message.
std::unique_ptr<jvmaccess::VirtualMachine::AttachGuard>
attach(const rtl::Reference<jvmaccess::VirtualMachine>& xMachine, const char16_t* pMessage)
{
    try
    {
        return std::make_unique<jvmaccess::VirtualMachine::AttachGuard>(xMachine);
    }
    catch (const jvmaccess::VirtualMachine::AttachGuard::CreationException&)
    {
        fail(pMessage ? OUString(pMessage) : OUString());
    }
}
} // namespace

class EmbeddedWindow
{
public:
    // pFrameClass: the embedded frame class; the toolkit's windows have no native handle, so
    // the frame gets the handle of a window without one (-1).
    EmbeddedWindow(JNIEnv* pJni, jclass pFrameClass, Window*)
    {
        jmethodID mInit = pJni->GetMethodID(pFrameClass, "<init>", "(I)V");
        testJavaException(pJni);
        jobject oFrame = pJni->AllocObject(pFrameClass);
        testJavaException(pJni);
        pJni->CallNonvirtualVoidMethod(oFrame, pFrameClass, mInit, jint(-1));
        testJavaException(pJni);
        _joWindow = pJni->NewGlobalRef(oFrame);
        testJavaException(pJni);
    }

    jobject frame() const { return _joWindow; }

    void dispose(JNIEnv* pJni)
    {
        if (!_joWindow)
            return;
        // The frame's own dispose: it is no java.awt.Window when the machine runs headless.
        jclass c = pJni->GetObjectClass(_joWindow);
        testJavaException(pJni);
        jmethodID mDispose = pJni->GetMethodID(c, "dispose", "()V");
        testJavaException(pJni);
        pJni->CallVoidMethod(_joWindow, mDispose);
        testJavaException(pJni);
        pJni->DeleteGlobalRef(_joWindow);
        _joWindow = nullptr;
    }

private:
    jobject _joWindow = nullptr;
};

class QjApplet2_Impl
{
public:
    ~QjApplet2_Impl();

    void init(Window* pParentWin, const orv::Reference<orv::XComponentContext>& rContext,
              const INetURLObject& rDocUrl, const QvCommandList& rCmdList);
    void setSize(const Size& rSize);
    void restart()
    {
        callApplet(
            "restart",
            u"QjApplet2_Impl::restart, Could not create jvmaccess::VirtualMachine::AttachGuard!");
    }
    void reload()
    {
        callApplet(
            "reload",
            u"QjApplet2_Impl::reload, Could not create jvmaccess::VirtualMachine::AttachGuard!");
    }
    void start() { callApplet("sendStart", nullptr); }
    void stop() { callApplet("sendStop", nullptr); }
    void close();

private:
    void callApplet(const char* pMethod, const char16_t* pAttachMessage);

    Window* _pParentWin = nullptr;
    rtl::Reference<jvmaccess::VirtualMachine> _virtualMachine;
    jobject _joAppletExecutionContext = nullptr;
    jclass _jcAppletExecutionContext = nullptr;
    std::unique_ptr<EmbeddedWindow> _pEmbeddedWindow;
};

void QjApplet2_Impl::init(Window* pParentWin,
                          const orv::Reference<orv::XComponentContext>& rContext,
                          const INetURLObject& rDocUrl, const QvCommandList& rCmdList)
{
    _pParentWin = pParentWin;

    OUString aDocBase = rDocUrl.GetMainURL(INetURLObject::DECODE_TO_IURI);
    if (aDocBase.isEmpty())
        aDocBase = u"file:///";
    if (rDocUrl.GetProtocol() == INET_PROT_FILE && aDocBase.getLength() > 9 && aDocBase[9] == '|')
        aDocBase = aDocBase.copy(0, 9) + u":" + aDocBase.copy(10);

    orv::Reference<com::tav::quor::lang::XMultiComponentFactory> xFactory(
        rContext->getServiceManager(), orv::QUERY_THROW);
    orv::Reference<com::tav::quor::java::XJavaVM> xJavaVM(
        xFactory->createInstanceWithContext(u"com.tav.quor.java.JavaVirtualMachine", rContext),
        orv::QUERY);
    if (!xJavaVM.is())
        return;

    orv::Sequence<sal_Int8> aProcessId(17);
    rtl_getGlobalProcessId(reinterpret_cast<sal_uInt8*>(aProcessId.getArray()));
    aProcessId.getArray()[16] = 0;
    sal_Int64 nAddress = 0;
    xJavaVM->getJavaVM(aProcessId) >>= nAddress;
    _virtualMachine =
        reinterpret_cast<jvmaccess::VirtualMachine*>(static_cast<std::intptr_t>(nAddress));
    if (!_virtualMachine.is())
        return;

    auto pGuard =
        attach(_virtualMachine,
               u"qjapplet_impl: Could not create jvmaccess::VirtualMachine::AttachGuard!");
    JNIEnv* pJni = pGuard->getEnvironment();

    jclass cContext = jvmaccess::ClassPath::doLoadClass(
        rContext, pJni, u"vnd.tav.quor.expand:$ORIGIN/classes/classes.jar",
        u"quordiv.applet.AppletExecutionContext");
    testJavaException(pJni);
    if (!cContext)
        fail(u"quordiv.applet.AppletExecutionContext cannot be loaded");
    _jcAppletExecutionContext = static_cast<jclass>(pJni->NewGlobalRef(cContext));
    testJavaException(pJni);

    jclass cUrl = pJni->FindClass("java/net/URL");
    testJavaException(pJni);
    jmethodID mUrlInit = pJni->GetMethodID(cUrl, "<init>", "(Ljava/lang/String;)V");
    testJavaException(pJni);
    jobject oDocBase = pJni->AllocObject(cUrl);
    testJavaException(pJni);
    pJni->CallNonvirtualVoidMethod(oDocBase, cUrl, mUrlInit, javaString(pJni, aDocBase));
    testJavaException(pJni);

    jclass cHashtable = pJni->FindClass("java/util/Hashtable");
    testJavaException(pJni);
    jmethodID mTableInit = pJni->GetMethodID(cHashtable, "<init>", "()V");
    testJavaException(pJni);
    jobject oTable = pJni->AllocObject(cHashtable);
    testJavaException(pJni);
    pJni->CallNonvirtualVoidMethod(oTable, cHashtable, mTableInit);
    testJavaException(pJni);
    jmethodID mPut = pJni->GetMethodID(cHashtable, "put",
                                       "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    testJavaException(pJni);
    for (std::size_t i = 0; i < rCmdList.Count(); ++i)
    {
        jstring sName = javaString(pJni, rCmdList[i].GetCommand().toAsciiLowerCase());
        jstring sValue = javaString(pJni, rCmdList[i].GetArgument());
        pJni->DeleteLocalRef(pJni->CallObjectMethod(oTable, mPut, sName, sValue));
        testJavaException(pJni);
        pJni->DeleteLocalRef(sName);
        pJni->DeleteLocalRef(sValue);
    }

    // The embedded frame comes from the same classes as the execution context.
    jmethodID mLoader = pJni->GetMethodID(pJni->FindClass("java/lang/Class"), "getClassLoader",
                                          "()Ljava/lang/ClassLoader;");
    testJavaException(pJni);
    jobject oLoader = pJni->CallObjectMethod(cContext, mLoader);
    testJavaException(pJni);
    jmethodID mLoadClass = pJni->GetMethodID(pJni->FindClass("java/lang/ClassLoader"), "loadClass",
                                             "(Ljava/lang/String;)Ljava/lang/Class;");
    testJavaException(pJni);
    auto cFrame = static_cast<jclass>(pJni->CallObjectMethod(
        oLoader, mLoadClass, javaString(pJni, u"quordiv.applet.EmbeddedFrame")));
    testJavaException(pJni);
    _pEmbeddedWindow = std::make_unique<EmbeddedWindow>(pJni, cFrame, _pParentWin);

    jmethodID mInit =
        pJni->GetMethodID(_jcAppletExecutionContext, "<init>",
                          "(Ljava/net/URL;Ljava/util/Hashtable;Ljava/awt/Container;J)V");
    testJavaException(pJni);
    jmethodID mAppletInit = pJni->GetMethodID(_jcAppletExecutionContext, "init", "()V");
    testJavaException(pJni);
    jmethodID mStartUp = pJni->GetMethodID(_jcAppletExecutionContext, "startUp", "()V");
    testJavaException(pJni);
    jobject oApplet = pJni->AllocObject(_jcAppletExecutionContext);
    testJavaException(pJni);
    _joAppletExecutionContext = pJni->NewGlobalRef(oApplet);
    testJavaException(pJni);
    pJni->CallNonvirtualVoidMethod(_joAppletExecutionContext, _jcAppletExecutionContext, mInit,
                                   oDocBase, oTable, _pEmbeddedWindow->frame(), jlong(0));
    testJavaException(pJni);
    pJni->CallVoidMethod(_joAppletExecutionContext, mAppletInit);
    testJavaException(pJni);
    pJni->CallVoidMethod(_joAppletExecutionContext, mStartUp);
    testJavaException(pJni);
}

void QjApplet2_Impl::setSize(const Size& rSize)
{
    if (!_virtualMachine.is())
        return;
    auto pGuard = attach(
        _virtualMachine,
        u"QjApplet2_Impl::setSize, Could not create jvmaccess::VirtualMachine::AttachGuard!");
    JNIEnv* pJni = pGuard->getEnvironment();
    _pParentWin->SetSizePixel(rSize);
    jmethodID m = pJni->GetMethodID(_jcAppletExecutionContext, "appletResize", "(II)V");
    testJavaException(pJni);
    pJni->CallVoidMethod(_joAppletExecutionContext, m, jint(rSize.Width()), jint(rSize.Height()));
    testJavaException(pJni);
}

void QjApplet2_Impl::callApplet(const char* pMethod, const char16_t* pAttachMessage)
{
    if (!_virtualMachine.is())
        return;
    auto pGuard = attach(_virtualMachine, pAttachMessage);
    JNIEnv* pJni = pGuard->getEnvironment();
    jmethodID m = pJni->GetMethodID(_jcAppletExecutionContext, pMethod, "()V");
    testJavaException(pJni);
    pJni->CallVoidMethod(_joAppletExecutionContext, m);
    testJavaException(pJni);
}

void QjApplet2_Impl::close()
{
    if (_virtualMachine.is())
    {
        auto pGuard = attach(
            _virtualMachine,
            u"QjApplet2_Impl::close, Could not create jvmaccess::VirtualMachine::AttachGuard!");
        JNIEnv* pJni = pGuard->getEnvironment();
        for (const char* pMethod : {"shutdown", "waitForDispose", "dispose"})
        {
            jmethodID m = pJni->GetMethodID(_jcAppletExecutionContext, pMethod, "()V");
            testJavaException(pJni);
            pJni->CallVoidMethod(_joAppletExecutionContext, m);
            testJavaException(pJni);
        }
    }
    Window* pAppWindow = Application::GetAppWindow();
    if (_pParentWin && pAppWindow)
        while (_pParentWin->GetChildCount())
        {
            Window* pChild = _pParentWin->GetChild(0);
            pChild->Show(false);
            pChild->SetParent(pAppWindow);
        }
}

QjApplet2_Impl::~QjApplet2_Impl()
{
    if (!_virtualMachine.is())
        return;
    try
    {
        // Everything made is given back, also after an init that failed half-way.
        jvmaccess::VirtualMachine::AttachGuard aGuard(_virtualMachine);
        JNIEnv* pJni = aGuard.getEnvironment();
        if (_pEmbeddedWindow)
            _pEmbeddedWindow->dispose(pJni);
        if (_joAppletExecutionContext)
            pJni->DeleteGlobalRef(_joAppletExecutionContext);
        if (_jcAppletExecutionContext)
            pJni->DeleteGlobalRef(_jcAppletExecutionContext);
    }
    catch (const jvmaccess::VirtualMachine::AttachGuard::CreationException&)
    {
    }
    catch (const orv::RuntimeException&)
    {
        // A destructor throws nothing: the frame's own failure ends here.
    }
}

QjApplet2::QjApplet2() : _pImpl(new QjApplet2_Impl) {}

QjApplet2::~QjApplet2()
{
    delete _pImpl;
}

void QjApplet2::Init(const orv::Reference<orv::XComponentContext>& rContext, Window* pParentWin,
                     const INetURLObject& rDocUrl, const QvCommandList& rCmdList)
{
    if (!_pImpl)
        return;
    try
    {
        _pImpl->init(pParentWin, rContext, rDocUrl, rCmdList);
    }
    catch (const orv::RuntimeException&)
    {
        delete _pImpl;
        _pImpl = nullptr;
    }
}

void QjApplet2::setSizePixel(const Size& rSize)
{
    if (_pImpl)
        _pImpl->setSize(rSize);
}

void QjApplet2::appletRestart()
{
    if (_pImpl)
        _pImpl->restart();
}

void QjApplet2::appletReload()
{
    if (_pImpl)
        _pImpl->reload();
}

void QjApplet2::appletStart()
{
    if (_pImpl)
        _pImpl->start();
}

void QjApplet2::appletStop()
{
    if (_pImpl)
        _pImpl->stop();
}

void QjApplet2::appletClose()
{
    if (_pImpl)
        _pImpl->close();
}
