// The effect options dialog's frame, its default property set, and the text animation tab.
// Every tab writes a handle into the result set only when the value its controls show differs
// from the input's (or the input's was ambiguous), so that OK without changes changes nothing.

#include <animpane/customanimationdialog.hxx>

#include <modulebase/qdresid.hxx>

#include <orv/Sequence.hxx>
#include <guikit/button.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>

#include <string>

namespace qd
{
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
constexpr sal_uInt16 RID_DLG_CUSTOMANIMATION = 21176;
// The page's resource, read by BuildEffectOptionsPage; the tab control knows the same page by
// another number, RID_TP_CUSTOMANIMATION_TEXT.
constexpr sal_uInt16 RID_TP_TEXT_RESOURCE = 21179;
// the grouping list: as one object, all paragraphs at once, then by the first five levels
constexpr sal_uInt16 STR_TEXT_GROUPING = 21188;
// Entry n stands for grouping n - 1, so the seven entries cover groupings -1 to 5. The constructor
// and Update both rely on this shift.
constexpr sal_uInt16 GROUPING_ENTRIES = 7;
} // namespace

// Looks the control up anew on each call, so the pages keep no pointers to their controls. The
// cast yields null both for an unknown id and for a control of another type, and both end in the
// same DialogResourceError. The page's controls must have been built before.
template <class T> T& EffectOptionsControl(const ::Window& rPage, sal_uInt16 nId)
{
    T* pControl = dynamic_cast<T*>(rPage.FindChildById(nId));
    if (!pControl)
        throw DialogResourceError("the effect options page \"" +
                                  std::string(rPage.GetText().toUtf8().getStr()) +
                                  "\" has no control " + std::to_string(nId));
    return *pControl;
}
// The header only declares the template, so other source files link against the instantiations
// listed here. A control type not in this list needs its own line, or its users fail to link.
template CheckBox& EffectOptionsControl<CheckBox>(const ::Window&, sal_uInt16);
template ComboBox& EffectOptionsControl<ComboBox>(const ::Window&, sal_uInt16);
template FixedLine& EffectOptionsControl<FixedLine>(const ::Window&, sal_uInt16);
template FixedText& EffectOptionsControl<FixedText>(const ::Window&, sal_uInt16);
template ListBox& EffectOptionsControl<ListBox>(const ::Window&, sal_uInt16);
template MetricField& EffectOptionsControl<MetricField>(const ::Window&, sal_uInt16);
template PushButton& EffectOptionsControl<PushButton>(const ::Window&, sal_uInt16);
template RadioButton& EffectOptionsControl<RadioButton>(const ::Window&, sal_uInt16);
// Serves callers that need a control only as a plain window, whatever its real type.
template ::Window& EffectOptionsControl<::Window>(const ::Window&, sal_uInt16);

void BuildEffectOptionsPage(TabPage& rPage, sal_uInt16 nResId)
{
    std::string aLabel;
    const OUString aText = ReadWindowResource(QdResId(nResId), aLabel);
    // The view points into aText, which therefore has to outlive this call.
    const WindowResourceHeader aHead = BuildWindowFromResourceText(
        rPage, std::u16string_view(aText.getStr(), aText.getLength()), aLabel, "TabPage");
    // The title is also what EffectOptionsControl quotes when a control is missing; a lookup that
    // fails before this line cannot name the page by it.
    rPage.SetText(aHead.aTitle);
    rPage.SetSizePixel(Size(aHead.nWidth, aHead.nHeight));
}

// Fills the handles as defaults, not as set values, so that a value a tab writes later with
// SetPropertyValue can be told from one nobody touched. A new handle that a tab reads or writes
// belongs in this list too.
std::unique_ptr<EffectPropertySet> CustomAnimationDialog::CreateDefaultSet()
{
    auto pSet = std::make_unique<EffectPropertySet>();
    // An empty value, for handles that have no meaningful default.
    const orv::Any aVoid;
    const auto put = [&pSet](sal_Int32 nHandle, const orv::Any& rValue)
    { pSet->SetPropertyDefaultValue(nHandle, rValue); };
    put(nHandleHasAfterEffect, orv::Any(false));
    put(nHandleIterateType, orv::Any(sal_Int16(0)));
    put(nHandleIterateInterval, orv::Any(0.0));
    put(nHandleStart, orv::Any(sal_Int16(1)));
    put(nHandleBegin, orv::Any(0.0));
    put(nHandleDuration, orv::Any(2.0));
    put(nHandleRepeat, aVoid);
    put(nHandleRewind, orv::Any(sal_Int16(3)));
    put(nHandleEnd, aVoid);
    put(nHandleAfterEffectOnNextEffect, orv::Any(false));
    put(nHandleDimColor, aVoid);
    // Recorded as a default, this -1 does not shorten the grouping list: the text tab drops
    // entries only for a depth whose state is DIRECT.
    put(nHandleMaxParaDepth, orv::Any(sal_Int32(-1)));
    put(nHandlePresetId, aVoid);
    put(nHandleProperty1Type, orv::Any(sal_Int32(0)));
    put(nHandleProperty1Value, aVoid);
    put(nHandleProperty2Type, orv::Any(sal_Int32(0)));
    put(nHandleProperty2Value, aVoid);
    put(nHandleAccelerate, aVoid);
    put(nHandleDecelerate, aVoid);
    put(nHandleAutoReverse, aVoid);
    put(nHandleTrigger, aVoid);
    put(nHandleHasText, orv::Any(false));
    // Grouping -1 is the list's first entry, the text as one object.
    put(nHandleTextGrouping, orv::Any(sal_Int32(-1)));
    put(nHandleAnimateForm, orv::Any(true));
    // A negative time means that the paragraphs do not follow automatically; zero or more is the
    // delay in seconds.
    put(nHandleTextGroupingAuto, orv::Any(-1.0));
    put(nHandleTextReverse, orv::Any(false));
    put(nHandleCurrentPage, aVoid);
    put(nHandleSoundURL, aVoid);
    put(nHandleSoundVolume, orv::Any(1.0));
    put(nHandleSoundEndAfterSlide, orv::Any(sal_Int32(0)));
    put(nHandleCommand, orv::Any(sal_Int16(0)));
    put(nHandleHasVisibleShape, orv::Any(false));
    return pSet;
}

// Takes over the input set, which must not be null, and builds the pages on it. The pages keep
// references to the set, so it has to stay in place until they are deleted.
CustomAnimationDialog::CustomAnimationDialog(::Window* pParent,
                                             std::unique_ptr<EffectPropertySet> pSet,
                                             sal_uInt16 nPage, const XColorTable* pPalette)
    : TabDialog(pParent, QdResId(RID_DLG_CUSTOMANIMATION)), mpSet(std::move(pSet))
{
    TabControl* pTabs = GetTabControl();
    // The parameter pSet is empty by now, moved into the member, so the pages must be given
    // *mpSet.
    mpEffectTab = new CustomAnimationEffectTabPage(pTabs, *mpSet, pPalette);
    pTabs->SetTabPage(RID_TP_CUSTOMANIMATION_EFFECT, mpEffectTab);
    mpDurationTab = new CustomAnimationDurationTabPage(pTabs, *mpSet);
    pTabs->SetTabPage(RID_TP_CUSTOMANIMATION_DURATION, mpDurationTab);

    // An ambiguous state means the selected effects disagree. The flag then stays false and the
    // text tab is removed, as it is when no effect has text.
    bool bHasText = false;
    if (mpSet->GetPropertyState(nHandleHasText) != STLPropertyState_AMBIGUOUS)
        mpSet->GetPropertyValue(nHandleHasText) >>= bHasText;
    if (bHasText)
    {
        mpTextAnimTab = new CustomAnimationTextAnimTabPage(pTabs, *mpSet);
        pTabs->SetTabPage(RID_TP_CUSTOMANIMATION_TEXT, mpTextAnimTab);
    }
    else
        pTabs->RemovePage(RID_TP_CUSTOMANIMATION_TEXT);
    // Page 0 leaves the tab control on the page it shows by itself.
    if (nPage)
        pTabs->SetCurPageId(nPage);
}

CustomAnimationDialog::~CustomAnimationDialog()
{
    // the pages read the input set: they go before it
    delete mpEffectTab;
    delete mpDurationTab;
    delete mpTextAnimTab;
}

// Starts from fresh defaults and lets each existing tab add its changes, so a value taken back
// between two calls does not linger. Each call frees the previous result set, and a reference kept
// from an earlier call dangles.
EffectPropertySet& CustomAnimationDialog::GetResultSet()
{
    mpResultSet = CreateDefaultSet();
    mpEffectTab->Update(*mpResultSet);
    mpDurationTab->Update(*mpResultSet);
    if (mpTextAnimTab)
        mpTextAnimTab->Update(*mpResultSet);
    return *mpResultSet;
}

// Builds the controls, fills them from the set and only then sets which are enabled, since that
// depends on the selected grouping and on the visible shape flag. Each value's state is checked
// for ambiguity before the value is used.
CustomAnimationTextAnimTabPage::CustomAnimationTextAnimTabPage(::Window* pParent,
                                                               const EffectPropertySet& rSet)
    : TabPage(pParent), mrSet(rSet)
{
    BuildEffectOptionsPage(*this, RID_TP_TEXT_RESOURCE);
    ListBox& rGroup = EffectOptionsControl<ListBox>(*this, LB_GROUP_TEXT);
    // All entries come from one string, separated by semicolons; their order there fixes which
    // grouping each position means.
    for (sal_uInt16 n = 0; n < GROUPING_ENTRIES; ++n)
        rGroup.InsertEntry(QdResId(STR_TEXT_GROUPING).toString().getToken(n, ';'));
    rGroup.SetSelectHdl(LINK(this, CustomAnimationTextAnimTabPage, SelectHdl));
    CheckBox& rAuto = EffectOptionsControl<CheckBox>(*this, CB_GROUP_AUTO);
    CheckBox& rForm = EffectOptionsControl<CheckBox>(*this, CB_ANIMATE_FORM);
    CheckBox& rReverse = EffectOptionsControl<CheckBox>(*this, CB_REVERSE);
    MetricField& rSeconds = EffectOptionsControl<MetricField>(*this, MF_GROUP_AUTO);
    // With one decimal digit the field counts in tenths: 2.5 s is stored as 25, and Update
    // multiplies by 0.1 to get 2.5 back.
    rSeconds.SetDecimalDigits(1);

    // Grouping 2 selects entry 3. An ambiguous or out-of-range grouping selects nothing, and
    // Update then leaves the grouping alone.
    if (sal_Int32 n = 0; rSet.GetPropertyState(nHandleTextGrouping) != STLPropertyState_AMBIGUOUS &&
                         (rSet.GetPropertyValue(nHandleTextGrouping) >>= n) && n >= -1 &&
                         n + 1 < GROUPING_ENTRIES)
        rGroup.SelectEntryPos(sal_uInt16(n + 1));
    // When the effects disagree, the member keeps its initial true and the shape box stays usable.
    if (rSet.GetPropertyState(nHandleHasVisibleShape) != STLPropertyState_AMBIGUOUS)
        rSet.GetPropertyValue(nHandleHasVisibleShape) >>= mbHasVisibleShapes;

    rAuto.EnableTriState(true);
    if (rSet.GetPropertyState(nHandleTextGroupingAuto) == STLPropertyState_AMBIGUOUS)
        rAuto.SetState(STATE_DONTKNOW);
    else if (double f = -1.0; rSet.GetPropertyValue(nHandleTextGroupingAuto) >>= f)
    {
        rAuto.Check(f >= 0.0);
        if (f >= 0.0)
            rSeconds.SetValue(sal_Int64(f * 10.0));
    }

    rForm.EnableTriState(true);
    // The undecided state comes first, so that it remains when the set gives no usable value.
    rForm.SetState(STATE_DONTKNOW);
    if (rSet.GetPropertyState(nHandleAnimateForm) == STLPropertyState_AMBIGUOUS)
        rForm.Enable(false);
    else if (bool b = false; rSet.GetPropertyValue(nHandleAnimateForm) >>= b)
        rForm.Check(b);

    rReverse.EnableTriState(true);
    rReverse.SetState(STATE_DONTKNOW);
    if (bool b = false; rSet.GetPropertyState(nHandleTextReverse) != STLPropertyState_AMBIGUOUS &&
                        (rSet.GetPropertyValue(nHandleTextReverse) >>= b))
        rReverse.Check(b);

    // a text without deeper levels offers no grouping by them
    if (sal_Int32 nDepth = 0;
        rSet.GetPropertyState(nHandleMaxParaDepth) == STLPropertyState_DIRECT &&
        (rSet.GetPropertyValue(nHandleMaxParaDepth) >>= nDepth))
        for (sal_uInt16 nEntry = GROUPING_ENTRIES - 1; nEntry > 2 && nEntry > nDepth + 1; --nEntry)
            rGroup.RemoveEntry(nEntry);
    UpdateControlStates();
}

// Entry 0 animates the text as one object, so there is no order to reverse; entries 0 and 1 have
// no successive paragraphs to time. With nothing selected the not-found marker lies above every
// position, so the timing and reverse controls are enabled.
void CustomAnimationTextAnimTabPage::UpdateControlStates()
{
    ListBox& rGroup = EffectOptionsControl<ListBox>(*this, LB_GROUP_TEXT);
    const sal_uInt16 nPos =
        rGroup.GetSelectEntryCount() ? rGroup.GetSelectEntryPos() : LISTBOX_ENTRY_NOTFOUND;
    EffectOptionsControl<CheckBox>(*this, CB_GROUP_AUTO).Enable(nPos > 1);
    EffectOptionsControl<MetricField>(*this, MF_GROUP_AUTO).Enable(nPos > 1);
    EffectOptionsControl<CheckBox>(*this, CB_REVERSE).Enable(nPos != 0);
    CheckBox& rForm = EffectOptionsControl<CheckBox>(*this, CB_ANIMATE_FORM);
    if (mbHasVisibleShapes)
        rForm.Enable(true);
    else
    {
        // Disabling alone would not do: Update reads the box's state even when it is disabled.
        rForm.Check(false);
        rForm.Enable(false);
    }
}

IMPL_LINK_NOARG(CustomAnimationTextAnimTabPage, SelectHdl)
{
    UpdateControlStates();
    return 0;
}

// Compares each control with the input set and writes only what differs. For an ambiguous input
// the old value starts as one the control cannot show, so the control's value is written. The
// conditions on the position match those in UpdateControlStates, so that a disabled reverse or
// timing control writes nothing.
void CustomAnimationTextAnimTabPage::Update(EffectPropertySet& rResult) const
{
    const ListBox& rGroup = EffectOptionsControl<ListBox>(*this, LB_GROUP_TEXT);
    const sal_uInt16 nPos =
        rGroup.GetSelectEntryCount() ? rGroup.GetSelectEntryPos() : LISTBOX_ENTRY_NOTFOUND;
    const bool bAmbiguous =
        mrSet.GetPropertyState(nHandleTextGrouping) == STLPropertyState_AMBIGUOUS;
    if (nPos != LISTBOX_ENTRY_NOTFOUND)
    {
        const sal_Int32 nGrouping = sal_Int32(nPos) - 1;
        // No entry yields -2, as the lowest grouping is -1. With entry 3 selected, an old grouping
        // of 2 writes nothing, while an ambiguous one writes 2.
        sal_Int32 nOld = -2;
        if (!bAmbiguous)
            mrSet.GetPropertyValue(nHandleTextGrouping) >>= nOld;
        if (nGrouping != nOld)
            rResult.SetPropertyValue(nHandleTextGrouping, orv::Any(nGrouping));
    }
    if (nPos != 0)
    {
        // An undecided box counts as unchecked here.
        const bool bReverse =
            EffectOptionsControl<CheckBox>(*this, CB_REVERSE).GetState() == STATE_CHECK;
        // A bool has no spare value, so the opposite of the new one stands for "unknown" and
        // forces the write.
        bool bOld = !bReverse;
        if (mrSet.GetPropertyState(nHandleTextReverse) != STLPropertyState_AMBIGUOUS)
            mrSet.GetPropertyValue(nHandleTextReverse) >>= bOld;
        if (bReverse != bOld)
            rResult.SetPropertyValue(nHandleTextReverse, orv::Any(bReverse));
    }
    if (nPos > 1)
    {
        const bool bAuto =
            EffectOptionsControl<CheckBox>(*this, CB_GROUP_AUTO).GetState() == STATE_CHECK;
        // A checked box with 15 in the field gives 1.5 s; an unchecked one gives -1.0, whatever
        // the field shows.
        const double fAuto =
            bAuto ? double(EffectOptionsControl<MetricField>(*this, MF_GROUP_AUTO).GetValue()) * 0.1
                  : -1.0;
        // Differs from the -1.0 of an unchecked box, so switching the timing off for effects that
        // disagree is written too.
        double fOld = -2.0;
        if (mrSet.GetPropertyState(nHandleTextGroupingAuto) != STLPropertyState_AMBIGUOUS)
            mrSet.GetPropertyValue(nHandleTextGroupingAuto) >>= fOld;
        if (fAuto != fOld)
            rResult.SetPropertyValue(nHandleTextGroupingAuto, orv::Any(fAuto));
    }
    // Read for every grouping, since animating the shape does not depend on how its text is split.
    const bool bForm =
        EffectOptionsControl<CheckBox>(*this, CB_ANIMATE_FORM).GetState() == STATE_CHECK;
    bool bOld = !bForm;
    if (mrSet.GetPropertyState(nHandleAnimateForm) != STLPropertyState_AMBIGUOUS)
        mrSet.GetPropertyValue(nHandleAnimateForm) >>= bOld;
    if (bForm != bOld)
        rResult.SetPropertyValue(nHandleAnimateForm, orv::Any(bForm));
}
} // namespace qd
