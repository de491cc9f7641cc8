// The dialogs that edit a formula format (font types, font sizes, distances, alignment), the
// font dialog and its preview, the font pick list box, and the print options page.

#pragma once

#include <format.hxx>
#include <picklist.hxx>

#include <appframe/tabdlg.hxx>
#include <basetools/link.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>
#include <guikit/font.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/menu.hxx>

#include <cassert>
#include <memory>

class MetricField;
class OutputDevice;
class QmConfig;
class VclWindowEvent;

// Resources of the module's dialogs.
constexpr sal_uInt32 RID_FONTDIALOG = 20002;
constexpr sal_uInt32 RID_FONTSIZEDIALOG = 20003;
constexpr sal_uInt32 RID_FONTTYPEDIALOG = 20004;
constexpr sal_uInt32 RID_DISTANCEDIALOG = 20005;
constexpr sal_uInt32 RID_ALIGNDIALOG = 20006;
constexpr sal_uInt32 RID_PRINTOPTIONPAGE = 20007;
constexpr sal_uInt32 RID_FONTTYPEMENU = 20014;
constexpr sal_uInt32 RID_DISTANCEMENU = 20015;
// The question before a default button writes the standard format.
constexpr sal_uInt32 RID_DEFAULTSAVEQUERY = 20102;
// Category texts of the distance dialog: name at +1, field labels at +2 to +5, per category.
constexpr sal_uInt32 RID_DISTANCECATEGORY_FIRST = 21000;

// The configuration of the running module.
QmConfig& QmGetConfig();

// White behind black, unless the display background is dark: then the text turns white.
void QmSetDisplayColors(Window& rWindow);

// The control of a local id that the window's resource must have made.
template <class T> T& QmControl(const Window& rWindow, sal_uInt16 nId)
{
    T* p = dynamic_cast<T*>(rWindow.FindChildById(nId));
    assert(p && "the window resource lacks a control");
    return *p;
}

// Places a control of the dialog's own class where the resource has a placeholder window of
// the same local id (the resource format knows only the toolkit's controls).
template <class T, class... Args> T* QmPlaceControl(Window& rParent, sal_uInt16 nId, Args&&... args)
{
    Window* pOld = rParent.FindChildById(nId);
    T* pNew = new T(&rParent, std::forward<Args>(args)...);
    if (pOld)
    {
        pNew->SetPosSizePixel(pOld->GetPosPixel(), pOld->GetSizePixel());
        delete pOld;
    }
    if constexpr (requires { pNew->ImplArrange(); })
        pNew->ImplArrange(); // lays itself out in the size it was given
    pNew->SetId(nId);
    pNew->Show();
    return pNew;
}

// Shows the name of its font in that font.
class QmShowFont : public Control
{
public:
    explicit QmShowFont(Window* pParent, WinBits nStyle = WB_BORDER);
    void SetPreviewFont(const Font& rFont);
    const Font& GetPreviewFont() const { return GetFont(); }
    void Paint(const Rectangle& rRect) override;
};

// Picks a font name with bold and italic, from the fonts of a device.
class QmFontDialog : public ModalDialog
{
public:
    QmFontDialog(Window* pParent, OutputDevice* pDevice, bool bHideCheckboxes,
                 bool bFreeRes = true);

    void SetFont(const Font& rFont);
    const Font& GetFont() const { return maFont; }

    ComboBox& GetNameBox() const { return *mpNameBox; }
    CheckBox& GetBoldBox() const { return *mpBold; }
    CheckBox& GetItalicBox() const { return *mpItalic; }
    QmShowFont& GetPreview() const { return *mpPreview; }

private:
    DECL_LINK(FontSelectHdl, ComboBox*);
    DECL_LINK(FontModifyHdl, ComboBox*);
    DECL_LINK(AttrChangeHdl, void*);
    void InitColors();

    ComboBox* mpNameBox;
    CheckBox* mpBold;
    CheckBox* mpItalic;
    QmShowFont* mpPreview;
    Font maFont;
};

// A font pick list that is also a list box of the fonts' display texts, newest first.
class QmFontPickListBox : public QmFontPickList, public ListBox
{
public:
    QmFontPickListBox(Window* pParent, sal_uInt16 nMax, WinBits nStyle = WB_TABSTOP | WB_BORDER);
    QmFontPickListBox& operator=(const QmFontPickList& rList);

    void Insert(const Font& rFont);
    using QmFontPickList::GetFont;

private:
    DECL_LINK(SelectHdl, ListBox*);
};

// Base of the four format dialogs: the default button asks and then writes the dialog's values
// into the configuration's standard format.
class QmFormatDialog : public ModalDialog
{
public:
    virtual void ReadFrom(const QmFormat& rFormat) = 0;
    // Stores the dialog's values and lets the format tell its listeners.
    virtual void WriteTo(QmFormat& rFormat) = 0;

protected:
    QmFormatDialog(Window* pParent, sal_uInt32 nResId, sal_uInt16 nDefaultButton,
                   bool bSaveFontFormatList);

private:
    DECL_LINK(DefaultButtonHdl, void*);
    bool mbSaveFontFormatList;
};

class QmFontSizeDialog : public QmFormatDialog
{
public:
    explicit QmFontSizeDialog(Window* pParent, bool bFreeRes = true);
    void ReadFrom(const QmFormat& rFormat) override;
    void WriteTo(QmFormat& rFormat) override;

    MetricField& GetBaseSize() const;
    // nRelSize: a QmRelSize.
    MetricField& GetRelSize(sal_uInt16 nRelSize) const;
};

class QmFontTypeDialog : public QmFormatDialog
{
public:
    QmFontTypeDialog(Window* pParent, OutputDevice* pDevice, bool bFreeRes = true);
    void ReadFrom(const QmFormat& rFormat) override;
    void WriteTo(QmFormat& rFormat) override;

    // nSlot 0 to 6.
    QmFontPickListBox& GetFontBox(sal_uInt16 nSlot) const { return *mpFontBox[nSlot]; }
    PushButton& GetChangeButton() const;

private:
    DECL_LINK(ChangeMenuHdl, Button*);

    QmFontPickListBox* mpFontBox[7];
    OutputDevice* mpDevice;
};

// One category of the distance dialog: up to four fields with label, range and value.
struct QmDistanceCategory
{
    rtl::OUString aName;
    rtl::OUString aLabel[4];
    sal_uInt32 nIllustration[4] = {};
    sal_uInt32 nHighContrastIllustration[4] = {};
    sal_uInt16 nMinimum[4] = {};
    sal_uInt16 nMaximum[4] = {};
    sal_uInt16 nValue[4] = {};
    bool bHighContrast = false;
};

class QmDistanceDialog : public QmFormatDialog
{
public:
    explicit QmDistanceDialog(Window* pParent, bool bFreeRes = true);
    ~QmDistanceDialog() override;
    void ReadFrom(const QmFormat& rFormat) override;
    void WriteTo(QmFormat& rFormat) override;

    // Shows category nCategory (0 to 9), keeping the values of the shown one.
    void SetCategory(sal_uInt16 nCategory);
    sal_uInt16 GetActiveCategory() const { return mnActiveCategory; }
    MetricField& GetField(sal_uInt16 nField) const; // 0 to 3
    FixedText& GetLabel(sal_uInt16 nField) const;
    CheckBox& GetScaleBox() const;
    FixedLine& GetTitle() const;
    PushButton& GetCategoryButton() const;
    // The illustration the picture shows (a bitmap id of the module, 0 for none).
    sal_uInt32 GetShownIllustration() const { return mnShownIllustration; }
    const QmDistanceCategory& GetCategory(sal_uInt16 n) const { return maCategories[n]; }

private:
    DECL_LINK(FieldEventHdl, VclWindowEvent*);
    DECL_LINK(CheckBoxClickHdl, CheckBox*);
    DECL_LINK(CategoryMenuHdl, Button*);
    // Takes the values of the active category from the fields.
    void CollectActive();

    std::unique_ptr<PopupMenu> mpCategoryMenu;
    QmDistanceCategory maCategories[10];
    sal_uInt16 mnActiveCategory = 0xFFFF;
    bool mbScaleAllBrackets = false;
    sal_uInt32 mnShownIllustration = 0;
};

class QmAlignDialog : public QmFormatDialog
{
public:
    explicit QmAlignDialog(Window* pParent, bool bFreeRes = true);
    void ReadFrom(const QmFormat& rFormat) override;
    void WriteTo(QmFormat& rFormat) override;

    RadioButton& GetButton(sal_uInt16 nAlign) const; // 0 left, 1 centred, 2 right
};

// The page of the options and print dialogs that edits the print settings and the
// ignore-spaces-right setting.
class QmPrintOptionsTabPage : public QfxTabPage
{
public:
    QmPrintOptionsTabPage(Window* pParent, const QfxItemSet& rOptions);
    static QfxTabPage* Create(Window* pParent, const QfxItemSet& rSet);

    bool FillItemSet(QfxItemSet& rSet) override;
    void Reset(const QfxItemSet& rSet) override;

private:
    DECL_LINK(SizeButtonClickHdl, void*);
};
