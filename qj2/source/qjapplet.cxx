// Applets in a document window: the applet runs in the Java class
// quordiv.applet.AppletExecutionContext of the office's classes, inside an embedded frame
// standing for the window, in the office's Java virtual machine.

#include <qj2/qjapplet.hxx>

#include <cppo/exception.hxx>
#include <javaaccess/virtualmachine.hxx>

#include <com/tav/quor/java/XJavaVM.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <rtl/process.h>

#include <memory>
#include <vector>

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

// A new object of the class made by its constructor of the given signature.
jobject construct(JNIEnv* pJni, jclass cClass, const char* pSignature, auto... aArgs)
{
    jmethodID mInit = pJni->GetMethodID(cClass, "<init>", pSignature);
    testJavaException(pJni);
    jobject oNew = pJni->AllocObject(cClass);
    testJavaException(pJni);
    pJni->CallNonvirtualVoidMethod(oNew, cClass, mInit, aArgs...);
    testJavaException(pJni);
    return oNew;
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
        _joWindow = pJni->NewGlobalRef(construct(pJni, pFrameClass, "(I)V", jint(-1)));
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

class QjApplet2_Impl;

namespace
{
// Shows the applet's picture over the window that holds it.
class AppletWindow : public Window
{
public:
    AppletWindow(Window* pParent, QjApplet2_Impl& rApplet) : Window(pParent), _rApplet(rApplet) {}
    void Paint(const Rectangle&) override;

private:
    QjApplet2_Impl& _rApplet;
};
} // namespace

class QjApplet2_Impl
{
public:
    ~QjApplet2_Impl();
    // Draws what the applet paints at the window's size into the window.
    void paint(Window& rWindow);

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
    // The picture is painted again: the applet's state or size changed.
    void showAgain()
    {
        if (_pAppletWindow)
            _pAppletWindow->Invalidate();
    }

    Window* _pParentWin = nullptr;
    rtl::Reference<jvmaccess::VirtualMachine> _virtualMachine;
    jobject _joAppletExecutionContext = nullptr;
    jclass _jcAppletExecutionContext = nullptr;
    std::unique_ptr<EmbeddedWindow> _pEmbeddedWindow;
    std::unique_ptr<AppletWindow> _pAppletWindow;
};

void AppletWindow::Paint(const Rectangle&)
{
    _rApplet.paint(*this);
}

namespace
{
// The document's base for the applet: its URL, "file:///" when it has none; a drive letter
// written "c|" becomes "c:".
OUString documentBase(const INetURLObject& rDocUrl)
{
    OUString aDocBase = rDocUrl.GetMainURL(INetURLObject::DECODE_TO_IURI);
    if (aDocBase.isEmpty())
        aDocBase = u"file:///";
    if (rDocUrl.GetProtocol() == INET_PROT_FILE && aDocBase.getLength() > 9 && aDocBase[9] == '|')
        aDocBase = aDocBase.copy(0, 9) + u":" + aDocBase.copy(10);
    return aDocBase;
}

// The office's virtual machine, or null when the context offers none.
rtl::Reference<jvmaccess::VirtualMachine>
officeMachine(const orv::Reference<orv::XComponentContext>& rContext)
{
    orv::Reference<com::tav::quor::lang::XMultiComponentFactory> xFactory(
        rContext->getServiceManager(), orv::QUERY_THROW);
    orv::Reference<com::tav::quor::java::XJavaVM> xJavaVM(
        xFactory->createInstanceWithContext(u"com.tav.quor.java.JavaVirtualMachine", rContext),
        orv::QUERY);
    if (!xJavaVM.is())
        return {};
    orv::Sequence<sal_Int8> aProcessId(17);
    rtl_getGlobalProcessId(reinterpret_cast<sal_uInt8*>(aProcessId.getArray()));
    aProcessId.getArray()[16] = 0;
    sal_Int64 nAddress = 0;
    xJavaVM->getJavaVM(aProcessId) >>= nAddress;
    return reinterpret_cast<jvmaccess::VirtualMachine*>(static_cast<std::intptr_t>(nAddress));
}

jobject newUrl(JNIEnv* pJni, const OUString& rUrl)
{
    jclass cUrl = pJni->FindClass("java/net/URL");
    testJavaException(pJni);
    return construct(pJni, cUrl, "(Ljava/lang/String;)V", javaString(pJni, rUrl));
}

// The applet's parameters: each command's name in lower case to its argument.
jobject newParameterTable(JNIEnv* pJni, const QvCommandList& rCmdList)
{
    jclass cHashtable = pJni->FindClass("java/util/Hashtable");
    testJavaException(pJni);
    jobject oTable = construct(pJni, cHashtable, "()V");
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
    return oTable;
}

// The embedded frame class, from the same class loader as the execution context.
jclass frameClassBeside(JNIEnv* pJni, jclass cContext)
{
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
    return cFrame;
}

jmethodID voidMethod(JNIEnv* pJni, jclass cClass, const char* pMethod)
{
    jmethodID m = pJni->GetMethodID(cClass, pMethod, "()V");
    testJavaException(pJni);
    return m;
}
} // namespace

void QjApplet2_Impl::init(Window* pParentWin,
                          const orv::Reference<orv::XComponentContext>& rContext,
                          const INetURLObject& rDocUrl, const QvCommandList& rCmdList)
{
    _pParentWin = pParentWin;
    OUString aDocBase = documentBase(rDocUrl);
    _virtualMachine = officeMachine(rContext);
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

    jobject oDocBase = newUrl(pJni, aDocBase);
    jobject oTable = newParameterTable(pJni, rCmdList);
    _pEmbeddedWindow =
        std::make_unique<EmbeddedWindow>(pJni, frameClassBeside(pJni, cContext), _pParentWin);

    jmethodID mAppletInit = voidMethod(pJni, _jcAppletExecutionContext, "init");
    jmethodID mStartUp = voidMethod(pJni, _jcAppletExecutionContext, "startUp");
    _joAppletExecutionContext =
        pJni->NewGlobalRef(construct(pJni, _jcAppletExecutionContext,
                                     "(Ljava/net/URL;Ljava/util/Hashtable;Ljava/awt/Container;J)V",
                                     oDocBase, oTable, _pEmbeddedWindow->frame(), jlong(0)));
    testJavaException(pJni);
    pJni->CallVoidMethod(_joAppletExecutionContext, mAppletInit);
    testJavaException(pJni);
    pJni->CallVoidMethod(_joAppletExecutionContext, mStartUp);
    testJavaException(pJni);
    if (_pParentWin)
    {
        _pAppletWindow = std::make_unique<AppletWindow>(_pParentWin, *this);
        _pAppletWindow->SetSizePixel(_pParentWin->GetSizePixel());
        _pAppletWindow->Show();
    }
}

void QjApplet2_Impl::paint(Window& rWindow)
{
    const Size aSize = rWindow.GetSizePixel();
    if (!_virtualMachine.is() || !_joAppletExecutionContext || aSize.Width() <= 0 ||
        aSize.Height() <= 0)
        return;
    try
    {
        auto pGuard = attach(_virtualMachine, nullptr);
        JNIEnv* pJni = pGuard->getEnvironment();
        jmethodID m = pJni->GetMethodID(_jcAppletExecutionContext, "paintPixels", "(II)[I");
        testJavaException(pJni);
        auto aPixels = static_cast<jintArray>(pJni->CallObjectMethod(
            _joAppletExecutionContext, m, jint(aSize.Width()), jint(aSize.Height())));
        testJavaException(pJni);
        if (!aPixels)
            return;
        const jsize nCount = pJni->GetArrayLength(aPixels);
        if (sal_Int64(nCount) != sal_Int64(aSize.Width()) * aSize.Height())
        {
            pJni->DeleteLocalRef(aPixels);
            return;
        }
        Bitmap aPicture(aSize, 24);
        {
            std::vector<jint> aRow(static_cast<std::size_t>(aSize.Width()));
            Bitmap::ScopedWriteAccess pAccess(aPicture);
            for (long y = 0; pAccess && y < aSize.Height(); ++y)
            {
                pJni->GetIntArrayRegion(aPixels, jsize(y * aSize.Width()), jsize(aSize.Width()),
                                        aRow.data());
                for (long x = 0; x < aSize.Width(); ++x)
                {
                    const sal_uInt32 n = static_cast<sal_uInt32>(aRow[std::size_t(x)]);
                    pAccess->SetPixel(
                        y, x, BitmapColor(sal_uInt8(n >> 16), sal_uInt8(n >> 8), sal_uInt8(n)));
                }
            }
        }
        pJni->DeleteLocalRef(aPixels);
        rWindow.DrawBitmap(Point(), aPicture);
    }
    catch (const orv::RuntimeException&)
    {
        // A paint handler has nobody to tell: the window shows nothing of the applet.
        cppo::logDroppedException();
    }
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
    if (_pAppletWindow)
        _pAppletWindow->SetSizePixel(rSize);
    jmethodID m = pJni->GetMethodID(_jcAppletExecutionContext, "appletResize", "(II)V");
    testJavaException(pJni);
    pJni->CallVoidMethod(_joAppletExecutionContext, m, jint(rSize.Width()), jint(rSize.Height()));
    testJavaException(pJni);
    showAgain();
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
    showAgain();
}

void QjApplet2_Impl::close()
{
    // The applet's picture goes with it; the other children move to the application window.
    _pAppletWindow.reset();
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
    _pAppletWindow.reset();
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
        // Unattached, nothing Java-side can be given back; a destructor throws nothing.
        cppo::logDroppedException();
    }
    catch (const orv::RuntimeException&)
    {
        // A destructor throws nothing: the frame's own failure ends here.
        cppo::logDroppedException();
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
