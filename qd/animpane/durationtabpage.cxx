// The timing tab of the effect options: start, delay, speed, repeat, rewind, and whether the
// effect is part of the click sequence or starts with a click on a shape of the slide.

#include <animpane/customanimationdialog.hxx>

#include <animpane/customanimationcreatedialog.hxx>
#include <animpane/customanimationlist.hxx>

#include <modulebase/qdresid.hxx>

#include <com/tav/quor/animations/Event.hxx>
#include <com/tav/quor/animations/EventTrigger.hxx>
#include <com/tav/quor/animations/Timing.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <guikit/button.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>

#include <cstdlib>

namespace qd
{
namespace orv = com::tav::quor::orv;
namespace animations = com::tav::quor::animations;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
using rtl::OUString;

namespace
{
constexpr sal_uInt16 RID_TP_DURATION_RESOURCE = 21178;
constexpr sal_uInt16 STR_REPEAT_NONE = 21184;
constexpr sal_uInt16 STR_REPEAT_UNTIL_NEXT_CLICK = 21185;
constexpr sal_uInt16 STR_REPEAT_UNTIL_END_OF_SLIDE = 21189;
// the pane's start texts: on click, with previous, after previous
constexpr sal_uInt16 DURATION_STR_START_FIRST = 20942;
// The order matters: the count at index n is entry n + 1 of the repeat box, behind the entry for
// no repeat.
constexpr double REPEAT_COUNTS[] = {2.0, 3.0, 4.0, 5.0, 10.0};
// The two fill values that the rewind box writes: removal when checked, hold when not.
constexpr sal_Int16 FILL_REMOVE = 1;
constexpr sal_Int16 FILL_HOLD = 3;
// an effect without a length of its own
constexpr double NO_DURATION = 0.001;

// Works for the property of any handle, not just the duration. Ambiguous means that the selected
// effects differ in it, so there is no single value to show or to compare with.
bool isDurationAmbiguous(const EffectPropertySet& rSet, sal_Int32 nHandle)
{
    return rSet.GetPropertyState(nHandle) == STLPropertyState_AMBIGUOUS;
}

// Tells a repeat given as a Timing value from one given as a count. It only asks for the type;
// which Timing value it holds is not looked at.
bool isTiming(const orv::Any& rValue)
{
    animations::Timing eTiming;
    return rValue >>= eTiming;
}

OUString numberText(double f)
{
    return OUString::number(f);
}

// Only a shape that clearly says it is an empty placeholder gives true. Without a property set,
// without the property or with a value that is not a boolean the answer is false, and the shape
// stays in the trigger list.
bool isEmptyPresentationObject(const orv::Reference<drawing::XShape>& xShape)
{
    const orv::Reference<beans::XPropertySet> xProps(xShape, orv::QUERY);
    if (!xProps.is())
        return false;
    try
    {
        const orv::Reference<beans::XPropertySetInfo> xInfo = xProps->getPropertySetInfo();
        bool bEmpty = false;
        return xInfo.is() && xInfo->hasPropertyByName(u"IsEmptyPresentationObject") &&
               (xProps->getPropertyValue(u"IsEmptyPresentationObject") >>= bEmpty) && bEmpty;
    }
    catch (const orv::Exception&)
    {
        // a shape that cannot say is offered
        return false;
    }
}
} // namespace

// Gives no repeat at 0, the five counts at 1 to 5, until next click at 6 and until end of slide at
// 7. ReadRepeat and UpdateRepeatAndEnd work with positions, so the REPEAT_ constants have to agree
// with this order.
void FillRepeatComboBox(ComboBox& rBox)
{
    rBox.InsertEntry(QdResId(STR_REPEAT_NONE).toString());
    for (double f : REPEAT_COUNTS)
        rBox.InsertEntry(numberText(f));
    rBox.InsertEntry(QdResId(STR_REPEAT_UNTIL_NEXT_CLICK).toString());
    rBox.InsertEntry(QdResId(STR_REPEAT_UNTIL_END_OF_SLIDE).toString());
}

// Fills the lists first and then shows the set's values in them, since entries can only be
// selected once they exist. mrSet keeps the initial values, against which Update later compares
// the controls.
CustomAnimationDurationTabPage::CustomAnimationDurationTabPage(::Window* pParent,
                                                               const EffectPropertySet& rSet)
    : TabPage(pParent), mrSet(rSet)
{
    BuildEffectOptionsPage(*this, RID_TP_DURATION_RESOURCE);
    ListBox& rStart = EffectOptionsControl<ListBox>(*this, LB_START);
    for (sal_uInt16 n = 0; n < 3; ++n)
        rStart.InsertEntry(QdResId(DURATION_STR_START_FIRST + n).toString());
    ComboBox& rRepeat = EffectOptionsControl<ComboBox>(*this, CB_REPEAT);
    FillRepeatComboBox(rRepeat);
    ComboBox& rDuration = EffectOptionsControl<ComboBox>(*this, CB_DURATION);
    FillDurationComboBox(rDuration);
    const Link aLink = LINK(this, CustomAnimationDurationTabPage, ControlHdl);
    EffectOptionsControl<RadioButton>(*this, RB_CLICKSEQUENCE).SetClickHdl(aLink);
    EffectOptionsControl<RadioButton>(*this, RB_INTERACTIVE).SetClickHdl(aLink);
    EffectOptionsControl<ListBox>(*this, LB_TRIGGER).SetSelectHdl(aLink);
    rStart.SetSelectHdl(aLink);

    // The node types 1, 2 and 3 become the positions 0, 1 and 2, and any other value shows as on
    // click. For an ambiguous start nothing is selected here, and Update writes no start while the
    // list has no selection.
    if (sal_Int16 nStart = 1; !isDurationAmbiguous(rSet, nHandleStart))
    {
        rSet.GetPropertyValue(nHandleStart) >>= nStart;
        rStart.SelectEntryPos(nStart == 2 ? 1 : (nStart == 3 ? 2 : 0));
    }
    // The field counts in tenths: a delay of 1.5 is shown from the value 15, and Update multiplies
    // by 0.1 to get back. Anything finer than a tenth is cut off.
    if (double f = 0.0;
        !isDurationAmbiguous(rSet, nHandleBegin) && (rSet.GetPropertyValue(nHandleBegin) >>= f))
        EffectOptionsControl<MetricField>(*this, MF_START_DELAY).SetValue(sal_Int64(f * 10.0));
    if (double f = 0.0; !isDurationAmbiguous(rSet, nHandleDuration) &&
                        (rSet.GetPropertyValue(nHandleDuration) >>= f))
    {
        // An effect without a length has nothing to stretch, repeat or rewind, so those controls
        // are disabled. The duration text is not set either, which keeps Update from writing a
        // length. Otherwise a listed length takes the wording of its entry and another one appears
        // as a plain number.
        if (f == NO_DURATION)
            for (sal_uInt16 nId : {FT_DURATION, CB_DURATION, FT_REPEAT, CB_REPEAT, CB_REWIND})
                EffectOptionsControl<::Window>(*this, nId).Enable(false);
        else if (const sal_Int32 nEntry = DurationEntry(f); nEntry >= 0)
            rDuration.SetText(rDuration.GetEntry(sal_uInt16(nEntry)));
        else
            rDuration.SetText(numberText(f));
    }
    ReadRepeat(rSet);
    CheckBox& rRewind = EffectOptionsControl<CheckBox>(*this, CB_REWIND);
    if (!isDurationAmbiguous(rSet, nHandleRewind))
    {
        sal_Int16 nFill = 0;
        if (rSet.GetPropertyValue(nHandleRewind) >>= nFill)
            rRewind.Check(nFill == FILL_REMOVE);
        else
        {
            rRewind.EnableTriState(true);
            rRewind.SetState(STATE_DONTKNOW);
        }
    }
    // Any trigger value means that the effect starts with a click on a shape. For an ambiguous
    // trigger neither button is checked here, and UpdateTrigger writes nothing while both are
    // unchecked.
    if (!isDurationAmbiguous(rSet, nHandleTrigger))
    {
        const bool bTrigger = rSet.GetPropertyValue(nHandleTrigger).hasValue();
        EffectOptionsControl<RadioButton>(*this, bTrigger ? RB_INTERACTIVE : RB_CLICKSEQUENCE)
            .Check(true);
    }
    // This comes after the radio buttons are set, because the list is enabled according to
    // RB_INTERACTIVE.
    FillTriggerList(rSet);
}

CustomAnimationDurationTabPage::~CustomAnimationDurationTabPage() = default;

// Turns the repeat, together with the end, into one text of the box. No value and a count of 0
// both show as no repeat. An ambiguous repeat sets no text, and UpdateRepeatAndEnd takes an empty
// text as no choice.
void CustomAnimationDurationTabPage::ReadRepeat(const EffectPropertySet& rSet)
{
    if (isDurationAmbiguous(rSet, nHandleRepeat))
        return;
    ComboBox& rRepeat = EffectOptionsControl<ComboBox>(*this, CB_REPEAT);
    const orv::Any aRepeat = rSet.GetPropertyValue(nHandleRepeat);
    if (!aRepeat.hasValue())
    {
        rRepeat.SetText(rRepeat.GetEntry(REPEAT_NONE));
        return;
    }
    if (double f = 0.0; aRepeat >>= f)
    {
        if (f == 0.0)
        {
            rRepeat.SetText(rRepeat.GetEntry(REPEAT_NONE));
            return;
        }
        // 3.0 is found at index 1 and shows entry 2; 2.5 is not in the table and appears as a
        // typed number.
        for (size_t n = 0; n < std::size(REPEAT_COUNTS); ++n)
            if (REPEAT_COUNTS[n] == f)
            {
                rRepeat.SetText(rRepeat.GetEntry(sal_uInt16(n + 1)));
                return;
            }
        rRepeat.SetText(numberText(f));
        return;
    }
    if (isTiming(aRepeat))
    {
        // Both open-ended entries have a Timing as their repeat, so only the end tells them apart:
        // with an end the effect runs until the next click, without one until the end of the
        // slide. An ambiguous end counts as none.
        const orv::Any aEnd =
            isDurationAmbiguous(rSet, nHandleEnd) ? orv::Any() : rSet.GetPropertyValue(nHandleEnd);
        rRepeat.SetText(rRepeat.GetEntry(aEnd.hasValue() ? REPEAT_UNTIL_NEXT_CLICK
                                                         : REPEAT_UNTIL_END_OF_SLIDE));
    }
}

// Lists the shapes of the current page that can be clicked to start the effect, without the empty
// placeholders. If the effect has no trigger, or its trigger is not among them, the first entry is
// selected.
void CustomAnimationDurationTabPage::FillTriggerList(const EffectPropertySet& rSet)
{
    ListBox& rTrigger = EffectOptionsControl<ListBox>(*this, LB_TRIGGER);
    orv::Reference<drawing::XShape> xTrigger;
    rSet.GetPropertyValue(nHandleTrigger) >>= xTrigger;
    const orv::Reference<container::XIndexAccess> xPage(rSet.GetPropertyValue(nHandleCurrentPage),
                                                        orv::QUERY);
    sal_uInt16 nSelect = 0;
    for (sal_Int32 n = 0; xPage.is() && n < xPage->getCount(); ++n)
    {
        orv::Reference<drawing::XShape> xShape;
        if (!(xPage->getByIndex(n) >>= xShape) || !xShape.is() || isEmptyPresentationObject(xShape))
            continue;
        const sal_uInt16 nPos = rTrigger.InsertEntry(GetTargetDescription(orv::Any(xShape), true));
        // The entry remembers the shape's index on the page, since skipped shapes make list
        // positions differ from it: if shape 1 of 0 to 2 is an empty placeholder, the entries
        // carry 0 and 2. UpdateTrigger finds the shape again by this index.
        rTrigger.SetEntryData(nPos, reinterpret_cast<void*>(sal_IntPtr(n)));
        if (xTrigger.is() && xShape == xTrigger)
            nSelect = nPos;
    }
    if (rTrigger.GetEntryCount())
        rTrigger.SelectEntryPos(nSelect);
    rTrigger.Enable(EffectOptionsControl<RadioButton>(*this, RB_INTERACTIVE).IsChecked());
}

// Keeps the start list and the two radio buttons consistent: an effect started by a shape always
// starts on click, so the other two starts belong to the click sequence. A null control matches no
// case and changes nothing.
IMPL_LINK(CustomAnimationDurationTabPage, ControlHdl, Control*, pControl)
{
    RadioButton& rSequence = EffectOptionsControl<RadioButton>(*this, RB_CLICKSEQUENCE);
    RadioButton& rInteractive = EffectOptionsControl<RadioButton>(*this, RB_INTERACTIVE);
    ListBox& rTrigger = EffectOptionsControl<ListBox>(*this, LB_TRIGGER);
    ListBox& rStart = EffectOptionsControl<ListBox>(*this, LB_START);
    switch (pControl ? pControl->GetId() : 0)
    {
    case LB_TRIGGER:
        rSequence.Check(false);
        rInteractive.Check(true);
        break;
    case RB_CLICKSEQUENCE:
        rTrigger.Enable(false);
        break;
    case RB_INTERACTIVE:
        // Position 0 is on click, the only start that goes with a trigger shape.
        rStart.SelectEntryPos(0);
        rTrigger.Enable(true);
        break;
    case LB_START:
        // With previous and after previous need the click sequence, so they switch the trigger
        // off. On click suits both kinds and leaves the buttons alone.
        if (rStart.GetSelectEntryCount() == 0 || rStart.GetSelectEntryPos() != 0)
        {
            rSequence.Check(true);
            rInteractive.Check(false);
            rTrigger.Enable(false);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Puts the user's choices into rResult by comparing each control with mrSet. A property that is
// not written there is left to the effects as it is.
void CustomAnimationDurationTabPage::Update(EffectPropertySet& rResult) const
{
    if (const ListBox& rStart = EffectOptionsControl<ListBox>(*this, LB_START);
        rStart.GetSelectEntryCount())
    {
        const sal_uInt16 nPos = rStart.GetSelectEntryPos();
        // The reverse of the constructor's mapping: positions 0, 1 and 2 become 1, 2 and 3. The
        // old value starts at -1, which no start equals, so a start chosen for effects that differ
        // is written.
        const sal_Int16 nStart = nPos == 1 ? 2 : (nPos == 2 ? 3 : 1);
        sal_Int16 nOld = -1;
        if (!isDurationAmbiguous(mrSet, nHandleStart))
            mrSet.GetPropertyValue(nHandleStart) >>= nOld;
        if (nStart != nOld)
            rResult.SetPropertyValue(nHandleStart, orv::Any(nStart));
    }
    const double fBegin =
        double(EffectOptionsControl<MetricField>(*this, MF_START_DELAY).GetValue()) * 0.1;
    double fOld = -1.0;
    if (!isDurationAmbiguous(mrSet, nHandleBegin))
        mrSet.GetPropertyValue(nHandleBegin) >>= fOld;
    if (fBegin != fOld)
        rResult.SetPropertyValue(nHandleBegin, orv::Any(fBegin));

    UpdateRepeatAndEnd(rResult);

    const ComboBox& rDuration = EffectOptionsControl<ComboBox>(*this, CB_DURATION);
    double fDuration = -1.0;
    // A listed text is looked up by position, because its wording need not be a plain number; this
    // relies on the box having its entries in the order of DURATIONS. Other text is read as a
    // number, so 0.75 gives 0.75, while text without a number gives 0 and writes no length.
    if (const sal_uInt16 nPos = rDuration.GetEntryPos(rDuration.GetText());
        nPos != LISTBOX_ENTRY_NOTFOUND && nPos < std::size(DURATIONS))
        fDuration = DURATIONS[nPos];
    else if (const OUString aText = rDuration.GetText().trim(); !aText.isEmpty())
        fDuration = aText.toDouble();
    if (fDuration > 0.0)
    {
        // fOld still holds the old delay and has to be reset. No positive length equals -1, so a
        // length entered for effects that differ is written.
        fOld = -1.0;
        if (!isDurationAmbiguous(mrSet, nHandleDuration))
            mrSet.GetPropertyValue(nHandleDuration) >>= fOld;
        if (fDuration != fOld)
            rResult.SetPropertyValue(nHandleDuration, orv::Any(fDuration));
    }

    if (const CheckBox& rRewind = EffectOptionsControl<CheckBox>(*this, CB_REWIND);
        rRewind.GetState() != STATE_DONTKNOW)
    {
        // a fill that is neither removal nor hold (the default) shows as not rewinding: it is
        // kept unless the box says otherwise
        const bool bRewind = rRewind.GetState() == STATE_CHECK;
        // For example, an old fill of 2 with the box unchecked compares false with false, and the
        // 2 stays.
        sal_Int16 nOldFill = 0;
        if (isDurationAmbiguous(mrSet, nHandleRewind) ||
            !(mrSet.GetPropertyValue(nHandleRewind) >>= nOldFill) ||
            (nOldFill == FILL_REMOVE) != bRewind)
            rResult.SetPropertyValue(nHandleRewind, orv::Any(bRewind ? FILL_REMOVE : FILL_HOLD));
    }
    UpdateTrigger(rResult);
}

// Splits the chosen text into the two properties that ReadRepeat joins. An empty text, or a typed
// one that is not a number above 0, leaves both as they were.
void CustomAnimationDurationTabPage::UpdateRepeatAndEnd(EffectPropertySet& rResult) const
{
    const ComboBox& rRepeat = EffectOptionsControl<ComboBox>(*this, CB_REPEAT);
    const OUString aText = rRepeat.GetText().trim();
    if (aText.isEmpty())
        return;
    // Left void, these mean no repeat and no end.
    orv::Any aRepeat, aEnd;
    switch (rRepeat.GetEntryPos(rRepeat.GetText()))
    {
    case REPEAT_NONE:
        break;
    case REPEAT_UNTIL_NEXT_CLICK:
        // Until next click is an endless repeat that the ON_NEXT event ends; until end of slide is
        // the same repeat without an end.
        aRepeat <<= animations::Timing_INDEFINITE;
        aEnd <<= animations::Event(orv::Any(), animations::EventTrigger::ON_NEXT, orv::Any(), 0);
        break;
    case REPEAT_UNTIL_END_OF_SLIDE:
        aRepeat <<= animations::Timing_INDEFINITE;
        break;
    default:
        // a count, listed or typed
        if (const double f = aText.toDouble(); f > 0.0)
            aRepeat <<= f;
        else
            return;
        break;
    }
    // an ambiguous repeat or end is written too: the user's choice is for every effect
    if (isDurationAmbiguous(mrSet, nHandleRepeat) ||
        mrSet.GetPropertyValue(nHandleRepeat) != aRepeat)
        rResult.SetPropertyValue(nHandleRepeat, aRepeat);
    // The end is compared on its own, so that a change from until next click to a count of 3 also
    // writes a void end and the old event does not stay behind.
    if (isDurationAmbiguous(mrSet, nHandleEnd) || mrSet.GetPropertyValue(nHandleEnd) != aEnd)
        rResult.SetPropertyValue(nHandleEnd, aEnd);
}

// A shape from the list becomes the trigger, and the click sequence writes a void value, which
// removes one.
void CustomAnimationDurationTabPage::UpdateTrigger(EffectPropertySet& rResult) const
{
    const ListBox& rTrigger = EffectOptionsControl<ListBox>(*this, LB_TRIGGER);
    const bool bInteractive = EffectOptionsControl<RadioButton>(*this, RB_INTERACTIVE).IsChecked();
    orv::Reference<drawing::XShape> xShape;
    bool bFound = false;
    if (bInteractive && rTrigger.GetSelectEntryCount())
    {
        const sal_Int32 nIndex = sal_Int32(
            reinterpret_cast<sal_IntPtr>(rTrigger.GetEntryData(rTrigger.GetSelectEntryPos())));
        const orv::Reference<container::XIndexAccess> xPage(
            mrSet.GetPropertyValue(nHandleCurrentPage), orv::QUERY);
        // The stored index is checked against the page again before it is used, and the entry must
        // still be a shape.
        if (xPage.is() && nIndex >= 0 && nIndex < xPage->getCount())
            bFound = (xPage->getByIndex(nIndex) >>= xShape) && xShape.is();
    }
    // If no shape could be had and the click sequence is not chosen either, there is no decision
    // to write, and the old trigger stays.
    if (!bFound && !EffectOptionsControl<RadioButton>(*this, RB_CLICKSEQUENCE).IsChecked())
        return;
    const orv::Any aNew = xShape.is() ? orv::Any(xShape) : orv::Any();
    const orv::Any aOld = isDurationAmbiguous(mrSet, nHandleTrigger)
                              ? orv::Any()
                              : mrSet.GetPropertyValue(nHandleTrigger);
    // Ambiguity is tested separately because aOld is void then. Choosing the click sequence gives
    // a void aNew too, and by comparison alone the differing triggers would never be cleared.
    if (aNew != aOld || isDurationAmbiguous(mrSet, nHandleTrigger))
        rResult.SetPropertyValue(nHandleTrigger, aNew);
}
} // namespace qd
