// The exporters behind the data clipboard: the rows of a table, query or command (or the rows
// selected of a cursor) written as an HTML table or a rich-text table with the object's font,
// colour and column settings, rendered when asked; and the import of such a table into a
// database through the table import.

#pragma once

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRowSet.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/datasource.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <rtl/ref.hxx>
#include <shapekit/dbaexchange.hxx>

#include <functional>
#include <optional>
#include <vector>

class QvStream;
class Window;

namespace dataaccess
{
class ORowSet;
}

namespace dared
{

namespace orv = com::tav::quor::orv;

/** One row's texts (none for NULL). */
using ExportRow = std::vector<std::optional<rtl::OUString>>;

/** The rows an exporter writes: column labels, then the rows, read one at a time while they
    are written, so that a large table is not held whole. */
struct ExportRows
{
    std::vector<rtl::OUString> aColumns;
    /** The next row into rRow; false after the last. Raises the database's errors. */
    std::function<bool(ExportRow& rRow)> nextRow;
    /** Of the row read last, per column: the number behind the text where the column shows
        numbers in a format of its own, none elsewhere. */
    std::vector<std::optional<double>> aNumbers;
};

/** A column's alignment as the data source keeps it. */
enum ColumnAlign : sal_Int32
{
    ALIGN_LEFT = 0,
    ALIGN_CENTER = 1,
    ALIGN_RIGHT = 2
};

/** How a column is written: its width, alignment, number format. */
struct ExportColumn
{
    sal_Int32 nWidth = 100;
    sal_Int32 nAlign = ALIGN_LEFT;
    sal_Int32 nFormatKey = 0;
    /** The code of that format where the column's numbers are shown in it, else empty. */
    rtl::OUString aFormatCode;
};

/** How the object is shown, as the writers put it into the markup. */
struct ExportLook
{
    com::tav::quor::awt::FontDescriptor aFont;
    sal_Int32 nTextColor = 0; // 0xRRGGBB
    sal_Int32 nRowHeight = 0; // 0: the writer's default
    std::vector<ExportColumn> aColumns;

    bool isBold() const;
    bool isItalic() const;
};

/** The row list of an exchange text: its tokens split at the character 11; from the fifth on
    (when there are more than four and the fifth is not empty) the numbers of the rows to
    write, from 1; otherwise none (every row). */
std::optional<std::vector<sal_Int32>> rowListOf(const rtl::OUString& rExchange);

class ODatabaseImportExport : public cppo::WeakImplHelper<com::tav::quor::lang::XEventListener>
{
public:
    /** xDataSource resolves the descriptor's stored queries; it may be empty for tables and
        commands run on the descriptor's connection. */
    ODatabaseImportExport(const qvx::ODataAccessDescriptor& rDescriptor,
                          const rtl::Reference<dataaccess::ODataSource>& xDataSource,
                          const rtl::OUString& rExchange = rtl::OUString());
    /** For reading a table into the connection's database. */
    ODatabaseImportExport(
        const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const orv::Reference<com::tav::quor::util::XNumberFormatter>& xFormatter,
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);

    /** Takes the data source, command, command type, connection, selection and cursor of the
        descriptor again; the rows are read anew at the next write. */
    void initialize(const qvx::ODataAccessDescriptor& rDescriptor);
    /** The stream the next write goes to. */
    void setStream(QvStream* pStream) { m_pStream = pStream; }
    /** Writes the described rows into the stream; false without a stream, or when the rows
        cannot be read (the database's error is not written). */
    bool Write();
    /** Reads a table from the stream into the database (the copy-table wizard makes or picks
        the table); false without a stream, for the row set copy, and when the import found no
        table or ended in error. */
    virtual bool Read() { return false; }
    /** For reading: the existing table the rows go into (empty: a new table). */
    void setTargetTableName(const rtl::OUString& rName) { m_aTargetTable = rName; }
    /** For reading: only check the data, make no table. */
    void setCheckOnly(bool bCheckOnly) { m_bCheckOnly = bCheckOnly; }

    // XEventListener: the connection or cursor went away; nothing is read from it again.
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

protected:
    virtual void writeRows(QvStream& rStream, const ExportRows& rRows, const ExportLook& rLook) = 0;
    const rtl::OUString& getName() const { return m_aCommand; }
    /** The reader of the described rows on the cursor: the selected rows (row numbers from
        1), or all of them (those of the row list when there is one). */
    std::function<bool(ExportRow&)>
    rowReader(const orv::Reference<com::tav::quor::qdbc::XResultSet>& xCursor, sal_Int32 nColumns);
    /** The same, the numbers of the columns with a format written in it (rLook says which;
        their numbers go to rRows.aNumbers). */
    std::function<bool(ExportRow&)>
    rowReader(const orv::Reference<com::tav::quor::qdbc::XResultSet>& xCursor, ExportRows& rRows,
              ExportLook& rLook);
    /** The import of an HTML or RTF table from the stream. */
    bool readMarkup(bool bHtml);
    /** The described rows' cursor: the descriptor's, else the command run anew as rOwn (which
        the caller closes); none without a connection or data source. */
    orv::Reference<com::tav::quor::qdbc::XResultSet>
    openCursor(rtl::Reference<dataaccess::ORowSet>& rOwn);
    const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& getSelection() const
    {
        return m_aSelection;
    }
    const std::optional<std::vector<sal_Int32>>& getRowList() const { return m_aRowList; }

private:
    ExportLook lookOf(const ExportRows& rRows) const;

    orv::Reference<com::tav::quor::util::XNumberFormatter> m_xFormatter;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xFactory;
    std::optional<std::vector<sal_Int32>> m_aRowList;
    rtl::OUString m_aTargetTable;
    bool m_bCheckOnly = false;
    rtl::Reference<dataaccess::ODataSource> m_xDataSource;
    rtl::OUString m_aCommand;
    sal_Int32 m_nCommandType = 0;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    orv::Reference<com::tav::quor::qdbc::XResultSet> m_xCursor;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Any> m_aSelection;
    QvStream* m_pStream = nullptr;
};

/** An HTML 3.2 document (UTF-8) holding one table: the object's name as caption, a header row
    of column labels, then the rows, in the object's font and text colour. */
class OHTMLImportExport final : public ODatabaseImportExport
{
public:
    using ODatabaseImportExport::ODatabaseImportExport;
    bool Read() override { return readMarkup(true); }

private:
    void writeRows(QvStream& rStream, const ExportRows& rRows, const ExportLook& rLook) override;
};

/** A rich-text document holding one table: a centred header row on silver, then the rows, in
    the object's font (a font table entry per ";"-separated name) and text colour. */
class ORTFImportExport final : public ODatabaseImportExport
{
public:
    using ODatabaseImportExport::ODatabaseImportExport;
    bool Read() override { return readMarkup(false); }

private:
    void writeRows(QvStream& rStream, const ExportRows& rRows, const ExportLook& rLook) override;
};

/** Copies the rows of a dropped or pasted table, query or command into a row set. Each target
    column takes the source column of its name; one the source lacks is set to null when it
    may be, else left alone, as are auto-increment columns. The descriptor's selection (row
    numbers, in its order) or the exchange text's row list picks the rows. */
class ORowSetImportExport final : public ODatabaseImportExport
{
public:
    /** xTarget: a row set that can take new rows (XResultSetUpdate, XRowUpdate); pParent: the
        window the question after a refused row is asked over. */
    ORowSetImportExport(Window* pParent,
                        const orv::Reference<com::tav::quor::qdbc::XRowSet>& xTarget,
                        const qvx::ODataAccessDescriptor& rSource,
                        const rtl::Reference<dataaccess::ODataSource>& xSourceDataSource,
                        const rtl::OUString& rExchange = rtl::OUString());
    ~ORowSetImportExport() override;

    /** Opens the source the descriptor names and pairs its columns with the target's; throws
        the source's SQL exception, or one of its own when the target or source tells nothing
        of its columns. */
    void loadSource(const qvx::ODataAccessDescriptor& rSource);
    /** Inserts the source rows; false when no target column takes a source column. A row the
        database refuses asks whether to go on (once: yes passes over later refusals); no
        ends the copy, the rows before stay inserted. */
    bool Read() override;

    /** Per target column: the source column feeding it (from 1), 0 to set null, -1 to leave. */
    const std::vector<sal_Int32>& columnMapping() const { return m_aMapping; }
    /** Who is asked whether to go on after a refused row; by default a question box. */
    void setErrorQuestion(std::function<bool(const dbtools::SQLExceptionInfo&)> aAsk)
    {
        m_aAskGoOn = std::move(aAsk);
    }

    static constexpr sal_Int32 MAP_TO_NULL = 0;
    static constexpr sal_Int32 MAP_LEAVE = -1;

private:
    void writeRows(QvStream&, const ExportRows&, const ExportLook&) override {}
    bool insertCurrentRow();
    bool askGoOn(const com::tav::quor::qdbc::SQLException& e);
    sal_Int32 sourceRowCount();
    void closeSource();

    Window* m_pParent;
    orv::Reference<com::tav::quor::qdbc::XRowSet> m_xTarget;
    orv::Reference<com::tav::quor::qdbc::XResultSet> m_xSource;
    rtl::Reference<dataaccess::ORowSet> m_xOwnSource;
    std::vector<sal_Int32> m_aMapping;
    std::vector<sal_Int32> m_aTypes;
    std::function<bool(const dbtools::SQLExceptionInfo&)> m_aAskGoOn;
    bool m_bAlreadyAsked = false;
};

} // namespace dared
