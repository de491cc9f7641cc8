// The Java virtual machine as the database drivers reach it, and whether a class can be found.
#include <dbcommon/javavm.hxx>

namespace connectivity
{

rtl::Reference<jvmaccess::VirtualMachine>
getJavaVM(const orv::Reference<lang::XMultiServiceFactory>&, std::string* pError)
{
    // The settings come from the environment, not from the factory's configuration.
    return jvmaccess::VirtualMachine::get(pError);
}

bool existsJavaClassByName(const rtl::Reference<jvmaccess::VirtualMachine>& xVM,
                           const rtl::OUString& rClassName)
{
    if (!xVM.is() || rClassName.isEmpty())
        return false;
    jvmaccess::VirtualMachine::AttachGuard aGuard(xVM);
    JNIEnv* pEnv = aGuard.getEnvironment();
    rtl::OString sName = rClassName.replace('.', '/').toUtf8();
    jclass pClass = pEnv->FindClass(sName.getStr());
    if (pEnv->ExceptionCheck())
        pEnv->ExceptionClear();
    if (!pClass)
        return false;
    pEnv->DeleteLocalRef(pClass);
    return true;
}

} // namespace connectivity
