// The exporters behind the data clipboard: the rows of a table, query or command (or the rows
// selected of a cursor) written as an HTML table or a rich-text table, rendered when asked.

#pragma once

#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRowSet.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/datasource.hxx>
#include <rtl/ref.hxx>
#include <shapekit/dbaexchange.hxx>

#include <optional>
#include <vector>

class QvStream;

namespace dared
{

namespace orv = com::tav::quor::orv;

/** The rows an exporter writes: column labels, then each row's texts (none for NULL). */
struct ExportRows
{
    std::vector<rtl::OUString> aColumns;
    std::vector<std::vector<std::optional<rtl::OUString>>> aRows;
};

class ODatabaseImportExport : public cppo::WeakImplHelper<com::tav::quor::lang::XEventListener>
{
public:
    /** xDataSource resolves the descriptor's stored queries; it may be empty for tables and
        commands run on the descriptor's connection. */
    ODatabaseImportExport(const qvx::ODataAccessDescriptor& rDescriptor,
                          const rtl::Reference<dataaccess::ODataSource>& xDataSource);

    /** Takes the data source, command, command type, connection, selection and cursor of the
        descriptor again; the rows are read anew at the next write. */
    void initialize(const qvx::ODataAccessDescriptor& rDescriptor);
    /** The stream the next write goes to. */
    void setStream(QvStream* pStream) { m_pStream = pStream; }
    /** Writes the described rows into the stream; false without a stream, or when the rows
        cannot be read (the database's error is not written). */
    bool Write();

    // XEventListener: the connection or cursor went away; nothing is read from it again.
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

protected:
    virtual void writeRows(QvStream& rStream, const ExportRows& rRows) = 0;
    const rtl::OUString& getName() const { return m_aCommand; }
    /** The described rows as texts; false when they cannot be read. With bThrow the database's
        error is raised instead. */
    bool readRows(ExportRows& rRows, bool bThrow = false);

private:
    rtl::Reference<dataaccess::ODataSource> m_xDataSource;
    rtl::OUString m_aCommand;
    sal_Int32 m_nCommandType = 0;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    orv::Reference<com::tav::quor::qdbc::XResultSet> m_xCursor;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Any> m_aSelection;
    QvStream* m_pStream = nullptr;
};

/** An HTML document (UTF-8) holding one table: a header row of column labels, then the rows. */
class OHTMLImportExport final : public ODatabaseImportExport
{
public:
    using ODatabaseImportExport::ODatabaseImportExport;

private:
    void writeRows(QvStream& rStream, const ExportRows& rRows) override;
};

/** A rich-text document holding one table: a bold header row, then the rows. */
class ORTFImportExport final : public ODatabaseImportExport
{
public:
    using ODatabaseImportExport::ODatabaseImportExport;

private:
    void writeRows(QvStream& rStream, const ExportRows& rRows) override;
};

} // namespace dared

namespace dataaccess
{
class ORowSet;
}

namespace dared
{

/** Appends the rows of a dropped table, query or command to a row set: each source column that
    the target has (by name, case ignored) goes into it. */
class ORowSetImportExport final : public ODatabaseImportExport
{
public:
    /** xTarget: a row set that can take new rows (XResultSetUpdate, XRowUpdate). */
    ORowSetImportExport(const orv::Reference<com::tav::quor::qdbc::XRowSet>& xTarget,
                        const qvx::ODataAccessDescriptor& rSource,
                        const rtl::Reference<dataaccess::ODataSource>& xSourceDataSource);

    /** Takes the source object the descriptor names. */
    void loadSource(const qvx::ODataAccessDescriptor& rSource) { initialize(rSource); }
    /** Inserts every source row; false when no source column matches a target column. A row
        the database refuses raises its SQL exception; the rows before it stay inserted. */
    bool appendRows();

private:
    void writeRows(QvStream&, const ExportRows&) override {}

    orv::Reference<com::tav::quor::qdbc::XRowSet> m_xTarget;
};

} // namespace dared
