// The create dialog: the class list switches the effect list between the catalogue's classes;
// choosing a preset shows its length in the speed box, and a double click accepts it. The
// motion paths begin with the paths the person draws.

#include <animpane/customanimationcreatedialog.hxx>

#include <module/qdmod.hxx>
#include <modulebase/configurationaccess.hxx>
#include <modulebase/optsitem.hxx>
#include <modulebase/qdresid.hxx>

#include <com/tav/quor/container/XNameReplace.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/exception.hxx>
#include <guikit/button.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/lstbox.hxx>
#include <office/context.hxx>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;

namespace qd
{
using rtl::OUString;

namespace
{
constexpr sal_uInt16 RID_DLG_CUSTOMANIMATION_CREATE = 20872;
// The texts of the five speeds, slowest first.
constexpr sal_uInt16 STR_DURATION_FIRST = 20931;
// The texts of the five classes, in the order of the class list.
constexpr sal_uInt16 STR_CATEGORY_FIRST = 20945;
constexpr sal_uInt16 CATEGORY_COUNT = 5;

template <class T> T* childOf(const ::Window& rDialog, sal_uInt16 nId)
{
    T* pControl = dynamic_cast<T*>(rDialog.FindChildById(nId));
    if (!pControl)
        throw DialogResourceError("the create dialog " +
                                  std::to_string(RID_DLG_CUSTOMANIMATION_CREATE) +
                                  " has no control " + std::to_string(nId));
    return pControl;
}
} // namespace

void FillDurationComboBox(ComboBox& rBox)
{
    for (sal_uInt16 n = 0; n < std::size(DURATIONS); ++n)
        rBox.InsertEntry(QdResId(STR_DURATION_FIRST + n).toString());
}

sal_Int32 DurationEntry(double fDuration)
{
    // a length read back from the nodes is the speed's only up to rounding
    for (size_t n = 0; n < std::size(DURATIONS); ++n)
        if (std::fabs(fDuration - DURATIONS[n]) < 1e-6)
            return sal_Int32(n);
    return -1;
}

namespace
{
// A preset this short has no speed to choose: it happens at once.
constexpr double INSTANT = 0.001;
constexpr sal_uInt16 MEDIUM_ENTRY = 2;

// Where the person left the dialog last, kept in the configuration for the next one, in this
// session or a later one.
constexpr char16_t POSITION_GROUP[] = u"MultiPaneGUI/ToolPanel";
constexpr char16_t POSITION_NAME[] = u"CreateDialogPosition";

std::optional<Point> storedPosition()
{
    rtl::OUString aState;
    try
    {
        tools::ConfigurationAccess aConfiguration(office::getProcessComponentContext(),
                                                  tools::PRESENTATION_CONFIGURATION_ROOT,
                                                  tools::ConfigurationAccess::READ_ONLY);
        aConfiguration.GetConfigurationNode(rtl::OUString(POSITION_GROUP) + u"/" +
                                            POSITION_NAME) >>= aState;
    }
    catch (const orv::Exception&)
    {
        // without the configuration the dialog takes its first place
        cppo::logDroppedException();
    }
    const sal_Int32 nComma = aState.indexOf(u',');
    if (nComma <= 0)
        return std::nullopt;
    return Point(aState.copy(0, nComma).toInt32(), aState.copy(nComma + 1).toInt32());
}

void storePosition(const Point& rPos)
{
    try
    {
        tools::ConfigurationAccess aConfiguration(office::getProcessComponentContext(),
                                                  tools::PRESENTATION_CONFIGURATION_ROOT,
                                                  tools::ConfigurationAccess::READ_WRITE);
        const orv::Reference<container::XNameReplace> xGroup(
            aConfiguration.GetConfigurationNode(POSITION_GROUP), orv::QUERY);
        if (!xGroup.is())
            return;
        xGroup->replaceByName(POSITION_NAME,
                              orv::Any(rtl::OUString::number(sal_Int32(rPos.X())) + u"," +
                                       rtl::OUString::number(sal_Int32(rPos.Y()))));
        aConfiguration.Commit();
    }
    catch (const orv::Exception&)
    {
        // the place is a convenience: the next dialog opens where the last stored one was
        cppo::logDroppedException();
    }
}

QdOptions* presentationOptions()
{
    QdModule* pModule = QdModule::Get();
    return pModule ? pModule->GetOptionsOfDocType(0) : nullptr;
}

// The speed nearest below a length: the entry of 0.5 s below one second, and so on up.
sal_uInt16 nearestDurationEntry(double fDuration)
{
    if (fDuration < 1.0)
        return 4;
    if (fDuration < 2.0)
        return 3;
    if (fDuration < 3.0)
        return 2;
    return fDuration < 5.0 ? 1 : 0;
}
} // namespace

CustomAnimationCreateDialog::CustomAnimationCreateDialog(::Window* pParent,
                                                         const CustomAnimationPresets& rPresets,
                                                         bool bHasText, const OUString& rPresetId,
                                                         double fDuration, Previewer aPreviewer)
    : Dialog(pParent, QdResId(RID_DLG_CUSTOMANIMATION_CREATE)), mrPresets(rPresets),
      mbHasText(bHasText), mpClassList(childOf<ListBox>(*this, LB_CLASS)),
      mpEffectList(childOf<ListBox>(*this, LB_EFFECTS)),
      mpSpeedBox(childOf<ComboBox>(*this, CB_SPEED)),
      mpPreviewBox(childOf<CheckBox>(*this, CB_PREVIEW)), maPreviewer(std::move(aPreviewer))
{
    for (sal_uInt16 n = 0; n < CATEGORY_COUNT; ++n)
        mpClassList->InsertEntry(QdResId(STR_CATEGORY_FIRST + n).toString());
    FillDurationComboBox(*mpSpeedBox);
    mpClassList->SetSelectHdl(LINK(this, CustomAnimationCreateDialog, ClassHdl));
    mpEffectList->SetSelectHdl(LINK(this, CustomAnimationCreateDialog, EffectSelectHdl));
    mpEffectList->SetDoubleClickHdl(LINK(this, CustomAnimationCreateDialog, EffectChosenHdl));

    // the class of the given preset, with it selected; else the first entrance preset
    const CustomAnimationPresetPtr pPreset = mrPresets.FindPresetById(rPresetId);
    Category eCategory = ENTRANCE;
    if (pPreset)
        for (sal_uInt16 n = 0; n < CATEGORY_COUNT; ++n)
            for (const PresetCategoryPtr& pCategory : CategoryList(Category(n)))
                for (const CustomAnimationPresetPtr& p : pCategory->maEffects)
                    if (p == pPreset)
                        eCategory = Category(n);
    mpClassList->SelectEntryPos(eCategory);
    SelectCategory(eCategory);
    for (size_t n = 0; pPreset && n < maRows.size(); ++n)
        if (maRows[n] == pPreset)
        {
            mpEffectList->SetNoSelection();
            mpEffectList->SelectEntryPos(sal_uInt16(n));
            EffectHdl(nullptr);
        }
    if (mpSpeedBox->IsEnabled())
        mpSpeedBox->SetText(mpSpeedBox->GetEntry(nearestDurationEntry(fDuration)));
    // the box only after the rows are made, so that opening plays nothing
    const QdOptions* pOptions = presentationOptions();
    mpPreviewBox->Check(maPreviewer && pOptions && pOptions->IsPreviewNewEffects());
    mpPreviewBox->Enable(bool(maPreviewer));
    // where the person moved it last; else centred over the pane, beside the slide
    if (const std::optional<Point> oLast = storedPosition())
        SetPosPixel(*oLast);
    mpEffectList->GrabFocus();
}

CustomAnimationCreateDialog::~CustomAnimationCreateDialog()
{
    storePosition(GetPosPixel());
    if (maPreviewer)
        if (QdOptions* pOptions = presentationOptions())
            pOptions->SetPreviewNewEffects(mpPreviewBox->IsChecked());
}

const PresetCategoryList& CustomAnimationCreateDialog::CategoryList(Category eCategory) const
{
    switch (eCategory)
    {
    case EMPHASIS:
        return mrPresets.GetEmphasisPresets();
    case EXIT:
        return mrPresets.GetExitPresets();
    case MOTIONPATH:
        return mrPresets.GetMotionPathsPresets();
    case MISCEFFECTS:
        return mrPresets.GetMiscPresets();
    case ENTRANCE:
        break;
    }
    return mrPresets.GetEntrancePresets();
}

void CustomAnimationCreateDialog::SelectCategory(Category eCategory)
{
    mpEffectList->Clear();
    maRows.clear();
    maPathKinds.clear();
    if (eCategory == MOTIONPATH)
    {
        // Paths the person draws on the slide, the curve chosen at first.
        mpEffectList->InsertEntry(OUString(u"User paths"));
        maRows.emplace_back();
        maPathKinds.push_back(0);
        for (const char16_t* pPath : {u"Curve", u"Polygon", u"Freeform Line"})
        {
            mpEffectList->InsertEntry(OUString(u"    ") + pPath);
            maRows.emplace_back();
            maPathKinds.push_back(sal_Int32(maPathKinds.size()));
        }
    }
    for (const PresetCategoryPtr& pCategory : CategoryList(eCategory))
    {
        mpEffectList->InsertEntry(pCategory->maLabel);
        maRows.emplace_back();
        // by name, as a person looks one up (the office has no collator, so case aside)
        std::vector<CustomAnimationPresetPtr> aSorted(pCategory->maEffects.begin(),
                                                      pCategory->maEffects.end());
        std::stable_sort(aSorted.begin(), aSorted.end(),
                         [](const CustomAnimationPresetPtr& a, const CustomAnimationPresetPtr& b)
                         { return a->GetLabel().compareToIgnoreAsciiCase(b->GetLabel()) < 0; });
        for (const CustomAnimationPresetPtr& p : aSorted)
        {
            if (!mbHasText && p->IsTextOnly())
                continue;
            mpEffectList->InsertEntry(u"    " + p->GetLabel());
            maRows.push_back(p);
        }
        maPathKinds.resize(maRows.size(), 0);
    }
    // the first preset or path row, so that OK at once adds an effect
    for (size_t n = 0; n < maRows.size(); ++n)
        if (maRows[n] || maPathKinds[n])
        {
            mpEffectList->SelectEntryPos(sal_uInt16(n));
            EffectHdl(nullptr);
            break;
        }
}

CustomAnimationPresetPtr CustomAnimationCreateDialog::GetSelectedPreset() const
{
    if (mpEffectList->GetSelectEntryCount() == 0)
        return nullptr;
    const sal_uInt16 nPos = mpEffectList->GetSelectEntryPos();
    return nPos < maRows.size() ? maRows[nPos] : nullptr;
}

sal_Int32 CustomAnimationCreateDialog::GetSelectedPathKind() const
{
    if (mpEffectList->GetSelectEntryCount() != 1)
        return 0;
    const sal_uInt16 nPos = mpEffectList->GetSelectEntryPos();
    return nPos < maPathKinds.size() ? maPathKinds[nPos] : 0;
}

double CustomAnimationCreateDialog::GetSelectedDuration() const
{
    const sal_uInt16 nPos = mpSpeedBox->GetEntryPos(mpSpeedBox->GetText());
    const CustomAnimationPresetPtr pPreset = GetSelectedPreset();
    if (pPreset && (!mpSpeedBox->IsEnabled() || nPos >= std::size(DURATIONS)))
        return pPreset->GetDuration();
    return nPos < std::size(DURATIONS) ? DURATIONS[nPos] : 0.0;
}

IMPL_LINK_NOARG(CustomAnimationCreateDialog, ClassHdl)
{
    if (mpClassList->GetSelectEntryCount() != 0)
        SelectCategory(
            Category(std::min<sal_uInt16>(mpClassList->GetSelectEntryPos(), CATEGORY_COUNT - 1)));
    return 0;
}

IMPL_LINK_NOARG(CustomAnimationCreateDialog, EffectHdl)
{
    // the speed box follows the preset's own length when it is one of the five, and is offered
    // only for a preset that takes time
    if (const CustomAnimationPresetPtr pPreset = GetSelectedPreset())
    {
        if (const sal_Int32 nEntry = DurationEntry(pPreset->GetDuration()); nEntry >= 0)
            mpSpeedBox->SetText(mpSpeedBox->GetEntry(sal_uInt16(nEntry)));
        const bool bTimed = pPreset->GetDuration() > INSTANT;
        mpSpeedBox->Enable(bTimed);
        childOf<::Window>(*this, FT_SPEED)->Enable(bTimed);
    }
    else if (GetSelectedPathKind() != 0)
    {
        // a drawn path takes the time the speed box says, medium unless one is shown
        mpSpeedBox->Enable();
        childOf<::Window>(*this, FT_SPEED)->Enable();
        if (mpSpeedBox->GetEntryPos(mpSpeedBox->GetText()) >= std::size(DURATIONS))
            mpSpeedBox->SetText(mpSpeedBox->GetEntry(MEDIUM_ENTRY));
    }
    return 0;
}

IMPL_LINK_NOARG(CustomAnimationCreateDialog, EffectSelectHdl)
{
    EffectHdl(nullptr);
    if (maPreviewer && mpPreviewBox->IsChecked())
        if (const CustomAnimationPresetPtr pPreset = GetSelectedPreset())
            maPreviewer(pPreset, GetSelectedDuration());
    return 0;
}

IMPL_LINK_NOARG(CustomAnimationCreateDialog, EffectChosenHdl)
{
    if (GetSelectedPreset() || GetSelectedPathKind() != 0)
        EndDialog(RET_OK);
    return 0;
}
} // namespace qd
