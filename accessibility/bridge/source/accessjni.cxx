// Natives of the Java accessibility bridge: the Java side learns of every top window the
// office shows or hides, with the window's handle and its accessible object mapped into Java.

#include <cppo/exception.hxx>
#include <javaaccess/orvvirtualmachine.hxx>

#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <awtbridge/accwindow.hxx>
#include <guikit/accessible.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <orv/environment.h>
#include <orv/mapping.h>
#include <rtl/process.h>
#include <typelib/typedescription.h>

#include <jni.h>

namespace orv = com::tav::quor::orv;
namespace acc = com::tav::quor::accessibility;
using rtl::OUString;

namespace
{

// Module state, set by the natives and cleared by the unload hook.
jclass g_cAdapter = nullptr;
// Both identifiers are stored together, after both lookups succeeded. They stay valid while the
// class is loaded, which the global reference in g_cAdapter ensures.
jmethodID g_mRegister = nullptr;
jmethodID g_mRevoke = nullptr;
// Counted by hand: createMapping acquires it, and a replacement or the unload hook releases it.
jvmaccess::OrvVirtualMachine* g_pMachine = nullptr;
// Null until createMapping has built a mapping. It is only built for a machine that is not null,
// so a mapping here also means that g_pMachine is set.
orv_Mapping* g_pCpp2Java = nullptr;
typelib_TypeDescription* g_pAccessibleType = nullptr;

// Declared ahead because the listener link below takes its address.
long windowEvent(void*, void* pCaller);
// One link object serves both the adding and the removing of the listener, so that the removal
// names the same handler.
const Link g_aListener(nullptr, windowEvent);

// The accessible object to report for a top window: a combo box's drop-down reports the
// combo box's list; null when none may be reported.
orv::Reference<acc::XAccessible> accessibleToReport(Window* pWindow, bool bRegister)
{
    orv::Reference<acc::XAccessible> xFound;
    // Only a window with a parent can be a combo box's drop-down, so others go straight to the
    // fallback below.
    if (Window* pParent = pWindow->GetParent())
    {
        try
        {
            orv::Reference<acc::XAccessible> xParent(awtbridge::GetAccessibleOfWindow(pParent));
            orv::Reference<acc::XAccessibleContext> xContext = xParent->getAccessibleContext();
            if (xContext.is() && xContext->getAccessibleRole() == acc::AccessibleRole::COMBO_BOX)
            {
                // The first child with the role LIST wins. With a text field at index 0 and a list
                // at index 1, the loop passes over the first and reports the second.
                for (sal_Int32 i = 0, n = xContext->getAccessibleChildCount(); i < n; ++i)
                {
                    orv::Reference<acc::XAccessible> xChild = xContext->getAccessibleChild(i);
                    orv::Reference<acc::XAccessibleContext> xChildContext =
                        xChild.is() ? xChild->getAccessibleContext() : nullptr;
                    if (xChildContext.is() &&
                        xChildContext->getAccessibleRole() == acc::AccessibleRole::LIST)
                    {
                        xFound = xChild;
                        break;
                    }
                }
            }
        }
        catch (const orv::RuntimeException&)
        {
            // On show, a parent that fails to answer means that nothing is registered. On hide the
            // code goes on to the window's own object, so that a revocation can still be sent.
            if (bRegister)
                return {};
        }
    }
    // The window's own object is used only when no list was found. If the window has none, the
    // result stays empty and the caller drops the event.
    if (!xFound.is() && pWindow->GetAccessible(true))
        xFound = awtbridge::GetAccessibleOfWindow(pWindow);
    return xFound;
}

// Maps the accessible object into Java, calls the adapter's static method with it and gives the
// mapped reference back. Each precondition that fails ends the report silently, since the
// toolkit's event handling has no use for an error from here.
void notifyTopWindow(Window* pWindow, bool bRegister)
{
    if (!pWindow || !pWindow->IsTopWindow())
        return;
    orv::Reference<acc::XAccessible> xAccessible = accessibleToReport(pWindow, bRegister);
    if (!xAccessible.is() || !g_pCpp2Java)
        return;
    // Must start as null, because mapInterface treats a value already there as a reference to give
    // back, which the last call of this function relies on.
    void* pJava = nullptr;
    g_pCpp2Java->mapInterface(
        g_pCpp2Java, &pJava, xAccessible.get(),
        reinterpret_cast<typelib_InterfaceTypeDescription*>(g_pAccessibleType));
    // Nothing was mapped, so there is nothing to give back either.
    if (!pJava)
        return;
    try
    {
        // The event may come from a thread the machine does not know yet. The guard attaches it
        // for this block only, so pJni must not be kept beyond it.
        jvmaccess::VirtualMachine::AttachGuard aGuard(g_pMachine->getVirtualMachine());
        JNIEnv* pJni = aGuard.getEnvironment();
        // The toolkit's windows have no native system data: the handle is the one for none.
        jint nHandle = -1;
        // The class is a global reference and thus usable from whichever thread the event arrives
        // on. Both methods take the same arguments, so only the identifier differs between show
        // and hide.
        pJni->CallStaticVoidMethod(g_cAdapter, bRegister ? g_mRegister : g_mRevoke, nHandle,
                                   static_cast<jobject>(pJava));
        // An exception thrown by the Java method must not stay pending: it would disturb the next
        // JNI calls on this thread, starting with the mapping call below.
        if (pJni->ExceptionCheck())
            pJni->ExceptionClear();
    }
    catch (const jvmaccess::VirtualMachine::AttachGuard::CreationException&)
    {
        // A thread the machine will not take reports nothing; the Java object goes back below.
        cppo::logDroppedException();
    }
    // Mapping null over the Java reference gives it back.
    g_pCpp2Java->mapInterface(
        g_pCpp2Java, &pJava, nullptr,
        reinterpret_cast<typelib_InterfaceTypeDescription*>(g_pAccessibleType));
}

long windowEvent(void*, void* pCaller)
{
    // The toolkit passes the event as an untyped pointer. Events other than show and hide fall
    // through without effect.
    auto* pEvent = static_cast<VclWindowEvent*>(pCaller);
    if (pEvent->GetId() == VCLEVENT_WINDOW_SHOW)
        notifyTopWindow(pEvent->GetWindow(), true);
    else if (pEvent->GetId() == VCLEVENT_WINDOW_HIDE)
        notifyTopWindow(pEvent->GetWindow(), false);
    return 0;
}
} // namespace

// The virtual machine finds the natives by their exact exported names, which C++ name mangling
// would change.
extern "C"
{
    SAL_DLLPUBLIC_EXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*)
    {
        return JNI_VERSION_1_2;
    }

    SAL_DLLPUBLIC_EXPORT jbyteArray JNICALL
    Java_org_lumivex_accessibility_WindowsAccessBridgeAdapter_getProcessID(JNIEnv* pJni, jclass c)
    {
        // The class passed in is a local reference that ends with this call, while the listener
        // needs it later and on other threads.
        auto cGlobal = static_cast<jclass>(pJni->NewGlobalRef(c));
        jmethodID mRegister = pJni->GetStaticMethodID(
            c, "registerTopWindow", "(ILcom/tav/quor/accessibility/XAccessible;)V");
        // A failed lookup leaves a NoSuchMethodError pending, and it has to be cleared before the
        // next lookup may be made.
        if (!mRegister)
            pJni->ExceptionClear();
        // Not looked up when the first method is missing, since the class is refused in that case
        // anyway.
        jmethodID mRevoke =
            mRegister ? pJni->GetStaticMethodID(c, "revokeTopWindow",
                                                "(ILcom/tav/quor/accessibility/XAccessible;)V")
                      : nullptr;
        if (!mRevoke)
            pJni->ExceptionClear();
        // Everything up to here is held in locals, so a refused class leaves the state of an
        // earlier successful call as it was.
        if (!cGlobal || !mRegister || !mRevoke)
        {
            if (cGlobal)
                pJni->DeleteGlobalRef(cGlobal);
            return nullptr;
        }
        // A repeated call replaces the class; the old global reference would otherwise keep the
        // former class loaded.
        if (g_cAdapter)
            pJni->DeleteGlobalRef(g_cAdapter);
        g_cAdapter = cGlobal;
        g_mRegister = mRegister;
        g_mRevoke = mRevoke;
        sal_uInt8 aId[17];
        rtl_getGlobalProcessId(aId);
        aId[16] = 1;
        jbyteArray aResult = pJni->NewByteArray(17);
        // When the array cannot be allocated, null is returned with the machine's own exception
        // still pending.
        if (aResult)
            pJni->SetByteArrayRegion(aResult, 0, 17, reinterpret_cast<const jbyte*>(aId));
        return aResult;
    }

    SAL_DLLPUBLIC_EXPORT jboolean JNICALL
    Java_org_lumivex_accessibility_WindowsAccessBridgeAdapter_createMapping(JNIEnv*, jclass,
                                                                            jlong nMachine)
    {
        // The address is taken at full pointer width.
        auto* pMachine =
            reinterpret_cast<jvmaccess::OrvVirtualMachine*>(static_cast<std::intptr_t>(nMachine));
        if (pMachine)
        {
            // Acquired before the old one is released, so that passing the same machine a second
            // time cannot drop its last reference in between.
            pMachine->acquire();
            if (g_pMachine)
                g_pMachine->release();
            g_pMachine = pMachine;
            try
            {
                orv_Environment* pJava = nullptr;
                orv_Environment* pCpp = nullptr;
                // The Java environment is bound to this machine object through the last argument;
                // the C++ one needs no context.
                orv_getEnvironment(&pJava, OUString(u"java").pData, pMachine);
                orv_getEnvironment(&pCpp, OUString(u"msci").pData, nullptr);
                if (pJava && pCpp)
                {
                    // The direction is from C++ to Java, as accessible objects travel only that
                    // way here.
                    orv_getMapping(&g_pCpp2Java, pCpp, pJava, nullptr);
                    typelib_typedescription_getByName(
                        &g_pAccessibleType,
                        OUString(u"com.tav.quor.accessibility.XAccessible").pData);
                }
                // The environments were needed only to obtain the mapping, so the references taken
                // above are given back, also when just one of the two was found.
                if (pJava)
                    pJava->release(pJava);
                if (pCpp)
                    pCpp->release(pCpp);
            }
            catch (const orv::RuntimeException&)
            {
                // Without a mapping the listener still runs and reports nothing.
                cppo::logDroppedException();
            }
        }
        // Without a successful getProcessID there is no method to call, and no listener is added.
        // Java gets true in that case too, so the result does not tell whether reports will come.
        if (g_mRegister && g_mRevoke)
            Application::AddEventListener(g_aListener);
        return JNI_TRUE;
    }

    SAL_DLLPUBLIC_EXPORT void JNICALL JNI_OnUnload(JavaVM* pVM, void*)
    {
        // The listener goes first, so that no window event can reach the class, mapping or machine
        // while they are being released below.
        Application::RemoveEventListener(g_aListener);
        JNIEnv* pJni = nullptr;
        // Deleting a global reference takes an environment of the current thread, which GetEnv
        // yields only if that thread is attached.
        if (g_cAdapter && pVM->GetEnv(reinterpret_cast<void**>(&pJni), JNI_VERSION_1_2) == JNI_OK)
            pJni->DeleteGlobalRef(g_cAdapter);
        g_cAdapter = nullptr;
        if (g_pAccessibleType)
            typelib_typedescription_release(g_pAccessibleType);
        g_pAccessibleType = nullptr;
        // The mapping leads into the machine, so it is released before the machine is.
        if (g_pCpp2Java)
            g_pCpp2Java->release(g_pCpp2Java);
        g_pCpp2Java = nullptr;
        if (g_pMachine)
            g_pMachine->release();
        g_pMachine = nullptr;
    }
}
