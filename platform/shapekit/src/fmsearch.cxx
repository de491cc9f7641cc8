// The record search dialog: looks for a text in the fields of a form's rows.
#include <shapekit/fmsearch.hxx>

#include <com/tav/quor/qdbc/XRow.hxx>

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

FmSearchDialog::FmSearchDialog(Window* pParent, const OUString& rInitialText,
                               const std::vector<OUString>& rContexts, sal_Int16 nInitialContext,
                               std::function<sal_uInt32(FmSearchContext&)> aContextHandler)
    : Dialog(pParent), m_aContextHandler(std::move(aContextHandler))
{
    SetText(OUString(u"Record Search"));
    m_pSearchText = std::make_unique<Edit>(this);
    m_pSearchText->SetText(rInitialText);
    m_pAllFields = std::make_unique<CheckBox>(this);
    m_pAllFields->SetText(OUString(u"All fields"));
    m_pSearch = std::make_unique<PushButton>(this);
    m_pSearch->SetText(OUString(u"Search"));
    m_pSearch->SetClickHdl(LINK(this, FmSearchDialog, OnSearch));
    m_pClose = std::make_unique<CancelButton>(this);
    m_pClose->SetText(OUString(u"Close"));

    m_aContext.nContext = rContexts.empty() ? 0 : nInitialContext;
    if (m_aContextHandler)
        m_aContextHandler(m_aContext);
    sal_Int32 nIndex = 0;
    while (nIndex >= 0 && !m_aContext.strUsedFields.isEmpty())
        m_aFieldNames.push_back(m_aContext.strUsedFields.getToken(0, u';', nIndex));
    if (m_aContext.xCursor.is())
        m_nStartRow = m_aContext.xCursor->getRow();
    m_nLastHit = m_nStartRow;
}

FmSearchDialog::~FmSearchDialog() = default;

void FmSearchDialog::SetActiveField(const OUString& rField)
{
    m_aActiveField = rField;
}

// A field takes part when all fields are searched or it is the active one; its text matches
// when it holds the searched text, letters compared without case.
bool FmSearchDialog::search(sal_Int32 nStart, FmFoundRecordInformation& rHit)
{
    const OUString aText = m_pSearchText->GetText().toAsciiLowerCase();
    orv::Reference<qdbc::XRow> xRow(m_aContext.xCursor, orv::QUERY);
    if (aText.isEmpty() || !xRow.is())
        return false;
    const bool bAll = m_pAllFields->IsChecked();
    for (sal_Int32 nRow = nStart + 1; m_aContext.xCursor->absolute(nRow); ++nRow)
    {
        for (size_t i = 0; i < m_aContext.arrFields.size(); ++i)
        {
            if (!bAll && (i >= m_aFieldNames.size() || m_aFieldNames[i] != m_aActiveField))
                continue;
            const OUString aValue = xRow->getString(m_aContext.arrFields[i]);
            if (!xRow->wasNull() && aValue.toAsciiLowerCase().indexOf(aText) >= 0)
            {
                rHit.aPosition = nRow;
                rHit.nFieldPos = sal_Int16(i);
                rHit.nContext = m_aContext.nContext;
                return true;
            }
        }
    }
    return false;
}

IMPL_LINK_NOARG(FmSearchDialog, OnSearch)
{
    FmFoundRecordInformation aHit;
    if (search(m_nLastHit, aHit))
    {
        m_aStatus = OUString();
        m_nLastHit = aHit.aPosition;
        if (m_aFoundHandler)
            m_aFoundHandler(aHit);
        return 0;
    }
    // Back to the last hit, where the caller's rows stand.
    m_aStatus = OUString(u"Not found");
    if (m_aContext.xCursor.is() && m_nLastHit > 0)
        m_aContext.xCursor->absolute(m_nLastHit);
    return 0;
}

short FmSearchDialog::Execute()
{
    const short nResult = Dialog::Execute();
    if (m_aCanceledHandler)
    {
        FmFoundRecordInformation aWhere;
        aWhere.aPosition = m_nLastHit;
        aWhere.nContext = m_aContext.nContext;
        m_aCanceledHandler(aWhere);
    }
    return nResult;
}
