// Raises the drivers' SQL errors with the standard SQL states.
#include <dbcommon/dbexception.hxx>

#include <com/tav/quor/lang/DisposedException.hxx>

namespace dbtools
{

// Maps standard error states to five-character SQLSTATE codes and builds the exceptions that carry
// them. The SQL throw helpers all end in createSQLException, which fills the exception object;
// those for one particular state go through the throwSQLException overload that takes a
// StandardSQLState, which looks the code up first. Errors are chained through NextException, and
// prependErrorInfo puts a new error in front of an existing one. checkDisposed stands apart and
// raises a DisposedException from a flag.
const char* getStandardSQLStateAscii(StandardSQLState eState)
{
    // There is no default label, so a compiler can warn when an enumerator is added without a code
    // here.
    switch (eState)
    {
    case StandardSQLState::INVALID_DESCRIPTOR_INDEX:
        return "07009";
    case StandardSQLState::INVALID_CURSOR_STATE:
        return "24000";
    case StandardSQLState::COLUMN_NOT_FOUND:
        return "42S22";
    case StandardSQLState::GENERAL_ERROR:
        return "HY000";
    case StandardSQLState::INVALID_SQL_DATA_TYPE:
        return "HY004";
    case StandardSQLState::FUNCTION_SEQUENCE_ERROR:
        return "HY010";
    case StandardSQLState::INVALID_CURSOR_POSITION:
        return "HY109";
    case StandardSQLState::INVALID_BOOKMARK_VALUE:
        return "HY111";
    case StandardSQLState::FEATURE_NOT_IMPLEMENTED:
        return "HYC00";
    case StandardSQLState::FUNCTION_NOT_SUPPORTED:
        return "IM001";
    case StandardSQLState::CONNECTION_DOES_NOT_EXIST:
        return "08003";
    case StandardSQLState::NO_STANDARD_STATE:
        break;
    }
    // NO_STANDARD_STATE ends here, as does a value outside the enumeration. The result is an empty
    // string and not a null pointer, so getStandardSQLState can pass it straight to
    // createFromAscii.
    return "";
}

rtl::OUString getStandardSQLState(StandardSQLState eState)
{
    return rtl::OUString::createFromAscii(getStandardSQLStateAscii(eState));
}

// Builds the exception without throwing it, so that prependErrorInfo can return one while the
// other helpers throw theirs. rSQLState is stored as given, with no check of its form.
qdbc::SQLException createSQLException(const rtl::OUString& rMessage, const rtl::OUString& rSQLState,
                                      const orv::Reference<orv::XInterface>& xContext,
                                      sal_Int32 nErrorCode, const orv::Any& rNext)
{
    qdbc::SQLException aError;
    aError.Message = rMessage;
    aError.Context = xContext;
    aError.SQLState = rSQLState;
    aError.ErrorCode = nErrorCode;
    aError.NextException = rNext;
    return aError;
}

void throwGenericSQLException(const rtl::OUString& rMessage,
                              const orv::Reference<orv::XInterface>& xContext,
                              const orv::Any& rNextException)
{
    // The state stays empty and the error code 0, so a handler that branches on SQLState finds
    // nothing to match here.
    throw createSQLException(rMessage, rtl::OUString(), xContext, 0, rNextException);
}

void throwFeatureNotImplementedException(const char* pFeatureName,
                                         const orv::Reference<orv::XInterface>& xContext,
                                         const orv::Any& rNextException)
{
    // A null feature name is replaced by an empty string before the conversion, so the message is
    // still built, just without a name.
    rtl::OUString aMessage = rtl::OUString(u"The feature ") +
                             rtl::OUString::createFromAscii(pFeatureName ? pFeatureName : "") +
                             u" is not implemented.";
    throwSQLException(aMessage, StandardSQLState::FEATURE_NOT_IMPLEMENTED, xContext, 0,
                      rNextException);
}

void throwFunctionSequenceException(const orv::Reference<orv::XInterface>& xContext,
                                    const orv::Any& rNextException)
{
    throwSQLException(rtl::OUString(u"Function sequence error."),
                      StandardSQLState::FUNCTION_SEQUENCE_ERROR, xContext, 0, rNextException);
}

void throwInvalidIndexException(const orv::Reference<orv::XInterface>& xContext,
                                const orv::Any& rNextException)
{
    throwSQLException(rtl::OUString(u"Invalid descriptor index."),
                      StandardSQLState::INVALID_DESCRIPTOR_INDEX, xContext, 0, rNextException);
}

void throwFunctionNotSupportedException(const rtl::OUString& rFunctionName,
                                        const orv::Reference<orv::XInterface>& xContext,
                                        const orv::Any& rNextException)
{
    throwSQLException(rtl::OUString(u"The function ") + rFunctionName + u" is not supported.",
                      StandardSQLState::FUNCTION_NOT_SUPPORTED, xContext, 0, rNextException);
}

void throwSQLException(const rtl::OUString& rMessage, StandardSQLState eState,
                       const orv::Reference<orv::XInterface>& xContext, sal_Int32 nErrorCode,
                       const orv::Any& rNextException)
{
    // The enumerator becomes its text here: FEATURE_NOT_IMPLEMENTED, for example, reaches the
    // handler as "HYC00".
    throw createSQLException(rMessage, getStandardSQLState(eState), xContext, nErrorCode,
                             rNextException);
}

// Takes the state as text, which lets a caller pass on a code that the enumeration does not have.
void throwSQLException(const rtl::OUString& rMessage, const rtl::OUString& rSQLState,
                       const orv::Reference<orv::XInterface>& xContext, sal_Int32 nErrorCode,
                       const orv::Any& rNextException)
{
    throw createSQLException(rMessage, rSQLState, xContext, nErrorCode, rNextException);
}

// Returns the new error and leaves the throwing to the caller. The old exception, with whatever
// chain it already has, becomes NextException, so a handler reads the added text first and the
// original cause after it.
qdbc::SQLException prependErrorInfo(const qdbc::SQLException& rChainedException,
                                    const orv::Reference<orv::XInterface>& xContext,
                                    const rtl::OUString& rText, StandardSQLState eState)
{
    return createSQLException(rText, getStandardSQLState(eState), xContext, 0,
                              orv::Any(rChainedException));
}

} // namespace dbtools

namespace connectivity
{

void checkDisposed(bool bThrow)
{
    // The caller passes its own disposed state; with false the call does nothing.
    if (bThrow)
    {
        ::com::tav::quor::lang::DisposedException aError;
        aError.Message = rtl::OUString(u"The object has already been disposed.");
        throw aError;
    }
}

} // namespace connectivity
