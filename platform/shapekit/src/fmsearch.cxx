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
// 2 * 10 + 90 + 220 + 10 puts the buttons at x = 340. The width is then 340 + 90 + 10 = 440, and
// the height 4 * 10 + 3 * 24 = 112.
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
      maContextHandler(std::move(aContextHandler))
{
    using namespace searchlayout;
    SetText(OUString(u"Record Search"));
    SetSizePixel(Size(WIDTH, HEIGHT));
    mpLabel = std::make_unique<FixedText>(this);
    mpLabel->SetText(OUString(u"Search for:"));
    place(*mpLabel, MARGIN, MARGIN, LABEL_WIDTH, LINE);
    mpSearchText = std::make_unique<Edit>(this, WB_BORDER | WB_TABSTOP);
    mpSearchText->SetText(rInitialText);
    place(*mpSearchText, 2 * MARGIN + LABEL_WIDTH, MARGIN, FIELD_WIDTH, LINE);
    mpAllFields = std::make_unique<CheckBox>(this);
    mpAllFields->SetText(OUString(u"All fields"));
    place(*mpAllFields, 2 * MARGIN + LABEL_WIDTH, 2 * MARGIN + LINE, FIELD_WIDTH, LINE);
    mpSearch = std::make_unique<PushButton>(this, WB_TABSTOP | WB_DEFBUTTON);
    mpSearch->SetText(OUString(u"Search"));
    mpSearch->SetClickHdl(LINK(this, FmSearchDialog, OnSearch));
    place(*mpSearch, BUTTONS_X, MARGIN, BUTTON_WIDTH, BUTTON_HEIGHT);
    mpClose = std::make_unique<CancelButton>(this);
    mpClose->SetText(OUString(u"Close"));
    place(*mpClose, BUTTONS_X, 2 * MARGIN + BUTTON_HEIGHT, BUTTON_WIDTH, BUTTON_HEIGHT);
    // Where the person reads that nothing was found.
    mpStatus = std::make_unique<FixedText>(this);
    // The status line starts at y = 3 * 10 + 2 * 24 = 78, just under the Close button, which ends
    // at 48 + 28 = 76.
    place(*mpStatus, MARGIN, 3 * MARGIN + 2 * LINE, WIDTH - 2 * MARGIN, LINE);

    maContext.nContext = rContexts.empty() ? 0 : nInitialContext;
    // The handler gets the context by reference and may fill it in. The field names and the cursor
    // are therefore read only after this call, and its return value is not used.
    if (maContextHandler)
        maContextHandler(maContext);
    sal_Int32 nIndex = 0;
    // getToken sets the index to -1 after the last piece, which ends the loop: "Name;City" gives
    // two names. The test for an empty string keeps an empty list from yielding one empty name.
    while (nIndex >= 0 && !maContext.strUsedFields.isEmpty())
        maFieldNames.push_back(maContext.strUsedFields.getToken(0, u';', nIndex));
    if (maContext.xCursor.is())
        mnStartRow = maContext.xCursor->getRow();
    // Until something is found, the row the cursor stood on counts as the last hit. Without a
    // cursor the member keeps the value it had.
    mnLastHit = mnStartRow;
}

FmSearchDialog::~FmSearchDialog() = default;

void FmSearchDialog::SetActiveField(const OUString& rField)
{
    maActiveField = rField;
}

// A field takes part when all fields are searched or it is the active one; its text matches
// when it holds the searched text, letters compared without case.
bool FmSearchDialog::search(sal_Int32 nStart, FmFoundRecordInformation& rHit)
{
    const OUString aText = mpSearchText->GetText().toAsciiLowerCase();
    // The row interface comes from the cursor itself, so each move of the cursor changes the row
    // that getString reads.
    orv::Reference<qdbc::XRow> xRow(maContext.xCursor, orv::QUERY);
    if (aText.isEmpty() || !xRow.is())
        return false;
    const bool bAll = mpAllFields->IsChecked();
    // The search starts one row after nStart, so pressing Search again goes on from the last hit:
    // after a hit in row 3 it looks at row 4 first. It ends when absolute() finds no such row and
    // does not wrap round to the first. At most one hit is reported for a row, in its first
    // matching field.
    for (sal_Int32 nRow = nStart + 1; maContext.xCursor->absolute(nRow); ++nRow)
    {
        for (size_t i = 0; i < maContext.arrFields.size(); ++i)
        {
            // Names and fields are matched by index. A field that has no name in the list can only
            // take part when all fields are searched.
            if (!bAll && (i >= maFieldNames.size() || maFieldNames[i] != maActiveField))
                continue;
            const OUString aValue = xRow->getString(maContext.arrFields[i]);
            // wasNull() speaks of the value read last, so it has to follow getString directly.
            if (!xRow->wasNull() && aValue.toAsciiLowerCase().indexOf(aText) >= 0)
            {
                rHit.aPosition = nRow;
                rHit.nFieldPos = sal_Int16(i);
                rHit.nContext = maContext.nContext;
                return true;
            }
        }
    }
    return false;
}

IMPL_LINK_NOARG(FmSearchDialog, OnSearch)
{
    FmFoundRecordInformation aHit;
    if (search(mnLastHit, aHit))
    {
        maStatus = OUString();
        mpStatus->SetText(maStatus);
        // The hit is stored before the handler runs, so the next search and the closing report
        // both start from it.
        mnLastHit = aHit.aPosition;
        if (maFoundHandler)
            maFoundHandler(aHit);
        return 0;
    }
    // Back to the last hit, where the caller's rows stand.
    maStatus = OUString(u"Not found");
    mpStatus->SetText(maStatus);
    // The failed search has moved the cursor past the rows it tried. A last hit of 0 means there
    // is no row to go back to.
    if (maContext.xCursor.is() && mnLastHit > 0)
        maContext.xCursor->absolute(mnLastHit);
    return 0;
}

short FmSearchDialog::Execute()
{
    const short nResult = Dialog::Execute();
    // The handler is called after the dialog ends, whatever the result was. It gets the last hit,
    // or the starting row when nothing was found, and no field position is set.
    if (maCanceledHandler)
    {
        FmFoundRecordInformation aWhere;
        aWhere.aPosition = mnLastHit;
        aWhere.nContext = maContext.nContext;
        maCanceledHandler(aWhere);
    }
    return nResult;
}
