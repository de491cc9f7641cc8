// The sort order dialog: up to three columns, ascending or descending, read from and written to the
// order.
#include <dlg/queryorder.hxx>

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <cppo/exception.hxx>
#include <dbcommon/dbtools.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{

// The entry of a field list that stands for no column.
constexpr char16_t NO_COLUMN_ENTRY[] = u"- none -";

// The empty string stands for "no quoting": it is the result without a connection, without
// metadata and when the metadata fails. readOrder then takes the names as they stand.
OUString identifierQuote(const orv::Reference<qdbc::XConnection>& xConnection)
{
    try
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta =
            xConnection.is() ? xConnection->getMetaData()
                             : orv::Reference<qdbc::XDatabaseMetaData>();
        return xMeta.is() ? xMeta->getIdentifierQuoteString() : OUString();
    }
    catch (const qdbc::SQLException&)
    {
        // A connection that cannot tell gets the names unquoted.
        return OUString();
    }
}

// The order's entries split at the commas outside quotes, trimmed.
std::vector<OUString> orderEntries(const OUString& rOrder)
{
    std::vector<OUString> aEntries;
    sal_Unicode cQuote = 0;
    sal_Int32 nStart = 0;
    // The loop runs one step past the end, where a comma is supplied, so that the last entry is
    // closed by the same branch as the others.
    for (sal_Int32 i = 0; i <= rOrder.getLength(); ++i)
    {
        const sal_Unicode c = i < rOrder.getLength() ? rOrder[i] : u',';
        // Inside quotes just the same quote character ends the quoting. A doubled quote closes and
        // at once opens it again, so "a,""b" DESC, c is split at its second comma into "a,""b"
        // DESC and c.
        if (cQuote)
            cQuote = c == cQuote ? 0 : cQuote;
        else if (c == u'"' || c == u'`' || c == u'\'')
            cQuote = c;
        else if (c == u',')
        {
            // Empty entries are dropped, so an empty order gives no entries and a,,b gives two.
            const OUString aEntry = rOrder.copy(nStart, i - nStart).trim();
            if (!aEntry.isEmpty())
                aEntries.push_back(aEntry);
            nStart = i + 1;
        }
    }
    return aEntries;
}

} // namespace

// Both criteria dialogs use this to decide which columns they offer; a result of 0 keeps a column
// out of their lists. A null column and one whose Type holds no number also give 0.
sal_Int32 searchClassOf(const orv::Reference<qdbc::XConnection>& xConnection,
                        const orv::Reference<beans::XPropertySet>& xColumn)
{
    sal_Int32 nType = 0;
    if (!xColumn.is() || !(xColumn->getPropertyValue(u"Type") >>= nType))
        return 0;
    try
    {
        // Just SQL exceptions become 0 here; an exception of another kind passes on to the caller,
        // as does one from reading the Type above.
        return dbtools::getSearchColumnFlag(xConnection, nType);
    }
    catch (const qdbc::SQLException&)
    {
        // A connection that cannot tell its types searches none of them.
        return 0;
    }
}

// Builds the rows with default selections first, so that they are usable even when reading the
// columns or the order fails. The columns are inserted before readOrder, which selects among them
// by name, and enableRows runs at the end on whatever was read.
DlgOrderCrit::DlgOrderCrit(Window* pParent, const orv::Reference<qdbc::XConnection>& xConnection,
                           const rtl::Reference<dataaccess::OSingleSelectQueryComposer>& xComposer,
                           const CriteriaColumns& rColumns)
    : Dialog(pParent), m_xConnection(xConnection), m_xComposer(xComposer)
{
    SetText(OUString(u"Sort Order"));
    for (int i = 0; i < ROWS; ++i)
    {
        const long nY = 8 + 24 * i;
        auto pLabel = std::make_unique<FixedText>(this);
        pLabel->SetText(i == 0 ? OUString(u"Field name") : OUString(u"then"));
        pLabel->SetPosSizePixel(Point(6, nY), Size(60, 14));
        pLabel->Show();
        // The labels and buttons are not used again after this, so the dialog just keeps ownership
        // of them here.
        m_aOthers.push_back(std::move(pLabel));
        m_aFields[size_t(i)] =
            std::make_unique<ListBox>(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN);
        m_aFields[size_t(i)]->SetPosSizePixel(Point(70, nY), Size(120, 18));
        // Inserted before the columns, so that position 0 means no column; enableRows and
        // composeOrderList rely on it.
        m_aFields[size_t(i)]->InsertEntry(OUString(NO_COLUMN_ENTRY));
        m_aFields[size_t(i)]->SelectEntryPos(0);
        m_aFields[size_t(i)]->Show();
        m_aDirections[size_t(i)] =
            std::make_unique<ListBox>(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN);
        m_aDirections[size_t(i)]->SetPosSizePixel(Point(196, nY), Size(90, 18));
        m_aDirections[size_t(i)]->InsertEntry(OUString(u"ascending"));
        m_aDirections[size_t(i)]->InsertEntry(OUString(u"descending"));
        m_aDirections[size_t(i)]->SelectEntryPos(ASCENDING);
        m_aDirections[size_t(i)]->Show();
    }
    auto pOK = std::make_unique<OKButton>(this);
    pOK->SetPosSizePixel(Point(170, 84), Size(56, 20));
    pOK->Show();
    auto pCancel = std::make_unique<CancelButton>(this);
    pCancel->SetPosSizePixel(Point(230, 84), Size(56, 20));
    pCancel->Show();
    m_aOthers.push_back(std::move(pOK));
    m_aOthers.push_back(std::move(pCancel));
    SetOutputSizePixel(Size(294, 110));

    try
    {
        for (const auto& xColumn : rColumns)
        {
            OUString aName;
            if (!xColumn.is() || !(xColumn->getPropertyValue(u"Name") >>= aName) ||
                searchClassOf(m_xConnection, xColumn) == 0)
                continue;
            // Each row offers the same columns in the same order.
            for (const auto& pField : m_aFields)
                pField->InsertEntry(aName);
        }
        readOrder();
    }
    catch (const orv::Exception&)
    {
        // The dialog opens with what was read so far.
        cppo::logDroppedException();
    }
    // The last row gets no handler, as no row below depends on its field.
    for (int i = 0; i < ROWS - 1; ++i)
        m_aFields[size_t(i)]->SetSelectHdl(LINK(this, DlgOrderCrit, OnFieldSelected));
    enableRows();
}

DlgOrderCrit::~DlgOrderCrit() = default;

// The composer's order back in the rows: its first three entries, a name by its text.
void DlgOrderCrit::readOrder()
{
    // The same quote is used here to unwrap the names and in composeOrderList to wrap them again.
    const OUString aQuote = identifierQuote(m_xConnection);
    const std::vector<OUString> aEntries = orderEntries(m_xComposer->getOrder());
    for (size_t i = 0; i < aEntries.size() && i < size_t(ROWS); ++i)
    {
        OUString aName = aEntries[i];
        bool bAscending = true;
        // The last blank may divide the name from its direction. In "Last Name" DESC it is at
        // index 11, and the word after it is DESC, so the name becomes "Last Name". Where the word
        // after the blank is no direction, the whole entry stays the name, sorted ascending.
        const sal_Int32 nBlank = aName.lastIndexOf(u' ');
        if (nBlank > 0)
        {
            const OUString aWord = aName.copy(nBlank + 1);
            if (aWord.equalsIgnoreAsciiCase(u"DESC") || aWord.equalsIgnoreAsciiCase(u"ASC"))
            {
                bAscending = !aWord.equalsIgnoreAsciiCase(u"DESC");
                aName = aName.copy(0, nBlank).trim();
            }
        }
        // The length test keeps a single quote character from serving as both ends. Quotes doubled
        // inside the name become single: "a""b" gives a"b, the form in which the list holds its
        // names.
        if (!aQuote.isEmpty() && aName.startsWith(aQuote) && aName.endsWith(aQuote) &&
            aName.getLength() >= 2 * aQuote.getLength())
            aName = aName.copy(aQuote.getLength(), aName.getLength() - 2 * aQuote.getLength())
                        .replaceAll(aQuote + aQuote, aQuote);
        m_aFields[i]->SelectEntry(aName);
        m_aDirections[i]->SelectEntryPos(bAscending ? ASCENDING : DESCENDING);
    }
}

// A row is open only while the row above shows a column; a closed row shows none.
void DlgOrderCrit::enableRows()
{
    // The loop must run from the top down: a row reset to no column closes the next one in the
    // same pass. Emptying the first row thus clears the second and the third. The first row itself
    // stays open.
    for (int i = 1; i < ROWS; ++i)
    {
        const bool bOpen = m_aFields[size_t(i - 1)]->GetSelectEntryPos() > 0;
        if (!bOpen)
        {
            m_aFields[size_t(i)]->SelectEntryPos(0);
            m_aDirections[size_t(i)]->SelectEntryPos(ASCENDING);
        }
        m_aFields[size_t(i)]->Enable(bOpen);
        m_aDirections[size_t(i)]->Enable(bOpen);
    }
}

IMPL_LINK_NOARG(DlgOrderCrit, OnFieldSelected)
{
    // The handler does not need to know which row changed, since enableRows goes through them all.
    enableRows();
    return 0;
}

// With the double quote as identifier quote, the rows a ascending and b descending give "a" ASC
// ,"b" DESC with a blank at the end. Without a chosen column the result is empty.
OUString DlgOrderCrit::composeOrderList() const
{
    const OUString aQuote = identifierQuote(m_xConnection);
    OUString aOrder;
    for (int i = 0; i < ROWS; ++i)
    {
        if (m_aFields[size_t(i)]->GetSelectEntryPos() == 0)
            continue;
        // The test is on the text built so far and not on the row number, so a skipped row cannot
        // leave a comma at the start.
        if (!aOrder.isEmpty())
            aOrder += u",";
        aOrder += dbtools::quoteName(aQuote, m_aFields[size_t(i)]->GetSelectEntry());
        aOrder +=
            m_aDirections[size_t(i)]->GetSelectEntryPos() == DESCENDING ? u" DESC " : u" ASC ";
    }
    return aOrder;
}

// The whole order is set from the rows, so rows without a column set an empty order. An exception
// from the composer reaches the caller.
void DlgOrderCrit::applyOrder()
{
    m_xComposer->setOrder(composeOrderList());
}

} // namespace dared
