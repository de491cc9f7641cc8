// The connection base the drivers share: its property map, its statements, and disposing them with
// it.
#include <dbcommon/metaconnection.hxx>

#include <dbcommon/dbexception.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <cppo/tunnel.hxx>
#include <rtl/textcvt.h>

namespace connectivity
{

// Holds what driver connections have in common, and a separate table that links text encodings
// with charset names. A connection lists its statements by weak reference through addStatement(),
// so it does not keep them alive, yet disposing() can still reach and dispose those that remain.
// The charset table is filled in its constructor; the lookup by name first turns the name into an
// encoding and then uses the lookup by encoding.
OMetaConnection::OMetaConnection() : OMetaConnection_BASE(m_aMutex) {}

// The map is a local static, made on the first call and shared by all connections.
dbtools::OPropertyMap& OMetaConnection::getPropMap()
{
    static dbtools::OPropertyMap s_aMap;
    return s_aMap;
}

void OMetaConnection::addStatement(const orv::Reference<orv::XInterface>& xStatement)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Drop the entries of statements that are gone, so the list does not grow without bound.
    std::erase_if(m_aStatements, [](const orv::WeakReferenceHelper& r) { return !r.get().is(); });
    m_aStatements.emplace_back(xStatement);
}

// Looks up the message by its id and throws it with xContext. The dbtools qualifier is needed,
// since the bare name would find this member instead.
void OMetaConnection::throwGenericSQLException(sal_uInt32 nResId,
                                               const orv::Reference<orv::XInterface>& xContext)
{
    dbtools::throwGenericSQLException(m_aResources.getResourceString(nResId), xContext);
}

void OMetaConnection::disposing()
{
    std::vector<orv::WeakReferenceHelper> aStatements;
    {
        osl::MutexGuard aGuard(m_aMutex);
        // The list is moved out under the mutex and worked through after its release, because
        // dispose() runs the statement's own code, which may take other locks or come back to this
        // connection.
        aStatements.swap(m_aStatements);
        m_xMetaData = orv::Reference<qdbc::XDatabaseMetaData>();
    }
    for (const orv::WeakReferenceHelper& rStatement : aStatements)
    {
        orv::Reference<lang::XComponent> xComp(rStatement.get(), orv::QUERY);
        // A statement that has gone since it was listed gives a null reference and is passed over.
        if (xComp.is())
            xComp->dispose();
    }
}

orv::Sequence<sal_Int8> OMetaConnection::getOrvTunnelImplementationId()
{
    static const orv::Sequence<sal_Int8> s_aId = cppo::createTunnelId();
    return s_aId;
}

sal_Int64 OMetaConnection::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl(rId, this);
}

OCharsetMap::OCharsetMap()
{
    static const rtl_TextEncoding s_aEncodings[] = {
        RTL_TEXTENCODING_MS_1252,     RTL_TEXTENCODING_IBM_437,    RTL_TEXTENCODING_IBM_850,
        RTL_TEXTENCODING_IBM_860,     RTL_TEXTENCODING_IBM_861,    RTL_TEXTENCODING_IBM_863,
        RTL_TEXTENCODING_IBM_865,     RTL_TEXTENCODING_ASCII_US,   RTL_TEXTENCODING_ISO_8859_1,
        RTL_TEXTENCODING_ISO_8859_2,  RTL_TEXTENCODING_ISO_8859_3, RTL_TEXTENCODING_ISO_8859_4,
        RTL_TEXTENCODING_ISO_8859_5,  RTL_TEXTENCODING_ISO_8859_6, RTL_TEXTENCODING_ISO_8859_7,
        RTL_TEXTENCODING_ISO_8859_8,  RTL_TEXTENCODING_ISO_8859_9, RTL_TEXTENCODING_ISO_8859_14,
        RTL_TEXTENCODING_ISO_8859_15, RTL_TEXTENCODING_IBM_737,    RTL_TEXTENCODING_IBM_775,
        RTL_TEXTENCODING_IBM_852,     RTL_TEXTENCODING_IBM_855,    RTL_TEXTENCODING_IBM_857,
        RTL_TEXTENCODING_IBM_862,     RTL_TEXTENCODING_IBM_864,    RTL_TEXTENCODING_IBM_866,
        RTL_TEXTENCODING_IBM_869,     RTL_TEXTENCODING_MS_874,     RTL_TEXTENCODING_MS_1250,
        RTL_TEXTENCODING_MS_1251,     RTL_TEXTENCODING_MS_1253,    RTL_TEXTENCODING_MS_1254,
        RTL_TEXTENCODING_MS_1255,     RTL_TEXTENCODING_MS_1256,    RTL_TEXTENCODING_MS_1257,
        RTL_TEXTENCODING_MS_1258,     RTL_TEXTENCODING_MS_932,     RTL_TEXTENCODING_MS_936,
        RTL_TEXTENCODING_MS_949,      RTL_TEXTENCODING_MS_950,     RTL_TEXTENCODING_SHIFT_JIS,
        RTL_TEXTENCODING_GB_2312,     RTL_TEXTENCODING_GBK,        RTL_TEXTENCODING_BIG5,
        RTL_TEXTENCODING_EUC_JP,      RTL_TEXTENCODING_EUC_CN,     RTL_TEXTENCODING_EUC_TW,
        RTL_TEXTENCODING_ISO_2022_JP, RTL_TEXTENCODING_KOI8_R,     RTL_TEXTENCODING_UTF8,
    };
    // An encoding without a MIME name is left out, so the entries can be fewer than the table
    // above but keep its order.
    for (rtl_TextEncoding e : s_aEncodings)
        if (const char* pName = rtl_getMimeCharsetFromTextEncoding(e))
            m_aEntries.push_back(CharsetEntry{e, pName});
}

// An encoding that is not listed gives end(), which callers must test for before using the result.
OCharsetMap::CharsetIterator OCharsetMap::find(rtl_TextEncoding eEncoding) const
{
    for (auto it = m_aEntries.begin(); it != m_aEntries.end(); ++it)
        if (it->eEncoding == eEncoding)
            return it;
    return m_aEntries.end();
}

// Going through the encoding means that other spellings the runtime maps to it find the same
// entry, even if the stored name differs. end() comes back both for an unknown name and for a
// known encoding that the table lacks.
OCharsetMap::CharsetIterator OCharsetMap::find(const rtl::OUString& rIanaName) const
{
    rtl::OString aName = rIanaName.toUtf8();
    rtl_TextEncoding e = rtl_getTextEncodingFromMimeCharset(aName.getStr());
    if (e == RTL_TEXTENCODING_DONTKNOW)
        return m_aEntries.end();
    return find(e);
}

} // namespace connectivity
