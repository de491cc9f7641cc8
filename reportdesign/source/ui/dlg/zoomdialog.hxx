// The zoom dialog of the design view: 100 %, the whole page, the page's width or a percentage
// of its own.
#pragma once

#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>

#include <memory>

namespace rptui
{
/** How the zoom is chosen (the numbers of the drawing layer's zoom item). */
enum ZoomKind : sal_Int16
{
    ZOOM_PERCENT = 0,
    ZOOM_WHOLE_PAGE = 2,
    ZOOM_PAGE_WIDTH = 3,
};

/** The dialog's range (percent). */
constexpr sal_Int16 ZOOM_DIALOG_MIN = 20;
constexpr sal_Int16 ZOOM_DIALOG_MAX = 400;

/** The percentage at which a page of rPage (pixels at 100 %) fits rAvailable (pixels): by
    width, or whole; within the dialog's range. */
sal_Int16 zoomForKind(ZoomKind eKind, const Size& rPage, const Size& rAvailable);

class ORptZoomDialog : public ModalDialog
{
public:
    ORptZoomDialog(Window* pParent, ZoomKind eKind, sal_Int16 nPercent);
    ~ORptZoomDialog() override;

    ZoomKind getKind() const;
    /** The percentage of the variable field, within the dialog's range. */
    sal_Int16 getPercent();

    RadioButton& getWholePage() const { return *m_pWholePage; }
    RadioButton& getPageWidth() const { return *m_pPageWidth; }
    RadioButton& getHundred() const { return *m_pHundred; }
    RadioButton& getVariable() const { return *m_pVariable; }
    NumericField& getField() const { return *m_pField; }
    OKButton& getOK() const { return *m_pOK; }

private:
    DECL_LINK(OnFieldModified, void*);

    std::unique_ptr<RadioButton> m_pWholePage;
    std::unique_ptr<RadioButton> m_pPageWidth;
    std::unique_ptr<RadioButton> m_pHundred;
    std::unique_ptr<RadioButton> m_pVariable;
    std::unique_ptr<NumericField> m_pField;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
};
} // namespace rptui
