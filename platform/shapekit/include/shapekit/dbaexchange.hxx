// The description of a database object (a data source's table, query or command, a cursor and
// its selected rows) that other windows use to open the data again, and the transferable that
// carries it on the clipboard and in drags.

#pragma once

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <orv/Any.hxx>
#include <rtl/ustring.hxx>
#include <uitools/transfer.hxx>

#include <map>
#include <vector>

// The storage kit's clipboard formats of a database table, query or SQL command.
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_DBACCESS_TABLE = 116;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_DBACCESS_QUERY = 117;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_DBACCESS_COMMAND = 118;
// A form or a report (or a folder of them) of a database document.
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_DBACCESS_FORM = 119;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_DBACCESS_REPORT = 120;

namespace qvx
{

/** The entries of a data access descriptor, in the platform's numbering. */
enum class DataAccessDescriptorProperty : sal_Int32
{
    DataSource = 0,         // string: the data source's name
    DatabaseLocation = 1,   // string: the URL of its database document
    ConnectionResource = 2, // string: the connection URL
    Connection = 3,         // XConnection
    Command = 4,            // string
    CommandType = 5,        // 32-bit: 0 table, 1 query, 2 SQL command
    EscapeProcessing = 6,   // boolean
    Filter = 7,             // string
    Cursor = 8,             // XResultSet
    ColumnName = 9,         // string
    ColumnObject = 10,      // XPropertySet
    Selection = 11,         // sequence of values: rows (1-based numbers or bookmarks)
    BookmarkSelection = 12, // boolean: the selection holds bookmarks
    Component = 13          // XContent
};

/** A data access descriptor: any of its entries, each a value. */
class ODataAccessDescriptor
{
public:
    bool has(DataAccessDescriptorProperty eWhich) const { return maValues.count(eWhich) != 0; }
    /** The entry, void when it is not there. */
    const com::tav::quor::orv::Any& operator[](DataAccessDescriptorProperty eWhich) const;
    com::tav::quor::orv::Any& operator[](DataAccessDescriptorProperty eWhich)
    {
        return maValues[eWhich];
    }
    void erase(DataAccessDescriptorProperty eWhich) { maValues.erase(eWhich); }
    void clear() { maValues.clear(); }
    bool empty() const { return maValues.empty(); }

    /** The entries as property values named as the office names them ("DataSourceName",
        "ActiveConnection", "Cursor", ...), in the entries' order. */
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>
    createPropertyValueSequence() const;
    /** Takes the entries of the property values whose names it knows; the others are passed
        over. Entries held before are dropped. */
    void initializeFrom(
        const com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue>& rValues);

    /** The entries a program outside this process can use, a "Name=value" line each (UTF-8;
        backslash, line feed and carriage return escaped); connections, cursors and objects are
        left out. */
    rtl::OString toText() const;
    /** Reads toText's form; false (and the descriptor untouched) for a line that is not in it. */
    static bool fromText(const rtl::OString& rText, ODataAccessDescriptor& rDescriptor);

private:
    std::map<DataAccessDescriptorProperty, com::tav::quor::orv::Any> maValues;
};

/** Offers a data access descriptor as the clipboard format of its command type: 116 for a
    table, 117 for a query, 118 for an SQL command. Readers in this process get the descriptor
    itself (connection and cursor included), others its text form. */
class ODataAccessObjectTransferable : public TransferableHelper
{
public:
    ODataAccessObjectTransferable(
        const rtl::OUString& rDataSource, const rtl::OUString& rDatabaseLocation,
        sal_Int32 nCommandType, const rtl::OUString& rCommand,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    /** Describes the row set: its "DataSourceName", "Command", "CommandType" and
        "ActiveConnection", each where it has it. */
    explicit ODataAccessObjectTransferable(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xRowSet);

    ODataAccessDescriptor& getDescriptor() { return maDescriptor; }
    const ODataAccessDescriptor& getDescriptor() const { return maDescriptor; }

    /** Whether a descriptor of a table or query can be taken from data offering the formats. */
    static bool canExtractObjectDescriptor(const std::vector<sal_uInt32>& rFormats);
    /** The descriptor the data carries in format 116, 117 or 118; empty when none. */
    static ODataAccessDescriptor extractObjectDescriptor(const TransferableDataHelper& rData);

protected:
    void AddSupportedFormats() override;
    bool GetData(sal_uInt32 nFormat) override;
    void ObjectReleased() override;

private:
    ODataAccessDescriptor maDescriptor;
};

/** Offers a form or a report of a database document, or a folder of them, in the format of
    its kind: the data source's name, the document's location and the element's path in its
    container (the Command entry; folders are named through their folders, "A/B/Form"). The
    pasting side reads the element from that document at the time it pastes. */
class OComponentTransferable : public TransferableHelper
{
public:
    OComponentTransferable(const rtl::OUString& rDataSource, const rtl::OUString& rDatabaseLocation,
                           bool bForm, const rtl::OUString& rPath);

    const ODataAccessDescriptor& getDescriptor() const { return maDescriptor; }

    /** Whether the formats offer a form (bForm) or a report. */
    static bool canExtractComponentDescriptor(const std::vector<sal_uInt32>& rFormats, bool bForm);
    /** The form's (bForm) or report's descriptor the data carries; empty when none or when
        it names no data source, no document and no path. */
    static ODataAccessDescriptor extractComponentDescriptor(const TransferableDataHelper& rData,
                                                            bool bForm);

protected:
    void AddSupportedFormats() override;
    bool GetData(sal_uInt32 nFormat) override;

private:
    ODataAccessDescriptor maDescriptor;
    sal_uInt32 mnFormat;
};

/** What a column transferable offers, as bits. */
enum ColumnTransferFormatFlags : sal_Int32
{
    CTF_FIELD_DESCRIPTOR = 1,  ///< the column's descriptor text in the field format (78)
    CTF_CONTROL_EXCHANGE = 2,  ///< a form control for the field: not offered here
    CTF_COLUMN_DESCRIPTOR = 4, ///< the descriptor with the column object and the connection
};

/** Offers a column of the object a row set shows: its data source, command, command type and
    column name, as the descriptor's text in format 78 (with CTF_FIELD_DESCRIPTOR); readers in
    this process get the descriptor itself, which with CTF_COLUMN_DESCRIPTOR also holds the
    column object and the connection. */
class OColumnTransferable : public TransferableHelper
{
public:
    /** The storage kit's field exchange format. */
    static constexpr sal_uInt32 FIELD_FORMAT = 78;

    OColumnTransferable(
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xRowSet,
        const rtl::OUString& rFieldName,
        const com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySet>& xColumn,
        const com::tav::quor::orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        sal_Int32 nFormats);

    const ODataAccessDescriptor& getDescriptor() const { return maDescriptor; }
    sal_Int32 getFormats() const { return mnFormats; }

    /** The column's descriptor the data carries: its own in this process, else read from
        format 78; empty when none. */
    static ODataAccessDescriptor extractColumnDescriptor(const TransferableDataHelper& rData);

protected:
    void AddSupportedFormats() override;
    bool GetData(sal_uInt32 nFormat) override;
    void ObjectReleased() override;

private:
    ODataAccessDescriptor maDescriptor;
    sal_Int32 mnFormats;
};

} // namespace qvx
