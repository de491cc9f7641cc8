// A scripted ODBC function table for the conversion tests and the fuzzer: the answers of
// SQLGetData, SQLGetInfo, SQLColAttribute and SQLGetDiagRec come from a script, lengths and
// indicators included, so that a driver that lies about them can be played.
#pragma once

#include <odbc/OConnection.hxx>
#include <odbc/ODriver.hxx>

#include <rtl/ref.hxx>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

namespace odbcfake
{

using namespace connectivity::odbc;
namespace orv = ::com::tav::quor::orv;
namespace lang = ::com::tav::quor::lang;
namespace qdbc = ::com::tav::quor::qdbc;

/** One answer of a call: the return code, the length or indicator reported, the bytes
    written (never more than the caller's buffer holds). */
struct Answer
{
    SQLRETURN ret = SQL_SUCCESS;
    SQLLEN length = 0;
    std::string bytes;
};

/** What the fake answers. A value set with serve() is delivered as a truthful driver does:
    in pieces that fit the buffer, with the remaining length as indicator, then SQL_NO_DATA. */
struct Script
{
    std::deque<Answer> data;  // SQLGetData
    std::deque<Answer> info;  // SQLGetInfo
    std::deque<Answer> attrs; // SQLColAttribute
    std::deque<Answer> diag;  // SQLGetDiagRec (bytes: the message; length: its length)
    std::string served;
    std::size_t servedPos = 0;
    bool serving = false;
    bool servedWide = false;
    bool servedNull = false;
    int getDataCalls = 0;

    void serve(const std::string& value, bool wide = false)
    {
        served = value;
        servedPos = 0;
        serving = true;
        servedWide = wide;
        servedNull = false;
    }
    void serveNull()
    {
        serving = true;
        servedNull = true;
    }
};

inline Script*& script()
{
    static thread_local Script* p = nullptr;
    return p;
}

inline SQLRETURN SQL_API fakeGetData(SQLHSTMT, SQLUSMALLINT, SQLSMALLINT nType, SQLPOINTER pTarget,
                                     SQLLEN nBufferLength, SQLLEN* pIndicator)
{
    Script& s = *script();
    ++s.getDataCalls;
    if (s.serving)
    {
        if (s.servedNull)
        {
            s.serving = false;
            *pIndicator = SQL_NULL_DATA;
            return SQL_SUCCESS;
        }
        if (s.servedPos >= s.served.size() && s.servedPos > 0)
            return SQL_NO_DATA;
        const bool bBinary = nType == SQL_C_BINARY;
        const std::size_t nTerm = bBinary ? 0 : (nType == SQL_C_WCHAR ? 2 : 1);
        const std::size_t nRoom = std::size_t(std::max<SQLLEN>(nBufferLength, 0)) - nTerm;
        const std::size_t nRemaining = s.served.size() - s.servedPos;
        const std::size_t nCopy = std::min(nRoom, nRemaining);
        std::memcpy(pTarget, s.served.data() + s.servedPos, nCopy);
        std::memset(static_cast<char*>(pTarget) + nCopy, 0, nTerm);
        *pIndicator = SQLLEN(nRemaining);
        s.servedPos += nCopy;
        if (s.served.empty())
            s.servedPos = 1;
        return nCopy < nRemaining ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }
    if (s.data.empty())
        return SQL_NO_DATA;
    Answer a = s.data.front();
    s.data.pop_front();
    std::memcpy(
        pTarget, a.bytes.data(),
        std::min<std::size_t>(a.bytes.size(), std::size_t(std::max<SQLLEN>(nBufferLength, 0))));
    if (pIndicator)
        *pIndicator = a.length;
    return a.ret;
}

inline SQLRETURN SQL_API fakeGetInfo(SQLHDBC, SQLUSMALLINT, SQLPOINTER pValue,
                                     SQLSMALLINT nBufferLength, SQLSMALLINT* pLength)
{
    Script& s = *script();
    if (s.info.empty())
        return SQL_ERROR;
    Answer a = s.info.front();
    s.info.pop_front();
    std::memcpy(pValue, a.bytes.data(),
                std::min<std::size_t>(a.bytes.size(),
                                      std::size_t(std::max<SQLSMALLINT>(nBufferLength, 0))));
    if (pLength)
        *pLength = SQLSMALLINT(a.length);
    return a.ret;
}

inline SQLRETURN SQL_API fakeColAttribute(SQLHSTMT, SQLUSMALLINT, SQLUSMALLINT, SQLPOINTER pChar,
                                          SQLSMALLINT nBufferLength, SQLSMALLINT* pLength,
                                          SQLLEN* pNumeric)
{
    Script& s = *script();
    if (s.attrs.empty())
        return SQL_ERROR;
    Answer a = s.attrs.front();
    s.attrs.pop_front();
    if (pChar)
        std::memcpy(pChar, a.bytes.data(),
                    std::min<std::size_t>(a.bytes.size(),
                                          std::size_t(std::max<SQLSMALLINT>(nBufferLength, 0))));
    if (pLength)
        *pLength = SQLSMALLINT(a.length);
    if (pNumeric)
        *pNumeric = a.length;
    return a.ret;
}

inline SQLRETURN SQL_API fakeGetDiagRec(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR* pState,
                                        SQLINTEGER* pNative, SQLCHAR* pMessage,
                                        SQLSMALLINT nBufferLength, SQLSMALLINT* pLength)
{
    Script& s = *script();
    if (s.diag.empty())
        return SQL_NO_DATA;
    Answer a = s.diag.front();
    s.diag.pop_front();
    std::memcpy(pState, "HY000", 6);
    *pNative = 4711;
    std::size_t n =
        std::min<std::size_t>(a.bytes.size(), std::size_t(std::max<SQLSMALLINT>(nBufferLength, 0)));
    std::memcpy(pMessage, a.bytes.data(), n);
    *pLength = SQLSMALLINT(a.length);
    return a.ret;
}

/** A concrete driver over the scripted table; the conversions call nothing else. */
class FakeDriver : public ODBCDriver
{
public:
    FakeDriver() : ODBCDriver(orv::Reference<lang::XMultiServiceFactory>()) {}

    SQLHANDLE AllocateEnvironmentHandle(rtl::OUString&) override
    {
        return reinterpret_cast<SQLHANDLE>(1);
    }
    OdbcEntryPoint getOdbcFunction(OdbcFunctionId nId) const override
    {
        switch (nId)
        {
        case OdbcFunctionId::GetData:
            return reinterpret_cast<OdbcEntryPoint>(&fakeGetData);
        case OdbcFunctionId::GetInfo:
            return reinterpret_cast<OdbcEntryPoint>(&fakeGetInfo);
        case OdbcFunctionId::ColAttribute:
            return reinterpret_cast<OdbcEntryPoint>(&fakeColAttribute);
        case OdbcFunctionId::GetDiagRec:
            return reinterpret_cast<OdbcEntryPoint>(&fakeGetDiagRec);
        default:
            return nullptr;
        }
    }
};

/** A connection on the fake driver, not connected (the conversions need only its table). */
struct FakeConnection
{
    rtl::Reference<FakeDriver> driver = new FakeDriver;
    rtl::Reference<OConnection> connection =
        new OConnection(reinterpret_cast<SQLHANDLE>(1), driver.get());
    Script scriptData;

    FakeConnection() { script() = &scriptData; }
    ~FakeConnection()
    {
        connection->dispose();
        connection.clear();
        driver->dispose();
        script() = nullptr;
    }
    OConnection* get() { return connection.get(); }
};

inline SQLHANDLE fakeStatement()
{
    return reinterpret_cast<SQLHANDLE>(2);
}

} // namespace odbcfake
