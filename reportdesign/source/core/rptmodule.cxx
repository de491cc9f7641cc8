// The report module's clients and texts.
#include "undoactions.hxx"

#include <osl/mutex.hxx>

namespace rptui
{
namespace
{
osl::Mutex& moduleMutex()
{
    static osl::Mutex s_aMutex;
    return s_aMutex;
}
sal_Int32 s_nClients = 0;
} // namespace

void OModule::registerClient()
{
    osl::MutexGuard aGuard(moduleMutex());
    ++s_nClients;
}

void OModule::revokeClient()
{
    osl::MutexGuard aGuard(moduleMutex());
    --s_nClients;
}

sal_Int32 OModule::getClientCount()
{
    osl::MutexGuard aGuard(moduleMutex());
    return s_nClients;
}

// The module has no resource file of its own yet; its texts live here.
rtl::OUString OModule::getString(sal_uInt16 nId)
{
    switch (nId)
    {
    case RID_STR_UNDO_PROPERTY:
        return u"Change property '#'";
    case RID_STR_UNDO_NEW_CONTROL:
        return u"Insert control";
    case RID_STR_UNDO_DELETE_CONTROL:
        return u"Delete control";
    case RID_STR_UNDO_FUNCTION:
        return u"Change function";
    default:
        return rtl::OUString();
    }
}

} // namespace rptui
