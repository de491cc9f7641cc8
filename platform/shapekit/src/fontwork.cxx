// The fontwork dialog: its controls set the fontwork attributes of the marked text objects.
#include <shapekit/fontwork.hxx>

#include <shapekit/childwinfactory.hxx>
#include <shapekit/dlgcontrols.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdview.hxx>

#include <guikit/button.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <itemstore/itemset.hxx>

#include <cmath>
#include <iterator>

namespace
{
constexpr long MARGIN = 8;
// Buttons are 44 wide and 44 - 16 = 28 high, which fits into a row step of 30.
constexpr long BUTTON = 44;
constexpr long ROW = 30;
const Size DEFAULT_SIZE(320, 300);
constexpr sal_uInt16 FORM_POINTS = 64;
// The order is that of maFields: the constructor gives the field at index i the id at index i, and
// FieldHdl tells the fields apart by that id.
constexpr std::array<sal_uInt16, 4> FIELD_IDS = {
    QvxFontWorkDialog::FLD_DISTANCE, QvxFontWorkDialog::FLD_START, QvxFontWorkDialog::FLD_SHADOW_X,
    QvxFontWorkDialog::FLD_SHADOW_Y};

// The buttons' texts by value.
constexpr const char16_t* STYLE_TEXTS[] = {u"Turn", u"Up", u"Sl-X", u"Sl-Y", u"Off"};
constexpr const char16_t* ADJUST_TEXTS[] = {u"Left", u"Right", u"Fit", u"Mid"};
constexpr const char16_t* SHADOW_TEXTS[] = {u"None", u"Drop", u"Slant"};
constexpr const char16_t* FORM_TEXTS[] = {u"", u"Top", u"Bott.", u"Ring", u"Line", u"Arc", u"Wave"};

static_assert(std::size(FORM_TEXTS) == XFTFORM_COUNT, "a text for each standard form");

/** A row of buttons, one for each value from nFrom to the last text. */
template <size_t N>
void placeButtonRow(Window* pParent, sal_uInt16 nFirstId, sal_uInt16 nFrom,
                    const char16_t* const (&rTexts)[N], long y, const Link& rHdl)
{
    // The id carries the value: ButtonHdl gets it back by taking the first id off. The place in
    // the row is counted from nFrom, so with nFrom = 1 the button for value 1 has id nFirstId + 1
    // and still stands at x = 8, the next one at 56.
    for (sal_uInt16 i = nFrom; i < N; ++i)
        shapekit::placeControl<PushButton>(pParent, sal_uInt16(nFirstId + i),
                                           MARGIN + long(i - nFrom) * (BUTTON + 4), y, BUTTON,
                                           BUTTON - 16, rtl::OUString(rTexts[i]))
            ->SetClickHdl(rHdl);
}

/** The point of the standard form at u (0 at its start, 1 at its end). */
Point formPoint(XFormTextStdForm eForm, const Rectangle& r, double u)
{
    // Centre and half axes are kept as doubles, so that an odd width or height loses nothing
    // before the final rounding.
    const double cx = (r.Left() + r.Right()) / 2.0, cy = (r.Top() + r.Bottom()) / 2.0;
    const double a = (r.Right() - r.Left()) / 2.0, b = (r.Bottom() - r.Top()) / 2.0;
    // This is the straight line through the middle, from left to right. The arc and the wave keep
    // this x and replace only y.
    double x = r.Left() + u * (r.Right() - r.Left()), y = cy;
    switch (eForm)
    {
    case XFTFORM_TOPCIRC:
        // From the left over the top to the right.
        x = cx - a * std::cos(M_PI * u);
        // y grows downwards, so subtracting moves the point up. At u = 0.5 the sine is 1 and the
        // cosine 0, which gives the middle of the top edge.
        y = cy - b * std::sin(M_PI * u);
        break;
    case XFTFORM_BOTCIRC:
        // From the left under the bottom to the right.
        x = cx - a * std::cos(M_PI * u);
        y = cy + b * std::sin(M_PI * u);
        break;
    case XFTFORM_CIRCLE:
        // A full turn that starts and ends at the middle of the left side, passing the top at u =
        // 0.25, the right side at 0.5 and the bottom at 0.75.
        x = cx - a * std::cos(2 * M_PI * u);
        y = cy - b * std::sin(2 * M_PI * u);
        break;
    case XFTFORM_TOPARC:
        // A parabola standing on the bottom edge: 4u(1 - u) is 0 at both ends and 1 in the middle.
        // At u = 0.25 it is 0.75, so the point lies three quarters of the way up.
        y = r.Bottom() - 4.0 * u * (1 - u) * (r.Bottom() - r.Top());
        break;
    case XFTFORM_WAVE:
        // One full sine wave about the middle line: it touches the top at u = 0.25 and the bottom
        // at u = 0.75.
        y = cy - b * std::sin(2 * M_PI * u);
        break;
    // These keep the straight line set above. The values are listed one by one instead of under a
    // default label, so a compiler can warn when a new form is not handled.
    case XFTFORM_LINE:
    case XFTFORM_NONE:
    case XFTFORM_COUNT:
        break;
    }
    // Rounding to the nearest unit avoids the shift towards zero that a plain cast would give.
    return Point(long(std::lround(x)), long(std::lround(y)));
}
} // namespace

QvxFontWorkDialog::QvxFontWorkDialog(Window* pParent, QfxBindings* pBindings)
    : Window(pParent), mpBindings(pBindings)
{
    SetText(rtl::OUString(u"Fontwork"));
    SetBackground(Wallpaper(Color(COL_LIGHTGRAY)));
    const Link aButtons(this, &QvxFontWorkDialog::ButtonHdl);
    placeButtonRow(this, BTN_STYLE_FIRST, 0, STYLE_TEXTS, MARGIN, aButtons);
    placeButtonRow(this, BTN_ADJUST_FIRST, 0, ADJUST_TEXTS, MARGIN + ROW, aButtons);
    placeButtonRow(this, BTN_SHADOW_FIRST, 0, SHADOW_TEXTS, MARGIN + 2 * ROW, aButtons);
    // The row starts at 1 because value 0 has an empty text and gets no button. Six buttons end at
    // 8 + 5 * 48 + 44 = 292, inside the default width of 320.
    placeButtonRow(this, BTN_FORM_FIRST, 1, FORM_TEXTS, MARGIN + 3 * ROW, aButtons);
    // 8 + 4 * 30 = 128, below the four button rows. The number fields follow at 158 and the colour
    // list at 188.
    const long yChecks = MARGIN + 4 * ROW;
    mpMirror =
        shapekit::placeControl<CheckBox>(this, CBX_MIRROR, MARGIN, yChecks, 90, 20, u"Mirror");
    mpOutline = shapekit::placeControl<CheckBox>(this, CBX_OUTLINE, MARGIN + 100, yChecks, 90, 20,
                                                 u"Contour");
    mpHideForm = shapekit::placeControl<CheckBox>(this, CBX_HIDEFORM, MARGIN + 200, yChecks, 100,
                                                  20, u"Hide form");
    // All three boxes share one handler, which tells them apart by pointer.
    for (CheckBox* pBox : {mpMirror, mpOutline, mpHideForm})
        pBox->SetToggleHdl(Link(this, &QvxFontWorkDialog::CheckHdl));
    for (size_t i = 0; i < maFields.size(); ++i)
    {
        maFields[i] = shapekit::placeControl<NumericField>(
            this, FIELD_IDS[i], MARGIN + long(i) * 76, yChecks + ROW, 70, 24);
        maFields[i]->SetMin(-100000);
        maFields[i]->SetMax(100000);
        maFields[i]->SetModifyHdl(Link(this, &QvxFontWorkDialog::FieldHdl));
    }
    mpShadowColor =
        shapekit::placeControl<ListBox>(this, LB_SHADOW_COLOR, MARGIN, yChecks + 2 * ROW, 200, 24);
    mpShadowColor->SetSelectHdl(Link(this, &QvxFontWorkDialog::ColorHdl));
    SetOutputSizePixel(DEFAULT_SIZE);
}

QvxFontWorkDialog::~QvxFontWorkDialog() = default;

namespace
{
bool sameColours(const XColorTable& rA, const XColorTable& rB)
{
    // Equal counts are checked first, so each index in the loop is valid for both tables. The
    // comparison goes by position: the same colours in another order count as a change.
    if (rA.Count() != rB.Count())
        return false;
    for (sal_Int32 i = 0; i < rA.Count(); ++i)
        if (!(*rA.Get(i) == *rB.Get(i)))
            return false;
    return true;
}
} // namespace

// The view gives the table with each state update: the list is filled again only when it
// changed, so that the user's pick stays shown.
void QvxFontWorkDialog::SetColorTable(const XColorTable& rTable)
{
    // Without a stored table, as on the first call, the list is always filled.
    if (maColorTable && sameColours(*maColorTable, rTable))
        return;
    // The copy is kept because ColorHdl uses the position in the list as an index into it. List
    // and table must therefore be filled in the same order.
    maColorTable = rTable;
    mpShadowColor->Clear();
    for (sal_Int32 i = 0; i < rTable.Count(); ++i)
        mpShadowColor->InsertEntry(rTable.Get(i)->GetName());
}

void QvxFontWorkDialog::execute(sal_uInt16 nSlot, const QfxPoolItem& rItem)
{
    shapekit::ExecuteFromWindow(mpBindings, nSlot, rItem);
}

long QvxFontWorkDialog::ButtonHdl(void* pThis, void* pButton)
{
    auto* pDlg = static_cast<QvxFontWorkDialog*>(pThis);
    const sal_uInt16 nId = static_cast<Window*>(pButton)->GetId();
    // The ranges are tested from the highest first id down, which works only while the first ids
    // rise in the order style, adjust, shadow, form. The value is the distance from the first id:
    // BTN_SHADOW_FIRST + 1 gives shadow value 1, the button "Drop". Style is sent to the first
    // slot directly, so it has to be the first of the fontwork attributes.
    if (nId >= BTN_FORM_FIRST)
        pDlg->execute(SID_FORMTEXT_FIRST + (XATTR_FORMTXTSTDFORM - XATTR_FORMTXT_FIRST),
                      XFormTextStdFormItem(XFormTextStdForm(nId - BTN_FORM_FIRST)));
    else if (nId >= BTN_SHADOW_FIRST)
        pDlg->execute(SID_FORMTEXT_FIRST + (XATTR_FORMTXTSHADOW - XATTR_FORMTXT_FIRST),
                      XFormTextShadowItem(XFormTextShadow(nId - BTN_SHADOW_FIRST)));
    else if (nId >= BTN_ADJUST_FIRST)
        pDlg->execute(SID_FORMTEXT_FIRST + (XATTR_FORMTXTADJUST - XATTR_FORMTXT_FIRST),
                      XFormTextAdjustItem(XFormTextAdjust(nId - BTN_ADJUST_FIRST)));
    else
        pDlg->execute(SID_FORMTEXT_FIRST,
                      XFormTextStyleItem(XFormTextStyle(nId - BTN_STYLE_FIRST)));
    return 0;
}

long QvxFontWorkDialog::CheckHdl(void* pThis, void* pBox)
{
    auto* pDlg = static_cast<QvxFontWorkDialog*>(pThis);
    const auto* pCheck = static_cast<CheckBox*>(pBox);
    const bool bOn = pCheck->IsChecked();
    // Slots run parallel to the attributes: the attribute three places after XATTR_FORMTXT_FIRST
    // belongs to slot SID_FORMTEXT_FIRST + 3. A change to the order of one side has to be made on
    // the other too.
    auto slotOf = [](sal_uInt16 nWhich)
    { return sal_uInt16(SID_FORMTEXT_FIRST + (nWhich - XATTR_FORMTXT_FIRST)); };
    // The last branch stands for the "Hide form" box, the only other one with this handler. A
    // fourth box would need a branch of its own.
    if (pCheck == pDlg->mpMirror)
        pDlg->execute(slotOf(XATTR_FORMTXTMIRROR), XFormTextMirrorItem(bOn));
    else if (pCheck == pDlg->mpOutline)
        pDlg->execute(slotOf(XATTR_FORMTXTOUTLINE), XFormTextOutlineItem(bOn));
    else
        pDlg->execute(slotOf(XATTR_FORMTXTHIDEFORM), XFormTextHideFormItem(bOn));
    return 0;
}

long QvxFontWorkDialog::FieldHdl(void* pThis, void* pField)
{
    auto* pDlg = static_cast<QvxFontWorkDialog*>(pThis);
    const auto* pNum = static_cast<NumericField*>(pField);
    // The constructor limits the fields to -100000 to 100000, a range that fits into 32 bits.
    const auto nValue = sal_Int32(pNum->GetValue());
    auto slotOf = [](sal_uInt16 nWhich)
    { return sal_uInt16(SID_FORMTEXT_FIRST + (nWhich - XATTR_FORMTXT_FIRST)); };
    switch (pNum->GetId())
    {
    case FLD_DISTANCE:
        pDlg->execute(slotOf(XATTR_FORMTXTDISTANCE), XFormTextDistanceItem(nValue));
        break;
    case FLD_START:
        pDlg->execute(slotOf(XATTR_FORMTXTSTART), XFormTextStartItem(nValue));
        break;
    case FLD_SHADOW_X:
        pDlg->execute(slotOf(XATTR_FORMTXTSHDWXVAL), XFormTextShadowXValItem(nValue));
        break;
    // The vertical shadow field lands here; it is the only id in FIELD_IDS without a case above.
    default:
        pDlg->execute(slotOf(XATTR_FORMTXTSHDWYVAL), XFormTextShadowYValItem(nValue));
        break;
    }
    return 0;
}

long QvxFontWorkDialog::ColorHdl(void* pThis, void* pBox)
{
    auto* pDlg = static_cast<QvxFontWorkDialog*>(pThis);
    // Before the first SetColorTable there is no table to look into. In that case, or when the
    // table has no entry for the position, nothing is sent.
    const XColorEntry* pEntry =
        pDlg->maColorTable
            ? pDlg->maColorTable->Get(sal_Int32(static_cast<ListBox*>(pBox)->GetSelectEntryPos()))
            : nullptr;
    if (pEntry)
        pDlg->execute(SID_FORMTEXT_FIRST + (XATTR_FORMTXTSHDWCOLOR - XATTR_FORMTXT_FIRST),
                      XFormTextShadowColorItem(pEntry->GetName(), pEntry->GetValue()));
    return 0;
}

Polygon QvxFontWorkDialog::GetStdFormOutline(XFormTextStdForm eForm, const Rectangle& rRect)
{
    // An empty polygon tells the caller that the value has no outline.
    if (eForm == XFTFORM_NONE || eForm >= XFTFORM_COUNT)
        return Polygon();
    // 65 points make 64 equal steps, so u is exactly 0 at the first point, 0.5 at point 32 and 1
    // at the last. A straight line needs just its two ends. There are always at least two points,
    // so the division below is never by zero.
    const sal_uInt16 nPoints = eForm == XFTFORM_LINE ? 2 : FORM_POINTS + 1;
    Polygon aPoly(nPoints);
    for (sal_uInt16 i = 0; i < nPoints; ++i)
        aPoly.SetPoint(formPoint(eForm, rRect, double(i) / (nPoints - 1)), i);
    return aPoly;
}

void QvxFontWorkDialog::CreateStdFormObj(QdrView& rView, QdrPageView& rPV, const QfxItemSet& rAttr,
                                         QdrObject& rOldObj, sal_uInt16 nForm)
{
    // The checks come before anything is created or an undo step is opened. An object without
    // text, or a form value outside the range, leaves the drawing as it was.
    const OutlinerParaObject* pText = rOldObj.GetOutlinerParaObject();
    if (nForm == XFTFORM_NONE || nForm >= XFTFORM_COUNT || !pText)
        return;
    // The new path is fitted into the old object's rectangle. The number was checked above, so the
    // cast gives a real form.
    auto* pNew = new QdrPathObj(
        OBJ_PLIN, PolyPolygon(GetStdFormOutline(XFormTextStdForm(nForm), rOldObj.GetLogicRect())));
    pNew->SetModel(rOldObj.GetModel());
    pNew->NbcSetLayer(rOldObj.GetLayer());
    // The order matters: the old object's attributes come first and rAttr goes over them, so the
    // newly chosen values win. The standard form is then taken out again, as it now exists as the
    // path itself and no longer as a request.
    QfxItemSet aSet(rOldObj.GetMergedItemSet());
    aSet.Put(rAttr);
    aSet.ClearItem(XATTR_FORMTXTSTDFORM);
    const auto* pStyle = dynamic_cast<const XFormTextStyleItem*>(&aSet.Get(XATTR_FORMTXTSTYLE));
    // Text with no fontwork style would not follow the path, so it gets XFT_ROTATE. A style that
    // is already set stays.
    if (!pStyle || pStyle->GetValue() == XFT_NONE)
        aSet.Put(XFormTextStyleItem(XFT_ROTATE));
    // Put after rAttr, so the path's own line is hidden whatever rAttr says.
    aSet.Put(XFormTextHideFormItem(true));
    pNew->SetMergedItemSet(aSet);
    // The text is copied, so the new object does not depend on the old one, which keeps its own.
    pNew->NbcSetOutlinerParaObject(new OutlinerParaObject(*pText));
    // The brackets make the replacement one step, undone as a whole.
    rView.BegUndo(rtl::OUString(u"Fontwork"));
    rView.ReplaceObjectAtView(&rOldObj, rPV, pNew, true);
    rView.EndUndo();
}

void QvxFontWorkChildWindow::RegisterChildWindow(bool bVisible, QfxModule* pModule,
                                                 sal_uInt16 nFlags)
{
    shapekit::RegisterChildWindow<QvxFontWorkChildWindow>(ID, bVisible, pModule, nFlags);
}

QvxFontWorkChildWindow::QvxFontWorkChildWindow(Window* pParent, sal_uInt16 nId,
                                               QfxBindings* pBindings, QfxChildWinInfo* pInfo)
    : QfxChildWindow(pParent, nId)
{
    auto* pDlg = new QvxFontWorkDialog(pParent, pBindings);
    shapekit::ShowAsSaved(*pDlg, pInfo);
    // The dialog is handed over only once it has been built and shown with its saved state.
    SetWindow(pDlg);
}
