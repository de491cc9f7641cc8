// The Java virtual machine together with the class loader of the office's own Java classes:
// what the Java bridge environment "java" is keyed on.

#pragma once

#include <javaaccess/virtualmachine.hxx>

#include <atomic>

namespace jvmaccess
{

class SAL_DLLPUBLIC OrvVirtualMachine
{
public:
    /** Keeps a global reference to pClassLoader (a java.lang.ClassLoader); throws
        std::runtime_error when the machine cannot be attached to. */
    OrvVirtualMachine(const rtl::Reference<VirtualMachine>& rMachine, jobject pClassLoader);
    OrvVirtualMachine(const OrvVirtualMachine&) = delete;
    OrvVirtualMachine& operator=(const OrvVirtualMachine&) = delete;

    const rtl::Reference<VirtualMachine>& getVirtualMachine() const { return m_xMachine; }
    /** A global reference, valid as long as this object. */
    jobject getClassLoader() const { return m_pClassLoader; }

    void acquire() { ++m_nRefCount; }
    void release()
    {
        if (--m_nRefCount == 0)
            delete this;
    }

private:
    ~OrvVirtualMachine();

    rtl::Reference<VirtualMachine> m_xMachine;
    jobject m_pClassLoader;
    std::atomic<long> m_nRefCount{0};
};

} // namespace jvmaccess
