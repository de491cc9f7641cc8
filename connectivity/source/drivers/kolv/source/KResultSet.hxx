// Statements of a spreadsheet connection and their result sets, whose bookmarks are the table
// row numbers and which delete no rows by bookmark.
#pragma once

#include <file/FPreparedStatement.hxx>
#include <file/FResultSet.hxx>
#include <file/FStatement.hxx>

#include <com/tav/quor/qdbcx/XDeleteRows.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <cppo/implbase.hxx>

namespace connectivity::kolv
{

using OKolvResultSet_BASE = cppo::ImplHelper<qdbcxapi::XRowLocate, qdbcxapi::XDeleteRows>;

// Adds bookmarks to the file driver's result set. The row logic stays in the base: the bookmark
// methods translate between an Any and a table position, then use the base's cursor movement under
// its mutex. Both bases bring in the root interface, so the calls they share are overridden here
// to settle which one answers.
class OKolvResultSet : public file::OResultSet, public OKolvResultSet_BASE
{
public:
    OKolvResultSet(file::OStatement_Base* pStatement, OSQLParseTreeIterator& rIterator);

    orv::Any queryInterface(const orv::Type& rType) override;
    // Both bases declare acquire() and release(). Forwarding the pair to the file result set keeps
    // one reference count; sending them to different bases would unbalance it.
    void acquire() noexcept override { file::OResultSet::acquire(); }
    void release() noexcept override { file::OResultSet::release(); }
    orv::Sequence<orv::Type> getTypes() override;
    orv::Sequence<sal_Int8> getImplementationId() override
    {
        return file::OResultSet_BASE::getImplementationId();
    }

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // XRowLocate
    orv::Any getBookmark() override;
    bool moveToBookmark(const orv::Any& bookmark) override;
    bool moveRelativeToBookmark(const orv::Any& bookmark, sal_Int32 rows) override;
    sal_Int32 compareBookmarks(const orv::Any& first, const orv::Any& second) override;
    bool hasOrderedBookmarks() override { return true; }
    sal_Int32 hashBookmark(const orv::Any& bookmark) override;
    // XDeleteRows
    orv::Sequence<sal_Int32> deleteRows(const orv::Sequence<orv::Any>& rows) override;

protected:
    // The tables have no index: every restriction is evaluated row by row.
    bool fillIndexValues(const orv::Reference<qdbcxapi::XColumnsSupplier>&) override
    {
        return false;
    }

private:
    // Registered by address in the constructor as the read-only bookmarkable property. The shown
    // code does not change it after construction.
    bool m_bBookmarkable = true;
};

// Differs from the file driver's statement in the result set it creates and in the names it
// reports.
class OKolvStatement : public file::OStatement
{
public:
    explicit OKolvStatement(file::OConnection* pConnection) : OStatement(pConnection) {}
    file::OResultSet* createResultSet() override;
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
};

// Counterpart of OKolvStatement for statements with parameters; both create the same result set
// class, so bookmarks behave alike for either.
class OKolvPreparedStatement : public file::OPreparedStatement
{
public:
    explicit OKolvPreparedStatement(file::OConnection* pConnection)
        : OPreparedStatement(pConnection)
    {
    }
    file::OResultSet* createResultSet() override;
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
};

} // namespace connectivity::kolv
