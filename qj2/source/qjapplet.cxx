// Applets in a document window: the applet runs in the Java class
// quordiv.applet.AppletExecutionContext of the office's classes, inside an embedded frame
// standing for the window, in the office's Java virtual machine.

#include <qj2/qjapplet.hxx>

#include <cppo/exception.hxx>
#include <javaaccess/virtualmachine.hxx>

#include <com/tav/quor/java/XJavaVM.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <guikit/display.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <rtl/process.h>

#include <algorithm>
#include <memory>

namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// Runs a Java applet through JNI and keeps its frame over a toolkit window. QjApplet2 forwards its
// calls to QjApplet2_Impl, which attaches the thread to the machine, looks up a Java method by
// name and calls it on one execution context object. Init has to come first: it finds the machine,
// makes the frame and then the context that receives it. Without a machine the later applet calls
// do nothing. Java exceptions become RuntimeException; Init answers one by dropping the
// implementation, while later calls let it through to the caller.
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
    // JNI permits hardly any call while an exception is pending, so it is cleared before the class
    // and method lookups below; t still refers to the throwable.
    pJni->ExceptionClear();
    OUString aMessage;
    jclass cThrowable = pJni->FindClass("java/lang/Throwable");
    jmethodID mMessage =
        cThrowable ? pJni->GetMethodID(cThrowable, "getMessage", "()Ljava/lang/String;") : nullptr;
    auto s = mMessage ? static_cast<jstring>(pJni->CallObjectMethod(t, mMessage)) : nullptr;
    // getMessage may itself throw, or a lookup may have failed. That second exception is dropped,
    // and the first is still reported, with an empty message.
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

// Both character types are 16-bit UTF-16 units, so the buffer is passed without conversion, and by
// length rather than up to a terminator. The result is a local reference, valid only while the
// thread stays attached.
jstring javaString(JNIEnv* pJni, const OUString& s)
{
    jstring p = pJni->NewString(reinterpret_cast<const jchar*>(s.getStr()), s.getLength());
    testJavaException(pJni);
    return p;
}

// A new object of the class made by its constructor of the given signature.
jobject construct(JNIEnv* pJni, jclass cClass, const char* pSignature, auto... aArgs)
{
    // The constructor is looked up first, so a missing one fails before an object exists. JNI does
    // not check variadic arguments against the signature: callers must pass the exact JNI types,
    // as in "(I)V" with jint(-1).
    jmethodID mInit = pJni->GetMethodID(cClass, "<init>", pSignature);
    testJavaException(pJni);
    // AllocObject runs no constructor; the object is usable only after the nonvirtual call of
    // "<init>" below.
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
        // Rethrown as RuntimeException, the one type QjApplet2::Init catches, so a failed attach
        // there ends like a Java exception. A null message gives an empty one.
        fail(pMessage ? OUString(pMessage) : OUString());
    }
}
} // namespace

// The frame the applet is shown in. On a display, in a machine that is not headless, it is
// the runtime's X11 embedded frame: a child of the office's top window, placed over the window
// that holds the applet (the toolkit's inner windows have no X windows of their own). Else a
// stand-in container that keeps the handle -1 (a window without one).
class EmbeddedWindow
{
public:
    EmbeddedWindow(JNIEnv* pJni, jclass pStandInClass, Window* pParent) : _pParent(pParent)
    {
        const sal_uInt32 nTop = pParent ? guikit::GetNativeWindowId(topOf(*pParent)) : 0;
        if (nTop && !isHeadless(pJni))
        {
            jclass cFrame = pJni->FindClass("sun/awt/X11/XEmbeddedFrame");
            testJavaException(pJni);
            _joWindow = pJni->NewGlobalRef(
                construct(pJni, cFrame, "(JZ)V", jlong(nTop), jboolean(JNI_FALSE)));
            testJavaException(pJni);
            // Set before place(), which returns at once for a frame that is not native. The frame
            // gets its bounds before it is made visible, so it does not first appear elsewhere.
            _bNative = true;
            place(pJni);
            jmethodID mVisible = pJni->GetMethodID(cFrame, "setVisible", "(Z)V");
            testJavaException(pJni);
            pJni->CallVoidMethod(_joWindow, mVisible, jboolean(JNI_TRUE));
            testJavaException(pJni);
            return;
        }
        _joWindow = pJni->NewGlobalRef(construct(pJni, pStandInClass, "(I)V", jint(-1)));
        testJavaException(pJni);
    }

    jobject frame() const { return _joWindow; }

    // The native frame over the window that holds the applet, at its place and size.
    void place(JNIEnv* pJni)
    {
        if (!_bNative)
            return;
        // The frame is a child of the top window, so it needs coordinates relative to that window,
        // not to the screen. With the applet's window at (130, 250) and the top window at (100,
        // 200) on the screen, the frame goes to (30, 50).
        const Point aAt =
            _pParent->OutputToScreenPixel(Point()) - topOf(*_pParent).OutputToScreenPixel(Point());
        const Size aSize = _pParent->GetSizePixel();
        jclass cEmbedded = pJni->FindClass("sun/awt/EmbeddedFrame");
        testJavaException(pJni);
        jmethodID mBounds = pJni->GetMethodID(cEmbedded, "setBoundsPrivate", "(IIII)V");
        testJavaException(pJni);
        // Width and height are raised to at least 1, as X11 refuses windows of zero size: a 0 by
        // 40 window gives a 1 by 40 frame.
        pJni->CallVoidMethod(_joWindow, mBounds, jint(aAt.X()), jint(aAt.Y()),
                             jint(std::max<long>(aSize.Width(), 1)),
                             jint(std::max<long>(aSize.Height(), 1)));
        testJavaException(pJni);
    }

    void dispose(JNIEnv* pJni)
    {
        if (!_joWindow)
            return;
        // The stand-in's own dispose: it is no java.awt.Window.
        jclass c = _bNative ? pJni->FindClass("java/awt/Window") : pJni->GetObjectClass(_joWindow);
        testJavaException(pJni);
        jmethodID mDispose = pJni->GetMethodID(c, "dispose", "()V");
        testJavaException(pJni);
        pJni->CallVoidMethod(_joWindow, mDispose);
        testJavaException(pJni);
        pJni->DeleteGlobalRef(_joWindow);
        // Nulling the handle makes a second dispose() do nothing instead of using a deleted
        // reference.
        _joWindow = nullptr;
    }

private:
    // Follows the parents up to the window that has none; a window without a parent is its own
    // top.
    static Window& topOf(Window& rWindow)
    {
        Window* p = &rWindow;
        while (p->GetParent())
            p = p->GetParent();
        return *p;
    }

    // Asks the Java side, since a headless machine refuses to create AWT frames even where the
    // office itself has a display.
    static bool isHeadless(JNIEnv* pJni)
    {
        jclass c = pJni->FindClass("java/awt/GraphicsEnvironment");
        testJavaException(pJni);
        jmethodID m = pJni->GetStaticMethodID(c, "isHeadless", "()Z");
        testJavaException(pJni);
        const bool bHeadless = pJni->CallStaticBooleanMethod(c, m);
        testJavaException(pJni);
        return bHeadless;
    }

    // Borrowed, never deleted here; it has to outlive any call of place() on a native frame.
    Window* _pParent;
    jobject _joWindow = nullptr;
    bool _bNative = false;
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
    // Start and stop give no attach message, so a failed attach throws a RuntimeException with
    // empty text.
    void start() { callApplet("sendStart", nullptr); }
    void stop() { callApplet("sendStop", nullptr); }
    void close();

private:
    void callApplet(const char* pMethod, const char16_t* pAttachMessage);

    Window* _pParentWin = nullptr;
    // Null until init() finds a machine. The applet calls and the destructor test it first, and
    // Java objects are made only after it is set.
    rtl::Reference<jvmaccess::VirtualMachine> _virtualMachine;
    // This and the class below are global references: local ones would end with the attachment of
    // the call that made them, while these serve later calls too.
    jobject _joAppletExecutionContext = nullptr;
    jclass _jcAppletExecutionContext = nullptr;
    std::unique_ptr<EmbeddedWindow> _pEmbeddedWindow;
};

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
    // The process id fills the first 16 bytes; the seventeenth, at index 16, is set to 0
    // separately.
    orv::Sequence<sal_Int8> aProcessId(17);
    rtl_getGlobalProcessId(reinterpret_cast<sal_uInt8*>(aProcessId.getArray()));
    aProcessId.getArray()[16] = 0;
    sal_Int64 nAddress = 0;
    // The answer is the address of a jvmaccess::VirtualMachine carried as a number. If it holds no
    // number, nAddress stays 0 and the caller gets a null reference, the same as for no machine.
    xJavaVM->getJavaVM(aProcessId) >>= nAddress;
    return reinterpret_cast<jvmaccess::VirtualMachine*>(static_cast<std::intptr_t>(nAddress));
}

// java.net.URL throws for text without a known protocol, which arrives here as a RuntimeException;
// documentBase() therefore never hands over an empty string.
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
        // Hashtable keys are case-sensitive, so "Width" and "WIDTH" both become "width", and the
        // later command replaces the earlier one.
        jstring sName = javaString(pJni, rCmdList[i].GetCommand().toAsciiLowerCase());
        jstring sValue = javaString(pJni, rCmdList[i].GetArgument());
        // put returns the previous value or null, and JNI accepts both here, even with an
        // exception pending. Local references are released on each pass, since they would
        // otherwise pile up with the number of commands.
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
    // FindClass would not search the loader that read the context from its jar, so that loader is
    // asked directly. Its loadClass takes the name with dots, where FindClass takes slashes.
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
    // Having no machine is not an error: init() returns normally, the object stays, and its applet
    // calls do nothing.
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
    // Made before the context, whose constructor takes the frame as its container.
    _pEmbeddedWindow =
        std::make_unique<EmbeddedWindow>(pJni, frameClassBeside(pJni, cContext), _pParentWin);

    // Both methods are looked up before the context is made, so a class lacking either fails
    // before any applet code runs.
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
}

void QjApplet2_Impl::setSize(const Size& rSize)
{
    if (!_virtualMachine.is())
        return;
    auto pGuard = attach(
        _virtualMachine,
        u"QjApplet2_Impl::setSize, Could not create jvmaccess::VirtualMachine::AttachGuard!");
    JNIEnv* pJni = pGuard->getEnvironment();
    // The window is resized first because place() at the end reads its new size for the frame.
    _pParentWin->SetSizePixel(rSize);
    jmethodID m = pJni->GetMethodID(_jcAppletExecutionContext, "appletResize", "(II)V");
    testJavaException(pJni);
    pJni->CallVoidMethod(_joAppletExecutionContext, m, jint(rSize.Width()), jint(rSize.Height()));
    testJavaException(pJni);
    _pEmbeddedWindow->place(pJni);
}

// Serves the calls without arguments or result; pMethod must name a Java method of signature
// "()V", as "sendStart" does for start().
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
        // The order matters: each call returns before the next begins, and an exception ends the
        // sequence. The references themselves are kept until the destructor.
        for (const char* pMethod : {"shutdown", "waitForDispose", "dispose"})
        {
            jmethodID m = pJni->GetMethodID(_jcAppletExecutionContext, pMethod, "()V");
            testJavaException(pJni);
            pJni->CallVoidMethod(_joAppletExecutionContext, m);
            testJavaException(pJni);
        }
    }
    Window* pAppWindow = Application::GetAppWindow();
    // SetParent takes the child away from this window, so index 0 is the next child each time and
    // the count falls to 0. Children are hidden first so that they do not show up in the
    // application window. This runs without a machine too.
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
        // The destructor releases what init() had made so far. With the pointer null, every later
        // call, another Init included, does nothing.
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
