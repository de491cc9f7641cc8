// The Python bridge's runtime as other libraries use it: counted Python references, the
// per-interpreter runtime with its value conversions, and the guards that enter and leave the
// interpreter from component-model threads.
#pragma once

#include <Python.h>

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <sal/types.h>

#include <cstddef>

#define PYORV_DLLPUBLIC __attribute__((visibility("default")))

namespace pyorv
{
// A counted reference to a Python object (may be null). Touch only with the interpreter lock.
class PyRef
{
public:
    PyRef() noexcept = default;
    PyRef(PyObject* p) noexcept : m_p(p) { Py_XINCREF(m_p); }
    PyRef(PyObject* p, sal_NoAcquire) noexcept : m_p(p) {}
    PyRef(const PyRef& r) noexcept : m_p(r.m_p) { Py_XINCREF(m_p); }
    PyRef(PyRef&& r) noexcept : m_p(r.m_p) { r.m_p = nullptr; }
    ~PyRef() { Py_XDECREF(m_p); }

    PyRef& operator=(const PyRef& r) noexcept
    {
        PyObject* pOld = m_p;
        Py_XINCREF(r.m_p);
        m_p = r.m_p;
        Py_XDECREF(pOld);
        return *this;
    }
    PyRef& operator=(PyRef&& r) noexcept
    {
        if (this != &r)
        {
            PyObject* pOld = m_p;
            m_p = r.m_p;
            r.m_p = nullptr;
            Py_XDECREF(pOld);
        }
        return *this;
    }

    PyObject* get() const noexcept { return m_p; }
    PyObject* getAcquired() const noexcept
    {
        Py_XINCREF(m_p);
        return m_p;
    }
    void scratch() noexcept { m_p = nullptr; }
    bool is() const noexcept { return m_p != nullptr; }
    bool operator==(const PyRef& r) const noexcept { return m_p == r.m_p; }

    struct Hash
    {
        std::size_t operator()(const PyRef& r) const noexcept
        {
            return reinterpret_cast<std::size_t>(r.m_p);
        }
    };

private:
    PyObject* m_p = nullptr;
};

enum ConversionMode
{
    ACCEPT_ANY_WRAPPER = 0,
    REJECT_ANY_WRAPPER = 1
};

struct stRuntimeImpl;

// A handle on the runtime of the current interpreter (the caller holds the interpreter lock).
class PYORV_DLLPUBLIC Runtime
{
public:
    // Throws RuntimeException when the interpreter has no runtime.
    Runtime();
    ~Runtime();
    Runtime(const Runtime&);
    Runtime& operator=(const Runtime&);

    static void initialize(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
    static void finalize();
    static bool isInitialized();

    PyRef any2PyObject(const com::tav::quor::orv::Any& rValue) const;
    com::tav::quor::orv::Any pyObject2Any(const PyRef& rObject,
                                          ConversionMode eMode = REJECT_ANY_WRAPPER) const;
    com::tav::quor::orv::Any extractOrvException(const PyRef& rType, const PyRef& rValue,
                                                 const PyRef& rTraceback) const;

    stRuntimeImpl* getImpl() const noexcept { return m_pImpl; }

private:
    stRuntimeImpl* m_pImpl = nullptr;
};

// Throws InvocationTargetException when a Python error is pending (and clears it).
PYORV_DLLPUBLIC void raiseInvocationTargetExceptionWhenNeeded(const Runtime& rRuntime);

// Enters the interpreter from a thread that holds no thread state: a fresh one for the
// duration, the interpreter lock taken and the numeric locale "C".
class PYORV_DLLPUBLIC PyThreadAttach
{
public:
    explicit PyThreadAttach(PyInterpreterState* pInterpreter);
    ~PyThreadAttach();
    PyThreadAttach(const PyThreadAttach&) = delete;
    PyThreadAttach& operator=(const PyThreadAttach&) = delete;

private:
    PyThreadState* m_pThreadState;
    const char* m_pOuterNumericLocale = nullptr; // that of an attach this one is inside
};

// Leaves the interpreter for the duration (releases the lock, restores the process locale).
class PYORV_DLLPUBLIC PyThreadDetach
{
public:
    PyThreadDetach();
    ~PyThreadDetach();
    PyThreadDetach(const PyThreadDetach&) = delete;
    PyThreadDetach& operator=(const PyThreadDetach&) = delete;

private:
    PyThreadState* m_pThreadState;
};

} // namespace pyorv
