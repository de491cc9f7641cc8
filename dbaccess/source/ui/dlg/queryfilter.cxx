// The filter criteria dialog: up to three conditions joined by AND or OR, read from and written to
// the filter.
#include <dlg/queryfilter.hxx>

#include <dlg/paramdialog.hxx>
#include <cppo/exception.hxx>
#include <guikit/event.hxx>

#include <algorithm>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/qdbc/ColumnSearch.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
using dataaccess::FilterCriterion;
using dataaccess::FilterOperator;
using rtl::OUString;

namespace
{

// This entry is inserted first in each field list, so position 0 means "no condition". The code
// tests that position and not this text.
constexpr char16_t FILTER_NO_COLUMN_ENTRY[] = u"- none -";

// The operators in the order of their texts; the null tests last.
struct OperatorEntry
{
    FilterOperator eOperator;
    const char16_t* pText;
};
// operatorsOfClass names these entries by position, so adding or moving one means changing its
// index lists too. The texts are also read back: operatorFromText finds the operator by comparing
// the selected text with them, so each must stay unique.
constexpr OperatorEntry OPERATORS[] = {
    {FilterOperator::EQUAL, u"="},      {FilterOperator::NOT_EQUAL, u"<>"},
    {FilterOperator::LESS, u"<"},       {FilterOperator::LESS_EQUAL, u"<="},
    {FilterOperator::GREATER, u">"},    {FilterOperator::GREATER_EQUAL, u">="},
    {FilterOperator::LIKE, u"like"},    {FilterOperator::NOT_LIKE, u"not like"},
    {FilterOperator::SQLNULL, u"null"}, {FilterOperator::NOT_SQLNULL, u"not null"}};

// The positions in OPERATORS offered for a search class.
std::vector<size_t> operatorsOfClass(sal_Int32 nClass)
{
    // BASIC leaves out positions 6 and 7, the two LIKE forms; CHAR offers just these and the null
    // tests. A class with no case here gives an empty list, and the row then has no operator to
    // choose.
    switch (nClass)
    {
    case qdbc::ColumnSearch::FULL:
        return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    case qdbc::ColumnSearch::BASIC:
        return {0, 1, 2, 3, 4, 5, 8, 9};
    case qdbc::ColumnSearch::CHAR:
        return {6, 7, 8, 9};
    default:
        return {};
    }
}

// A null test takes no value: enableRows closes the value field for it and readRows leaves the
// criterion's value empty.
bool isNullTest(FilterOperator e)
{
    return e == FilterOperator::SQLNULL || e == FilterOperator::NOT_SQLNULL;
}

// The user's wildcards are * and ?; the statement's % and _.
OUString toStatementWildcards(const OUString& r)
{
    // A typed Sm?th* becomes Sm_th%. showCondition applies the reverse, toUserWildcards, when it
    // puts a criterion into a row.
    return r.replace(u'*', u'%').replace(u'?', u'_');
}

OUString toUserWildcards(const OUString& r)
{
    return r.replace(u'%', u'*').replace(u'_', u'?');
}

// The text of an SQL literal as the user typed it: a string without its quotes.
OUString textOfLiteral(const OUString& rLiteral)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    // 'O''Brien' gives O'Brien; a number such as 42 has no quotes and comes back unchanged.
    if (rLiteral.getLength() >= 2 && rLiteral.startsWith(u"'") && rLiteral.endsWith(u"'"))
        return rLiteral.copy(1, rLiteral.getLength() - 2).replaceAll(u"''", u"'");
    return rLiteral;
}

// A null reference, or a Name that holds no string, gives the empty name.
OUString nameOf(const orv::Reference<beans::XPropertySet>& xColumn)
{
    OUString aName;
    if (xColumn.is())
        xColumn->getPropertyValue(u"Name") >>= aName;
    return aName;
}

} // namespace

// A text that is not in the table, also the empty text of a list with nothing selected, gives
// NOT_SQLNULL. As that is a null test, enableRows keeps the value field of such a row closed.
FilterOperator DlgFilterCrit::operatorFromText(const OUString& rText)
{
    for (const OperatorEntry& r : OPERATORS)
        if (rText == r.pText)
            return r.eOperator;
    return FilterOperator::NOT_SQLNULL;
}

// An operator without an entry in the table gives the empty text.
OUString DlgFilterCrit::operatorText(FilterOperator eOperator)
{
    for (const OperatorEntry& r : OPERATORS)
        if (r.eOperator == eOperator)
            return OUString(r.pText);
    return OUString();
}

// The order of the steps matters: the controls come first, then the columns and aggregates, as
// fillRows selects among the inserted entries and readRows sorts the conditions by the aggregates.
// The snapshot of what the rows show is taken last.
DlgFilterCrit::DlgFilterCrit(
    Window* pParent, const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>&,
    const orv::Reference<qdbc::XConnection>& xConnection,
    const rtl::Reference<dataaccess::OSingleSelectQueryComposer>& xComposer,
    const CriteriaColumns& rColumns)
    : Dialog(pParent), m_xConnection(xConnection), m_xComposer(xComposer)
{
    SetText(OUString(u"Standard Filter"));
    for (int i = 0; i < ROWS; ++i)
    {
        Row& rRow = m_aRows[size_t(i)];
        // The rows lie 24 pixels apart, at 8, 32 and 56, which leaves the place from 84 on to the
        // buttons.
        const long nY = 8 + 24 * i;
        // The first row has nothing above it to join, so its pLink stays null and code that uses a
        // link has to test for that.
        if (i > 0)
        {
            rRow.pLink = std::make_unique<ListBox>(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN);
            rRow.pLink->SetPosSizePixel(Point(6, nY), Size(50, 18));
            rRow.pLink->InsertEntry(OUString(u"AND"));
            rRow.pLink->InsertEntry(OUString(u"OR"));
            rRow.pLink->SelectEntryPos(LINK_AND);
            rRow.pLink->Show();
        }
        rRow.pField = std::make_unique<ListBox>(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN);
        rRow.pField->SetPosSizePixel(Point(60, nY), Size(110, 18));
        rRow.pField->InsertEntry(OUString(FILTER_NO_COLUMN_ENTRY));
        rRow.pField->Show();
        rRow.pOperator = std::make_unique<ListBox>(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN);
        rRow.pOperator->SetPosSizePixel(Point(174, nY), Size(70, 18));
        rRow.pOperator->Show();
        rRow.pValue = std::make_unique<Edit>(this);
        rRow.pValue->SetPosSizePixel(Point(248, nY), Size(110, 18));
        rRow.pValue->Show();
    }
    auto pOK = std::make_unique<OKButton>(this);
    pOK->SetPosSizePixel(Point(242, 84), Size(56, 20));
    pOK->Show();
    auto pCancel = std::make_unique<CancelButton>(this);
    pCancel->SetPosSizePixel(Point(302, 84), Size(56, 20));
    pCancel->Show();
    // The buttons have no member of their own; this list owns them so that they live as long as
    // the dialog.
    m_aOthers.push_back(std::move(pOK));
    m_aOthers.push_back(std::move(pCancel));
    SetOutputSizePixel(Size(366, 110));

    // A column is offered when it is set, its type has a search class and it is not marked as
    // unsearchable.
    for (const auto& xColumn : rColumns)
    {
        if (!xColumn.is())
            continue;
        const sal_Int32 nClass = searchClassOf(m_xConnection, xColumn);
        if (nClass == qdbc::ColumnSearch::NONE)
            continue;
        // True is the default, so a column that does not have the property counts as searchable.
        bool bSearchable = true;
        if (xColumn->getPropertySetInfo().is() &&
            xColumn->getPropertySetInfo()->hasPropertyByName(u"IsSearchable"))
            xColumn->getPropertyValue(u"IsSearchable") >>= bSearchable;
        if (!bSearchable)
            continue;
        // The two vectors are filled together and share their indexes: fillOperators finds a
        // column's class at the column's position.
        m_aColumns.push_back(xColumn);
        m_aColumnClasses.push_back(nClass);
        for (Row& rRow : m_aRows)
            rRow.pField->InsertEntry(nameOf(xColumn));
    }
    const rtl::Reference<connectivity::OSQLColumns> xComposerColumns = m_xComposer->getColumns();
    for (const auto& xColumn : xComposerColumns->get())
    {
        // A column counts as an aggregate only when the property holds a boolean and that boolean
        // is true; any other content leaves it to the filter clause.
        bool bAggregate = false;
        if (xColumn.is() && (xColumn->getPropertyValue(u"AggregateFunction") >>= bAggregate) &&
            bAggregate)
            m_aAggregates.push_back(nameOf(xColumn));
    }
    for (Row& rRow : m_aRows)
    {
        rRow.pField->SelectEntryPos(0);
        rRow.pField->SetSelectHdl(LINK(this, DlgFilterCrit, OnFieldSelected));
        rRow.pOperator->SetSelectHdl(LINK(this, DlgFilterCrit, OnOperatorSelected));
        rRow.pValue->AddEventListener(LINK(this, DlgFilterCrit, OnValueEvent));
    }
    fillRows();
    enableRows();
    // The snapshot goes through the same readRows that applyFilter uses later, so rows the user
    // leaves alone compare equal, even where the rows write a criterion differently from the
    // composer. It must come after fillRows.
    readRows(m_aShownFilter, m_aShownHaving);
}

DlgFilterCrit::~DlgFilterCrit()
{
    // The fields still exist here, as members are destroyed after the destructor's body. No event
    // of a field can then reach a dialog that is half destroyed.
    for (Row& rRow : m_aRows)
        rRow.pValue->RemoveEventListener(LINK(this, DlgFilterCrit, OnValueEvent));
}

IMPL_LINK(DlgFilterCrit, OnValueEvent, VclWindowEvent*, pEvent)
{
    // The listener gets the field's other window events as well; the text is put into form when
    // the focus leaves, not while the user types.
    if (!pEvent || pEvent->GetId() != VCLEVENT_WINDOW_LOSEFOCUS)
        return 0;
    for (Row& rRow : m_aRows)
    {
        // The event names just the window, so the row is found by comparing pointers. A row
        // without a column has no type to put the text into.
        if (rRow.pValue.get() != pEvent->GetWindow() || rRow.pField->GetSelectEntryPos() == 0)
            continue;
        const orv::Reference<beans::XPropertySet> xColumn =
            findColumn(rRow.pField->GetSelectEntry());
        if (!xColumn.is())
            return 0;
        try
        {
            // A text that is no value of the type (a pattern, a typing error) stays as typed.
            if (const auto aValue = normalizeParameterValue(xColumn, rRow.pValue->GetText()))
                if (*aValue != rRow.pValue->GetText())
                    rRow.pValue->SetText(*aValue);
        }
        catch (const orv::Exception&)
        {
            // A column whose type cannot be read keeps the text as typed.
            cppo::logDroppedException();
        }
    }
    return 0;
}

// The columns are compared by name and the first match wins; no match gives a null reference.
orv::Reference<beans::XPropertySet> DlgFilterCrit::findColumn(const OUString& rName) const
{
    for (const auto& xColumn : m_aColumns)
        if (nameOf(xColumn) == rName)
            return xColumn;
    return {};
}

// Finds the row by the identity of its field or operator list; -1 means that the list belongs to
// no row.
int DlgFilterCrit::rowOf(const void* pList) const
{
    for (int i = 0; i < ROWS; ++i)
        if (m_aRows[size_t(i)].pField.get() == pList || m_aRows[size_t(i)].pOperator.get() == pList)
            return i;
    return -1;
}

// The operators the row's column offers by its search class, the first one selected.
void DlgFilterCrit::fillOperators(int nRow)
{
    Row& rRow = m_aRows[size_t(nRow)];
    // The old operators go first, so a row set back to no column is left with an empty list.
    rRow.pOperator->Clear();
    if (rRow.pField->GetSelectEntryPos() == 0)
        return;
    // the search class was read once per column, when the dialog was made
    const OUString aName = rRow.pField->GetSelectEntry();
    // The iterator is kept because its distance from the start is also the index into
    // m_aColumnClasses.
    const auto it = std::find_if(m_aColumns.begin(), m_aColumns.end(),
                                 [&](const auto& xColumn) { return nameOf(xColumn) == aName; });
    if (it == m_aColumns.end())
        return;
    for (size_t nPos : operatorsOfClass(m_aColumnClasses[size_t(it - m_aColumns.begin())]))
        rRow.pOperator->InsertEntry(OUString(OPERATORS[nPos].pText));
    rRow.pOperator->SelectEntryPos(0);
}

IMPL_LINK(DlgFilterCrit, OnFieldSelected, ListBox*, pList)
{
    // The operators are refilled before enableRows, which reads the selected one to decide on the
    // value field. The refill selects the first operator again, whatever was chosen for the former
    // column.
    const int nRow = rowOf(pList);
    if (nRow >= 0)
        fillOperators(nRow);
    enableRows();
    return 0;
}

IMPL_LINK_NOARG(DlgFilterCrit, OnOperatorSelected)
{
    // A change to or from a null test closes or opens the value field.
    enableRows();
    return 0;
}

// The steps build on each other: the field is selected first because fillOperators reads it, and
// the operator last because fillOperators selects the first entry.
void DlgFilterCrit::showCondition(int nRow, const FilterCriterion& rCondition, bool bOr)
{
    Row& rRow = m_aRows[size_t(nRow)];
    if (rRow.pLink)
        rRow.pLink->SelectEntryPos(bOr ? LINK_OR : LINK_AND);
    const sal_uInt16 nField = rRow.pField->GetEntryPos(rCondition.Column);
    // A column that the list does not offer leaves the row at position 0, and readRows then skips
    // the row.
    rRow.pField->SelectEntryPos(nField == LISTBOX_ENTRY_NOTFOUND ? 0 : nField);
    fillOperators(nRow);
    const sal_uInt16 nOperator = rRow.pOperator->GetEntryPos(operatorText(rCondition.Operator));
    if (nOperator != LISTBOX_ENTRY_NOTFOUND)
        rRow.pOperator->SelectEntryPos(nOperator);
    // A criterion value of 'Sm%' is shown as Sm*: first the quotes go, then the wildcards change.
    rRow.pValue->SetText(toUserWildcards(textOfLiteral(rCondition.Value.trim())));
}

// Decides in readRows whether a condition goes to the HAVING clause or to the filter. The names
// must match exactly.
bool DlgFilterCrit::isAggregate(const OUString& rColumn) const
{
    return std::find(m_aAggregates.begin(), m_aAggregates.end(), rColumn) != m_aAggregates.end();
}

// The composer's conditions in the rows, as many as there are rows, the filter's first: the
// first of each group linked by OR, the others by AND; the HAVING clause's first condition
// joins the filter's by AND.
void DlgFilterCrit::fillRows()
{
    // The row number runs on across both clauses, so the HAVING conditions get the rows the filter
    // left free.
    int nRow = 0;
    for (const dataaccess::StructuredFilter& rClause :
         {m_xComposer->getStructuredFilter(), m_xComposer->getStructuredHavingClause()})
    {
        bool bFirstOfClause = true;
        for (const auto& rGroup : rClause)
        {
            // For a filter of the groups {A, B} and {C} the rows show A, AND B, OR C. With the
            // filter {A, B} and the HAVING clause {C} the last row shows AND C, as the flag is set
            // again for each clause.
            for (size_t i = 0; i < rGroup.size() && nRow < ROWS; ++i)
                showCondition(nRow++, rGroup[i], i == 0 && !bFirstOfClause);
            bFirstOfClause = false;
        }
    }
}

void DlgFilterCrit::enableRows()
{
    for (int i = 0; i < ROWS; ++i)
    {
        Row& rRow = m_aRows[size_t(i)];
        const bool bShows = rRow.pField->GetSelectEntryPos() > 0;
        const bool bAboveShows = i == 0 || m_aRows[size_t(i - 1)].pField->GetSelectEntryPos() > 0;
        // A row that shows a column stays open even when the row above is emptied, so the user can
        // still reach its condition, which readRows goes on reading.
        rRow.pField->Enable(bAboveShows || bShows);
        if (rRow.pLink)
            rRow.pLink->Enable(bShows);
        rRow.pOperator->Enable(bShows);
        const bool bNullTest = isNullTest(operatorFromText(rRow.pOperator->GetSelectEntry()));
        rRow.pValue->Enable(bShows && !bNullTest);
    }
}

void DlgFilterCrit::readRows(dataaccess::StructuredFilter& rFilter,
                             dataaccess::StructuredFilter& rHaving) const
{
    // The results are built anew, so the caller's former contents are dropped. applyFilter and the
    // constructor can compare and store them as they are.
    rFilter.clear();
    rHaving.clear();
    for (int i = 0; i < ROWS; ++i)
    {
        const Row& rRow = m_aRows[size_t(i)];
        if (rRow.pField->GetSelectEntryPos() == 0)
            continue;
        FilterCriterion aCondition;
        aCondition.Column = rRow.pField->GetSelectEntry();
        aCondition.Operator = operatorFromText(rRow.pOperator->GetSelectEntry());
        if (!isNullTest(aCondition.Operator))
        {
            // The type stays 0 when the column is not found or its Type holds no number; literalOf
            // gets that 0.
            sal_Int32 nType = 0;
            if (const auto xColumn = findColumn(aCondition.Column); xColumn.is())
                xColumn->getPropertyValue(u"Type") >>= nType;
            // A literal of the column's type: the typed text never becomes statement text.
            aCondition.Value = dataaccess::OSingleSelectQueryComposer::literalOf(
                nType, orv::Any(toStatementWildcards(rRow.pValue->GetText())));
        }
        dataaccess::StructuredFilter& rClause = isAggregate(aCondition.Column) ? rHaving : rFilter;
        // The first condition of a clause opens a group whatever its link says. Later ones look at
        // the last group of their own clause: the rows A, AND S, OR B, with S an aggregate, give
        // the filter {A}, {B} and the HAVING clause {S}.
        if (rClause.empty() || (rRow.pLink && rRow.pLink->GetSelectEntryPos() == LINK_OR))
            rClause.emplace_back();
        rClause.back().push_back(aCondition);
    }
}

void DlgFilterCrit::applyFilter()
{
    dataaccess::StructuredFilter aFilter;
    dataaccess::StructuredFilter aHaving;
    readRows(aFilter, aHaving);
    // both clauses or neither
    const OUString aPreviousFilter = m_xComposer->getFilter();
    // Comparing with the snapshot keeps an untouched clause as the composer has it. Rows that were
    // all emptied differ from a filled snapshot, so the clause is then set to empty.
    if (aFilter != m_aShownFilter)
        m_xComposer->setStructuredFilter(aFilter);
    try
    {
        // This is the second of the two changes. An exception from the filter's own change leaves
        // the method before this point, with the HAVING clause not yet touched.
        if (aHaving != m_aShownHaving)
            m_xComposer->setStructuredHavingClause(aHaving);
    }
    catch (const qdbc::SQLException&)
    {
        // The filter is put back by its text and not by its rows, since the text also holds
        // criteria the rows cannot show. The exception then goes on to the caller.
        m_xComposer->setFilter(aPreviousFilter);
        throw;
    }
}

} // namespace dared
