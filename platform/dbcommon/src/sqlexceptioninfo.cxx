// A chain of SQL errors, warnings and contexts held as one value, walked and appended to.
#include <dbcommon/sqlexceptioninfo.hxx>

#include <cppo/exception.hxx>
#include <orv/TypeDescription.hxx>
#include <orv/data.h>

#include <cstdlib>
#include <new>

namespace dbtools
{

namespace
{

// Keeps one SQL error value together with a tag for its kind, and walks the chain that starts
// there. Storing a value is followed by implDetermineType, which sets the tag and empties the info
// if the value is no SQL exception. createException builds a value of a wanted kind, and append
// links it to the chain's last NextException. The iterator helper follows the same links, and a
// null current pointer marks its end.
const orv::Type& contextType()
{
    static const orv::Type aType(orv::TypeClass_EXCEPTION, SQL_CONTEXT_TYPE_NAME);
    return aType;
}

bool isSQLException(const orv::Any& rValue)
{
    // The class test turns away other kinds of value first. The pointer casts in this file rely on
    // this check.
    return rValue.getValueTypeClass() == orv::TypeClass_EXCEPTION &&
           orv::typeOf<qdbc::SQLException>().isAssignableFrom(rValue.getValueType());
}

// Exceptions keep their base members first, so the SQL exception part of any derived error
// lies at the start of its value.
qdbc::SQLException* asSQLException(const orv::Any& rValue)
{
    return isSQLException(rValue)
               ? static_cast<qdbc::SQLException*>(const_cast<void*>(rValue.getValue()))
               : nullptr;
}

} // namespace

SQLExceptionInfo::SQLExceptionInfo() = default;

SQLExceptionInfo::SQLExceptionInfo(const qdbc::SQLException& rError) : m_aContent(rError)
{
    implDetermineType();
}

SQLExceptionInfo::SQLExceptionInfo(const qdbc::SQLWarning& rError) : m_aContent(rError)
{
    implDetermineType();
}

SQLExceptionInfo::SQLExceptionInfo(const orv::Any& rError) : m_aContent(rError)
{
    implDetermineType();
}

SQLExceptionInfo& SQLExceptionInfo::operator=(const qdbc::SQLException& rError)
{
    m_aContent = orv::Any(rError);
    implDetermineType();
    return *this;
}

SQLExceptionInfo& SQLExceptionInfo::operator=(const qdbc::SQLWarning& rError)
{
    m_aContent = orv::Any(rError);
    implDetermineType();
    return *this;
}

SQLExceptionInfo& SQLExceptionInfo::operator=(const orv::Any& rError)
{
    m_aContent = rError;
    implDetermineType();
    return *this;
}

// Has to run after each change of m_aContent, because isKindOf answers for contexts and warnings
// from the tag alone. The narrower types are tested first, since a warning is an SQL exception too
// and would match the last case.
void SQLExceptionInfo::implDetermineType()
{
    if (!isSQLException(m_aContent))
    {
        m_aContent.clear();
        m_eType = TYPE::Undefined;
        return;
    }
    const orv::Type& rType = m_aContent.getValueType();
    // If no description of the context type can be had, this test is skipped and the value is
    // classed as a warning or plain exception.
    if (orv::TypeDescription(contextType()).is() && contextType().isAssignableFrom(rType))
        m_eType = TYPE::SQLContext;
    else if (orv::typeOf<qdbc::SQLWarning>().isAssignableFrom(rType))
        m_eType = TYPE::SQLWarning;
    else
        m_eType = TYPE::SQLException;
}

bool SQLExceptionInfo::isKindOf(TYPE eType) const
{
    switch (eType)
    {
    case TYPE::SQLContext:
        return m_eType == TYPE::SQLContext;
    case TYPE::SQLWarning:
        return m_eType == TYPE::SQLWarning;
    case TYPE::SQLException:
        // A warning or context also counts as an SQL exception: an info holding a warning answers
        // true for SQLWarning and SQLException, false for SQLContext.
        return isValid();
    case TYPE::Undefined:
        return !isValid();
    }
    return false;
}

const qdbc::SQLException* SQLExceptionInfo::getException() const
{
    // The pointer leads into m_aContent, so it must not be used after this info is reassigned or
    // destroyed. It is null when no error is held.
    return asSQLException(m_aContent);
}

orv::Any SQLExceptionInfo::createException(TYPE eType, const rtl::OUString& rErrorMessage,
                                           const rtl::OUString& rSQLState, sal_Int32 nErrorCode)
{
    qdbc::SQLException aBase;
    aBase.Message = rErrorMessage;
    aBase.SQLState = rSQLState;
    aBase.ErrorCode = nErrorCode;
    switch (eType)
    {
    case TYPE::Undefined:
        return orv::Any();
    case TYPE::SQLException:
        return orv::Any(aBase);
    case TYPE::SQLWarning:
    {
        qdbc::SQLWarning aWarning;
        static_cast<qdbc::SQLException&>(aWarning) = aBase;
        return orv::Any(aWarning);
    }
    case TYPE::SQLContext:
        break;
    }
    orv::TypeDescription aContext(contextType());
    // Without a description, a request for a context yields a plain SQL exception with the same
    // texts and code.
    if (!aContext.is())
        return orv::Any(aBase);
    // Made through its description: a default value whose SQL exception part is then set.
    void* pMem = std::malloc(std::size_t(aContext.get()->nSize));
    if (!pMem)
        throw std::bad_alloc();
    // The raw memory must hold a constructed value before the assignment, which would otherwise
    // release garbage as old strings.
    orv_constructData(pMem, aContext.get());
    *static_cast<qdbc::SQLException*>(pMem) = aBase;
    orv::Any aResult(pMem, contextType());
    // aResult has its own copy by now. The members are released before the memory that holds them
    // is freed.
    orv_destructData(pMem, aContext.get(), orv::detail::cppRelease);
    std::free(pMem);
    return aResult;
}

void SQLExceptionInfo::append(TYPE eType, const rtl::OUString& rErrorMessage,
                              const rtl::OUString& rSQLState, sal_Int32 nErrorCode)
{
    orv::Any aNew = createException(eType, rErrorMessage, rSQLState, nErrorCode);
    if (!aNew.hasValue())
        return;
    if (!isValid())
    {
        m_aContent = aNew;
        implDetermineType();
        return;
    }
    // m_aContent owns its value (anys copy their values), so the chain can be edited in place.
    qdbc::SQLException* pLast = asSQLException(m_aContent);
    // With a chain A, B the walk stops at B, whose NextException then takes the new error. The tag
    // stays as it is, since it describes A.
    while (qdbc::SQLException* pNext = asSQLException(pLast->NextException))
        pLast = pNext;
    pLast->NextException = aNew;
}

void SQLExceptionInfo::doThrow() const
{
    // An empty info returns normally, so code after the call can still run.
    if (isValid())
        cppo::throwException(m_aContent);
}

// ---- SQLExceptionIteratorHelper

SQLExceptionIteratorHelper::SQLExceptionIteratorHelper(const SQLExceptionInfo& rChainStart)
    : m_aChain(rChainStart)
{
    if (m_aChain.isValid())
        m_pCurrent = &m_aChain.get();
}

SQLExceptionIteratorHelper::SQLExceptionIteratorHelper(const qdbc::SQLException& rChainStart)
    : SQLExceptionIteratorHelper(SQLExceptionInfo(rChainStart))
{
}

void SQLExceptionIteratorHelper::moveOn()
{
    const qdbc::SQLException* pCurrent = asSQLException(*m_pCurrent);
    m_pCurrent = isSQLException(pCurrent->NextException) ? &pCurrent->NextException : nullptr;
}

SQLExceptionInfo SQLExceptionIteratorHelper::next()
{
    if (!m_pCurrent)
        return SQLExceptionInfo();
    // Taken before moveOn changes m_pCurrent. The result still carries the errors after it through
    // NextException.
    SQLExceptionInfo aResult(*m_pCurrent);
    moveOn();
    return aResult;
}

const qdbc::SQLException* SQLExceptionIteratorHelper::nextException()
{
    if (!m_pCurrent)
        return nullptr;
    const qdbc::SQLException* pResult = asSQLException(*m_pCurrent);
    moveOn();
    return pResult;
}

} // namespace dbtools
