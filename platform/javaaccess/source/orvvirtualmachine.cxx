// The Java virtual machine held together with the class loader of the office's own Java classes.
#include <javaaccess/orvvirtualmachine.hxx>
#include <cppo/exception.hxx>

namespace jvmaccess
{

OrvVirtualMachine::OrvVirtualMachine(const rtl::Reference<VirtualMachine>& rMachine,
                                     jobject pClassLoader)
    : m_xMachine(rMachine), m_pClassLoader(nullptr)
{
    try
    {
        VirtualMachine::AttachGuard aGuard(m_xMachine);
        m_pClassLoader = aGuard.getEnvironment()->NewGlobalRef(pClassLoader);
    }
    catch (const VirtualMachine::AttachGuard::CreationException& e)
    {
        throw std::runtime_error(e.what());
    }
}

OrvVirtualMachine::~OrvVirtualMachine()
{
    if (!m_pClassLoader)
        return;
    try
    {
        VirtualMachine::AttachGuard aGuard(m_xMachine);
        aGuard.getEnvironment()->DeleteGlobalRef(m_pClassLoader);
    }
    catch (const VirtualMachine::AttachGuard::CreationException&)
    {
        // The machine cannot be reached any more: the reference goes with it.
        cppo::logDroppedException();
    }
}

} // namespace jvmaccess
