// The process's one Java virtual machine: started in-process through JNI from the JDK that the
// settings name, and the attaching of threads to it.

#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <jni.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace jvmaccess
{

/** Where the virtual machine comes from. Read from the environment by fromEnvironment:
    QUOR_JAVA_HOME (the JDK or JRE installation; default /usr/lib/jvm/java-17-openjdk-amd64),
    QUOR_JAVA_CLASSPATH (the machine's own class path, ':'-separated paths) and
    QUOR_JAVA_OPTIONS (further options, separated by spaces). */
struct JavaSettings
{
    std::string sJavaHome;
    std::string sClassPath;
    std::vector<std::string> aOptions;

    static JavaSettings fromEnvironment();
};

class SAL_DLLPUBLIC VirtualMachine
{
public:
    /** Attaches the calling thread for the guard's lifetime; a thread that was attached
        already keeps its attachment and is not detached by the guard. */
    class SAL_DLLPUBLIC AttachGuard
    {
    public:
        class CreationException : public std::runtime_error
        {
        public:
            using std::runtime_error::runtime_error;
        };

        /** Throws CreationException when the thread cannot be attached. */
        explicit AttachGuard(const rtl::Reference<VirtualMachine>& rMachine);
        ~AttachGuard();
        AttachGuard(const AttachGuard&) = delete;
        AttachGuard& operator=(const AttachGuard&) = delete;

        JNIEnv* getEnvironment() const { return m_pEnvironment; }

    private:
        rtl::Reference<VirtualMachine> m_xMachine;
        JNIEnv* m_pEnvironment = nullptr;
        bool m_bDetach = false;
    };

    /** The process's machine, started on the first call with the settings from the
        environment. Empty when it cannot be had; rError then names the cause. A failed start
        is final for the process (JNI allows one machine per process). */
    static rtl::Reference<VirtualMachine> get(std::string* pError = nullptr);

    /** As get, with explicit settings for the first start (ignored once a machine runs). */
    static rtl::Reference<VirtualMachine> get(const JavaSettings& rSettings,
                                              std::string* pError = nullptr);

    JavaVM* getJavaVM() const { return m_pVM; }
    /** The JNI version the machine was created with. */
    jint getVersion() const { return m_nVersion; }

    void acquire() { ++m_nRefCount; }
    void release()
    {
        // The machine itself lives for the process; only the count goes.
        --m_nRefCount;
    }

private:
    VirtualMachine(JavaVM* pVM, jint nVersion) : m_pVM(pVM), m_nVersion(nVersion) {}

    JavaVM* m_pVM;
    jint m_nVersion;
    std::atomic<long> m_nRefCount{0};
};

/** Class path texts: entries separated by spaces, each a file URL ("file:...") or an absolute
    system path, optionally behind "vnd.tav.quor.expand:" with $ORIGIN for the program
    directory. */
class SAL_DLLPUBLIC ClassPath
{
public:
    /** A new local reference to a java.net.URL[] of the entries, or null when an entry is no
        usable URL (a Java exception may then be pending). The context is not consulted: of the
        office's path macros only $ORIGIN is expanded. */
    static jobjectArray doTranslateToUrls(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rContext,
        JNIEnv* pEnvironment, const rtl::OUString& rClassPath);

    /** A new local reference to the class, loaded by a new class loader over the class path,
        or null with the Java exception pending. Entries "vnd.tav.quor.expand:..." have $ORIGIN
        replaced by the program directory. */
    static jclass doLoadClass(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rContext,
        JNIEnv* pEnvironment, const rtl::OUString& rClassPath, const rtl::OUString& rClassName);
};

} // namespace jvmaccess
