// Statements of a flat-text connection and their result sets, whose bookmarks are the file
// positions of records and which offer no update interfaces.
#pragma once

#include <file/FPreparedStatement.hxx>
#include <file/FResultSet.hxx>
#include <file/FStatement.hxx>

#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <cppo/implbase.hxx>

namespace connectivity::flat
{

using OFlatResultSet_BASE = cppo::ImplHelper<qdbcxapi::XRowLocate>;

// Read-only result set with bookmarks. Row movement comes from file::OResultSet and XRowLocate
// from the helper base, so where both bases offer a function the class has to say which one
// answers. The statement classes below create this set for their bases.
class OFlatResultSet : public file::OResultSet, public OFlatResultSet_BASE
{
public:
    OFlatResultSet(file::OStatement_Base* pStatement, OSQLParseTreeIterator& rIterator);

    orv::Any queryInterface(const orv::Type& rType) override;
    // Both bases declare acquire and release; sending them to OResultSet keeps a single reference
    // count for the object.
    void acquire() noexcept override { file::OResultSet::acquire(); }
    void release() noexcept override { file::OResultSet::release(); }
    orv::Sequence<orv::Type> getTypes() override;
    orv::Sequence<sal_Int8> getImplementationId() override
    {
        // Both bases can supply an id, so the choice is spelled out.
        return file::OResultSet_BASE::getImplementationId();
    }

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;

    // XRowLocate
    orv::Any getBookmark() override;
    // Expects the 32-bit integer that getBookmark returned; a value of another kind is read as
    // position 0.
    bool moveToBookmark(const orv::Any& bookmark) override;
    // Returns false if either the bookmark or the row counted from it cannot be reached.
    bool moveRelativeToBookmark(const orv::Any& bookmark, sal_Int32 rows) override;
    sal_Int32 compareBookmarks(const orv::Any& first, const orv::Any& second) override;
    bool hasOrderedBookmarks() override { return true; }
    sal_Int32 hashBookmark(const orv::Any& bookmark) override;

private:
    // Backs the read-only property registered in the constructor, which keeps the member's
    // address.
    bool m_bBookmarkable = true;
};

// Differs from its base in the result set it creates and in the names it reports.
class OFlatStatement : public file::OStatement
{
public:
    explicit OFlatStatement(file::OConnection* pConnection) : OStatement(pConnection) {}
    file::OResultSet* createResultSet() override;
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
};

// Prepared counterpart of OFlatStatement; parameters and execution stay with the base.
class OFlatPreparedStatement : public file::OPreparedStatement
{
public:
    explicit OFlatPreparedStatement(file::OConnection* pConnection)
        : OPreparedStatement(pConnection)
    {
    }
    file::OResultSet* createResultSet() override;
    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
};

} // namespace connectivity::flat
