// The import of an HTML or RTF table into a database: the readers turn the markup into
// table, row and cell events; the engine takes the first row as the columns, lets the
// copy-table wizard create (or pick) the table and inserts the other rows, or, in its type
// recognition form, guesses the columns' types from the first rows.

#pragma once

#include <copytable/copytablewizard.hxx>
#include <copytable/markuptokens.hxx>
#include <copytable/wizardpages.hxx>

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/util/XNumberFormatter.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QvStream;

namespace dared
{

/** Number format kinds the recognition tells apart, combined column by column. */
enum FormatKind : sal_Int32
{
    KIND_ALL = 0,
    KIND_DATE = 2,
    KIND_TIME = 4,
    KIND_DATETIME = 6,
    KIND_CURRENCY = 8,
    KIND_NUMBER = 16,
    KIND_TEXT = 256
};
/** The kind of one cell text. */
FormatKind classifyText(const rtl::OUString& rText);
/** The kind of a column whose cells so far had eOld and now one of eNew. */
FormatKind combineKinds(FormatKind eNew, FormatKind eOld);

class ODatabaseExport
{
public:
    /** Import: the table is made by the wizard over xConnection. */
    ODatabaseExport(
        bool bHtml,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter>& xFormatter,
        const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory,
        QvStream& rStream);
    /** Type recognition over at most nRows rows: adjusts the types of rDestination's columns. */
    ODatabaseExport(bool bHtml, sal_Int32 nRows, const ColumnPositions& rPositions,
                    std::vector<OColumnDescription*> aDestination, const TypeInfoMap& rTypes,
                    bool bKeyColumn, QvStream& rStream,
                    const com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter>&
                        xFormatter = {});

    void setCheckOnly(bool b) { m_bCheckOnly = b; }
    /** An existing table the rows are appended to; the first row is a row then. */
    void setDefaultTableName(const rtl::OUString& rName) { m_sDefaultTableName = rName; }
    /** Who is asked whether to go on after a row the database refused; by default a
        question box. Yes there means "and do not ask again". */
    void setErrorQuestion(std::function<bool(const dbtools::SQLExceptionInfo&)> aAsk)
    {
        m_aAskGoOn = std::move(aAsk);
    }
    /** The wizard the import runs, before it is executed (tests drive it). */
    void setWizardHook(std::function<void(OCopyTableWizard&)> aHook)
    {
        m_aWizardHook = std::move(aHook);
    }

    /** Reads the stream from its position; false when no table was found or the import
        ended in error (the stream's position is left where the reading ended). */
    bool parse();

    sal_Int32 insertedRows() const { return m_nInserted; }
    const ColumnSet& headerColumns() const { return m_aHeader; }
    const rtl::OUString& tableName() const { return m_sTableName; }
    /** Each column's kind so far; none where no row gave it a value. */
    const std::vector<std::optional<FormatKind>>& guessedKinds() const { return m_aKinds; }

private:
    /** A font or emphasis of the markup before its first row ended. */
    void takeLook(const MarkupToken& rToken);
    /** The look taken goes to the table's display settings in its data source. */
    void storeLook(const rtl::OUString& rTable);

    void handleToken(const MarkupToken& rToken);
    void endCell();
    void endRow();
    bool createTable();
    bool runWizard();
    void addDefaultColumn(const rtl::OUString& rName);
    /** rValue: the number behind the text, empty where the markup gave none; oKind: the kind
        of the format that shows it, where one is known. */
    void insertValue(size_t nColumn, const rtl::OUString& rText, const rtl::OUString& rValue,
                     std::optional<FormatKind> oKind);
    void adjustFormat(size_t nColumn, const rtl::OUString& rText, std::optional<FormatKind> oKind);
    /** The kind of the number format of that code (the formatter's type of it); none without a
        formatter or for a code it cannot read. */
    std::optional<FormatKind> kindOfFormat(const rtl::OUString& rCode) const;
    void applyGuessedTypes();
    void askAboutError(const com::tav::quor::qdbc::SQLException& e);

    bool m_bHtml;
    bool m_bGuessing;
    bool m_bCheckOnly = false;
    bool m_bError = false;
    bool m_bDontAsk = false;
    bool m_bInTable = false;
    bool m_bInCell = false;
    bool m_bInCaption = false;
    bool m_bHeaderDone = false;
    bool m_bTableDone = false;
    bool m_bKeyColumn = false;
    sal_Int32 m_nRowsToCheck = 0;
    sal_Int32 m_nRows = 0;
    sal_Int32 m_nInserted = 0;
    QvStream& m_rStream;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    com::tav::quor::orv::Reference<com::tav::quor::util::XNumberFormatter> m_xFormatter;
    com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xFactory;
    com::tav::quor::orv::Reference<com::tav::quor::qdbc::XPreparedStatement> m_xInsert;
    ColumnSet m_aHeader;
    ColumnPositions m_aPositions;
    std::vector<sal_Int32> m_aTypes;
    std::vector<OColumnDescription*> m_aDestination;
    const TypeInfoMap* m_pTypes = nullptr;
    TypeInfoMap m_aOwnTypes;
    TypeInfoPositions m_aOwnTypeIndex;
    std::vector<std::optional<FormatKind>> m_aKinds;
    std::vector<sal_Int32> m_aSizes;
    std::vector<rtl::OUString> m_aRow;
    /** Per cell of the row: the number behind its text, where the markup gave one. */
    std::vector<rtl::OUString> m_aRowValues;
    /** Per cell of the row: the code of the format its number is shown in, or empty. */
    std::vector<rtl::OUString> m_aRowFormats;
    rtl::OUString m_sCellValue;
    rtl::OUString m_sCellFormat;
    rtl::OUString m_sCell;
    rtl::OUString m_sCaption;
    /** The look the markup gives its table before the first row ends. */
    com::tav::quor::awt::FontDescriptor m_aFont;
    sal_Int32 m_nTextColor = -1;
    bool m_bLookGiven = false;
    rtl::OUString m_sTableName;
    rtl::OUString m_sDefaultTableName;
    std::string m_aBytes;
    sal_uInt64 m_nStart = 0;
    std::function<bool(const dbtools::SQLExceptionInfo&)> m_aAskGoOn;
    std::function<void(OCopyTableWizard&)> m_aWizardHook;
};

/** The type page of an HTML or RTF import: its recognition reads the first rows. */
class OWizMarkupExtend final : public OWizTypeSelect
{
public:
    OWizMarkupExtend(OCopyTableWizard* pWizard, QvStream& rStream, bool bHtml)
        : OWizTypeSelect(pWizard, true), m_rStream(rStream), m_bHtml(bHtml)
    {
    }

protected:
    void runSampleRecognition(sal_Int32 nRows) override;

private:
    QvStream& m_rStream;
    bool m_bHtml;
};

} // namespace dared
