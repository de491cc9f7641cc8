// The record search dialog: looks for a text in the fields of a form's rows.
#include <shapekit/fmsearch.hxx>

#include <com/tav/quor/qdbc/XRow.hxx>

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace searchlayout
{
// The dialog's layout in pixels: the text to find over the "all fields" box, the buttons on
// the right, the status line along the bottom.
constexpr long MARGIN = 10;
constexpr long LINE = 24;
constexpr long LABEL_WIDTH = 90;
constexpr long FIELD_WIDTH = 220;
constexpr long BUTTON_WIDTH = 90;
constexpr long BUTTON_HEIGHT = 28;
constexpr long BUTTONS_X = 2 * MARGIN + LABEL_WIDTH + FIELD_WIDTH + MARGIN;
constexpr long WIDTH = BUTTONS_X + BUTTON_WIDTH + MARGIN;
constexpr long HEIGHT = 4 * MARGIN + 3 * LINE;

template <class Control> Control& place(Control& rControl, long nX, long nY, long nW, long nH)
{
    rControl.SetPosSizePixel(Point(nX, nY), Size(nW, nH));
    rControl.Show();
    return rControl;
}
} // namespace searchlayout

FmSearchDialog::FmSearchDialog(Window* pParent, const OUString& rInitialText,
                               const std::vector<OUString>& rContexts, sal_Int16 nInitialContext,
                               std::function<sal_uInt32(FmSearchContext&)> aContextHandler)
    : Dialog(pParent, WB_DIALOGCONTROL | WB_MOVEABLE | WB_CLOSEABLE),
      m_aContextHandler(std::move(aContextHandler))
{
    using namespace searchlayout;
    SetText(OUString(u"Record Search"));
    SetSizePixel(Size(WIDTH, HEIGHT));
    mpLabel = std::make_unique<FixedText>(this);
    mpLabel->SetText(OUString(u"Search for:"));
    place(*mpLabel, MARGIN, MARGIN, LABEL_WIDTH, LINE);
    m_pSearchText = std::make_unique<Edit>(this, WB_BORDER | WB_TABSTOP);
    m_pSearchText->SetText(rInitialText);
    place(*m_pSearchText, 2 * MARGIN + LABEL_WIDTH, MARGIN, FIELD_WIDTH, LINE);
    m_pAllFields = std::make_unique<CheckBox>(this);
    m_pAllFields->SetText(OUString(u"All fields"));
    place(*m_pAllFields, 2 * MARGIN + LABEL_WIDTH, 2 * MARGIN + LINE, FIELD_WIDTH, LINE);
    m_pSearch = std::make_unique<PushButton>(this, WB_TABSTOP | WB_DEFBUTTON);
    m_pSearch->SetText(OUString(u"Search"));
    m_pSearch->SetClickHdl(LINK(this, FmSearchDialog, OnSearch));
    place(*m_pSearch, BUTTONS_X, MARGIN, BUTTON_WIDTH, BUTTON_HEIGHT);
    m_pClose = std::make_unique<CancelButton>(this);
    m_pClose->SetText(OUString(u"Close"));
    place(*m_pClose, BUTTONS_X, 2 * MARGIN + BUTTON_HEIGHT, BUTTON_WIDTH, BUTTON_HEIGHT);
    // Where the person reads that nothing was found.
    mpStatus = std::make_unique<FixedText>(this);
    place(*mpStatus, MARGIN, 3 * MARGIN + 2 * LINE, WIDTH - 2 * MARGIN, LINE);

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
        mpStatus->SetText(m_aStatus);
        m_nLastHit = aHit.aPosition;
        if (m_aFoundHandler)
            m_aFoundHandler(aHit);
        return 0;
    }
    // Back to the last hit, where the caller's rows stand.
    m_aStatus = OUString(u"Not found");
    mpStatus->SetText(m_aStatus);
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
