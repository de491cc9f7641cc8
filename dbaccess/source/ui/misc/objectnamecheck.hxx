// Whether a name the user proposes for a new object can be used, and the error to show when
// not.

#pragma once

#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/qdb/tools/XObjectNames.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace dared
{

class IObjectNameCheck
{
public:
    /** True for a usable name; otherwise false with the reason in rErrorInfo. */
    virtual bool validateName(const rtl::OUString& rName,
                              dbtools::SQLExceptionInfo& rErrorInfo) const = 0;
    virtual ~IObjectNameCheck() = default;
};

/** A name below a folder of a tree of documents (forms, reports) must not exist there yet. */
class HierarchicalNameCheck : public IObjectNameCheck
{
public:
    /** Raises IllegalArgumentException without names. */
    HierarchicalNameCheck(const com::tav::quor::orv::Reference<
                              com::tav::quor::container::XHierarchicalNameAccess>& xNames,
                          rtl::OUString aRelativeRoot);
    HierarchicalNameCheck(const HierarchicalNameCheck&) = delete;
    HierarchicalNameCheck& operator=(const HierarchicalNameCheck&) = delete;

    bool validateName(const rtl::OUString& rName,
                      dbtools::SQLExceptionInfo& rErrorInfo) const override;

private:
    com::tav::quor::orv::Reference<com::tav::quor::container::XHierarchicalNameAccess> m_xNames;
    rtl::OUString m_sRelativeRoot;
};

/** A name for a new table or query must be one the connection's object names tool accepts. */
class DynamicTableOrQueryNameCheck : public IObjectNameCheck
{
public:
    /** nCommandType: CommandType TABLE or QUERY. Raises IllegalArgumentException for another
        type or when the connection offers no object names tool. */
    DynamicTableOrQueryNameCheck(
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        sal_Int32 nCommandType);
    DynamicTableOrQueryNameCheck(const DynamicTableOrQueryNameCheck&) = delete;
    DynamicTableOrQueryNameCheck& operator=(const DynamicTableOrQueryNameCheck&) = delete;

    /** Exceptions other than SQL exceptions reach the caller. */
    bool validateName(const rtl::OUString& rName,
                      dbtools::SQLExceptionInfo& rErrorInfo) const override;

private:
    sal_Int32 m_nCommandType;
    com::tav::quor::orv::Reference<com::tav::quor::qdb::tools::XObjectNames> m_xObjectNames;
};

} // namespace dared
