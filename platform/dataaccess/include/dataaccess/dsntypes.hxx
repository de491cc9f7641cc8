// The kinds of data source by their connection URL: each kind's URL prefix, the kind of a URL,
// and a URL without its kind's prefix.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <orv/Reference.hxx>

namespace dataaccess
{

/** The kinds of data source; the administration dialogs and the data source metadata key their
    settings by these numbers. */
enum DATASOURCE_TYPE
{
    DST_MSACCESS = 1,
    DST_MYSQL_ODBC = 2,
    DST_MYSQL_JDBC = 3,
    DST_ORACLE_JDBC = 4,
    DST_ADABAS = 5,
    DST_CALC = 6,
    DST_DBASE = 7,
    DST_FLAT = 8,
    DST_JDBC = 9,
    DST_ODBC = 10,
    DST_ADO = 11,
    DST_MOZILLA = 12,
    DST_THUNDERBIRD = 13,
    DST_LDAP = 14,
    DST_OUTLOOK = 15,
    DST_OUTLOOKEXP = 16,
    DST_EVOLUTION = 17,
    DST_EVOLUTION_GROUPWISE = 18,
    DST_EVOLUTION_LDAP = 19,
    DST_KAB = 20,
    DST_MACAB = 21,
    DST_MSACCESS_2007 = 22,
    DST_EMBEDDED_HSQLDB = 23,
    DST_MYSQL_NATIVE = 24,
    DST_USERDEFINE1 = 25,
    DST_USERDEFINE10 = 34,
    DST_UNKNOWN = 35
};

class ODsnTypeCollection
{
public:
    /** The user-defined drivers of the office's configuration become the kinds 25 to 34, in
        the order of their names; the ones registered before are forgotten. A driver without a
        prefix, or with one another kind has, is left out. Every collection sees them. */
    static void initUserDriverTypes(
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    /** The next free user-defined kind for that prefix and name; DST_UNKNOWN when all ten are
        taken, the prefix is empty or another kind has it already. */
    static DATASOURCE_TYPE registerUserDriverType(const rtl::OUString& rPrefix,
                                                  const rtl::OUString& rDisplayName);
    static void clearUserDriverTypes();
    /** The name a person knows the kind by; empty for a kind that has none. */
    rtl::OUString getTypeDisplayName(DATASOURCE_TYPE eType) const;

    /** The kind whose prefix starts the URL, the longest such prefix winning (ASCII case
        ignored); DST_UNKNOWN when none does. */
    DATASOURCE_TYPE getType(const rtl::OUString& rURL) const;
    /** The URL prefix of a kind; empty for a kind without one. */
    rtl::OUString getDatasourcePrefix(DATASOURCE_TYPE eType) const;
    /** The URL without the prefix of its kind; unchanged when its kind is unknown. */
    rtl::OUString cutPrefix(const rtl::OUString& rURL) const;
    /** The database name, host and port a URL of a server kind names: MySQL ("host:port/name"),
        Oracle ("@host:port:name"), LDAP ("host:port", the host its database too) and Adabas
        ("host:name"). What the URL
        does not name is left as it was (the port -1 when the caller starts it so); a port that
        is no number is no port. */
    void extractHostNamePort(const rtl::OUString& rURL, rtl::OUString& rDatabaseName,
                             rtl::OUString& rHostName, sal_Int32& rPort) const;
    /** Whether the kind's URL names a file or folder after its prefix: Access, spreadsheet,
        dBASE and text. */
    bool isFileSystemBased(DATASOURCE_TYPE eType) const;
    /** Whether the settings pages offer to browse for the kind's URL: the file and folder
        kinds, ODBC, Adabas, ADO and the Mozilla and Thunderbird profiles. */
    bool supportsBrowsing(DATASOURCE_TYPE eType) const;
};

} // namespace dataaccess
