// The environment "java": Java objects as binary interfaces and binary interfaces as Java
// objects, for one virtual machine (the environment's context, a jvmaccess::OrvVirtualMachine).
//
// A Java object crosses as a binary proxy whose calls go to its public methods of the member's
// name through reflection; it offers the interface types its getOrvTypes() names. A binary
// interface crosses as a com.tav.quor.bridge.jni.NativeObject holding a reference to it. Values
// are converted by their types; structs and out parameters do not cross.

#include <cppo/exception.hxx>
#include <javaaccess/orvvirtualmachine.hxx>

#include <orv/any.h>
#include <orv/data.h>
#include <orv/dispatcher.h>
#include <orv/environment.h>
#include <orv/mapping.h>
#include <orv/sequence.h>
#include <rtl/ustring.hxx>
#include <typelib/typedescription.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using TD = typelib_TypeDescription;
using TDRef = typelib_TypeDescriptionReference;
using ITD = typelib_InterfaceTypeDescription;

// A value that cannot cross, or a JNI step that failed; becomes a RuntimeException.
struct BridgeError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Holds one counted type description for a scope. p stays null when the registry cannot supply a
// description, so callers test p before they use it. Copying is deleted because two holders would
// release the same count twice.
struct Description
{
    TD* p = nullptr;
    explicit Description(TDRef* pRef) { typelib_typedescriptionreference_getDescription(&p, pRef); }
    explicit Description(const rtl::OUString& rName)
    {
        typelib_typedescription_getByName(&p, rName.pData);
    }
    ~Description()
    {
        if (p)
            typelib_typedescription_release(p);
    }
    Description(const Description&) = delete;
    Description& operator=(const Description&) = delete;
};

// Makes UTF-8 text for the what() of a BridgeError. proxyDispatch, nativeCall and nativeQuery turn
// it back with fromUtf8, so names outside ASCII come through unchanged.
std::string ascii(const rtl::OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

struct JavaEnv;
struct JProxy;

void SAL_CALL mapJava2Orv(orv_Mapping*, void**, void*, ITD*);
void SAL_CALL mapOrv2Java(orv_Mapping*, void**, void*, ITD*);
// Neither counting function does anything, because both mappings are members of a JavaEnv, and a
// JavaEnv stays for the process once it is in g_aEnvs.
void SAL_CALL mappingAcquire(orv_Mapping*) {}
void SAL_CALL mappingRelease(orv_Mapping*) {}

// The map functions receive a plain orv_Mapping pointer and cast it down to this type to find
// their JavaEnv. Any mapping that uses mapJava2Orv or mapOrv2Java must therefore be an EnvMapping
// with pEnv set.
struct EnvMapping : orv_Mapping
{
    JavaEnv* pEnv = nullptr;
};

// What one environment keeps: the machine, the bridge's Java classes and the proxies of Java
// objects it made (so an object crosses as the same proxy per type).
struct JavaEnv
{
    rtl::Reference<jvmaccess::VirtualMachine> xMachine;
    // The key of this record in g_aEnvs. orv_initEnvironment acquires the machine before it stores
    // the record, so the address cannot come to mean another machine.
    jvmaccess::OrvVirtualMachine* pOrvMachine = nullptr;
    // These are global references made by setUp. They keep the classes loaded, and the method and
    // field ids below are valid only as long as their classes are.
    jclass cNativeObject = nullptr, cOrvException = nullptr, cBridge = nullptr;
    jclass cBoolean = nullptr, cByte = nullptr, cShort = nullptr, cInteger = nullptr,
           cLong = nullptr, cFloat = nullptr, cDouble = nullptr, cCharacter = nullptr,
           cString = nullptr, cNumber = nullptr, cObject = nullptr, cObjectArray = nullptr,
           cStringArray = nullptr, cByteArray = nullptr;
    jmethodID mNativeNew = nullptr, mExcNew = nullptr, mExcType = nullptr, mExcContext = nullptr,
              mGetMessage = nullptr, mTypesOf = nullptr, mFromNative = nullptr, mNativeOf = nullptr,
              mInvoke = nullptr, mDescribe = nullptr, mBooleanOf = nullptr, mByteOf = nullptr,
              mShortOf = nullptr, mIntegerOf = nullptr, mLongOf = nullptr, mFloatOf = nullptr,
              mDoubleOf = nullptr, mCharOf = nullptr, mBooleanValue = nullptr, mLongValue = nullptr,
              mDoubleValue = nullptr, mCharValue = nullptr;
    jfieldID fHandle = nullptr, fTypeName = nullptr;
    // One mapping for each direction, handed out by address from orv_ext_getMapping, so a JavaEnv
    // must not move or be deleted once it is registered.
    EnvMapping aJava2Orv, aOrv2Java;
    // Guards aProxies and the drop of a proxy's count to zero. It is not recursive: code that
    // holds it must not call proxyOf or release a proxy, since both lock it.
    std::mutex aMutex;
    // Plain pointers that hold no count. A proxy takes itself out in proxyRelease, under the
    // mutex, before it is deleted.
    std::vector<JProxy*> aProxies;
};

// The binary face of one Java object for one interface type. proxyOf makes it and proxyRelease
// destroys it; an object seen through two types besides XInterface has three proxies, and the
// XInterface one is shared as the identity of the others.
struct JProxy : orv_Interface
{
    // Starts at one, which is the reference proxyOf returns to its caller.
    std::atomic<long> nRef{1};
    JavaEnv* pEnv = nullptr;
    jobject pObject = nullptr; // global
    // Acquired in proxyOf and released with the proxy. Together with the object it is the key by
    // which proxyOf finds the proxy again.
    ITD* pType = nullptr;
    // The object's XInterface proxy, held by each of its other proxies: its address is the
    // object's identity, which must not be freed and reused while the object is mapped.
    orv_Interface* pIdentity = nullptr;
};

void SAL_CALL proxyDispatch(orv_Interface*, const TD*, void*, void**, orv_Any**);

void SAL_CALL proxyAcquire(orv_Interface* p)
{
    // No lock is needed here: the caller already holds a reference, so the count cannot be zero.
    // proxyOf, which starts from an uncounted pointer, raises the count under the mutex instead.
    ++static_cast<JProxy*>(p)->nRef;
}

// The last release takes the proxy off the list, frees its Java reference and type, and then lets
// go of the identity proxy, which may end in the same way.
void SAL_CALL proxyRelease(orv_Interface* p)
{
    auto* pProxy = static_cast<JProxy*>(p);
    JavaEnv* pEnv = pProxy->pEnv;
    {
        // Counting down and leaving the list form one step under the mutex. Otherwise proxyOf on
        // another thread could find a proxy whose count has just reached zero and return it while
        // it is being deleted.
        std::lock_guard aGuard(pEnv->aMutex);
        if (--pProxy->nRef != 0)
            return;
        std::erase(pEnv->aProxies, pProxy);
    }
    try
    {
        // The last reference may be dropped on a thread the machine does not know, and a JNIEnv is
        // valid only on an attached thread.
        jvmaccess::VirtualMachine::AttachGuard aGuard(pEnv->xMachine);
        aGuard.getEnvironment()->DeleteGlobalRef(pProxy->pObject);
    }
    catch (const jvmaccess::VirtualMachine::AttachGuard::CreationException&)
    {
        // Unattached, the reference cannot be deleted: it stays with the machine; the proxy goes.
        cppo::logDroppedException();
    }
    typelib_typedescription_release(&pProxy->pType->aBase);
    // This runs after the guard's block has ended, because releasing the identity enters
    // proxyRelease again and locks the same mutex. An XInterface proxy has no identity of its own
    // to release, so the recursion goes one level deep.
    if (pProxy->pIdentity)
        pProxy->pIdentity->release(pProxy->pIdentity);
    delete pProxy;
}

// Turns a pending Java exception into a BridgeError that names the step. It belongs after each JNI
// call that can throw, since most JNI functions may not be called with an exception pending. The
// Java exception's own text is dropped here; exceptions from a component's method go through
// raisePending, which keeps it.
void check(JNIEnv* pJni, const char* pStep)
{
    if (pJni->ExceptionCheck())
    {
        pJni->ExceptionClear();
        throw BridgeError(std::string("java bridge: ") + pStep + " failed");
    }
}

jclass loadClass(JNIEnv* pJni, jobject pLoader, const char* pName)
{
    jclass cLoader = pJni->FindClass("java/lang/ClassLoader");
    check(pJni, "ClassLoader");
    jmethodID mLoad =
        pJni->GetMethodID(cLoader, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    check(pJni, "ClassLoader.loadClass");
    jstring sName = pJni->NewStringUTF(pName);
    check(pJni, "class name");
    jobject c = pJni->CallObjectMethod(pLoader, mLoad, sName);
    check(pJni, pName);
    jclass g = static_cast<jclass>(pJni->NewGlobalRef(c));
    pJni->DeleteLocalRef(c);
    pJni->DeleteLocalRef(sName);
    pJni->DeleteLocalRef(cLoader);
    return g;
}

// For classes of the Java runtime, which FindClass finds from any thread. The local reference is
// replaced by a global one so that the class can be kept in JavaEnv beyond this call and used on
// other threads.
jclass systemClass(JNIEnv* pJni, const char* pName)
{
    jclass c = pJni->FindClass(pName);
    check(pJni, pName);
    jclass g = static_cast<jclass>(pJni->NewGlobalRef(c));
    pJni->DeleteLocalRef(c);
    return g;
}

jstring javaString(JNIEnv* pJni, const rtl::OUString& s)
{
    // Both sides use 16-bit UTF-16 units, so the buffer is passed as it is. The length is given
    // explicitly, so a zero character inside the string does not cut it short.
    jstring p = pJni->NewString(reinterpret_cast<const jchar*>(s.getStr()), s.getLength());
    check(pJni, "string");
    return p;
}

rtl::OUString nativeString(JNIEnv* pJni, jstring s)
{
    // A null string becomes the empty string, so the binary side cannot tell null from "".
    if (!s)
        return rtl::OUString();
    jsize n = pJni->GetStringLength(s);
    const jchar* p = pJni->GetStringChars(s, nullptr);
    if (!p)
    {
        pJni->ExceptionClear();
        throw BridgeError("java bridge: string not readable");
    }
    // The characters are copied before they are handed back, because the pointer is not valid
    // after ReleaseStringChars.
    rtl::OUString aResult(reinterpret_cast<const sal_Unicode*>(p), n);
    pJni->ReleaseStringChars(s, p);
    return aResult;
}

rtl::OUString typeNameOf(const TD* p)
{
    return rtl::OUString(p->pTypeName);
}

// --- binary -> Java -------------------------------------------------------------------------

jobject toJava(JNIEnv* pJni, JavaEnv& e, void* pValue, TDRef* pType);

// Gives a local reference for a binary interface: the original Java object when the interface is
// one of the bridge's proxies, otherwise a NativeObject passed through Bridge.fromNative. A null
// interface becomes Java null.
jobject interfaceToJava(JNIEnv* pJni, JavaEnv& e, orv_Interface* pI, ITD* pType)
{
    if (!pI)
        return nullptr;
    // The dispatcher's address marks the bridge's own proxies, and this test is what makes the
    // cast to JProxy valid. Returning the object itself means that a Java object sent out and back
    // is the same object, not a wrapper around its proxy.
    if (pI->pDispatcher == proxyDispatch)
        return pJni->NewLocalRef(static_cast<JProxy*>(pI)->pObject);
    jstring sType = javaString(pJni, typeNameOf(&pType->aBase));
    // The NativeObject's handle is a bare number, so it must own a count of the interface. The
    // count is taken before the constructor runs and given back below if that fails; later
    // nativeRelease returns it.
    pI->acquire(pI);
    jobject o = pJni->NewObject(e.cNativeObject, e.mNativeNew,
                                static_cast<jlong>(reinterpret_cast<std::intptr_t>(pI)), sType);
    if (pJni->ExceptionCheck())
    {
        pI->release(pI);
        check(pJni, "NativeObject");
    }
    pJni->DeleteLocalRef(sType);
    // Typed Java code gets a proxy of the Java interface of that name, where there is one.
    jobject oFace = pJni->CallStaticObjectMethod(e.cBridge, e.mFromNative, o);
    check(pJni, "Bridge.fromNative");
    pJni->DeleteLocalRef(o);
    return oFace;
}

// Calls a static valueOf with one argument. The caller must have set the member of the union that
// the method's signature names, because JNI reads the argument by that signature.
jobject box(JNIEnv* pJni, jclass c, jmethodID m, jvalue v)
{
    jobject o = pJni->CallStaticObjectMethodA(c, m, &v);
    check(pJni, "boxing");
    return o;
}

// Makes a local reference for the binary value at p, which is read and left unchanged. The union v
// carries a primitive to box; strings, sequences and interfaces build their own objects, and
// sequences and anys recurse.
jobject toJava(JNIEnv* pJni, JavaEnv& e, void* p, TDRef* pType)
{
    jvalue v;
    switch (pType->eTypeClass)
    {
    case typelib_TypeClass_VOID:
        return nullptr;
    case typelib_TypeClass_BOOLEAN:
        v.z = *static_cast<sal_Bool*>(p) ? JNI_TRUE : JNI_FALSE;
        return box(pJni, e.cBoolean, e.mBooleanOf, v);
    case typelib_TypeClass_BYTE:
        v.b = *static_cast<sal_Int8*>(p);
        return box(pJni, e.cByte, e.mByteOf, v);
    case typelib_TypeClass_SHORT:
    // Java has no unsigned short, so the 16 bits go over as they are: 40000 arrives as the Short
    // -25536. fromJava casts back to the same bits, so 40000 returns when the target type is the
    // unsigned one. The wider unsigned types below work the same way.
    case typelib_TypeClass_UNSIGNED_SHORT:
        v.s = *static_cast<sal_Int16*>(p);
        return box(pJni, e.cShort, e.mShortOf, v);
    case typelib_TypeClass_LONG:
    case typelib_TypeClass_UNSIGNED_LONG:
    // An enum crosses as its number in an Integer, without its type.
    case typelib_TypeClass_ENUM:
        v.i = *static_cast<sal_Int32*>(p);
        return box(pJni, e.cInteger, e.mIntegerOf, v);
    case typelib_TypeClass_HYPER:
    case typelib_TypeClass_UNSIGNED_HYPER:
        v.j = *static_cast<sal_Int64*>(p);
        return box(pJni, e.cLong, e.mLongOf, v);
    case typelib_TypeClass_FLOAT:
        v.f = *static_cast<float*>(p);
        return box(pJni, e.cFloat, e.mFloatOf, v);
    case typelib_TypeClass_DOUBLE:
        v.d = *static_cast<double*>(p);
        return box(pJni, e.cDouble, e.mDoubleOf, v);
    case typelib_TypeClass_CHAR:
        v.c = *static_cast<sal_Unicode*>(p);
        return box(pJni, e.cCharacter, e.mCharOf, v);
    case typelib_TypeClass_STRING:
        return javaString(pJni, rtl::OUString(*static_cast<rtl_uString**>(p)));
    case typelib_TypeClass_TYPE:
        return javaString(pJni, rtl::OUString((*static_cast<TDRef**>(p))->pTypeName));
    case typelib_TypeClass_ANY:
    {
        auto* pAny = static_cast<orv_Any*>(p);
        // An any is not wrapped: Java gets the value inside, boxed by its own type, and null for a
        // void any. The exact type is lost on the way, so typeOfJava picks one anew when the value
        // comes back, and an unsigned short held in an any returns as a short.
        return toJava(pJni, e, pAny->pData, pAny->pType);
    }
    case typelib_TypeClass_INTERFACE:
    {
        Description aType(pType);
        if (!aType.p)
            throw BridgeError("java bridge: unknown interface " + ascii(pType->pTypeName));
        return interfaceToJava(pJni, e, *static_cast<orv_Interface**>(p),
                               reinterpret_cast<ITD*>(aType.p));
    }
    case typelib_TypeClass_SEQUENCE:
    {
        Description aSeq(pType);
        if (!aSeq.p)
            throw BridgeError("java bridge: unknown type " + ascii(pType->pTypeName));
        TDRef* pElem = reinterpret_cast<typelib_IndirectTypeDescription*>(aSeq.p)->pType;
        orv_Sequence* pS = *static_cast<orv_Sequence**>(p);
        jsize n = pS->nElements;
        // Bytes go over in one copy as a byte[]. Boxing them one at a time would make an object
        // per byte.
        if (pElem->eTypeClass == typelib_TypeClass_BYTE)
        {
            jbyteArray a = pJni->NewByteArray(n);
            check(pJni, "byte array");
            pJni->SetByteArrayRegion(a, 0, n, reinterpret_cast<const jbyte*>(pS->elements));
            return a;
        }
        Description aElem(pElem);
        // A sequence of strings becomes a String[], any other an Object[] of converted elements. A
        // sequence of sequences of strings is thus an Object[] whose elements are String[].
        // typeOfJava tells these array classes apart on the way back.
        jclass c = pElem->eTypeClass == typelib_TypeClass_STRING ? e.cString : e.cObject;
        jobjectArray a = pJni->NewObjectArray(n, c, nullptr);
        check(pJni, "array");
        for (jsize i = 0; i < n; ++i)
        {
            // Elements lie one after another, nSize bytes each: with 8-byte elements, element 3
            // starts at byte 24.
            jobject o =
                toJava(pJni, e, pS->elements + static_cast<std::size_t>(i) * aElem.p->nSize, pElem);
            pJni->SetObjectArrayElement(a, i, o);
            check(pJni, "array element");
            // Without this, each element would keep a local reference until the caller's frame
            // ends, and a long sequence would outgrow the room the machine gives for them.
            pJni->DeleteLocalRef(o);
        }
        return a;
    }
    default:
        throw BridgeError("java bridge: values of type " + ascii(pType->pTypeName) +
                          " do not cross into Java");
    }
}

// --- Java -> binary -------------------------------------------------------------------------

void fromJava(JNIEnv* pJni, JavaEnv& e, jobject o, void* pDest, TDRef* pType);
orv_Interface* interfaceFromJava(JNIEnv* pJni, JavaEnv& e, jobject o, ITD* pType);

[[noreturn]] void wrongKind(TDRef* pType)
{
    throw BridgeError("java bridge: the Java value does not fit the type " +
                      ascii(pType->pTypeName));
}

// Accepts any java.lang.Number, not just the box that matches the type, and refuses null.
// longValue drops a fraction, so a Double 3.9 gives 3. The callers then narrow the result: an
// Integer 200 stored as a byte becomes -56.
sal_Int64 integerOf(JNIEnv* pJni, JavaEnv& e, jobject o, TDRef* pType)
{
    if (!o || !pJni->IsInstanceOf(o, e.cNumber))
        wrongKind(pType);
    jlong n = pJni->CallLongMethod(o, e.mLongValue);
    check(pJni, "Number.longValue");
    return n;
}

// The component type a Java value of an any carries.
TDRef* typeOfJava(JNIEnv* pJni, JavaEnv& e, jobject o)
{
    // Picks the type from the runtime class of the object, with null giving void. The box classes
    // have no common subclass, so their order is free, but the order of the array tests is not.
    typelib_TypeClass eClass;
    const char* pName = nullptr;
    if (!o)
        eClass = typelib_TypeClass_VOID;
    else if (pJni->IsInstanceOf(o, e.cBoolean))
        eClass = typelib_TypeClass_BOOLEAN;
    else if (pJni->IsInstanceOf(o, e.cByte))
        eClass = typelib_TypeClass_BYTE;
    else if (pJni->IsInstanceOf(o, e.cShort))
        eClass = typelib_TypeClass_SHORT;
    else if (pJni->IsInstanceOf(o, e.cInteger))
        eClass = typelib_TypeClass_LONG;
    else if (pJni->IsInstanceOf(o, e.cLong))
        eClass = typelib_TypeClass_HYPER;
    else if (pJni->IsInstanceOf(o, e.cFloat))
        eClass = typelib_TypeClass_FLOAT;
    else if (pJni->IsInstanceOf(o, e.cDouble))
        eClass = typelib_TypeClass_DOUBLE;
    else if (pJni->IsInstanceOf(o, e.cCharacter))
        eClass = typelib_TypeClass_CHAR;
    else if (pJni->IsInstanceOf(o, e.cString))
        eClass = typelib_TypeClass_STRING;
    else if (pJni->IsInstanceOf(o, e.cByteArray))
        eClass = typelib_TypeClass_SEQUENCE, pName = "[]byte";
    else if (pJni->IsInstanceOf(o, e.cStringArray))
        eClass = typelib_TypeClass_SEQUENCE, pName = "[]string";
    else if (pJni->IsInstanceOf(o, e.cObjectArray))
        eClass = typelib_TypeClass_SEQUENCE, pName = "[]any";
    else
        eClass = typelib_TypeClass_INTERFACE, pName = "com.tav.quor.orv.XInterface";
    // The simple types have static references, so no name is needed for them. Sequences and
    // interfaces are looked up by name below.
    if (!pName)
        return *typelib_static_type_getByTypeClass(eClass);
    TDRef* pRef = nullptr;
    typelib_typedescriptionreference_newByAsciiName(&pRef, eClass, pName);
    return pRef; // registry-owned for known names; the count stays with the registry
}

// Writes the converted value to pDest, which must be raw memory: earlier contents are overwritten
// without being released. When it throws, nothing is left at pDest that would need to be
// destroyed.
void fromJava(JNIEnv* pJni, JavaEnv& e, jobject o, void* pDest, TDRef* pType)
{
    switch (pType->eTypeClass)
    {
    // Nothing is written for void, whatever the object is.
    case typelib_TypeClass_VOID:
        return;
    case typelib_TypeClass_BOOLEAN:
        // A primitive has no null on the binary side, so a null here is a wrong value and not
        // false or zero.
        if (!o || !pJni->IsInstanceOf(o, e.cBoolean))
            wrongKind(pType);
        *static_cast<sal_Bool*>(pDest) = pJni->CallBooleanMethod(o, e.mBooleanValue) ? 1 : 0;
        check(pJni, "Boolean.booleanValue");
        return;
    case typelib_TypeClass_BYTE:
        *static_cast<sal_Int8*>(pDest) = static_cast<sal_Int8>(integerOf(pJni, e, o, pType));
        return;
    case typelib_TypeClass_SHORT:
    case typelib_TypeClass_UNSIGNED_SHORT:
        *static_cast<sal_Int16*>(pDest) = static_cast<sal_Int16>(integerOf(pJni, e, o, pType));
        return;
    case typelib_TypeClass_LONG:
    case typelib_TypeClass_UNSIGNED_LONG:
    case typelib_TypeClass_ENUM:
        *static_cast<sal_Int32*>(pDest) = static_cast<sal_Int32>(integerOf(pJni, e, o, pType));
        return;
    case typelib_TypeClass_HYPER:
    case typelib_TypeClass_UNSIGNED_HYPER:
        *static_cast<sal_Int64*>(pDest) = integerOf(pJni, e, o, pType);
        return;
    case typelib_TypeClass_FLOAT:
    case typelib_TypeClass_DOUBLE:
    {
        if (!o || !pJni->IsInstanceOf(o, e.cNumber))
            wrongKind(pType);
        double f = pJni->CallDoubleMethod(o, e.mDoubleValue);
        check(pJni, "Number.doubleValue");
        if (pType->eTypeClass == typelib_TypeClass_FLOAT)
            *static_cast<float*>(pDest) = static_cast<float>(f);
        else
            *static_cast<double*>(pDest) = f;
        return;
    }
    case typelib_TypeClass_CHAR:
        if (!o || !pJni->IsInstanceOf(o, e.cCharacter))
            wrongKind(pType);
        *static_cast<sal_Unicode*>(pDest) = pJni->CallCharMethod(o, e.mCharValue);
        check(pJni, "Character.charValue");
        return;
    case typelib_TypeClass_STRING:
    {
        // Null passes this test and becomes the empty string in nativeString.
        if (o && !pJni->IsInstanceOf(o, e.cString))
            wrongKind(pType);
        rtl::OUString s = nativeString(pJni, static_cast<jstring>(o));
        *static_cast<rtl_uString**>(pDest) = s.pData;
        // s gives up its own count at the end of the block, so the destination needs one of its
        // own or it would point to a freed string.
        rtl_uString_acquire(s.pData);
        return;
    }
    case typelib_TypeClass_ANY:
    {
        // The any's inner type comes from the Java object, not from the declared type. An Integer
        // gives a long and a String[] gives a sequence of strings; an object that is no box,
        // string or known array is taken as an XInterface.
        TDRef* pInner = typeOfJava(pJni, e, o);
        Description aInner(pInner);
        if (!aInner.p)
            wrongKind(pInner);
        // Raw memory aligned for any type. The division rounds down and one unit is added, so the
        // buffer is never too small: with 16-byte units, a value of 24 bytes gets 24 / 16 + 1 = 2
        // units, or 32 bytes.
        std::vector<std::max_align_t> aBuffer(
            static_cast<std::size_t>(aInner.p->nSize) / sizeof(std::max_align_t) + 1);
        fromJava(pJni, e, o, aBuffer.data(), pInner);
        orv_any_construct(static_cast<orv_Any*>(pDest), aBuffer.data(), aInner.p, nullptr);
        // The any has its own copy by now, so the temporary value must give up the strings or
        // interfaces it holds.
        orv_destructData(aBuffer.data(), aInner.p, nullptr);
        return;
    }
    case typelib_TypeClass_INTERFACE:
    {
        Description aType(pType);
        if (!aType.p)
            wrongKind(pType);
        *static_cast<orv_Interface**>(pDest) =
            interfaceFromJava(pJni, e, o, reinterpret_cast<ITD*>(aType.p));
        return;
    }
    case typelib_TypeClass_SEQUENCE:
    {
        Description aSeq(pType);
        if (!aSeq.p)
            wrongKind(pType);
        TDRef* pElem = reinterpret_cast<typelib_IndirectTypeDescription*>(aSeq.p)->pType;
        Description aElem(pElem);
        auto** ppSeq = static_cast<orv_Sequence**>(pDest);
        if (!o)
        {
            // A null array becomes an empty sequence, since a sequence pointer has to point to a
            // sequence even when there are no elements.
            orv_sequence_construct(ppSeq, aSeq.p, nullptr, 0, nullptr);
            return;
        }
        if (pElem->eTypeClass == typelib_TypeClass_BYTE)
        {
            if (!pJni->IsInstanceOf(o, e.cByteArray))
                wrongKind(pType);
            auto a = static_cast<jbyteArray>(o);
            jsize n = pJni->GetArrayLength(a);
            // The sequence is made at its full length first and then filled in place, with one
            // copy for all bytes.
            orv_sequence_construct(ppSeq, aSeq.p, nullptr, n, nullptr);
            pJni->GetByteArrayRegion(a, 0, n, reinterpret_cast<jbyte*>((*ppSeq)->elements));
            return;
        }
        // A String[] passes as well, because Java arrays of objects are covariant. A primitive
        // array such as int[] is no Object[] and is refused.
        if (!pJni->IsInstanceOf(o, e.cObjectArray))
            wrongKind(pType);
        auto a = static_cast<jobjectArray>(o);
        jsize n = pJni->GetArrayLength(a);
        // With no source elements given, every element starts as the default of its type. The loop
        // replaces them one by one, so the sequence can be destroyed at any point between two
        // elements.
        orv_sequence_construct(ppSeq, aSeq.p, nullptr, n, nullptr);
        for (jsize i = 0; i < n; ++i)
        {
            char* pElemMem = (*ppSeq)->elements + static_cast<std::size_t>(i) * aElem.p->nSize;
            // fromJava writes over raw memory, so the default value is destroyed first. Without
            // this, whatever that default holds would be lost when the element is overwritten.
            orv_destructData(pElemMem, aElem.p, nullptr);
            jobject x = pJni->GetObjectArrayElement(a, i);
            try
            {
                fromJava(pJni, e, x, pElemMem, pElem);
            }
            catch (...)
            {
                // Leave the sequence whole: the element goes back to its default.
                orv_constructData(pElemMem, aElem.p);
                // Destroys the elements converted so far together with the defaults after them, so
                // the caller has nothing to clean up when the exception reaches it.
                orv_destructData(ppSeq, aSeq.p, nullptr);
                throw;
            }
            pJni->DeleteLocalRef(x);
        }
        return;
    }
    // toJava gives a type as its name in a string, but there is no case for the way back, so a
    // type is refused here like a struct.
    default:
        throw BridgeError("java bridge: values of type " + ascii(pType->pTypeName) +
                          " do not cross from Java");
    }
}

// Whether the Java object offers the interface type (XInterface always).
bool offers(JNIEnv* pJni, JavaEnv& e, jobject o, ITD* pType)
{
    // XInterface is answered without asking Java, so a plain object whose class names no types can
    // still cross, for example as an exception's context or inside an any.
    if (rtl::OUString(pType->aBase.pTypeName) == u"com.tav.quor.orv.XInterface")
        return true;
    auto aTypes = static_cast<jobjectArray>(pJni->CallStaticObjectMethod(e.cBridge, e.mTypesOf, o));
    check(pJni, "getOrvTypes");
    if (!aTypes)
        return false;
    bool bOffers = false;
    for (jsize i = 0, n = pJni->GetArrayLength(aTypes); i < n && !bOffers; ++i)
    {
        auto s = static_cast<jstring>(pJni->GetObjectArrayElement(aTypes, i));
        Description aOffered(nativeString(pJni, s));
        pJni->DeleteLocalRef(s);
        // An offered type counts when it is the wanted one or derives from it, so an object that
        // names only a derived interface also offers its bases. A name the registry does not know
        // is passed over, not treated as an error.
        bOffers = aOffered.p && typelib_typedescription_isAssignableFrom(&pType->aBase, aOffered.p);
    }
    pJni->DeleteLocalRef(aTypes);
    return bOffers;
}

// The proxy of a Java object for a type it offers (acquired), the same one while it lives.
TD* queryMember()
{
    // Looked up on the first call and kept for the process. The initialisation of a local static
    // is safe between threads. Callers borrow the pointer and must not release it.
    static TD* s_p = []
    {
        TD* p = nullptr;
        typelib_typedescription_getByName(
            &p, rtl::OUString(u"com.tav.quor.orv.XInterface::queryInterface").pData);
        return p;
    }();
    return s_p;
}

ITD* xinterfaceType()
{
    // Kept and borrowed in the same way as the result of queryMember.
    static ITD* s_p = []
    {
        TD* p = nullptr;
        typelib_typedescription_getByName(&p, rtl::OUString(u"com.tav.quor.orv.XInterface").pData);
        return reinterpret_cast<ITD*>(p);
    }();
    return s_p;
}

// Finds or makes the proxy for the pair of object and type. For a first call with a type XFoo it
// makes two: the XInterface proxy, held by the other one's pIdentity, and the XFoo proxy with the
// count of one that the caller receives. Callers check with offers first; this function does not.
orv_Interface* proxyOf(JNIEnv* pJni, JavaEnv& e, jobject o, ITD* pType)
{
    orv_Interface* pIdentity = nullptr;
    // The identity must be obtained before the lock is taken, because this call locks the same
    // mutex. For XInterface itself the test is false, which ends the recursion.
    if (!typelib_typedescription_equals(&pType->aBase, &xinterfaceType()->aBase))
        pIdentity = proxyOf(pJni, e, o, xinterfaceType());
    // Held from the search until the new proxy is in the list. If it were let go between the two,
    // two threads could each make a proxy for the same object and type.
    std::unique_lock aGuard(e.aMutex);
    for (JProxy* p : e.aProxies)
        if (typelib_typedescription_equals(&p->pType->aBase, &pType->aBase) &&
            pJni->IsSameObject(p->pObject, o))
        {
            ++p->nRef;
            aGuard.unlock();
            // The proxy that was found already holds the identity, so the extra count is returned.
            // This comes after the unlock because release locks the mutex.
            if (pIdentity)
                pIdentity->release(pIdentity);
            return p;
        }
    auto* p = new JProxy;
    // The count received from the recursive call moves into the proxy, and proxyRelease gives it
    // back.
    p->pIdentity = pIdentity;
    p->acquire = proxyAcquire;
    p->release = proxyRelease;
    p->pDispatcher = proxyDispatch;
    p->pEnv = &e;
    // The caller's reference may be local and end with its frame, while the proxy can outlive it
    // and be used on other threads.
    p->pObject = pJni->NewGlobalRef(o);
    p->pType = pType;
    typelib_typedescription_acquire(&pType->aBase);
    e.aProxies.push_back(p);
    return p;
}

// A binary interface of the given type for a Java value: a NativeObject gives its own
// interface (queried for the type), an OrvObject its proxy. Null when the type is not offered.
orv_Interface* interfaceFromJava(JNIEnv* pJni, JavaEnv& e, jobject o, ITD* pType)
{
    // Null maps to null and is no error, whereas an object that does not offer the type raises a
    // BridgeError below.
    if (!o)
        return nullptr;
    // Bridge.nativeOf gives the NativeObject behind a Java value, or null when there is none.
    // Going through it keeps a binary interface that returns from Java from being wrapped in a
    // proxy of its own wrapper.
    jobject oNative = pJni->CallStaticObjectMethod(e.cBridge, e.mNativeOf, o);
    check(pJni, "Bridge.nativeOf");
    if (oNative)
    {
        o = oNative;
        auto* pI = reinterpret_cast<orv_Interface*>(
            static_cast<std::intptr_t>(pJni->GetLongField(o, e.fHandle)));
        TDRef* pRef = pType->aBase.pWeakRef;
        // A dispatcher takes an array of pointers to the argument values. The value here is a type
        // reference, so the entry is the address of the variable that holds it.
        void* aArgs[1] = {&pRef};
        orv_Any aRet;
        orv_Any aExc;
        // The dispatcher gets the address of a pointer to a buffer. It sets the pointer to null on
        // success and leaves it on the buffer after filling in an exception, so aRet may be read
        // only once pExc is null.
        orv_Any* pExc = &aExc;
        TD* pQuery = queryMember();
        pI->pDispatcher(pI, pQuery, &aRet, aArgs, &pExc);
        if (pExc)
        {
            orv_any_destruct(pExc, nullptr);
            throw BridgeError("java bridge: queryInterface failed");
        }
        orv_Interface* pResult = nullptr;
        // An interface that lacks the type answers with a void any, and the result then stays
        // null.
        if (aRet.pType->eTypeClass == typelib_TypeClass_INTERFACE)
        {
            pResult = *static_cast<orv_Interface**>(aRet.pData);
            // The any owns the interface it holds and lets go of it when destroyed below, so the
            // caller's count must be taken first.
            if (pResult)
                pResult->acquire(pResult);
        }
        orv_any_destruct(&aRet, nullptr);
        pJni->DeleteLocalRef(oNative);
        return pResult;
    }
    if (!offers(pJni, e, o, pType))
        throw BridgeError("java bridge: the Java object does not offer " +
                          ascii(pType->aBase.pTypeName));
    return proxyOf(pJni, e, o, pType);
}

// --- exceptions -----------------------------------------------------------------------------

// Builds an exception value of the named type (a RuntimeException when the name is no
// exception type) into the caller's any.
void raise(orv_Any* pTarget, const rtl::OUString& rType, const rtl::OUString& rMessage,
           orv_Interface* pContext)
{
    Description aType(rType);
    if (!aType.p || aType.p->eTypeClass != typelib_TypeClass_EXCEPTION)
    {
        // The original type name is kept in the text: a message "boom" with the unknown type x.Y
        // becomes "boom (a x.Y in Java, which is no exception type here)".
        raise(pTarget, u"com.tav.quor.orv.RuntimeException",
              rMessage + u" (a " + rType + u" in Java, which is no exception type here)", pContext);
        return;
    }
    std::vector<std::max_align_t> aBuffer(
        static_cast<std::size_t>(aType.p->nSize) / sizeof(std::max_align_t) + 1);
    orv_constructData(aBuffer.data(), aType.p);
    // Message and Context are the first members of the base exception.
    auto* pCompound = reinterpret_cast<typelib_CompoundTypeDescription*>(aType.p);
    // Offsets 0 and 1 are read from the root type, because a derived exception's own description
    // lists just the members it adds. The base part lies at the start of the value, so the root's
    // offsets hold for every derived type.
    while (pCompound->pBaseTypeDescription)
        pCompound = pCompound->pBaseTypeDescription;
    char* pMem = reinterpret_cast<char*>(aBuffer.data());
    rtl_uString_assign(reinterpret_cast<rtl_uString**>(pMem + pCompound->pMemberOffsets[0]),
                       rMessage.pData);
    if (pContext)
    {
        // The exception value owns its context, so it takes a count here and gives it back when
        // the buffer is destroyed. pContext stays the caller's to release.
        pContext->acquire(pContext);
        *reinterpret_cast<orv_Interface**>(pMem + pCompound->pMemberOffsets[1]) = pContext;
    }
    orv_any_construct(pTarget, aBuffer.data(), aType.p, nullptr);
    orv_destructData(aBuffer.data(), aType.p, nullptr);
}

// The pending Java exception as a component exception in the caller's any.
void raisePending(JNIEnv* pJni, JavaEnv& e, orv_Any* pTarget)
{
    // The exception must be fetched before it is cleared, and cleared before the calls below,
    // since Java methods cannot be called while it is pending.
    jthrowable t = pJni->ExceptionOccurred();
    pJni->ExceptionClear();
    rtl::OUString aType(u"com.tav.quor.orv.RuntimeException"), aMessage;
    orv_Interface* pContext = nullptr;
    // An OrvException carries the component type, message and context of its origin, so these are
    // restored. Any other throwable becomes a RuntimeException with the text from Bridge.describe
    // and no context.
    if (pJni->IsInstanceOf(t, e.cOrvException))
    {
        auto sType = static_cast<jstring>(pJni->CallObjectMethod(t, e.mExcType));
        auto sMessage = static_cast<jstring>(pJni->CallObjectMethod(t, e.mGetMessage));
        jobject oContext = pJni->CallObjectMethod(t, e.mExcContext);
        // A failure in one of the getters must not stay pending and hide the exception being
        // translated.
        pJni->ExceptionClear();
        aType = nativeString(pJni, sType);
        aMessage = nativeString(pJni, sMessage);
        ITD* pXInterface = xinterfaceType();
        try
        {
            pContext = interfaceFromJava(pJni, e, oContext, pXInterface);
        }
        catch (const BridgeError&)
        {
            pContext = nullptr; // a context that cannot cross is left out
        }
    }
    else
    {
        auto s = static_cast<jstring>(pJni->CallStaticObjectMethod(e.cBridge, e.mDescribe, t));
        pJni->ExceptionClear();
        aMessage = nativeString(pJni, s);
    }
    // raise takes its own count of the context, so the one from interfaceFromJava is released
    // afterwards.
    raise(pTarget, aType, aMessage, pContext);
    if (pContext)
        pContext->release(pContext);
}

// --- calls into Java ------------------------------------------------------------------------

struct Buffer
{
    // Aligned memory for one value of the described type. Without a description it still has one
    // unit, so get() gives a usable address. It does not construct or destroy the value; whoever
    // fills it must destroy that value.
    std::vector<std::max_align_t> a;
    explicit Buffer(const TD* p)
        : a(static_cast<std::size_t>(p ? p->nSize : 0) / sizeof(std::max_align_t) + 1)
    {
    }
    void* get() { return a.data(); }
};

// Entry point for each binary call on a Java object. It answers queryInterface itself and sends
// other members to Bridge.invoke as a method name with an array of boxed arguments. On success it
// sets *ppException to null; otherwise it leaves the pointer alone and builds the exception in the
// caller's buffer.
void SAL_CALL proxyDispatch(orv_Interface* pI, const TD* pMember, void* pReturn, void** ppArgs,
                            orv_Any** ppException)
{
    auto* p = static_cast<JProxy*>(pI);
    JavaEnv& e = *p->pEnv;
    // Taken at the start so that the catch blocks can reach the caller's exception buffer.
    orv_Any* pExcBuffer = *ppException;
    try
    {
        jvmaccess::VirtualMachine::AttachGuard aGuard(e.xMachine);
        JNIEnv* pJni = aGuard.getEnvironment();
        // Frees every local reference made during the call in one step. This matters on a thread
        // that stays attached, where no return to Java would free them.
        if (pJni->PushLocalFrame(32) != 0)
            throw BridgeError("java bridge: no room for local references");
        // Declared after the attach guard and so destroyed before it, while the JNIEnv can still
        // be used.
        struct Frame
        {
            JNIEnv* p;
            ~Frame() { p->PopLocalFrame(nullptr); }
        } aFrame{pJni};
        auto* pM = reinterpret_cast<const typelib_InterfaceMemberTypeDescription*>(pMember);
        // Position 0 is queryInterface. It is answered from the types the object names, without a
        // call to a Java method of that name.
        if (pM->nPosition == 0)
        {
            TDRef* pWanted = *static_cast<TDRef**>(ppArgs[0]);
            Description aWanted(pWanted);
            orv_Interface* pResult = nullptr;
            // The order matters: proxyOf makes a proxy for any type it is given, so offers has to
            // agree first.
            if (aWanted.p && offers(pJni, e, p->pObject, reinterpret_cast<ITD*>(aWanted.p)))
                pResult = proxyOf(pJni, e, p->pObject, reinterpret_cast<ITD*>(aWanted.p));
            if (pResult)
            {
                orv_any_construct(static_cast<orv_Any*>(pReturn), &pResult, aWanted.p, nullptr);
                // The any holds a count of its own by now, so the one from proxyOf is returned.
                // For a type that is not offered, the answer is a void any.
                pResult->release(pResult);
            }
            else
                orv_any_construct(static_cast<orv_Any*>(pReturn), nullptr, nullptr, nullptr);
            *ppException = nullptr;
            return;
        }
        rtl::OUString aName(pM->pMemberName);
        std::vector<TDRef*> aParams;
        TDRef* pRetType = nullptr;
        if (pMember->eTypeClass == typelib_TypeClass_INTERFACE_METHOD)
        {
            auto* pMethod =
                reinterpret_cast<const typelib_InterfaceMethodTypeDescription*>(pMember);
            for (sal_Int32 i = 0; i < pMethod->nParams; ++i)
            {
                // Checked before any argument is converted, so a member with an out parameter is
                // refused before Java is called.
                if (pMethod->pParams[i].bOut)
                    throw BridgeError("java bridge: out parameters do not cross into Java (" +
                                      ascii(aName) + ")");
                aParams.push_back(pMethod->pParams[i].pTypeRef);
            }
            pRetType = pMethod->pReturnTypeRef;
        }
        else
        {
            auto* pAttr =
                reinterpret_cast<const typelib_InterfaceAttributeTypeDescription*>(pMember);
            // A place for the result marks an attribute read and its absence a write. An attribute
            // Title is therefore read through getTitle() and written through setTitle() with one
            // argument. nativeCall follows the same convention from the other side.
            if (pReturn)
            {
                aName = u"get" + aName;
                pRetType = pAttr->pAttributeTypeRef;
            }
            else
            {
                aName = u"set" + aName;
                aParams.push_back(pAttr->pAttributeTypeRef);
            }
        }
        jobjectArray aArgs =
            pJni->NewObjectArray(static_cast<jsize>(aParams.size()), e.cObject, nullptr);
        check(pJni, "arguments");
        for (std::size_t i = 0; i < aParams.size(); ++i)
        {
            jobject o = toJava(pJni, e, ppArgs[i], aParams[i]);
            pJni->SetObjectArrayElement(aArgs, static_cast<jsize>(i), o);
            check(pJni, "argument");
        }
        jobject oResult = pJni->CallStaticObjectMethod(e.cBridge, e.mInvoke, p->pObject,
                                                       javaString(pJni, aName), aArgs);
        // This is tested directly instead of with check, because an exception here comes from the
        // component's method and must reach the caller with its own type and message.
        if (pJni->ExceptionCheck())
        {
            raisePending(pJni, e, pExcBuffer);
            return;
        }
        // A void method skips the conversion, since there is no value to store.
        if (pReturn && pRetType && pRetType->eTypeClass != typelib_TypeClass_VOID)
            fromJava(pJni, e, oResult, pReturn, pRetType);
        *ppException = nullptr;
    }
    catch (const jvmaccess::VirtualMachine::AttachGuard::CreationException& x)
    {
        // The local frame is gone by now, so nothing in the catch blocks uses JNI. raise works
        // with binary values alone.
        raise(pExcBuffer, u"com.tav.quor.orv.RuntimeException",
              rtl::OUString::createFromAscii(x.what()), nullptr);
    }
    catch (const BridgeError& x)
    {
        raise(pExcBuffer, u"com.tav.quor.orv.RuntimeException", rtl::OUString::fromUtf8(x.what()),
              nullptr);
    }
}

// --- the mappings ---------------------------------------------------------------------------

void SAL_CALL mapJava2Orv(orv_Mapping* pMapping, void** ppOut, void* pInterface, ITD* pType)
{
    // Maps a Java reference to a binary interface with a count that belongs to the caller. The
    // interface already in *ppOut is released first, so *ppOut must be null or valid on entry.
    JavaEnv& e = *static_cast<EnvMapping*>(pMapping)->pEnv;
    if (*ppOut)
    {
        auto* pOld = static_cast<orv_Interface*>(*ppOut);
        pOld->release(pOld);
        *ppOut = nullptr;
    }
    if (!pInterface)
        return;
    try
    {
        jvmaccess::VirtualMachine::AttachGuard aGuard(e.xMachine);
        *ppOut =
            interfaceFromJava(aGuard.getEnvironment(), e, static_cast<jobject>(pInterface), pType);
    }
    catch (const std::exception&)
    {
        *ppOut = nullptr; // a mapping answers null for what it cannot map
    }
}

// The Java side of a mapped interface is a global reference, deleted by mapping null over it.
void SAL_CALL mapOrv2Java(orv_Mapping* pMapping, void** ppOut, void* pInterface, ITD* pType)
{
    JavaEnv& e = *static_cast<EnvMapping*>(pMapping)->pEnv;
    try
    {
        // Deleting the old global reference needs a JNIEnv as well, so the thread is attached even
        // when pInterface is null and there is nothing new to map.
        jvmaccess::VirtualMachine::AttachGuard aGuard(e.xMachine);
        JNIEnv* pJni = aGuard.getEnvironment();
        if (*ppOut)
        {
            pJni->DeleteGlobalRef(static_cast<jobject>(*ppOut));
            *ppOut = nullptr;
        }
        if (!pInterface)
            return;
        // The local reference ends with the thread's frame, so the caller gets a global one, which
        // can be kept and passed between threads.
        jobject o = interfaceToJava(pJni, e, static_cast<orv_Interface*>(pInterface), pType);
        *ppOut = pJni->NewGlobalRef(o);
        pJni->DeleteLocalRef(o);
    }
    catch (const std::exception&)
    {
        cppo::logDroppedException();
        *ppOut = nullptr;
    }
}

// --- natives of NativeObject ----------------------------------------------------------------

// One record per machine, kept for the process: proxies and NativeObjects outlive the
// environment records compcore disposes when nobody holds them.
std::mutex g_aEnvMutex;
// Keyed by the machine's address. An entry is added by orv_initEnvironment and is not taken out
// again, so a JavaEnv pointer found here can be used after the mutex is released.
std::map<jvmaccess::OrvVirtualMachine*, JavaEnv*> g_aEnvs;

// The natives get their class as an argument and no environment, so the record is found by
// comparing that class with the NativeObject class each record loaded. Null means that no record
// knows the class.
JavaEnv* envOfClass(JNIEnv* pJni, jclass c)
{
    std::lock_guard aGuard(g_aEnvMutex);
    for (auto& [pEnv, p] : g_aEnvs)
        if (pJni->IsSameObject(p->cNativeObject, c))
            return p;
    return nullptr;
}

jobject noEnvironment(JNIEnv* pJni)
{
    // ThrowNew just marks the exception as pending. Java sees it once the native function returns,
    // and the null returned with it is ignored. If FindClass fails, its own exception is pending
    // instead.
    if (jclass c = pJni->FindClass("java/lang/IllegalStateException"))
        pJni->ThrowNew(c, "java bridge: no environment for this class");
    return nullptr;
}

void throwJava(JNIEnv* pJni, JavaEnv& e, const rtl::OUString& rType, const rtl::OUString& rMessage,
               jobject oContext)
{
    // Makes the OrvException that carries the component exception's type name, message and
    // context, the counterpart of what raisePending reads. If the object cannot be made, the
    // exception from that failure stays pending, so Java still sees an error.
    jobject t = pJni->NewObject(e.cOrvException, e.mExcNew, javaString(pJni, rType),
                                javaString(pJni, rMessage), oContext);
    if (t)
        pJni->Throw(static_cast<jthrowable>(t));
}

// The member a Java call names: a method by its name, an attribute read as "getX" or written
// as "setX" (bSet). Owned by the caller.
TD* memberNamed(TD* pType, const rtl::OUString& rMember, bool& bSet)
{
    auto* pITD = reinterpret_cast<ITD*>(pType);
    // The search starts behind the first three entries of the full member list, so those cannot be
    // reached by name. Inherited members are in the list too, and the first match in its order
    // wins.
    for (sal_Int32 i = 3; i < pITD->nAllMembers; ++i)
    {
        TD* pCandidate = nullptr;
        typelib_typedescriptionreference_getDescription(&pCandidate, pITD->ppAllMembers[i]);
        auto* pM = reinterpret_cast<typelib_InterfaceMemberTypeDescription*>(pCandidate);
        rtl::OUString aName(pM->pMemberName);
        if (pCandidate->eTypeClass == typelib_TypeClass_INTERFACE_METHOD && aName == rMember)
            return pCandidate;
        if (pCandidate->eTypeClass == typelib_TypeClass_INTERFACE_ATTRIBUTE &&
            (rMember == u"get" + aName || rMember == u"set" + aName))
        {
            // Set only for an attribute; a method leaves it as it was, so the caller starts with
            // false. For an attribute Title, "getTitle" gives false and "setTitle" gives true.
            bSet = rMember.startsWith(u"set");
            return pCandidate;
        }
        // Each description that does not match is released here, while the matching one goes to
        // the caller with its count.
        typelib_typedescription_release(pCandidate);
    }
    throw BridgeError("java bridge: " + ascii(pType->pTypeName) + " has no member " +
                      ascii(rMember));
}

// What a call of the member takes and gives; no return type for an attribute write.
struct Signature
{
    // These references are borrowed from the member's description, so a Signature must not be used
    // after that description is released.
    std::vector<TDRef*> aParams;
    TDRef* pReturn = nullptr;
};

// Splits a member into parameters and return type, so that nativeCall can treat methods and
// attributes alike. Reading an attribute of type string gives no parameters and the return type
// string; writing it gives one string parameter and a null return type.
Signature signatureOf(TD* pMember, bool bSet)
{
    Signature aSig;
    if (pMember->eTypeClass == typelib_TypeClass_INTERFACE_METHOD)
    {
        auto* pMethod = reinterpret_cast<typelib_InterfaceMethodTypeDescription*>(pMember);
        for (sal_Int32 i = 0; i < pMethod->nParams; ++i)
        {
            if (pMethod->pParams[i].bOut)
                throw BridgeError("java bridge: out parameters do not cross from Java");
            aSig.aParams.push_back(pMethod->pParams[i].pTypeRef);
        }
        aSig.pReturn = pMethod->pReturnTypeRef;
        return aSig;
    }
    TDRef* pAttribute =
        reinterpret_cast<typelib_InterfaceAttributeTypeDescription*>(pMember)->pAttributeTypeRef;
    if (bSet)
        aSig.aParams.push_back(pAttribute);
    else
        aSig.pReturn = pAttribute;
    return aSig;
}

// The Java arguments as binary values, destroyed with this object.
class Arguments
{
public:
    Arguments(JNIEnv* pJni, JavaEnv& e, jobjectArray aArgs, const std::vector<TDRef*>& rParams)
    {
        for (std::size_t i = 0; i < rParams.size(); ++i)
        {
            // The description is kept with the value, because destroying the value later needs its
            // type.
            auto pParamType = std::make_unique<Description>(rParams[i]);
            // Checked before the buffer is made, as a size can be taken only from a known
            // description.
            if (!pParamType->p)
                throw BridgeError("java bridge: unknown type " + ascii(rParams[i]->pTypeName));
            auto pBuffer = std::make_unique<Buffer>(pParamType->p);
            jobject o = pJni->GetObjectArrayElement(aArgs, static_cast<jsize>(i));
            fromJava(pJni, e, o, pBuffer->get(), rParams[i]);
            pJni->DeleteLocalRef(o);
            // The address stays good when the vectors grow or the owner moves, because each Buffer
            // is on the heap and only its pointer changes place. The three vectors are filled
            // together, so one index means the same argument in each.
            m_aPointers.push_back(pBuffer->get());
            m_aBuffers.push_back(std::move(pBuffer));
            m_aTypes.push_back(std::move(pParamType));
        }
    }
    ~Arguments()
    {
        // The values are destroyed here, while the buffers and descriptions still exist; the
        // members themselves go after this body has run.
        for (std::size_t i = 0; i < m_aBuffers.size(); ++i)
            orv_destructData(m_aBuffers[i]->get(), m_aTypes[i]->p, nullptr);
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;
    // In the form a dispatcher takes: entry i is the address of argument i. It is valid as long as
    // this object lives.
    void** pointers() { return m_aPointers.data(); }

private:
    std::vector<std::unique_ptr<Buffer>> m_aBuffers;
    std::vector<std::unique_ptr<Description>> m_aTypes;
    std::vector<void*> m_aPointers;
};

// Raises the exception a call gave as the Java exception for it, with its Message and
// Context whatever its type; the exception value is destroyed.
void raiseInJava(JNIEnv* pJni, JavaEnv& e, orv_Any* pExc)
{
    Description aExcType(pExc->pType);
    auto* pCompound = reinterpret_cast<typelib_CompoundTypeDescription*>(aExcType.p);
    while (pCompound && pCompound->pBaseTypeDescription)
        pCompound = pCompound->pBaseTypeDescription;
    rtl::OUString aMessage;
    jobject oContext = nullptr;
    // The two offsets are read only when the root type has at least two members. Otherwise the
    // Java exception gets an empty message and no context.
    if (pCompound && pCompound->nMembers >= 2)
    {
        char* pMem = static_cast<char*>(pExc->pData);
        aMessage =
            rtl::OUString(*reinterpret_cast<rtl_uString**>(pMem + pCompound->pMemberOffsets[0]));
        oContext = interfaceToJava(
            pJni, e, *reinterpret_cast<orv_Interface**>(pMem + pCompound->pMemberOffsets[1]),
            xinterfaceType());
    }
    // The type name is copied before the any is destroyed, since the any's type reference goes
    // with it.
    rtl::OUString aExcName(pExc->pType->pTypeName);
    orv_any_destruct(pExc, nullptr);
    throwJava(pJni, e, aExcName, aMessage, oContext);
}

// The value a call returned, as Java sees it; the binary value is destroyed.
jobject returnedToJava(JNIEnv* pJni, JavaEnv& e, void* pValue, TDRef* pType, TD* pTD)
{
    jobject oResult = nullptr;
    // The value must be destroyed on both ways out: a BridgeError from the conversion would
    // otherwise leave the string, sequence or interface it holds behind.
    try
    {
        oResult = toJava(pJni, e, pValue, pType);
    }
    catch (...)
    {
        orv_destructData(pValue, pTD, nullptr);
        throw;
    }
    orv_destructData(pValue, pTD, nullptr);
    return oResult;
}

// Java calls a binary interface through this: the member is looked up in the named type, the
// arguments are converted, the dispatcher is called, and the result or exception goes back. It
// returns null with a Java exception pending whenever something fails.
jobject JNICALL nativeCall(JNIEnv* pJni, jclass c, jlong nHandle, jstring sType, jstring sMember,
                           jobjectArray aArgs)
{
    JavaEnv* pEnv = envOfClass(pJni, c);
    if (!pEnv)
        return noEnvironment(pJni);
    JavaEnv& e = *pEnv;
    auto* pI = reinterpret_cast<orv_Interface*>(static_cast<std::intptr_t>(nHandle));
    try
    {
        rtl::OUString aMember = nativeString(pJni, sMember);
        Description aType(nativeString(pJni, sType));
        if (!aType.p || aType.p->eTypeClass != typelib_TypeClass_INTERFACE)
            throw BridgeError("java bridge: unknown interface type");
        bool bSet = false;
        // Holds the count that memberNamed gave. It is declared before aSig and aArguments, so the
        // type references they use stay valid until both are gone.
        std::unique_ptr<TD, void (*)(TD*)> pMember(memberNamed(aType.p, aMember, bSet),
                                                   typelib_typedescription_release);
        const Signature aSig = signatureOf(pMember.get(), bSet);
        jsize nArgs = aArgs ? pJni->GetArrayLength(aArgs) : 0;
        // Compared before the conversion, which reads one array element per parameter. A null
        // array counts as no arguments, so a call without parameters may pass null.
        if (static_cast<std::size_t>(nArgs) != aSig.aParams.size())
            throw BridgeError("java bridge: " + ascii(aMember) + " takes " +
                              std::to_string(aSig.aParams.size()) + " arguments");
        Arguments aArguments(pJni, e, aArgs, aSig.aParams);
        TDRef* pRetType = aSig.pReturn;
        // An attribute write has no return type, and void stands in for it so that a description
        // and a buffer size exist in either case.
        Description aRet(pRetType ? pRetType
                                  : *typelib_static_type_getByTypeClass(typelib_TypeClass_VOID));
        Buffer aRetBuffer(aRet.p);
        bool bHasReturn = pRetType && pRetType->eTypeClass != typelib_TypeClass_VOID;
        orv_Any aExc;
        orv_Any* pExc = &aExc;
        // A null return place tells the dispatcher that an attribute is being written. A void
        // method still gets the buffer's address, though nothing is read from it afterwards.
        pI->pDispatcher(pI, pMember.get(), pRetType ? aRetBuffer.get() : nullptr,
                        aArguments.pointers(), &pExc);
        if (pExc)
        {
            raiseInJava(pJni, e, pExc);
            return nullptr;
        }
        // The returned value is destroyed once it has been converted; a void result is neither
        // read nor destroyed.
        return bHasReturn ? returnedToJava(pJni, e, aRetBuffer.get(), pRetType, aRet.p) : nullptr;
    }
    catch (const BridgeError& x)
    {
        // An exception that Java code already raised says more than the bridge's own text, and a
        // new object cannot be made while one is pending, so the pending one is left in place.
        if (!pJni->ExceptionCheck())
            throwJava(pJni, e, u"com.tav.quor.orv.RuntimeException",
                      rtl::OUString::fromUtf8(x.what()), nullptr);
        return nullptr;
    }
}

// Asks the interface behind a handle for another type. The handle is turned into its Java form,
// and interfaceFromJava sends the query from there, so Java objects and foreign interfaces take
// their usual paths. Java null means the type is not offered.
jobject JNICALL nativeQuery(JNIEnv* pJni, jclass c, jlong nHandle, jstring sType)
{
    JavaEnv* pEnv = envOfClass(pJni, c);
    if (!pEnv)
        return noEnvironment(pJni);
    try
    {
        Description aType(nativeString(pJni, sType));
        if (!aType.p || aType.p->eTypeClass != typelib_TypeClass_INTERFACE)
            throw BridgeError("java bridge: unknown interface type");
        jobject oSelf = nullptr;
        {
            auto* pI = reinterpret_cast<orv_Interface*>(static_cast<std::intptr_t>(nHandle));
            oSelf = interfaceToJava(pJni, *pEnv, pI, reinterpret_cast<ITD*>(aType.p));
        }
        orv_Interface* pResult =
            interfaceFromJava(pJni, *pEnv, oSelf, reinterpret_cast<ITD*>(aType.p));
        pJni->DeleteLocalRef(oSelf);
        if (!pResult)
            return nullptr;
        jobject o = interfaceToJava(pJni, *pEnv, pResult, reinterpret_cast<ITD*>(aType.p));
        // interfaceToJava took a count for a new NativeObject, or returned the Java object itself,
        // so the count from the query is no longer needed.
        pResult->release(pResult);
        return o;
    }
    catch (const BridgeError& x)
    {
        if (!pJni->ExceptionCheck())
            throwJava(pJni, *pEnv, u"com.tav.quor.orv.RuntimeException",
                      rtl::OUString::fromUtf8(x.what()), nullptr);
        return nullptr;
    }
}

jboolean JNICALL nativeSame(JNIEnv*, jclass, jlong nFirst, jlong nSecond)
{
    // Identity is the XInterface of each.
    auto identity = [](jlong n)
    {
        auto* pI = reinterpret_cast<orv_Interface*>(static_cast<std::intptr_t>(n));
        TD* pQuery = queryMember();
        // A named reference is made for this one query and released right after the call.
        TDRef* pRef = nullptr;
        typelib_typedescriptionreference_newByAsciiName(&pRef, typelib_TypeClass_INTERFACE,
                                                        "com.tav.quor.orv.XInterface");
        void* aArgs[1] = {&pRef};
        orv_Any aRet, aExc;
        orv_Any* pExc = &aExc;
        pI->pDispatcher(pI, pQuery, &aRet, aArgs, &pExc);
        typelib_typedescriptionreference_release(pRef);
        if (pExc)
        {
            // If the query fails, the interface's own address serves as its identity, so it equals
            // just itself.
            orv_any_destruct(pExc, nullptr);
            return static_cast<void*>(pI);
        }
        // Used only as an address to compare; it is not followed once the any is destroyed. For
        // the bridge's proxies the address cannot be reused meanwhile, because each proxy holds
        // its identity proxy.
        void* pId = aRet.pType->eTypeClass == typelib_TypeClass_INTERFACE
                        ? *static_cast<void**>(aRet.pData)
                        : static_cast<void*>(pI);
        orv_any_destruct(&aRet, nullptr);
        return pId;
    };
    // Equal handles are settled without a call into the component. Otherwise two interfaces of
    // different types on one object have different handles but the same XInterface.
    return nFirst == nSecond || identity(nFirst) == identity(nSecond) ? JNI_TRUE : JNI_FALSE;
}

void JNICALL nativeRelease(JNIEnv*, jclass, jlong nHandle)
{
    // Gives back the count interfaceToJava took when it made the NativeObject. The handle must not
    // be used afterwards, and a second release of it would take a count that belongs to someone
    // else.
    auto* pI = reinterpret_cast<orv_Interface*>(static_cast<std::intptr_t>(nHandle));
    pI->release(pI);
}

// --- set-up ---------------------------------------------------------------------------------

jmethodID staticMethod(JNIEnv* pJni, jclass c, const char* pName, const char* pSig)
{
    jmethodID m = pJni->GetStaticMethodID(c, pName, pSig);
    check(pJni, pName);
    return m;
}

jmethodID method(JNIEnv* pJni, jclass c, const char* pName, const char* pSig)
{
    jmethodID m = pJni->GetMethodID(c, pName, pSig);
    check(pJni, pName);
    return m;
}

// Fills the record's classes, ids and natives, and throws a BridgeError at the first one missing.
// The classes come first because the ids are looked up in them.
void setUp(JNIEnv* pJni, JavaEnv& e)
{
    jobject pLoader = e.pOrvMachine->getClassLoader();
    e.cNativeObject = loadClass(pJni, pLoader, "com.tav.quor.bridge.jni.NativeObject");
    e.cOrvException = loadClass(pJni, pLoader, "com.tav.quor.bridge.jni.OrvException");
    e.cBridge = loadClass(pJni, pLoader, "com.tav.quor.bridge.jni.Bridge");
    e.cBoolean = systemClass(pJni, "java/lang/Boolean");
    e.cByte = systemClass(pJni, "java/lang/Byte");
    e.cShort = systemClass(pJni, "java/lang/Short");
    e.cInteger = systemClass(pJni, "java/lang/Integer");
    e.cLong = systemClass(pJni, "java/lang/Long");
    e.cFloat = systemClass(pJni, "java/lang/Float");
    e.cDouble = systemClass(pJni, "java/lang/Double");
    e.cCharacter = systemClass(pJni, "java/lang/Character");
    e.cString = systemClass(pJni, "java/lang/String");
    e.cNumber = systemClass(pJni, "java/lang/Number");
    e.cObject = systemClass(pJni, "java/lang/Object");
    // The array classes are named by their JNI descriptors, since arrays have no plain class name
    // for FindClass.
    e.cObjectArray = systemClass(pJni, "[Ljava/lang/Object;");
    e.cStringArray = systemClass(pJni, "[Ljava/lang/String;");
    e.cByteArray = systemClass(pJni, "[B");
    e.mNativeNew = method(pJni, e.cNativeObject, "<init>", "(JLjava/lang/String;)V");
    // The field is a Java long, 64 bits wide, which is why pointers pass through intptr_t and
    // jlong on their way in and out.
    e.fHandle = pJni->GetFieldID(e.cNativeObject, "handle", "J");
    check(pJni, "NativeObject.handle");
    e.mExcNew = method(pJni, e.cOrvException, "<init>",
                       "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/Object;)V");
    e.mExcType = method(pJni, e.cOrvException, "getTypeName", "()Ljava/lang/String;");
    e.mExcContext = method(pJni, e.cOrvException, "getContext", "()Ljava/lang/Object;");
    e.mGetMessage = method(pJni, e.cOrvException, "getMessage", "()Ljava/lang/String;");
    e.mTypesOf =
        staticMethod(pJni, e.cBridge, "typesOf", "(Ljava/lang/Object;)[Ljava/lang/String;");
    e.mInvoke =
        staticMethod(pJni, e.cBridge, "invoke",
                     "(Ljava/lang/Object;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;");
    e.mFromNative = staticMethod(pJni, e.cBridge, "fromNative",
                                 "(Lcom/tav/quor/bridge/jni/NativeObject;)Ljava/lang/Object;");
    e.mNativeOf = staticMethod(pJni, e.cBridge, "nativeOf",
                               "(Ljava/lang/Object;)Lcom/tav/quor/bridge/jni/NativeObject;");
    e.mDescribe =
        staticMethod(pJni, e.cBridge, "describe", "(Ljava/lang/Throwable;)Ljava/lang/String;");
    e.mBooleanOf = staticMethod(pJni, e.cBoolean, "valueOf", "(Z)Ljava/lang/Boolean;");
    e.mByteOf = staticMethod(pJni, e.cByte, "valueOf", "(B)Ljava/lang/Byte;");
    e.mShortOf = staticMethod(pJni, e.cShort, "valueOf", "(S)Ljava/lang/Short;");
    e.mIntegerOf = staticMethod(pJni, e.cInteger, "valueOf", "(I)Ljava/lang/Integer;");
    e.mLongOf = staticMethod(pJni, e.cLong, "valueOf", "(J)Ljava/lang/Long;");
    e.mFloatOf = staticMethod(pJni, e.cFloat, "valueOf", "(F)Ljava/lang/Float;");
    e.mDoubleOf = staticMethod(pJni, e.cDouble, "valueOf", "(D)Ljava/lang/Double;");
    e.mCharOf = staticMethod(pJni, e.cCharacter, "valueOf", "(C)Ljava/lang/Character;");
    e.mBooleanValue = method(pJni, e.cBoolean, "booleanValue", "()Z");
    // Looked up in Number, so the one id serves Byte, Short, Integer, Long and every other
    // subclass. This is what lets integerOf accept any of them.
    e.mLongValue = method(pJni, e.cNumber, "longValue", "()J");
    e.mDoubleValue = method(pJni, e.cNumber, "doubleValue", "()D");
    e.mCharValue = method(pJni, e.cCharacter, "charValue", "()C");
    // The names and signatures must match the native methods NativeObject declares. The functions
    // take a class and not an object, so the methods have to be static there.
    static const JNINativeMethod aNatives[] = {
        {const_cast<char*>("call"),
         const_cast<char*>(
             "(JLjava/lang/String;Ljava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
         reinterpret_cast<void*>(nativeCall)},
        {const_cast<char*>("query"), const_cast<char*>("(JLjava/lang/String;)Ljava/lang/Object;"),
         reinterpret_cast<void*>(nativeQuery)},
        {const_cast<char*>("same"), const_cast<char*>("(JJ)Z"),
         reinterpret_cast<void*>(nativeSame)},
        {const_cast<char*>("release"), const_cast<char*>("(J)V"),
         reinterpret_cast<void*>(nativeRelease)},
    };
    // The count must equal the number of entries in the table. Once this succeeds, Java code can
    // call the four functions.
    if (pJni->RegisterNatives(e.cNativeObject, aNatives, 4) != 0)
        check(pJni, "RegisterNatives");
}

} // namespace

extern "C"
{
    SAL_DLLPUBLIC_EXPORT void SAL_CALL orv_initEnvironment(orv_Environment* pEnvironment)
    {
        // The context is the machine that the environment stands for. Without one there is nothing
        // to set up, and orv_ext_getMapping will find no record for it.
        auto* pMachine = static_cast<jvmaccess::OrvVirtualMachine*>(pEnvironment->pContext);
        if (!pMachine)
            return;
        // Held during the whole set-up, so two threads that initialise environments for the same
        // machine cannot both make a record; the second waits and then finds the first one's.
        std::lock_guard aGuard(g_aEnvMutex);
        if (g_aEnvs.count(pMachine))
            return; // a new environment record for a machine met before
        auto* p = new JavaEnv;
        p->pOrvMachine = pMachine;
        p->xMachine = pMachine->getVirtualMachine();
        p->aJava2Orv.acquire = mappingAcquire;
        p->aJava2Orv.release = mappingRelease;
        p->aJava2Orv.mapInterface = mapJava2Orv;
        // The link back to the record must be set before the mapping is handed out, since the map
        // functions follow it without a test.
        p->aJava2Orv.pEnv = p;
        p->aOrv2Java.acquire = mappingAcquire;
        p->aOrv2Java.release = mappingRelease;
        p->aOrv2Java.mapInterface = mapOrv2Java;
        p->aOrv2Java.pEnv = p;
        try
        {
            jvmaccess::VirtualMachine::AttachGuard aAttach(p->xMachine);
            setUp(aAttach.getEnvironment(), *p);
        }
        catch (const std::exception&)
        {
            // Without the bridge's classes the environment maps nothing.
            delete p;
            return;
        }
        pMachine->acquire(); // the record and the machine stay for the process
        // Entered only after the set-up has succeeded, so a record that is found here has all its
        // classes and ids.
        g_aEnvs[pMachine] = p;
    }

    SAL_DLLPUBLIC_EXPORT void SAL_CALL orv_ext_getMapping(orv_Mapping** ppMapping,
                                                          orv_Environment* pFrom,
                                                          orv_Environment* pTo)
    {
        // A mapping passed in is released and cleared first. The result then stays null for a pair
        // of environments that has no mapping here or a machine without a record.
        if (*ppMapping)
        {
            (*ppMapping)->release(*ppMapping);
            *ppMapping = nullptr;
        }
        // Only the "orv" environment without a context counts as the binary side.
        auto isOrv = [](orv_Environment* p)
        { return rtl::OUString(p->pTypeName) == u"orv" && !p->pContext; };
        auto isJava = [](orv_Environment* p) { return rtl::OUString(p->pTypeName) == u"java"; };
        std::lock_guard aGuard(g_aEnvMutex);
        auto find = [](orv_Environment* p)
        {
            auto it = g_aEnvs.find(static_cast<jvmaccess::OrvVirtualMachine*>(p->pContext));
            return it == g_aEnvs.end() ? nullptr : it->second;
        };
        if (isJava(pFrom) && isOrv(pTo))
        {
            // The address of a member of the record is handed out as it is. No count is needed,
            // because the record stays for the process.
            if (JavaEnv* p = find(pFrom))
                *ppMapping = &p->aJava2Orv;
        }
        else if (isOrv(pFrom) && isJava(pTo))
        {
            if (JavaEnv* p = find(pTo))
                *ppMapping = &p->aOrv2Java;
        }
    }
}
