// The library's exports: the connection question and the build information.
#include "routetable.hxx"

#include <sal/types.h>

extern "C"
{

    /** Whether the system reports an internet connection: a default route over a live interface.
        Asks nothing of the network itself and keeps no state. */
    SAL_DLLPUBLIC_EXPORT sal_Bool hasInternetConnection()
    {
        try
        {
            return netcheck::SystemReportsConnection() ? sal_True : sal_False;
        }
        catch (...)
        {
            // a C caller cannot take an exception: a failed check reads as no connection
            return sal_False;
        }
    }

    SAL_DLLPUBLIC_EXPORT const char* GetVersionInfo()
    {
        return "netcheck 1.0 (quor connection test)";
    }
}
