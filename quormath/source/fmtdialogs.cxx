// The dialogs that edit a formula format: fonts, font sizes, distances and alignment, with their
// previews.
#include <fmtdialogs.hxx>

#include <qmconfig.hxx>
#include <qmmod.hxx>

#include <guikit/button.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/wall.hxx>
#include <itemstore/itempool.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/ctrltool.hxx>

#include <cassert>
#include <string>

QmConfig& QmGetConfig()
{
    return QmModule::Start().Configuration();
}

void QmSetDisplayColors(Window& rWindow)
{
    const Color aBack = rWindow.GetDisplayBackground().GetColor();
    const bool bDark = aBack.IsDark();
    rWindow.SetBackground(Wallpaper(bDark ? aBack : Color(COL_WHITE)));
    rWindow.SetTextColor(Color(bDark ? COL_WHITE : COL_BLACK));
}

// --- font preview and font dialog ---

QmShowFont::QmShowFont(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

void QmShowFont::SetPreviewFont(const Font& rFont)
{
    const Color aTextColor = GetTextColor();
    Invalidate();
    Font aFont(rFont);
    aFont.SetSize(Size(0, 24));
    aFont.SetAlign(ALIGN_TOP);
    SetFont(aFont);
    SetTextColor(aTextColor);
}

void QmShowFont::Paint(const Rectangle&)
{
    const rtl::OUString& rName = GetFont().GetName();
    const Size aOut = GetOutputSizePixel();
    DrawText(Point((aOut.Width() - GetTextWidth(rName)) / 2, (aOut.Height() - GetTextHeight()) / 2),
             rName);
}

namespace
{
enum FontDialogControl : sal_uInt16
{
    FONTDLG_FT_NAME = 1,
    FONTDLG_CB_NAME = 2,
    FONTDLG_CB_BOLD = 3,
    FONTDLG_CB_ITALIC = 4,
    FONTDLG_BT_OK = 5,
    FONTDLG_BT_CANCEL = 6,
    FONTDLG_SHOW = 7,
    FONTDLG_FT_ATTR = 8
};
} // namespace

QmFontDialog::QmFontDialog(Window* pParent, OutputDevice* pDevice, bool bHideCheckboxes, bool)
    : ModalDialog(pParent, QmResId(RID_FONTDIALOG)),
      mpNameBox(&QmControl<ComboBox>(*this, FONTDLG_CB_NAME)),
      mpBold(&QmControl<CheckBox>(*this, FONTDLG_CB_BOLD)),
      mpItalic(&QmControl<CheckBox>(*this, FONTDLG_CB_ITALIC)),
      mpPreview(QmPlaceControl<QmShowFont>(*this, FONTDLG_SHOW))
{
    maFont.SetSize(Size(0, 24));
    maFont.SetWeight(WEIGHT_NORMAL);
    maFont.SetItalic(ITALIC_NONE);
    maFont.SetFamily(FAMILY_DONTKNOW);
    maFont.SetPitch(PITCH_DONTKNOW);
    maFont.SetCharSet(RTL_TEXTENCODING_DONTKNOW);
    maFont.SetTransparent(true);

    const FontList aFonts(pDevice);
    for (sal_uInt16 i = 0; i < aFonts.GetFontNameCount(); ++i)
        mpNameBox->InsertEntry(aFonts.GetFontName(i).GetName());

    InitColors();

    mpNameBox->SetSelectHdl(LINK(this, QmFontDialog, FontSelectHdl));
    mpNameBox->SetModifyHdl(LINK(this, QmFontDialog, FontModifyHdl));
    mpBold->SetClickHdl(LINK(this, QmFontDialog, AttrChangeHdl));
    mpItalic->SetClickHdl(LINK(this, QmFontDialog, AttrChangeHdl));

    if (bHideCheckboxes)
    {
        for (CheckBox* p : {mpBold, mpItalic})
        {
            p->Check(false);
            p->Enable(false);
            p->Hide();
        }
        QmControl<FixedText>(*this, FONTDLG_FT_ATTR).Hide();
        const long nBottom = mpItalic->GetPosPixel().Y() + mpItalic->GetSizePixel().Height();
        mpNameBox->SetSizePixel(
            Size(mpNameBox->GetSizePixel().Width(), nBottom - mpNameBox->GetPosPixel().Y()));
    }
}

void QmFontDialog::InitColors()
{
    QmSetDisplayColors(*mpPreview);
}

void QmFontDialog::SetFont(const Font& rFont)
{
    maFont = rFont;
    mpNameBox->SetText(maFont.GetName());
    mpBold->Check(maFont.GetWeight() > WEIGHT_NORMAL);
    mpItalic->Check(maFont.GetItalic() == ITALIC_OBLIQUE || maFont.GetItalic() == ITALIC_NORMAL);
    mpPreview->SetPreviewFont(maFont);
}

IMPL_LINK(QmFontDialog, FontSelectHdl, ComboBox*, pBox)
{
    maFont.SetName(pBox->GetText());
    mpPreview->SetPreviewFont(maFont);
    return 0;
}

IMPL_LINK(QmFontDialog, FontModifyHdl, ComboBox*, pBox)
{
    if (pBox->GetEntryPos(pBox->GetText()) != LISTBOX_ENTRY_NOTFOUND)
        FontSelectHdl(pBox);
    return 0;
}

IMPL_LINK_NOARG(QmFontDialog, AttrChangeHdl)
{
    maFont.SetWeight(mpBold->IsChecked() ? WEIGHT_BOLD : WEIGHT_NORMAL);
    maFont.SetItalic(mpItalic->IsChecked() ? ITALIC_NORMAL : ITALIC_NONE);
    mpPreview->SetPreviewFont(maFont);
    return 0;
}

// --- font pick list box ---

QmFontPickListBox::QmFontPickListBox(Window* pParent, sal_uInt16 nMax, WinBits nStyle)
    : QmFontPickList(nMax, nMax), ListBox(pParent, nStyle)
{
    ListBox::SetSelectHdl(LINK(this, QmFontPickListBox, SelectHdl));
}

QmFontPickListBox& QmFontPickListBox::operator=(const QmFontPickList& rList)
{
    QmFontPickList::operator=(rList);
    ListBox::Clear();
    for (sal_uInt16 i = 0; i < QmFontPickList::Count(); ++i)
        InsertEntry(DisplayText(*GetFont(i)), i);
    if (QmFontPickList::Count() > 0)
        SelectEntry(DisplayText(*GetFont(0)));
    return *this;
}

void QmFontPickListBox::Insert(const Font& rFont)
{
    QmFontPickList::Insert(rFont);
    const rtl::OUString aText = DisplayText(*GetFont(0));
    RemoveEntry(aText);
    InsertEntry(aText, 0);
    SelectEntry(aText);
    while (GetEntryCount() > GetMaxItems())
        RemoveEntry(sal_uInt16(GetEntryCount() - 1));
}

IMPL_LINK(QmFontPickListBox, SelectHdl, ListBox*, pBox)
{
    const sal_uInt16 nPos = pBox->GetSelectEntryPos();
    if (nPos != 0 && nPos != LISTBOX_ENTRY_NOTFOUND && nPos < QmFontPickList::Count())
    {
        const Font aFont(*GetFont(nPos));
        QmFontPickList::Insert(aFont);
        const rtl::OUString aText = pBox->GetEntry(nPos);
        pBox->RemoveEntry(nPos);
        pBox->InsertEntry(aText, 0);
    }
    pBox->SelectEntryPos(0);
    return 0;
}

// --- format dialogs ---

QmFormatDialog::QmFormatDialog(Window* pParent, sal_uInt32 nResId, sal_uInt16 nDefaultButton,
                               bool bSaveFontFormatList)
    : ModalDialog(pParent, QmResId(nResId)), mbSaveFontFormatList(bSaveFontFormatList)
{
    QmControl<PushButton>(*this, nDefaultButton)
        .SetClickHdl(LINK(this, QmFormatDialog, DefaultButtonHdl));
}

IMPL_LINK_NOARG(QmFormatDialog, DefaultButtonHdl)
{
    QueryBox aQuery(this, WB_YES_NO | WB_DEF_YES, QmResId(RID_DEFAULTSAVEQUERY).toString());
    if (aQuery.Execute() != RET_YES)
        return 0;
    QmConfig& rConfig = QmGetConfig();
    QmFormat aFormat(rConfig.StandardFormat());
    WriteTo(aFormat);
    rConfig.ChangeStandardFormat(aFormat, mbSaveFontFormatList);
    return 0;
}

namespace
{
enum FontSizeDialogControl : sal_uInt16
{
    FONTSIZE_FT_BASE = 1,
    FONTSIZE_MF_BASE = 2,
    FONTSIZE_FT_REL = 4,  // + QmRelSize
    FONTSIZE_MF_REL = 14, // + QmRelSize
    FONTSIZE_FL = 20,
    FONTSIZE_BT_OK = 21,
    FONTSIZE_BT_CANCEL = 22,
    FONTSIZE_BT_DEFAULT = 23
};
} // namespace

QmFontSizeDialog::QmFontSizeDialog(Window* pParent, bool)
    : QmFormatDialog(pParent, RID_FONTSIZEDIALOG, FONTSIZE_BT_DEFAULT, false)
{
    GetBaseSize().SetUnit(FUNIT_POINT);
    GetBaseSize().SetMin(4);
    GetBaseSize().SetMax(127);
    for (sal_uInt16 i = 0; i < QM_REL_SIZE_COUNT; ++i)
    {
        GetRelSize(i).SetUnit(FUNIT_PERCENT);
        GetRelSize(i).SetMin(5);
        GetRelSize(i).SetMax(200);
    }
}

MetricField& QmFontSizeDialog::GetBaseSize() const
{
    return QmControl<MetricField>(*this, FONTSIZE_MF_BASE);
}

MetricField& QmFontSizeDialog::GetRelSize(sal_uInt16 nRelSize) const
{
    return QmControl<MetricField>(*this, sal_uInt16(FONTSIZE_MF_REL + nRelSize));
}

void QmFontSizeDialog::ReadFrom(const QmFormat& rFormat)
{
    GetBaseSize().SetValue(Qm100thMmToPts(rFormat.GetBaseSize().Height()));
    for (sal_uInt16 i = 0; i < QM_REL_SIZE_COUNT; ++i)
        GetRelSize(i).SetValue(rFormat.GetRelSize(i));
}

void QmFontSizeDialog::WriteTo(QmFormat& rFormat)
{
    const Size aBase(0, QmPtsTo100thMm(long(GetBaseSize().GetValue())));
    rFormat.SetBaseSize(aBase);
    for (sal_uInt16 i = 0; i < QM_REL_SIZE_COUNT; ++i)
        rFormat.SetRelSize(i, sal_uInt16(GetRelSize(i).GetValue()));
    for (sal_uInt16 i = 0; i < QM_FONT_COUNT; ++i)
    {
        QmFace aFace(rFormat.GetFont(i));
        aFace.SetSize(aBase);
        rFormat.SetFont(i, aFace, rFormat.IsDefaultFont(i));
    }
    rFormat.RequestApplyChanges();
}

namespace
{
enum FontTypeDialogControl : sal_uInt16
{
    FONTTYPE_FT_SLOT = 1,  // + slot
    FONTTYPE_LB_SLOT = 11, // + slot
    FONTTYPE_FL_1 = 21,
    FONTTYPE_FL_2 = 22,
    FONTTYPE_BT_OK = 23,
    FONTTYPE_BT_CANCEL = 24,
    FONTTYPE_MB_CHANGE = 25,
    FONTTYPE_BT_DEFAULT = 26
};
// Menu items 5 to 7 are the serif, sans and fixed slots, which have no attributes.
constexpr sal_uInt16 FONTTYPE_FIRST_PLAIN_ITEM = 5;
} // namespace

QmFontTypeDialog::QmFontTypeDialog(Window* pParent, OutputDevice* pDevice, bool)
    : QmFormatDialog(pParent, RID_FONTTYPEDIALOG, FONTTYPE_BT_DEFAULT, true), mpDevice(pDevice)
{
    for (sal_uInt16 i = 0; i < 7; ++i)
        mpFontBox[i] =
            QmPlaceControl<QmFontPickListBox>(*this, sal_uInt16(FONTTYPE_LB_SLOT + i), 4);
    GetChangeButton().SetClickHdl(LINK(this, QmFontTypeDialog, ChangeMenuHdl));
}

PushButton& QmFontTypeDialog::GetChangeButton() const
{
    return QmControl<PushButton>(*this, FONTTYPE_MB_CHANGE);
}

void QmFontTypeDialog::ReadFrom(const QmFormat& rFormat)
{
    QmConfig& rConfig = QmGetConfig();
    for (sal_uInt16 i = 0; i < 7; ++i)
    {
        *mpFontBox[i] = rConfig.RecentFontList(i);
        mpFontBox[i]->Insert(rFormat.GetFont(i));
    }
}

void QmFontTypeDialog::WriteTo(QmFormat& rFormat)
{
    QmConfig& rConfig = QmGetConfig();
    for (sal_uInt16 i = 0; i < 7; ++i)
    {
        rConfig.RecentFontList(i) = *mpFontBox[i];
        if (const Font* pFirst = mpFontBox[i]->GetFont(0))
            rFormat.SetFont(i, QmFace(*pFirst), false);
    }
    rFormat.RequestApplyChanges();
}

IMPL_LINK(QmFontTypeDialog, ChangeMenuHdl, Button*, pButton)
{
    PopupMenu aMenu(QmResId(RID_FONTTYPEMENU));
    const sal_uInt16 nItem = aMenu.Execute(pButton, Point());
    if (nItem < 1 || nItem > 7)
        return 0;
    QmFontPickListBox& rBox = *mpFontBox[nItem - 1];
    QmFontDialog aDialog(this, mpDevice, nItem >= FONTTYPE_FIRST_PLAIN_ITEM);
    if (const Font* pFirst = rBox.GetFont(0))
        aDialog.SetFont(*pFirst);
    if (aDialog.Execute() == RET_OK)
        rBox.Insert(aDialog.GetFont());
    return 0;
}

namespace
{
enum DistanceDialogControl : sal_uInt16
{
    DISTDLG_FT_FIELD = 1,  // + field
    DISTDLG_MF_FIELD = 11, // + field
    DISTDLG_CB_SCALE = 21,
    DISTDLG_BT_OK = 31,
    DISTDLG_BT_CANCEL = 32,
    DISTDLG_MB_CATEGORY = 33,
    DISTDLG_BT_DEFAULT = 34,
    DISTDLG_BITMAP = 35,
    DISTDLG_FL_TITLE = 36
};

constexpr sal_uInt16 SCALE_BRACKETS_CATEGORY = 5;
constexpr sal_uInt16 MARGIN_CATEGORY = 9;
constexpr int UNUSED = -1;

struct CategoryField
{
    int nDistance; // QmDistance, or UNUSED
    sal_uInt16 nMinimum;
    sal_uInt16 nMaximum;
    sal_uInt32 nHelpId;
};

// clang-format off
constexpr CategoryField aCategoryFields[10][4] = {
    {{DIS_HORIZONTAL, 0, 200, 63809}, {DIS_VERTICAL, 0, 200, 63810}, {DIS_ROOT, 0, 100, 63811}, {UNUSED, 0, 0, 0}},
    {{DIS_SUPERSCRIPT, 0, 100, 63812}, {DIS_SUBSCRIPT, 0, 100, 63813}, {UNUSED, 0, 0, 0}, {UNUSED, 0, 0, 0}},
    {{DIS_NUMERATOR, 0, 100, 63814}, {DIS_DENOMINATOR, 0, 100, 63815}, {UNUSED, 0, 0, 0}, {UNUSED, 0, 0, 0}},
    {{DIS_FRACTION, 0, 100, 63816}, {DIS_STROKEWIDTH, 1, 100, 63817}, {UNUSED, 0, 0, 0}, {UNUSED, 0, 0, 0}},
    {{DIS_UPPERLIMIT, 0, 100, 63818}, {DIS_LOWERLIMIT, 0, 100, 63819}, {UNUSED, 0, 0, 0}, {UNUSED, 0, 0, 0}},
    {{DIS_BRACKETSIZE, 0, 100, 63820}, {DIS_BRACKETSPACE, 0, 100, 63821}, {UNUSED, 0, 0, 0}, {DIS_NORMALBRACKETSIZE, 0, 100, 63833}},
    {{DIS_MATRIXROW, 0, 300, 63822}, {DIS_MATRIXCOL, 0, 300, 63823}, {UNUSED, 0, 0, 0}, {UNUSED, 0, 0, 0}},
    {{DIS_ORNAMENTSIZE, 0, 100, 63824}, {DIS_ORNAMENTSPACE, 0, 100, 63825}, {UNUSED, 0, 0, 0}, {UNUSED, 0, 0, 0}},
    {{DIS_OPERATORSIZE, 0, 100, 63826}, {DIS_OPERATORSPACE, 0, 100, 63827}, {UNUSED, 0, 0, 0}, {UNUSED, 0, 0, 0}},
    {{DIS_LEFTSPACE, 0, 10000, 63828}, {DIS_RIGHTSPACE, 0, 10000, 63829}, {DIS_TOPSPACE, 0, 10000, 63830}, {DIS_BOTTOMSPACE, 0, 10000, 63831}},
};
// clang-format on

QmDistanceCategory readCategory(sal_uInt16 nCategory)
{
    QmDistanceCategory aCat;
    ResMgr* pResMgr = QmResId(0).GetResMgr();
    const sal_uInt32 nBase = RID_DISTANCECATEGORY_FIRST + 10 * nCategory;
    aCat.aName = pResMgr->ReadString(nBase + 1);
    for (sal_uInt16 i = 0; i < 4; ++i)
    {
        const CategoryField& r = aCategoryFields[nCategory][i];
        aCat.nMinimum[i] = r.nMinimum;
        aCat.nMaximum[i] = r.nMaximum;
        aCat.nValue[i] = r.nMinimum;
        if (!pResMgr->IsAvailable(nBase + 2 + i))
            continue;
        aCat.aLabel[i] = pResMgr->ReadString(nBase + 2 + i);
        aCat.nIllustration[i] = 20 + 10 * i;
        aCat.nHighContrastIllustration[i] = 21 + 10 * i;
    }
    return aCat;
}
} // namespace

QmDistanceDialog::QmDistanceDialog(Window* pParent, bool)
    : QmFormatDialog(pParent, RID_DISTANCEDIALOG, DISTDLG_BT_DEFAULT, false),
      mpCategoryMenu(std::make_unique<PopupMenu>(QmResId(RID_DISTANCEMENU)))
{
    const bool bHighContrast = GetDisplayBackground().GetColor().IsDark();
    for (sal_uInt16 n = 0; n < 10; ++n)
    {
        maCategories[n] = readCategory(n);
        maCategories[n].bHighContrast = bHighContrast;
    }
    for (sal_uInt16 i = 0; i < 4; ++i)
        GetField(i).AddEventListener(LINK(this, QmDistanceDialog, FieldEventHdl));
    GetScaleBox().SetClickHdl(LINK(this, QmDistanceDialog, CheckBoxClickHdl));
    GetCategoryButton().SetClickHdl(LINK(this, QmDistanceDialog, CategoryMenuHdl));
}

QmDistanceDialog::~QmDistanceDialog()
{
    // the fields go with the base, after this part of the dialog: they must not call it then
    for (sal_uInt16 i = 0; i < 4; ++i)
        GetField(i).RemoveEventListener(LINK(this, QmDistanceDialog, FieldEventHdl));
}

MetricField& QmDistanceDialog::GetField(sal_uInt16 nField) const
{
    return QmControl<MetricField>(*this, sal_uInt16(DISTDLG_MF_FIELD + nField));
}

FixedText& QmDistanceDialog::GetLabel(sal_uInt16 nField) const
{
    return QmControl<FixedText>(*this, sal_uInt16(DISTDLG_FT_FIELD + nField));
}

CheckBox& QmDistanceDialog::GetScaleBox() const
{
    return QmControl<CheckBox>(*this, DISTDLG_CB_SCALE);
}

FixedLine& QmDistanceDialog::GetTitle() const
{
    return QmControl<FixedLine>(*this, DISTDLG_FL_TITLE);
}

PushButton& QmDistanceDialog::GetCategoryButton() const
{
    return QmControl<PushButton>(*this, DISTDLG_MB_CATEGORY);
}

void QmDistanceDialog::CollectActive()
{
    QmDistanceCategory& rCat = maCategories[mnActiveCategory];
    for (sal_uInt16 i = 0; i < 4; ++i)
        if (aCategoryFields[mnActiveCategory][i].nHelpId != 0)
            rCat.nValue[i] = sal_uInt16(GetField(i).GetValue());
    if (mnActiveCategory == SCALE_BRACKETS_CATEGORY)
        mbScaleAllBrackets = GetScaleBox().IsChecked();
}

void QmDistanceDialog::SetCategory(sal_uInt16 nCategory)
{
    assert(nCategory < 10);
    if (mnActiveCategory != 0xFFFF)
    {
        CollectActive();
        mpCategoryMenu->CheckItem(mnActiveCategory + 1, false);
    }
    const QmDistanceCategory& rCat = maCategories[nCategory];
    for (sal_uInt16 i = 0; i < 4; ++i)
    {
        const CategoryField& rField = aCategoryFields[nCategory][i];
        const bool bUsed = rField.nHelpId != 0;
        MetricField& rMF = GetField(i);
        FixedText& rFT = GetLabel(i);
        rMF.Show(bUsed);
        rMF.Enable(bUsed);
        rFT.Show(bUsed);
        rFT.Enable(bUsed);
        if (nCategory == MARGIN_CATEGORY)
        {
            rMF.SetUnit(FUNIT_100TH_MM);
            rMF.SetDecimalDigits(2);
        }
        else
        {
            rMF.SetUnit(FUNIT_CUSTOM);
            rMF.SetCustomUnitText(rtl::OUString(u"%"));
            rMF.SetDecimalDigits(0);
        }
        if (!bUsed)
            continue;
        rFT.SetText(rCat.aLabel[i]);
        rMF.SetMin(rCat.nMinimum[i]);
        rMF.SetMax(rCat.nMaximum[i]);
        rMF.SetValue(rCat.nValue[i]);
        rMF.SetHelpId(std::to_string(rField.nHelpId));
    }
    CheckBox& rScale = GetScaleBox();
    const bool bScaleCategory = nCategory == SCALE_BRACKETS_CATEGORY;
    rScale.Show(bScaleCategory);
    rScale.Enable(bScaleCategory);
    if (bScaleCategory)
    {
        rScale.Check(mbScaleAllBrackets);
        GetLabel(3).Enable(mbScaleAllBrackets);
        GetField(3).Enable(mbScaleAllBrackets);
    }
    mpCategoryMenu->CheckItem(nCategory + 1, true);
    GetTitle().SetText(rCat.aName);
    mnActiveCategory = nCategory;
    GetField(0).GrabFocus();
    Invalidate();
}

IMPL_LINK(QmDistanceDialog, FieldEventHdl, VclWindowEvent*, pEvent)
{
    if (pEvent->GetId() != VCLEVENT_WINDOW_GETFOCUS || mnActiveCategory == 0xFFFF)
        return 0;
    for (sal_uInt16 i = 0; i < 4; ++i)
        if (pEvent->GetWindow() == &GetField(i))
        {
            const QmDistanceCategory& rCat = maCategories[mnActiveCategory];
            mnShownIllustration =
                rCat.bHighContrast ? rCat.nHighContrastIllustration[i] : rCat.nIllustration[i];
        }
    return 0;
}

IMPL_LINK(QmDistanceDialog, CheckBoxClickHdl, CheckBox*, pBox)
{
    GetLabel(3).Enable(pBox->IsChecked());
    GetField(3).Enable(pBox->IsChecked());
    return 0;
}

IMPL_LINK(QmDistanceDialog, CategoryMenuHdl, Button*, pButton)
{
    const sal_uInt16 nItem = mpCategoryMenu->Execute(pButton, Point());
    if (nItem >= 1 && nItem <= 10)
        SetCategory(nItem - 1);
    return 0;
}

void QmDistanceDialog::ReadFrom(const QmFormat& rFormat)
{
    for (sal_uInt16 n = 0; n < 10; ++n)
        for (sal_uInt16 i = 0; i < 4; ++i)
            if (aCategoryFields[n][i].nDistance != UNUSED)
                maCategories[n].nValue[i] =
                    rFormat.GetDistance(sal_uInt16(aCategoryFields[n][i].nDistance));
    mbScaleAllBrackets = rFormat.IsScaleNormalBrackets();
    mnActiveCategory = 0xFFFF;
    SetCategory(0);
}

void QmDistanceDialog::WriteTo(QmFormat& rFormat)
{
    if (mnActiveCategory != 0xFFFF)
        SetCategory(mnActiveCategory);
    for (sal_uInt16 n = 0; n < 10; ++n)
        for (sal_uInt16 i = 0; i < 4; ++i)
            if (aCategoryFields[n][i].nDistance != UNUSED)
                rFormat.SetDistance(sal_uInt16(aCategoryFields[n][i].nDistance),
                                    maCategories[n].nValue[i]);
    rFormat.SetScaleNormalBrackets(mbScaleAllBrackets);
    rFormat.RequestApplyChanges();
}

namespace
{
enum AlignDialogControl : sal_uInt16
{
    ALIGNDLG_RB_LEFT = 1,
    ALIGNDLG_RB_CENTER = 2,
    ALIGNDLG_RB_RIGHT = 3,
    ALIGNDLG_FL = 4,
    ALIGNDLG_BT_OK = 5,
    ALIGNDLG_BT_CANCEL = 6,
    ALIGNDLG_BT_DEFAULT = 7
};
} // namespace

QmAlignDialog::QmAlignDialog(Window* pParent, bool)
    : QmFormatDialog(pParent, RID_ALIGNDIALOG, ALIGNDLG_BT_DEFAULT, false)
{
}

RadioButton& QmAlignDialog::GetButton(sal_uInt16 nAlign) const
{
    return QmControl<RadioButton>(*this, sal_uInt16(ALIGNDLG_RB_LEFT + nAlign));
}

void QmAlignDialog::ReadFrom(const QmFormat& rFormat)
{
    switch (rFormat.GetHorAlign())
    {
    case QmRectHorAlign::Left:
        GetButton(0).Check();
        break;
    case QmRectHorAlign::Center:
        GetButton(1).Check();
        break;
    case QmRectHorAlign::Right:
        GetButton(2).Check();
        break;
    }
}

void QmAlignDialog::WriteTo(QmFormat& rFormat)
{
    if (GetButton(0).IsChecked())
        rFormat.SetHorAlign(QmRectHorAlign::Left);
    else if (GetButton(2).IsChecked())
        rFormat.SetHorAlign(QmRectHorAlign::Right);
    else
        rFormat.SetHorAlign(QmRectHorAlign::Center);
    rFormat.RequestApplyChanges();
}

// --- print options page ---

namespace
{
enum PrintPageControl : sal_uInt16
{
    PRINTPAGE_FL_PRINTOPTIONS = 10,
    PRINTPAGE_CB_TITLE = 11,
    PRINTPAGE_CB_TEXT = 12,
    PRINTPAGE_CB_FRAME = 13,
    PRINTPAGE_FL_PRINTSIZE = 20,
    PRINTPAGE_RB_ORIGINAL = 21,
    PRINTPAGE_RB_FITTOPAGE = 22,
    PRINTPAGE_RB_ZOOM = 23,
    PRINTPAGE_MF_ZOOM = 24,
    PRINTPAGE_FL_MISC = 30,
    PRINTPAGE_CB_NOSPACESRIGHT = 31
};

sal_uInt16 dialogWhichOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    return rSet.GetPool() ? rSet.GetPool()->GetWhich(nId, true) : nId;
}

template <class T> const T& itemOf(const QfxItemSet& rSet, sal_uInt16 nId)
{
    return static_cast<const T&>(rSet.Get(dialogWhichOf(rSet, nId), true));
}
} // namespace

QmPrintOptionsTabPage::QmPrintOptionsTabPage(Window* pParent, const QfxItemSet& rOptions)
    : QfxTabPage(pParent, QmResId(RID_PRINTOPTIONPAGE), rOptions)
{
    MetricField& rZoom = QmControl<MetricField>(*this, PRINTPAGE_MF_ZOOM);
    rZoom.SetUnit(FUNIT_PERCENT);
    rZoom.SetMin(10);
    rZoom.SetMax(400);
    for (sal_uInt16 nId : {PRINTPAGE_RB_ORIGINAL, PRINTPAGE_RB_FITTOPAGE, PRINTPAGE_RB_ZOOM})
        QmControl<RadioButton>(*this, nId)
            .SetClickHdl(LINK(this, QmPrintOptionsTabPage, SizeButtonClickHdl));
    Reset(rOptions);
}

QfxTabPage* QmPrintOptionsTabPage::Create(Window* pParent, const QfxItemSet& rSet)
{
    return new QmPrintOptionsTabPage(pParent, rSet);
}

bool QmPrintOptionsTabPage::FillItemSet(QfxItemSet& rSet)
{
    sal_uInt16 nPrintSize = PRINT_SIZE_ZOOMED;
    if (QmControl<RadioButton>(*this, PRINTPAGE_RB_ORIGINAL).IsChecked())
        nPrintSize = PRINT_SIZE_NORMAL;
    else if (QmControl<RadioButton>(*this, PRINTPAGE_RB_FITTOPAGE).IsChecked())
        nPrintSize = PRINT_SIZE_SCALED;
    rSet.Put(QfxUInt16Item(dialogWhichOf(rSet, QM_ITEM_PRINTSIZE), nPrintSize));
    rSet.Put(
        QfxUInt16Item(dialogWhichOf(rSet, QM_ITEM_PRINTZOOM),
                      sal_uInt16(QmControl<MetricField>(*this, PRINTPAGE_MF_ZOOM).GetValue())));
    const std::pair<sal_uInt16, sal_uInt16> aChecks[] = {
        {QM_ITEM_PRINTTITLE, PRINTPAGE_CB_TITLE},
        {QM_ITEM_PRINTTEXT, PRINTPAGE_CB_TEXT},
        {QM_ITEM_PRINTFRAME, PRINTPAGE_CB_FRAME},
        {QM_ITEM_NOSPACESRIGHT, PRINTPAGE_CB_NOSPACESRIGHT}};
    for (const auto& [nItem, nControl] : aChecks)
        rSet.Put(QfxBoolItem(dialogWhichOf(rSet, nItem),
                             QmControl<CheckBox>(*this, nControl).IsChecked()));
    return true;
}

void QmPrintOptionsTabPage::Reset(const QfxItemSet& rSet)
{
    const sal_uInt16 nPrintSize = itemOf<QfxUInt16Item>(rSet, QM_ITEM_PRINTSIZE).GetValue();
    if (nPrintSize <= PRINT_SIZE_ZOOMED)
        QmControl<RadioButton>(*this, sal_uInt16(PRINTPAGE_RB_ORIGINAL + nPrintSize)).Check();
    MetricField& rZoom = QmControl<MetricField>(*this, PRINTPAGE_MF_ZOOM);
    rZoom.Enable(QmControl<RadioButton>(*this, PRINTPAGE_RB_ZOOM).IsChecked());
    rZoom.SetValue(itemOf<QfxUInt16Item>(rSet, QM_ITEM_PRINTZOOM).GetValue());
    QmControl<CheckBox>(*this, PRINTPAGE_CB_TITLE)
        .Check(itemOf<QfxBoolItem>(rSet, QM_ITEM_PRINTTITLE).GetValue());
    QmControl<CheckBox>(*this, PRINTPAGE_CB_TEXT)
        .Check(itemOf<QfxBoolItem>(rSet, QM_ITEM_PRINTTEXT).GetValue());
    QmControl<CheckBox>(*this, PRINTPAGE_CB_FRAME)
        .Check(itemOf<QfxBoolItem>(rSet, QM_ITEM_PRINTFRAME).GetValue());
    QmControl<CheckBox>(*this, PRINTPAGE_CB_NOSPACESRIGHT)
        .Check(itemOf<QfxBoolItem>(rSet, QM_ITEM_NOSPACESRIGHT).GetValue());
}

IMPL_LINK_NOARG(QmPrintOptionsTabPage, SizeButtonClickHdl)
{
    QmControl<MetricField>(*this, PRINTPAGE_MF_ZOOM)
        .Enable(QmControl<RadioButton>(*this, PRINTPAGE_RB_ZOOM).IsChecked());
    return 0;
}
