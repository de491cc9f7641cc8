// The shared zoom dialog and the dialog factory of the drawing layer, through which views run
// it and the name dialog without knowing their classes.

#pragma once

#include <appframe/dialogfactory.hxx>
#include <basetools/link.hxx>
#include <guikit/dialog.hxx>

#include <memory>

class Font;
class AbstractQvxPasteDialog;
class MetricField;
class QdrModel;
class QdrObject;
class QdrView;
namespace qfx2
{
class LinkManager;
}
class QfxItemPool;
class QfxBindings;
class QfxItemSet;
class RadioButton;
enum class QvxDistributeHorizontal : sal_uInt16;
enum class QvxDistributeVertical : sal_uInt16;

// The choices of the value set of a zoom item (0 offers them all). "Variable" is always
// offered.
enum QvxZoomChoice : sal_uInt16
{
    QVX_ZOOM_ENABLE_50 = 0x0001,
    QVX_ZOOM_ENABLE_75 = 0x0002,
    QVX_ZOOM_ENABLE_100 = 0x0004,
    QVX_ZOOM_ENABLE_150 = 0x0008,
    QVX_ZOOM_ENABLE_200 = 0x0010,
    QVX_ZOOM_ENABLE_OPTIMAL = 0x1000,
    QVX_ZOOM_ENABLE_WHOLEPAGE = 0x2000,
    QVX_ZOOM_ENABLE_PAGEWIDTH = 0x4000,
    QVX_ZOOM_ENABLE_ALL = 0x701F
};

// Radio buttons for optimal, whole page, page width and five fixed percentages, and a
// "Variable" one with its percent field; OK puts the chosen zoom item into the output set.
class QvxZoomDialog : public Dialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        BTN_OPTIMAL = 1,
        BTN_WHOLEPAGE,
        BTN_PAGEWIDTH,
        BTN_200,
        BTN_150,
        BTN_100,
        BTN_75,
        BTN_50,
        BTN_VARIABLE,
        FLD_VARIABLE,
        BTN_OK,
        BTN_CANCEL
    };

    // The zoom item is the set's item of nWhich (percent 100 when it has none).
    QvxZoomDialog(Window* pParent, const QfxItemSet& rSet, sal_uInt16 nWhich);
    ~QvxZoomDialog() override;

    // The range of the variable zoom (percent); the current value is kept inside it.
    void SetLimits(sal_uInt16 nMin, sal_uInt16 nMax);
    // After OK: the set with the chosen zoom item; null before or after Cancel.
    const QfxItemSet* GetOutputItemSet() const { return mpOutSet.get(); }

private:
    static long OkHdl(void* pThis, void*);
    static long ModifyHdl(void* pThis, void*);
    RadioButton* button(sal_uInt16 nId) const { return GetControl<RadioButton>(nId); }

    QfxItemPool& mrPool; // the input set's: the output set is made over it
    std::unique_ptr<QfxItemSet> mpOutSet;
    sal_uInt16 mnWhich;
};

class AbstractQvxZoomDialog : public VclAbstractDialog
{
public:
    virtual void SetLimits(sal_uInt16 nMin, sal_uInt16 nMax) = 0;
    virtual const QfxItemSet* GetOutputItemSet() const = 0;
};

class AbstractQvxNameDialog : public VclAbstractDialog
{
public:
    virtual rtl::OUString GetName() const = 0;
    virtual void SetEditHelpId(const std::string& rHelpId) = 0;
    virtual void SetCheckNameHdl(const Link& rLink) = 0;
    virtual void SetText(const rtl::OUString& rTitle) = 0;
};

class AbstractQvxObjectTitleDescDialog : public VclAbstractDialog
{
public:
    virtual rtl::OUString GetTitle() const = 0;
    virtual rtl::OUString GetDescription() const = 0;
};

class AbstractQvxDistributeDialog : public VclAbstractDialog
{
public:
    virtual QvxDistributeHorizontal GetDistributeHor() const = 0;
    virtual QvxDistributeVertical GetDistributeVer() const = 0;
};

// A dialog over an item set: after OK its output set holds the attributes changed.
class QfxAbstractTabDialog : public VclAbstractDialog
{
public:
    virtual const QfxItemSet* GetOutputItemSet() const = 0;
};

// The caption dialog: the caller gives it a set over its input ranges, filled with the
// caption's attributes and its geometry, before it runs.
class AbstractQvxCaptionDialog : public QfxAbstractTabDialog
{
public:
    virtual const sal_uInt16* GetInputRanges(const QfxItemPool& rPool) = 0;
    virtual void SetInputItemSet(const QfxItemSet* pInput) = 0;
};

class AbstractQvxCharMapDialog : public VclAbstractDialog
{
public:
    virtual void SetCharFont(const Font& rFont) = 0;
    virtual Font GetCharFont() const = 0;
    virtual rtl::OUString GetCharacters() const = 0;
};

class AbstractQvxSymbolDialog : public VclAbstractDialog
{
public:
    virtual void SetMode(sal_uInt16 nMode) = 0;
    virtual rtl::OUString GetCharacters() const = 0;
};

class QvxAbstractDialogFactory
{
public:
    virtual ~QvxAbstractDialogFactory();
    // The process's factory of the drawing layer's dialogs.
    static QvxAbstractDialogFactory* Create();

    virtual AbstractQvxZoomDialog* CreateZoomDialog(Window* pParent, const QfxItemSet& rSet,
                                                    sal_uInt16 nWhich) = 0;
    // The position and size dialog over the marked objects' geometry
    // (QdrView::GetGeoAttrFromMarked).
    virtual QfxAbstractTabDialog* CreateTransformDialog(Window* pParent, const QfxItemSet& rGeoAttr,
                                                        const QdrView* pView,
                                                        sal_uInt32 nResId) = 0;
    virtual AbstractQvxCaptionDialog* CreateCaptionDialog(Window* pParent, const QdrView* pView,
                                                          sal_uInt32 nResId) = 0;
    // The name dialog with the name as default and the description above it.
    virtual AbstractQvxNameDialog* CreateQvxNameDialog(Window* pParent, const rtl::OUString& rName,
                                                       const rtl::OUString& rDesc) = 0;

    // ---- attribute, character and links dialogs ----------------------------------------------
    // The line dialog knows the only marked object (or none) and whether objects are marked.
    virtual QfxAbstractTabDialog* CreateLineDialog(Window* pParent, const QfxItemSet& rAttr,
                                                   QdrModel* pModel, sal_uInt32 nResId,
                                                   const QdrObject* pObj, bool bHasObj) = 0;
    virtual QfxAbstractTabDialog* CreateAreaDialog(Window* pParent, const QfxItemSet& rAttr,
                                                   QdrModel* pModel, sal_uInt32 nResId,
                                                   const QdrView* pView) = 0;
    // The text frame attributes.
    virtual QfxAbstractTabDialog* CreateTextTabDialog(Window* pParent, const QfxItemSet& rAttr,
                                                      sal_uInt32 nResId, const QdrView* pView) = 0;
    // A single page of the resource id: the dimension line page; null for a page it lacks.
    virtual QfxAbstractTabDialog* CreateSingleTabDialog(Window* pParent, const QfxItemSet& rAttr,
                                                        sal_uInt32 nResId,
                                                        const QdrView* pView) = 0;
    virtual AbstractQvxCharMapDialog* CreateCharMapDialog(Window* pParent, sal_uInt32 nResId,
                                                          bool bOne) = 0;
    virtual AbstractQvxSymbolDialog* CreateSymbolDialog(Window* pParent, sal_uInt32 nResId,
                                                        const QfxItemSet& rAttr) = 0;
    // The links of the document's link manager (the HTML variant is not offered).
    virtual VclAbstractDialog* CreateLinksDialog(Window* pParent, qfx2::LinkManager* pManager,
                                                 bool bHTML) = 0;
    // The paste-special dialog (shapekit/pastedlg.hxx), owned by the caller.
    virtual AbstractQvxPasteDialog* CreatePasteDialog(Window* pParent) = 0;
    // The hyperlink dialog (shapekit/hlnkdlg.hxx) over the frame's bindings, starting from the
    // set's link; owned by the caller.
    virtual VclAbstractDialog* CreateHyperlinkDialog(Window* pParent, QfxBindings* pBindings,
                                                     sal_uInt16 nId, const QfxItemSet& rSet) = 0;
    // An object's title and description dialog; the resource id is the caller's.
    virtual AbstractQvxObjectTitleDescDialog*
    CreateQvxObjectTitleDescDialog(Window* pParent, const rtl::OUString& rTitle,
                                   const rtl::OUString& rDescription, sal_uInt32 nResId) = 0;
    // The distribution dialog (shapekit/distribdlg.hxx), the given choices checked.
    virtual AbstractQvxDistributeDialog* CreateQvxDistributeDialog(Window* pParent,
                                                                   QvxDistributeHorizontal eHor,
                                                                   QvxDistributeVertical eVer) = 0;
};
