// The area dialog: the background of a report section or of a report control, a colour or
// none (transparent).
#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>

#include <com/tav/quor/report/XReportControlFormat.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <com/tav/quor/report/XShape.hxx>

#include <memory>
#include <vector>

class QfxUndoManager;

namespace rptui
{
/** A colour people pick by name: the area dialog's palette and the tool bar's colour lists. */
struct NamedColour
{
    const char16_t* pName;
    sal_Int32 nColor;
};
const std::vector<NamedColour>& reportPalette();

struct AreaSettings
{
    bool bTransparent = true;
    /** 0xRRGGBB; kept while transparent, so the colour comes back when it is switched on. */
    sal_Int32 nColor = 0xFFFFFF;

    bool operator==(const AreaSettings& r) const
    {
        return bTransparent == r.bTransparent && (bTransparent || nColor == r.nColor);
    }
};

AreaSettings
readSectionArea(const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection);
void writeSectionArea(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection,
    const AreaSettings& rSettings);
AreaSettings readControlArea(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>& xFormat);
void writeControlArea(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>& xFormat,
    const AreaSettings& rSettings);

/** A report shape's fill colour ("FillColor"; a shape is always filled). */
AreaSettings
readShapeArea(const com::tav::quor::orv::Reference<com::tav::quor::report::XShape>& xShape);
void writeShapeArea(const com::tav::quor::orv::Reference<com::tav::quor::report::XShape>& xShape,
                    const AreaSettings& rSettings);

/** The dialog for a section ("Section Background"), a control or a shape ("Area"); on OK a change
   is written as one undo step of pUndo (when given). True when something was written. */
bool runSectionAreaDialog(
    Window* pParent,
    const com::tav::quor::orv::Reference<com::tav::quor::report::XSection>& xSection,
    QfxUndoManager* pUndo);
bool runControlAreaDialog(
    Window* pParent,
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>& xFormat,
    QfxUndoManager* pUndo);
bool runShapeAreaDialog(
    Window* pParent, const com::tav::quor::orv::Reference<com::tav::quor::report::XShape>& xShape,
    QfxUndoManager* pUndo);

class ORptAreaDialog : public ModalDialog
{
public:
    /** Without bOffersNone the area is always filled: the None switch is not shown. */
    ORptAreaDialog(Window* pParent, const rtl::OUString& rTitle, const AreaSettings& rSettings,
                   bool bOffersNone = true);
    ~ORptAreaDialog() override;

    /** The fields' settings; false (and the reason in the status) when the colour is not
        valid. */
    bool getSettings(AreaSettings& rSettings);

    CheckBox& getNone() const { return *m_pNone; }
    ListBox& getPalette() const { return *m_pPalette; }
    Edit& getColor() const { return *m_pColor; }
    OKButton& getOK() const { return *m_pOK; }
    const rtl::OUString& getStatus() const { return m_sStatus; }

private:
    DECL_LINK(OnOK, void*);
    DECL_LINK(OnPalette, void*);
    DECL_LINK(OnNone, void*);

    std::vector<std::unique_ptr<FixedText>> m_aLabels;
    std::unique_ptr<CheckBox> m_pNone;
    std::unique_ptr<ListBox> m_pPalette;
    std::unique_ptr<Edit> m_pColor;
    std::unique_ptr<FixedText> m_pStatusLine;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
    rtl::OUString m_sStatus;
};
} // namespace rptui
