// Raising SQL errors, and the standard SQL states.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace dbtools
{

/** The standard SQL states the helpers raise; each has a five-character code. */
enum class StandardSQLState
{
    INVALID_DESCRIPTOR_INDEX,  ///< "07009"
    INVALID_CURSOR_STATE,      ///< "24000"
    COLUMN_NOT_FOUND,          ///< "42S22"
    GENERAL_ERROR,             ///< "HY000"
    INVALID_SQL_DATA_TYPE,     ///< "HY004"
    FUNCTION_SEQUENCE_ERROR,   ///< "HY010"
    INVALID_CURSOR_POSITION,   ///< "HY109"
    INVALID_BOOKMARK_VALUE,    ///< "HY111"
    FEATURE_NOT_IMPLEMENTED,   ///< "HYC00"
    FUNCTION_NOT_SUPPORTED,    ///< "IM001"
    CONNECTION_DOES_NOT_EXIST, ///< "08003"
    NO_STANDARD_STATE          ///< "" (no state)
};

rtl::OUString getStandardSQLState(StandardSQLState eState);
/** The state as ASCII; an empty text for NO_STANDARD_STATE. */
const char* getStandardSQLStateAscii(StandardSQLState eState);

/** The exception the helpers below raise. */
qdbc::SQLException createSQLException(const rtl::OUString& rMessage, const rtl::OUString& rSQLState,
                                      const orv::Reference<orv::XInterface>& xContext,
                                      sal_Int32 nErrorCode = 0, const orv::Any& rNext = orv::Any());

/** Message, empty state ("" is the convention for driver messages), code 0. */
[[noreturn]] void throwGenericSQLException(const rtl::OUString& rMessage,
                                           const orv::Reference<orv::XInterface>& xContext,
                                           const orv::Any& rNextException = orv::Any());

/** "The feature <name> is not implemented.", state HYC00. */
[[noreturn]] void
throwFeatureNotImplementedException(const char* pFeatureName,
                                    const orv::Reference<orv::XInterface>& xContext,
                                    const orv::Any& rNextException = orv::Any());

/** "Function sequence error.", state HY010. */
[[noreturn]] void throwFunctionSequenceException(const orv::Reference<orv::XInterface>& xContext,
                                                 const orv::Any& rNextException = orv::Any());

/** "Invalid descriptor index.", state 07009. */
[[noreturn]] void throwInvalidIndexException(const orv::Reference<orv::XInterface>& xContext,
                                             const orv::Any& rNextException = orv::Any());

/** "The function <name> is not supported.", state IM001. */
[[noreturn]] void
throwFunctionNotSupportedException(const rtl::OUString& rFunctionName,
                                   const orv::Reference<orv::XInterface>& xContext,
                                   const orv::Any& rNextException = orv::Any());

[[noreturn]] void throwSQLException(const rtl::OUString& rMessage, StandardSQLState eState,
                                    const orv::Reference<orv::XInterface>& xContext,
                                    sal_Int32 nErrorCode = 0,
                                    const orv::Any& rNextException = orv::Any());
[[noreturn]] void throwSQLException(const rtl::OUString& rMessage, const rtl::OUString& rSQLState,
                                    const orv::Reference<orv::XInterface>& xContext,
                                    sal_Int32 nErrorCode = 0,
                                    const orv::Any& rNextException = orv::Any());

/** A new exception whose message is rText, with the old one chained as its next exception. */
qdbc::SQLException prependErrorInfo(const qdbc::SQLException& rChainedException,
                                    const orv::Reference<orv::XInterface>& xContext,
                                    const rtl::OUString& rText,
                                    StandardSQLState eState = StandardSQLState::NO_STANDARD_STATE);

} // namespace dbtools

namespace connectivity
{

/** Raises the component model's DisposedException when bThrow is set. */
void checkDisposed(bool bThrow);

} // namespace connectivity
