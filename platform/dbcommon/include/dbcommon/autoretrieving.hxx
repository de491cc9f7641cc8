// The connection setting that fetches the values a database generated for an INSERT.

#pragma once

#include <rtl/ustring.hxx>

namespace connectivity
{

/** A connection's auto-retrieving setting: whether generated values are fetched, and the
    statement that fetches them. In that statement "$table" stands for the table of the
    INSERT whose values are wanted. */
class OAutoRetrievingBase
{
public:
    OAutoRetrievingBase() = default;

    bool isAutoRetrievingEnabled() const { return m_bAutoRetrievingEnabled; }
    void setAutoRetrievingEnabled(bool bAutoEnable) { m_bAutoRetrievingEnabled = bAutoEnable; }
    const rtl::OUString& getAutoRetrievingStatement() const { return m_sGeneratedValueStatement; }
    void setAutoRetrievingStatement(const rtl::OUString& rStmt)
    {
        m_sGeneratedValueStatement = rStmt;
    }

    /** The statement that fetches what rSQL generated: empty unless auto-retrieving is on, a
        statement is set and rSQL is an INSERT; "$table" replaced by the INSERT's table name as
        written there. */
    rtl::OUString getTransformedGeneratedStatement(const rtl::OUString& rSQL) const;

protected:
    ~OAutoRetrievingBase() = default;

private:
    rtl::OUString m_sGeneratedValueStatement;
    bool m_bAutoRetrievingEnabled = false;
};

} // namespace connectivity
