// The effect tab of the effect options: the preset's property, smooth start and end (shown
// only when the effects have them, the other controls moving down to make room), the sound,
// the after effect and how text is animated.

#include <animpane/customanimationdialog.hxx>

#include <animpane/propertycontrols.hxx>

#include <dialogs/soundfiledialog.hxx>
#include <modulebase/qdresid.hxx>

#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <guikit/button.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/pathoptions.hxx>
#include <mediakit/mediawindow.hxx>
#include <shapekit/gallery.hxx>

namespace qd
{
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
constexpr sal_uInt16 RID_TP_EFFECT_RESOURCE = 21177;
constexpr sal_uInt16 STR_NO_SOUND = 21180;
constexpr sal_uInt16 STR_STOP_PREVIOUS_SOUND = 21181;
constexpr sal_uInt16 STR_OTHER_SOUND = 21182;
constexpr sal_uInt16 STR_CUSTOM_COLOR = 21183;
constexpr sal_uInt16 STR_AFTER_EFFECTS = 21186;
constexpr sal_uInt16 STR_TEXT_ANIMATIONS = 21187;
// "The sound file % could not be added": the warning of a sound the gallery refuses.
constexpr sal_uInt16 STR_WARNING_NOSOUNDFILE = 20565;
// The number of entries taken from the semicolon-separated text. Their order has to match the
// AFTER_ positions, since the code compares list positions with those constants.
constexpr sal_uInt16 AFTER_EFFECT_ENTRIES = 4;
constexpr sal_uInt16 TEXT_ANIMATION_ENTRIES = 3;
// Positions 0 and 1 of the sound list are "no sound" and "stop the previous sound". File n of
// maSoundList therefore sits at position n + 2, and the entry after the last file opens the file
// dialog.
constexpr sal_uInt16 SOUND_FIRST_FILE = 2;
// What a checked smooth box stands for in the result; an unchecked one writes 0.
constexpr double SMOOTH_VALUE = 0.5;

bool ambiguous(const EffectPropertySet& rSet, sal_Int32 nHandle)
{
    return rSet.GetPropertyState(nHandle) == STLPropertyState_AMBIGUOUS;
}

// Gives one defined answer for a list without a selection. Here that state means the effects
// disagree, and Update then writes nothing for the list.
sal_uInt16 selectedPos(const ListBox& rBox)
{
    return rBox.GetSelectEntryCount() ? rBox.GetSelectEntryPos() : LISTBOX_ENTRY_NOTFOUND;
}

// the file name without its extension
OUString soundName(const OUString& rURL)
{
    const sal_Int32 nSlash = rURL.lastIndexOf('/');
    OUString aName = rURL.copy(nSlash + 1);
    if (const sal_Int32 nDot = aName.lastIndexOf('.'); nDot > 0)
        aName = aName.copy(0, nDot);
    return aName;
}

void moveBy(::Window& rWindow, long dx, long dy)
{
    const Point aPos = rWindow.GetPosPixel();
    rWindow.SetPosPixel(Point(aPos.X() + dx, aPos.Y() + dy));
}
} // namespace

// The lists are filled before the values are read, as the Read methods select entries by position.
// The control states come last because they depend on those selections and on whether there is
// text.
CustomAnimationEffectTabPage::CustomAnimationEffectTabPage(::Window* pParent,
                                                           const EffectPropertySet& rSet,
                                                           const XColorTable* pPalette)
    : TabPage(pParent), mrSet(rSet), mpPalette(pPalette)
{
    BuildEffectOptionsPage(*this, RID_TP_EFFECT_RESOURCE);
    // the property control takes the place of its placeholder
    ::Window& rPlace = EffectOptionsControl<::Window>(*this, LB_PROPERTY_1);
    // The placeholder gives up its id first, so that a lookup of LB_PROPERTY_1 finds the new
    // control and not the placeholder.
    rPlace.SetId(0);
    mpProperty = new PropertyControl(this);
    mpProperty->SetId(LB_PROPERTY_1);
    mpProperty->SetPosSizePixel(rPlace.GetPosPixel(), rPlace.GetSizePixel());
    mpProperty->Hide();

    FillSoundListBox();
    const Link aLink = LINK(this, CustomAnimationEffectTabPage, ControlHdl);
    EffectOptionsControl<ListBox>(*this, LB_SOUND).SetSelectHdl(aLink);
    PushButton& rPlay = EffectOptionsControl<PushButton>(*this, PB_SOUND_PREVIEW);
    rPlay.SetClickHdl(aLink);
    rPlay.SetSymbol(SYMBOL_PLAY);

    // maDimColors runs parallel to the list's entries: the colour of entry n is element n. Whoever
    // adds to one has to add to the other, as ReadAfterEffect does for a custom colour.
    ListBox& rDim = EffectOptionsControl<ListBox>(*this, LB_DIMCOLOR);
    for (const NamedColor& r : GetColorTable(mpPalette))
    {
        rDim.InsertEntry(r.aName);
        maDimColors.push_back(r.nColor);
    }
    ListBox& rAfter = EffectOptionsControl<ListBox>(*this, LB_AFTER_EFFECT);
    for (sal_uInt16 n = 0; n < AFTER_EFFECT_ENTRIES; ++n)
        rAfter.InsertEntry(QdResId(STR_AFTER_EFFECTS).toString().getToken(n, ';'));
    ListBox& rText = EffectOptionsControl<ListBox>(*this, LB_TEXTANIM);
    for (sal_uInt16 n = 0; n < TEXT_ANIMATION_ENTRIES; ++n)
        rText.InsertEntry(QdResId(STR_TEXT_ANIMATIONS).toString().getToken(n, ';'));

    LayoutSettings(rSet);
    rAfter.SetSelectHdl(aLink);
    rText.SetSelectHdl(aLink);
    ReadAfterEffect(rSet);
    ReadText(rSet);
    ReadSound(rSet);
    UpdateControlStates();
}

CustomAnimationEffectTabPage::~CustomAnimationEffectTabPage()
{
    // the sound ends with the dialog
    StopSound();
    ClearSoundListBox();
}

// Can be called with no player at all. The reference is dropped even if stopping fails, so the
// next sound starts with a new player.
void CustomAnimationEffectTabPage::StopSound()
{
    if (!mxPlayer.is())
        return;
    try
    {
        if (mxPlayer->isPlaying())
            mxPlayer->stop();
    }
    catch (const orv::Exception&)
    {
        // a player that went away has nothing left to stop
        cppo::logDroppedException();
    }
    mxPlayer.clear();
}

// Plays the listed file after ending the one before it. The first two entries and the last one
// name no file and return early. A player that cannot be created and one that throws on starting
// both end in the same error box.
void CustomAnimationEffectTabPage::PlaySound()
{
    StopSound();
    const sal_uInt16 nSound = selectedPos(EffectOptionsControl<ListBox>(*this, LB_SOUND));
    if (nSound == LISTBOX_ENTRY_NOTFOUND || nSound < SOUND_FIRST_FILE ||
        nSound >= maSoundList.size() + SOUND_FIRST_FILE)
        return;
    try
    {
        mxPlayer = videvur::MediaWindow::createPlayer(maSoundList[nSound - SOUND_FIRST_FILE]);
        if (mxPlayer.is())
            mxPlayer->start();
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        mxPlayer.clear();
    }
    if (!mxPlayer.is())
        videvur::MediaWindow::executeFormatErrorBox(this);
}

// Shows the optional controls and adds up in y the height they take, then moves the rest of the
// page down by it. The moves are relative to the current positions, so a second call would shift
// the controls again.
void CustomAnimationEffectTabPage::LayoutSettings(const EffectPropertySet& rSet)
{
    const Size s = LogicToPixel(Size(3, 3), MapMode(MAP_APPFONT));
    long x = 0, y = 0;
    FixedText& rLabel = EffectOptionsControl<FixedText>(*this, FT_PROPERTY_1);
    // Property and smooth boxes make sense only when the selected effects share one preset;
    // otherwise this part of the page stays hidden.
    if (!ambiguous(rSet, nHandlePresetId))
    {
        sal_Int32 nType = 0;
        if (!ambiguous(rSet, nHandleProperty1Type) &&
            (rSet.GetPropertyValue(nHandleProperty1Type) >>= nType) && nType != 0)
        {
            if (const OUString aLabel = GetPropertyLabel(nType); !aLabel.isEmpty())
            {
                rLabel.Show();
                mpProperty->Show();
                y = mpProperty->GetSizePixel().Height() + s.Height();
                rLabel.SetText(aLabel);
            }
            OUString aPresetId;
            rSet.GetPropertyValue(nHandlePresetId) >>= aPresetId;
            // The sub control gets an empty link, so its changes are not reported to this page.
            // Update asks it for its value instead.
            mpProperty->SetSubControl(PropertySubControl::Create(
                nType, mpProperty, rSet.GetPropertyValue(nHandleProperty1Value), aPresetId, Link(),
                mpPalette));
        }
        const PropertySubControl* pSub = mpProperty->GetSubControl();
        rLabel.Enable(pSub && pSub->GetControl() && pSub->GetControl()->IsEnabled());
        // Effects whose preset has no acceleration leave the handle at its default, and differing
        // effects make it ambiguous; the boxes stay hidden in both cases.
        if (rSet.GetPropertyState(nHandleAccelerate) == STLPropertyState_DIRECT)
        {
            CheckBox& rStart = EffectOptionsControl<CheckBox>(*this, CB_SMOOTH_START);
            CheckBox& rEnd = EffectOptionsControl<CheckBox>(*this, CB_SMOOTH_END);
            for (CheckBox* p : {&rStart, &rEnd})
            {
                p->Show();
                moveBy(*p, 0, y);
            }
            y += rStart.GetSizePixel().Height() + s.Height();
            double f = 0.0;
            rStart.Check((rSet.GetPropertyValue(nHandleAccelerate) >>= f) && f > 0.0);
            f = 0.0;
            rEnd.Check((rSet.GetPropertyValue(nHandleDecelerate) >>= f) && f > 0.0);
        }
    }
    if (y != 0)
    {
        FixedLine& rSettings = EffectOptionsControl<FixedLine>(*this, FL_SETTINGS);
        FixedLine& rEnhancements = EffectOptionsControl<FixedLine>(*this, FL_ENHANCEMENTS);
        y += rSettings.GetSizePixel().Height() + s.Height();
        rSettings.Show();
        rEnhancements.Show();
        moveBy(rEnhancements, 0, y);
        y += rEnhancements.GetSizePixel().Height() + s.Height();
        x = 2 * s.Width();
    }
    if (x == 0 && y == 0)
        return;
    // Walks the ids as one unbroken range, so the controls from FT_SOUND to FT_TEXT_DELAY need
    // consecutive ids, and each id in between must exist on the page.
    for (sal_uInt16 nId = FT_SOUND; nId <= FT_TEXT_DELAY; ++nId)
        moveBy(EffectOptionsControl<::Window>(*this, nId), x, y);
    const Size aSize = GetSizePixel();
    SetSizePixel(Size(aSize.Width(), aSize.Height() + y));
}

void CustomAnimationEffectTabPage::ReadAfterEffect(const EffectPropertySet& rSet)
{
    // The three settings together make up one list entry. If the effects differ in one of them,
    // nothing is selected, and Update leaves the after effect alone unless the user picks an
    // entry.
    if (ambiguous(rSet, nHandleHasAfterEffect) || ambiguous(rSet, nHandleAfterEffectOnNextEffect) ||
        ambiguous(rSet, nHandleDimColor))
        return;
    ListBox& rAfter = EffectOptionsControl<ListBox>(*this, LB_AFTER_EFFECT);
    bool bHasAfterEffect = false;
    rSet.GetPropertyValue(nHandleHasAfterEffect) >>= bHasAfterEffect;
    if (!bHasAfterEffect)
    {
        rAfter.SelectEntryPos(AFTER_NONE);
        return;
    }
    const orv::Any aDim = rSet.GetPropertyValue(nHandleDimColor);
    // An after effect without a colour hides the object, and the second flag tells whether that
    // happens at once or with the next effect.
    if (!aDim.hasValue())
    {
        bool bOnNext = false;
        rSet.GetPropertyValue(nHandleAfterEffectOnNextEffect) >>= bOnNext;
        rAfter.SelectEntryPos(bOnNext ? AFTER_HIDE_ON_NEXT : AFTER_HIDE);
        return;
    }
    sal_Int32 nColor = 0;
    aDim >>= nColor;
    // Only the lower 24 bits, the colour itself, are compared with the list.
    nColor &= 0xFFFFFF;
    ListBox& rDim = EffectOptionsControl<ListBox>(*this, LB_DIMCOLOR);
    const auto it = std::find(maDimColors.begin(), maDimColors.end(), nColor);
    // A colour the palette lacks gets an entry of its own at the end of both the list and
    // maDimColors, which keeps their positions equal.
    if (it == maDimColors.end())
    {
        rDim.SelectEntryPos(rDim.InsertEntry(QdResId(STR_CUSTOM_COLOR).toString()));
        maDimColors.push_back(nColor);
    }
    else
        rDim.SelectEntryPos(sal_uInt16(it - maDimColors.begin()));
    rAfter.SelectEntryPos(AFTER_DIM);
}

void CustomAnimationEffectTabPage::ReadText(const EffectPropertySet& rSet)
{
    if (!ambiguous(rSet, nHandleHasText))
        rSet.GetPropertyValue(nHandleHasText) >>= mbHasText;
    // Without text the four controls are switched off here, and UpdateControlStates skips the
    // delay controls so that they stay off.
    if (!mbHasText)
    {
        for (sal_uInt16 nId : {FT_TEXTANIM, LB_TEXTANIM, MF_TEXT_DELAY, FT_TEXT_DELAY})
            EffectOptionsControl<::Window>(*this, nId).Enable(false);
        return;
    }
    // The iterate type doubles as the list position; a value outside 0 to 2 selects nothing.
    if (sal_Int16 nType = 0; !ambiguous(rSet, nHandleIterateType) &&
                             (rSet.GetPropertyValue(nHandleIterateType) >>= nType) && nType >= 0 &&
                             nType < sal_Int16(TEXT_ANIMATION_ENTRIES))
        EffectOptionsControl<ListBox>(*this, LB_TEXTANIM).SelectEntryPos(sal_uInt16(nType));
    // The field counts in tenths of a percent: an interval of 10 percent is shown as 100, and
    // Update multiplies by 0.1 to get back.
    if (double f = 0.0; rSet.GetPropertyState(nHandleIterateInterval) != STLPropertyState_DEFAULT &&
                        (rSet.GetPropertyValue(nHandleIterateInterval) >>= f))
        EffectOptionsControl<MetricField>(*this, MF_TEXT_DELAY).SetValue(sal_Int64(f * 10.0));
}

void CustomAnimationEffectTabPage::ReadSound(const EffectPropertySet& rSet)
{
    // With differing sounds no entry is selected, which Update takes as "leave each effect its
    // own".
    if (ambiguous(rSet, nHandleSoundURL))
        return;
    ListBox& rSound = EffectOptionsControl<ListBox>(*this, LB_SOUND);
    const orv::Any aSound = rSet.GetPropertyValue(nHandleSoundURL);
    OUString aURL;
    if (aSound.getValueTypeClass() == orv::TypeClass_BOOLEAN)
        rSound.SelectEntryPos(1);
    else if ((aSound >>= aURL) && !aURL.isEmpty())
    {
        const auto it = std::find(maSoundList.begin(), maSoundList.end(), aURL);
        if (it != maSoundList.end())
            rSound.SelectEntryPos(sal_uInt16(it - maSoundList.begin()) + SOUND_FIRST_FILE);
        else
        {
            // The position is taken before the list grows. With three files it is 5, where the
            // file dialog's entry stood, so the new file pushes that entry to 6 and it remains the
            // last one.
            const sal_uInt16 nPos = sal_uInt16(maSoundList.size()) + SOUND_FIRST_FILE;
            maSoundList.push_back(aURL);
            rSound.InsertEntry(soundName(aURL), nPos);
            rSound.SelectEntryPos(nPos);
        }
    }
    else
        rSound.SelectEntryPos(0);
}

void CustomAnimationEffectTabPage::FillSoundListBox()
{
    // the gallery's sounds, when there is a gallery
    GalleryExplorer::FillObjList(GALLERY_THEME_SOUNDS, maSoundList);
    GalleryExplorer::FillObjList(GALLERY_THEME_USERSOUNDS, maSoundList);
    ListBox& rSound = EffectOptionsControl<ListBox>(*this, LB_SOUND);
    // The insertion order sets up what the other methods rely on: two fixed entries, then the
    // files in the order of maSoundList, then the entry for another file. Refilling needs
    // ClearSoundListBox first.
    rSound.InsertEntry(QdResId(STR_NO_SOUND).toString());
    rSound.InsertEntry(QdResId(STR_STOP_PREVIOUS_SOUND).toString());
    for (const OUString& rURL : maSoundList)
        rSound.InsertEntry(soundName(rURL));
    rSound.InsertEntry(QdResId(STR_OTHER_SOUND).toString());
}

void CustomAnimationEffectTabPage::ClearSoundListBox()
{
    maSoundList.clear();
    EffectOptionsControl<ListBox>(*this, LB_SOUND).Clear();
}

// Returns the position in the list box, already shifted by the two fixed entries, or -1 when the
// file is not listed. Upper and lower case are treated alike for ASCII letters.
sal_Int32 CustomAnimationEffectTabPage::GetSoundPos(const OUString& rURL) const
{
    const OUString aURL = rURL.toAsciiLowerCase();
    for (size_t n = 0; n < maSoundList.size(); ++n)
        if (maSoundList[n].toAsciiLowerCase() == aURL)
            return sal_Int32(n) + SOUND_FIRST_FILE;
    return -1;
}

// Asks for a file until one is listed, the user gives up or the gallery takes it. A file that is
// already listed is only selected and not added a second time.
void CustomAnimationEffectTabPage::OpenSoundFileDialog()
{
    ListBox& rSound = EffectOptionsControl<ListBox>(*this, LB_SOUND);
    QdOpenSoundFileDialog aDialog;
    aDialog.SetPath(QvtPathOptions().GetGraphicPath());
    sal_Int32 nPos = -1;
    OUString aURL;
    while (aDialog.Execute() == 1 && !(aURL = aDialog.GetPath()).isEmpty())
    {
        nPos = GetSoundPos(aURL);
        if (nPos >= 0)
            break;
        // A new file joins the user's sounds, and the list is filled again from the gallery.
        if (GalleryExplorer::InsertURL(GALLERY_THEME_USERSOUNDS, aURL, SGA_FORMAT_SOUND))
        {
            // List box and maSoundList are rebuilt together, which may change positions, so the
            // file is looked up again afterwards.
            ClearSoundListBox();
            FillSoundListBox();
            nPos = GetSoundPos(aURL);
            if (nPos >= 0)
                rSound.SelectEntryPos(sal_uInt16(nPos));
            return;
        }
        OUString aText = QdResId(STR_WARNING_NOSOUNDFILE).toString();
        // The file takes the place of the first % in the warning. A text without the mark is shown
        // as it is.
        if (const sal_Int32 nMark = aText.indexOf('%'); nMark >= 0)
            aText = aText.copy(0, nMark) + aURL + aText.copy(nMark + 1);
        if (WarningBox(nullptr, WB_RETRY_CANCEL | WB_DEF_RETRY, aText).Execute() != RET_RETRY)
            break;
    }
    // Reached with a known file or without one. In the second case the choice falls back to "no
    // sound", so the entry that opens the dialog does not stay selected.
    rSound.SelectEntryPos(nPos >= 0 ? sal_uInt16(nPos) : 0);
}

// Derives the enabled states from the current selections alone, so it can run after each change.
// The dim colour needs the dimming after effect, and the delay needs a text animation other than
// the first entry.
void CustomAnimationEffectTabPage::UpdateControlStates()
{
    const sal_uInt16 nAfter = selectedPos(EffectOptionsControl<ListBox>(*this, LB_AFTER_EFFECT));
    for (sal_uInt16 nId : {LB_DIMCOLOR, FT_DIMCOLOR})
        EffectOptionsControl<::Window>(*this, nId).Enable(nAfter == AFTER_DIM);
    if (mbHasText)
    {
        const sal_uInt16 nText = selectedPos(EffectOptionsControl<ListBox>(*this, LB_TEXTANIM));
        for (sal_uInt16 nId : {MF_TEXT_DELAY, FT_TEXT_DELAY})
            EffectOptionsControl<::Window>(*this, nId).Enable(nText != 0);
    }
    const sal_uInt16 nSound = selectedPos(EffectOptionsControl<ListBox>(*this, LB_SOUND));
    // only a listed file plays (the last entry opens the file dialog)
    EffectOptionsControl<PushButton>(*this, PB_SOUND_PREVIEW)
        .Enable(nSound != LISTBOX_ENTRY_NOTFOUND && nSound >= SOUND_FIRST_FILE &&
                nSound < maSoundList.size() + SOUND_FIRST_FILE);
}

IMPL_LINK(CustomAnimationEffectTabPage, ControlHdl, Control*, pControl)
{
    switch (pControl ? pControl->GetId() : 0)
    {
    case LB_AFTER_EFFECT:
        // Dimming needs a colour, so the first one is selected when the user has chosen none yet.
        // An existing choice is kept.
        if (ListBox& rDim = EffectOptionsControl<ListBox>(*this, LB_DIMCOLOR);
            selectedPos(EffectOptionsControl<ListBox>(*this, LB_AFTER_EFFECT)) == AFTER_DIM &&
            rDim.GetSelectEntryCount() == 0)
            rDim.SelectEntryPos(0);
        break;
    case LB_TEXTANIM:
        // A delay of 0 would make the chosen text animation start its parts together, so 100,
        // which is 10 percent, is filled in. A delay already entered stays.
        if (MetricField& rDelay = EffectOptionsControl<MetricField>(*this, MF_TEXT_DELAY);
            rDelay.GetValue() == 0)
            rDelay.SetValue(100);
        break;
    case PB_SOUND_PREVIEW:
        PlaySound();
        break;
    case LB_SOUND:
        // another choice ends the sound played so far
        StopSound();
        // The last entry is a command rather than a sound. The file dialog replaces the selection
        // itself before the states are updated below.
        if (ListBox& rSound = EffectOptionsControl<ListBox>(*this, LB_SOUND);
            selectedPos(rSound) == rSound.GetEntryCount() - 1)
            OpenSoundFileDialog();
        break;
    default:
        break;
    }
    UpdateControlStates();
    return 0;
}

// Writes only settings that differ from the set the page was opened with, since a directly set
// handle in the result is applied to the whole selection. Where the effects disagreed, the old
// value is replaced by one the controls cannot deliver, so a choice counts as new.
void CustomAnimationEffectTabPage::Update(EffectPropertySet& rResult) const
{
    if (const PropertySubControl* pSub = mpProperty->GetSubControl())
    {
        const orv::Any aValue = pSub->GetValue();
        const orv::Any aOld = ambiguous(mrSet, nHandleProperty1Value)
                                  ? orv::Any()
                                  : mrSet.GetPropertyValue(nHandleProperty1Value);
        if (aValue != aOld)
            rResult.SetPropertyValue(nHandleProperty1Value, aValue);
    }
    // Hidden boxes hold no value of the effects, so their handles are left out of the result.
    if (EffectOptionsControl<CheckBox>(*this, CB_SMOOTH_START).IsVisible())
        for (const auto& [nId, nHandle] : {std::pair{CB_SMOOTH_START, nHandleAccelerate},
                                           std::pair{CB_SMOOTH_END, nHandleDecelerate}})
        {
            const double f =
                EffectOptionsControl<CheckBox>(*this, nId).IsChecked() ? SMOOTH_VALUE : 0.0;
            // No box delivers -2, so after an ambiguous value both the checked and the unchecked
            // state are written.
            double fOld = -2.0;
            if (!ambiguous(mrSet, nHandle))
                mrSet.GetPropertyValue(nHandle) >>= fOld;
            if (f != fOld)
                rResult.SetPropertyValue(nHandle, orv::Any(f));
        }
    if (const sal_uInt16 nAfter =
            selectedPos(EffectOptionsControl<ListBox>(*this, LB_AFTER_EFFECT));
        nAfter != LISTBOX_ENTRY_NOTFOUND)
    {
        const bool bHas = nAfter != AFTER_NONE;
        // Starting from the opposite makes the comparison below succeed when the effects
        // disagreed; otherwise the old value replaces it.
        bool bOld = !bHas;
        if (!ambiguous(mrSet, nHandleHasAfterEffect))
            mrSet.GetPropertyValue(nHandleHasAfterEffect) >>= bOld;
        if (bHas != bOld)
            rResult.SetPropertyValue(nHandleHasAfterEffect, orv::Any(bHas));
        // Stays void for the entries other than dimming, which clears an earlier colour. In
        // ReadAfterEffect that is what separates hiding from dimming.
        orv::Any aDim;
        if (nAfter == AFTER_DIM)
        {
            const ListBox& rDim = EffectOptionsControl<ListBox>(*this, LB_DIMCOLOR);
            const sal_uInt16 nColor = selectedPos(rDim);
            aDim <<= sal_Int32(nColor < maDimColors.size() ? maDimColors[nColor] & 0xFFFFFF : 0);
        }
        if (ambiguous(mrSet, nHandleDimColor) || mrSet.GetPropertyValue(nHandleDimColor) != aDim)
            rResult.SetPropertyValue(nHandleDimColor, aDim);
        // without an after effect its moment means nothing: the effect keeps its own
        const bool bOnNext = nAfter != AFTER_HIDE;
        bOld = !bOnNext;
        if (!ambiguous(mrSet, nHandleAfterEffectOnNextEffect))
            mrSet.GetPropertyValue(nHandleAfterEffectOnNextEffect) >>= bOld;
        if (nAfter != AFTER_NONE && bOnNext != bOld)
            rResult.SetPropertyValue(nHandleAfterEffectOnNextEffect, orv::Any(bOnNext));
    }
    if (const sal_uInt16 nText = selectedPos(EffectOptionsControl<ListBox>(*this, LB_TEXTANIM));
        nText != LISTBOX_ENTRY_NOTFOUND)
    {
        const sal_Int16 nType = nText == 1 ? 1 : (nText == 2 ? 2 : 0);
        // One less than the new type can never equal it, so without a common old type the choice
        // is written.
        sal_Int16 nOld = nType - 1;
        if (!ambiguous(mrSet, nHandleIterateType))
            mrSet.GetPropertyValue(nHandleIterateType) >>= nOld;
        if (nType != nOld)
            rResult.SetPropertyValue(nHandleIterateType, orv::Any(nType));
    }
    const double fDelay =
        double(EffectOptionsControl<MetricField>(*this, MF_TEXT_DELAY).GetValue()) * 0.1;
    double fOld = -1.0;
    if (!ambiguous(mrSet, nHandleIterateInterval))
        mrSet.GetPropertyValue(nHandleIterateInterval) >>= fOld;
    if (fDelay != fOld)
        rResult.SetPropertyValue(nHandleIterateInterval, orv::Any(fDelay));

    if (const sal_uInt16 nSound = selectedPos(EffectOptionsControl<ListBox>(*this, LB_SOUND));
        nSound != LISTBOX_ENTRY_NOTFOUND)
    {
        // Mirrors ReadSound: void for no sound, true for ending the previous one, the URL for a
        // file. ApplySound tells these apart by their type.
        orv::Any aSound;
        if (nSound == 1)
            aSound <<= true;
        else if (nSound >= SOUND_FIRST_FILE &&
                 size_t(nSound - SOUND_FIRST_FILE) < maSoundList.size())
            aSound <<= maSoundList[nSound - SOUND_FIRST_FILE];
        // Void would not do as the mark for differing sounds, because it equals the choice of no
        // sound and that choice would be lost. A number is a type none of the entries produces.
        orv::Any aOld(sal_Int32(0));
        if (!ambiguous(mrSet, nHandleSoundURL))
            aOld = mrSet.GetPropertyValue(nHandleSoundURL);
        if (aSound != aOld)
            rResult.SetPropertyValue(nHandleSoundURL, aSound);
    }
}
} // namespace qd
