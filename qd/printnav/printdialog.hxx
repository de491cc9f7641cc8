// The module's print dialog: the platform's, and for presentations a group that chooses what
// to print (slides, handouts, notes, outline), how many slides a handout holds and in which
// order, and the output quality. The print manager fills it from the printer's print options
// and writes it back into them when the job starts.

#pragma once

#include <guikit/image.hxx>
#include <guikit/prndlg.hxx>

#include <array>
#include <memory>

class Control;
class FixedImage;
class ListBox;
class QdOptionsPrintItem;
class RadioButton;

/** The local ids of the dialog's own controls. */
enum QdPrintControl : sal_uInt16
{
    QDPRINT_GROUP = 1,
    QDPRINT_CONTENT_LABEL = 2,
    QDPRINT_CONTENT = 3,
    QDPRINT_SLIDES_LABEL = 4,
    QDPRINT_SLIDES_PER_PAGE = 5,
    QDPRINT_ORDER_LABEL = 6,
    QDPRINT_HORIZONTAL = 7,
    QDPRINT_VERTICAL = 8,
    QDPRINT_PICTURE = 9,
    QDPRINT_QUALITY_LABEL = 10,
    QDPRINT_QUALITY = 11
};

/** The entries of the content list. */
enum QdPrintContent : sal_uInt16
{
    QDPRINT_CONTENT_SLIDES = 0,
    QDPRINT_CONTENT_HANDOUTS = 1,
    QDPRINT_CONTENT_NOTES = 2,
    QDPRINT_CONTENT_OUTLINE = 3
};

class QdPrintDialog : public PrintDialog
{
public:
    static constexpr sal_uInt16 CONTROL_COUNT = 11;
    static constexpr sal_uInt16 PICTURE_COUNT = 9;

    static QdPrintDialog* Create(::Window* pParent, bool bPresentation);
    ~QdPrintDialog() override;

    void SetSlideCount(sal_uInt16 nCount) { mnSlideCount = nCount; }
    sal_uInt16 GetSlideCount() const { return mnSlideCount; }
    void SetHandoutLandscape(bool bLandscape) { mbHandoutLandscape = bLandscape; }
    bool IsPresentation() const { return mbPresentation; }

    /** The controls from the options (defaults without); nothing for drawings. */
    void Init(const QdOptionsPrintItem* pItem);
    /** The controls into the item; whether an option changed. False for drawings and without
        an item. */
    bool FillOptions(QdOptionsPrintItem& rItem) const;
    void UpdateControls();
    void LoadImages();

    /** The control of a local id (null for drawings or an id outside 1 .. 11). */
    Control* GetQdControl(sal_uInt16 nId) const;
    ListBox* GetContentList() const;
    ListBox* GetSlidesPerPageList() const;
    ListBox* GetQualityList() const;
    RadioButton* GetOrderButton(bool bHorizontal) const;
    /** The picture the image control shows, as the index into the image lists; -1 for none. */
    int GetShownPicture() const { return mnShownPicture; }

private:
    QdPrintDialog(::Window* pParent, bool bPresentation);
    DECL_LINK(ChangeHdl, void*);

    sal_uInt16 mnSlideCount = 0;
    std::array<std::shared_ptr<Control>, CONTROL_COUNT> maControls;
    std::array<std::shared_ptr<Image>, PICTURE_COUNT> maImages;
    std::array<std::shared_ptr<Image>, PICTURE_COUNT> maImagesHC;
    bool mbPresentation;
    bool mbHandoutLandscape = false;
    int mnShownPicture = -1;
};
