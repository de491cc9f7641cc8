// A chain of SQL errors held as one value: an SQL exception, warning or context with its next
// exceptions, or nothing.

#pragma once

#include <dbcommon/apinames.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <orv/Any.hxx>
#include <rtl/ustring.hxx>

namespace dbtools
{

/** The type name of the SQL context exception (an SQL exception with "Details"). The kind is
    recognised, and made by append, whenever the type is known to the type system. */
inline constexpr const char* SQL_CONTEXT_TYPE_NAME = "com.tav.quor.qdb.SQLContext";

class SQLExceptionInfo
{
public:
    enum class TYPE
    {
        SQLException = 0,
        SQLWarning = 1,
        SQLContext = 2,
        Undefined = 3
    };

    SQLExceptionInfo();
    SQLExceptionInfo(const qdbc::SQLException& rError);
    SQLExceptionInfo(const qdbc::SQLWarning& rError);
    /** Classifies the value: an SQL exception or one of its derivations keeps its kind; any
        other value leaves the information undefined. */
    explicit SQLExceptionInfo(const orv::Any& rError);

    SQLExceptionInfo(const SQLExceptionInfo&) = default;
    SQLExceptionInfo& operator=(const SQLExceptionInfo&) = default;
    SQLExceptionInfo& operator=(const qdbc::SQLException& rError);
    SQLExceptionInfo& operator=(const qdbc::SQLWarning& rError);
    SQLExceptionInfo& operator=(const orv::Any& rError);

    bool isValid() const { return m_eType != TYPE::Undefined; }
    TYPE getType() const { return m_eType; }
    /** Whether the held error is of that kind or derives from it (a warning and a context are
        SQL exceptions too). */
    bool isKindOf(TYPE eType) const;

    /** The held error as an SQL exception (the base part of a warning or context), or null. */
    const qdbc::SQLException* getException() const;
    operator const qdbc::SQLException*() const { return getException(); }
    /** The held error as it is (void when undefined). */
    const orv::Any& get() const { return m_aContent; }

    /** Adds an error of the kind at the end of the chain; an undefined information becomes
        that error. A next exception that is no SQL error ends the chain and is replaced. An
        unknown context type makes a plain SQL exception. */
    void append(TYPE eType, const rtl::OUString& rErrorMessage,
                const rtl::OUString& rSQLState = rtl::OUString(), sal_Int32 nErrorCode = 0);

    /** Throws the held error with its own type; does nothing when undefined. */
    void doThrow() const;

    /** A new error of the kind (void for Undefined). */
    static orv::Any createException(TYPE eType, const rtl::OUString& rErrorMessage,
                                    const rtl::OUString& rSQLState, sal_Int32 nErrorCode);

private:
    void implDetermineType();

    orv::Any m_aContent;
    TYPE m_eType = TYPE::Undefined;
};

/** Walks an error chain: the error itself, then each next exception that is an SQL exception.
    The iterator keeps its own copy of the chain. */
class SQLExceptionIteratorHelper
{
public:
    explicit SQLExceptionIteratorHelper(const SQLExceptionInfo& rChainStart);
    explicit SQLExceptionIteratorHelper(const qdbc::SQLException& rChainStart);

    bool hasMoreElements() const { return m_pCurrent != nullptr; }
    /** The current element with its kind; the iterator moves on. Undefined at the end. */
    SQLExceptionInfo next();
    /** The current element as an SQL exception, or null at the end; the iterator moves on.
        The pointer stays valid while the iterator lives. */
    const qdbc::SQLException* nextException();

private:
    void moveOn();

    SQLExceptionInfo m_aChain;
    const orv::Any* m_pCurrent = nullptr;
};

} // namespace dbtools
