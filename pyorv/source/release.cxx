// Releasing Python references from any thread, the call log, and text conversions.

#include "pyorv_impl.hxx"

#include <osl/thread.hxx>
#include <osl/time.h>
#include <rtl/ustrbuf.hxx>

#include <cinttypes>

namespace pyorv
{
using rtl::OUString;

// A plain bool with a constant initial value has no destructor, so it can still be read after this
// file's static objects are gone.
bool g_destructorsOfStaticObjectsHaveBeenCalled = false;

namespace
{
struct StaticDestructorGuard
{
    // Runs during static destruction. From then on decreaseRefCount starts no thread, and a
    // GCThread that begins late returns without touching Python.
    ~StaticDestructorGuard() { g_destructorsOfStaticObjectsHaveBeenCalled = true; }
};
StaticDestructorGuard guard;

// Drops one reference to a Python object on a thread of its own, under the lock of the
// interpreter the object belongs to; deletes itself when done.
class GCThread : public osl::Thread
{
public:
    GCThread(PyInterpreterState* pInterpreter, PyObject* pObject)
        : m_pObject(pObject), m_pInterpreter(pInterpreter)
    {
    }

protected:
    // An early return leaves the reference undropped, so the object stays in memory; onTerminated
    // still frees the thread object.
    void run() override
    {
        // An interpreter that is shutting down takes no new thread states.
        if (g_destructorsOfStaticObjectsHaveBeenCalled || _Py_IsFinalizing() ||
            foreignThreadsClosed())
            return;
        try
        {
            // The interpreter lock must be held before any Python object is touched. A refused
            // attach arrives as a RuntimeException, which is caught below so that it does not
            // leave the thread function.
            PyThreadAttach aGuard(m_pInterpreter);
            {
                // The inner scope ends the Runtime while the thread is still attached to the
                // interpreter.
                Runtime aRuntime;
                // The cache entry goes first, while the reference dropped on the next line still
                // keeps the object alive for the lookup.
                aRuntime.getImpl()->cargo->adaptersByObject.erase(PyRef(m_pObject));
                Py_DECREF(m_pObject);
            }
        }
        catch (const orv::RuntimeException& e)
        {
            std::fprintf(stderr, "Leaking python objects bridged to ORV for reason %s\n",
                         toUtf8(e.Message).c_str());
        }
    }
    void onTerminated() override { delete this; }

private:
    // Held as a raw pointer, so that deleting the thread object never changes a Python reference
    // count outside the lock.
    PyObject* m_pObject;
    PyInterpreterState* m_pInterpreter;
};

// Names the level of the message, not the configured one: 0 is NONE, 1 is CALL, anything else
// ARGS.
const char* levelName(sal_Int32 nLevel)
{
    switch (nLevel)
    {
    case 0:
        return "NONE";
    case 1:
        return "CALL";
    default:
        return "ARGS";
    }
}

// Closes a bracket that pPrefix has to open: prefix "x[", address 0x1f and method "foo" give
// "x[1f].foo".
void appendHead(rtl::OUStringBuffer& rBuf, const char* pPrefix, const void* pAddress,
                const OUString& rMethod)
{
    rBuf.appendAscii(pPrefix);
    rBuf.append(
        OUString::number(static_cast<sal_Int64>(reinterpret_cast<std::intptr_t>(pAddress)), 16));
    rBuf.append(u"].");
    rBuf.append(rMethod);
}
} // namespace

// Takes over one reference from the caller and returns without waiting for it to be dropped. The
// caller needs no interpreter lock here, since only the new thread touches the object.
void decreaseRefCount(PyInterpreterState* pInterpreter, PyObject* pObject)
{
    if (g_destructorsOfStaticObjectsHaveBeenCalled)
        return;
    // The thread deletes itself; one that cannot start leaves the reference in place.
    auto* pThread = new GCThread(pInterpreter, pObject);
    if (!pThread->create())
        delete pThread;
}

// Accepts a null cargo. Levels are cumulative: a logLevel of 2 passes messages of level 1 and 2, a
// logLevel of 1 only the former.
bool isLog(const RuntimeCargo* pCargo, sal_Int32 nLevel)
{
    return pCargo && pCargo->logStream && pCargo->logLevel >= nLevel;
}

void log(const RuntimeCargo* pCargo, sal_Int32 nLevel, const char* pText)
{
    if (!isLog(pCargo, nLevel))
        return;
    TimeValue aSystem{}, aLocal{};
    oslDateTime aDate{};
    osl_getSystemTime(&aSystem);
    osl_getLocalTimeFromSystemTime(&aSystem, &aLocal);
    osl_getDateTimeFromTimeValue(&aLocal, &aDate);
    // Nanoseconds are cut down to milliseconds and padded to three digits: 45000000 prints as 045.
    std::fprintf(pCargo->logStream, "%4i-%02i-%02i %02i:%02i:%02i,%03lu [%s,tid %ld]: %s\n",
                 aDate.Year, aDate.Month, aDate.Day, aDate.Hours, aDate.Minutes, aDate.Seconds,
                 static_cast<unsigned long>(aDate.NanoSeconds / 1000000), levelName(nLevel),
                 static_cast<long>(osl_getThreadIdentifier(nullptr)), pText);
}

void log(const RuntimeCargo* pCargo, sal_Int32 nLevel, const OUString& rText)
{
    // The converted temporary lives until the end of this statement, so the pointer stays valid
    // throughout the inner call.
    log(pCargo, nLevel, rtl::OUStringToOString(rText, osl_getThreadTextEncoding()).getStr());
}

void logCall(const RuntimeCargo* pCargo, const char* pPrefix, const void* pAddress,
             const OUString& rMethod, const orv::Sequence<orv::Any>& rArgs)
{
    rtl::OUStringBuffer aBuf(128);
    appendHead(aBuf, pPrefix, pAddress, rMethod);
    aBuf.append(u"(");
    // Arguments are rendered only at level 2; at level 1 the line shows empty parentheses even for
    // a call that has some.
    if (isLog(pCargo, 2))
        for (sal_Int32 i = 0; i < rArgs.getLength(); ++i)
        {
            if (i > 0)
                aBuf.append(u", ");
            aBuf.append(val2str(rArgs[i].getValue(), rArgs[i].getValueTypeRef(), 1));
        }
    aBuf.append(u")");
    // Logged at level 1 even with arguments included, so the line is labelled CALL in both cases.
    log(pCargo, 1, aBuf.makeStringAndClear());
}

void logReply(const RuntimeCargo* pCargo, const char* pPrefix, const void* pAddress,
              const OUString& rMethod, const orv::Any& rReturn,
              const orv::Sequence<orv::Any>& rOutValues)
{
    rtl::OUStringBuffer aBuf(128);
    appendHead(aBuf, pPrefix, pAddress, rMethod);
    aBuf.append(u"()=");
    if (isLog(pCargo, 2))
    {
        // The return value comes first, then the out values, separated by commas; at level 1
        // nothing follows the equals sign.
        aBuf.append(val2str(rReturn.getValue(), rReturn.getValueTypeRef(), 1));
        for (const orv::Any& rOut : rOutValues)
        {
            aBuf.append(u", ");
            aBuf.append(val2str(rOut.getValue(), rOut.getValueTypeRef(), 1));
        }
    }
    log(pCargo, 1, aBuf.makeStringAndClear());
}

void logException(const RuntimeCargo* pCargo, const char* pPrefix, const void* pAddress,
                  const OUString& rMethod, const void* pData,
                  typelib_TypeDescriptionReference* pType)
{
    // Leaves before the exception is rendered. Unlike call arguments, its value is written at
    // level 1 already.
    if (!isLog(pCargo, 1))
        return;
    rtl::OUStringBuffer aBuf(128);
    appendHead(aBuf, pPrefix, pAddress, rMethod);
    aBuf.append(u" = ");
    aBuf.append(val2str(pData, pType, 1));
    log(pCargo, 1, aBuf.makeStringAndClear());
}

PyRef ustring2PyString(const OUString& rText)
{
    // Python's str is text: the characters pass whole (the 8-bit form had no place here).
    return ustring2PyUnicode(rText);
}

PyRef ustring2PyUnicode(const OUString& rText)
{
    // With the order given explicitly, a leading U+FEFF is kept as a character instead of being
    // consumed as a byte order mark.
    int nByteOrder = -1; // little endian, as char16_t is here
    // The length is in bytes, two per UTF-16 unit. "surrogatepass" lets an unpaired surrogate
    // through, which strict decoding would reject.
    PyObject* p = PyUnicode_DecodeUTF16(reinterpret_cast<const char*>(rText.getStr()),
                                        static_cast<Py_ssize_t>(rText.getLength()) * 2,
                                        "surrogatepass", &nByteOrder);
    // Takes over the new reference without adding another. If decoding failed, the result is empty
    // and the Python error is still set.
    return PyRef(p, SAL_NO_ACQUIRE);
}

OUString pyString2ustring(PyObject* pObject)
{
    if (PyUnicode_Check(pObject))
    {
        // The "-le" codec writes no byte order mark, so the bytes are exactly the text's units.
        PyRef aBytes(PyUnicode_AsEncodedString(pObject, "utf-16-le", "surrogatepass"),
                     SAL_NO_ACQUIRE);
        if (!aBytes.is())
        {
            // The failure travels on as a C++ exception, so the Python error must not stay pending
            // beside it.
            PyErr_Clear();
            throwRuntime(u"pyorv: text cannot be converted to a component string");
        }
        // Counts UTF-16 units, not characters: one character beyond U+FFFF encodes to 4 bytes and
        // gives a length of 2.
        return OUString(reinterpret_cast<const sal_Unicode*>(PyBytes_AS_STRING(aBytes.get())),
                        static_cast<sal_Int32>(PyBytes_GET_SIZE(aBytes.get()) / 2));
    }
    if (PyBytes_Check(pObject))
        return rtl::OStringToOUString(
            rtl::OString(PyBytes_AS_STRING(pObject),
                         static_cast<sal_Int32>(PyBytes_GET_SIZE(pObject))),
            osl_getThreadTextEncoding());
    throwRuntime(u"pyorv: expected a str");
}

} // namespace pyorv
