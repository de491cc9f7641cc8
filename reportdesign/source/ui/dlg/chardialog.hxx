// The character dialog: font, size, weight, posture, colour, alignment and the effects and
// position of a report control's text.
#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>

#include <com/tav/quor/report/XReportControlFormat.hxx>

#include <memory>
#include <vector>

class QfxUndoManager;

namespace rptui
{
/** The control's "ParaAdjust" (the toolkit's text alignment). */
enum CharacterAdjust : sal_Int16
{
    ADJUST_LEFT = 0,
    ADJUST_CENTER = 1,
    ADJUST_RIGHT = 2,
};

/** The control's "ParaVertAlignment". */
enum CharacterVerticalAlign : sal_Int16
{
    VERTICAL_STANDARD = 0,
    VERTICAL_TOP = 2,
    VERTICAL_CENTER = 3,
    VERTICAL_BOTTOM = 4,
};

/** Where the characters stand against the line: as written, raised or lowered. */
enum CharacterPosition : sal_Int16
{
    POSITION_NORMAL = 0,
    POSITION_SUPERSCRIPT = 1,
    POSITION_SUBSCRIPT = 2,
};

struct CharacterSettings
{
    rtl::OUString sFontName;
    /** Points. */
    float fHeight = 12;
    bool bBold = false;
    bool bItalic = false;
    sal_Int32 nColor = 0;
    sal_Int16 nAdjust = ADJUST_LEFT;
    sal_Int16 nVerticalAlign = VERTICAL_STANDARD;
    // The effects, in the values of the control's properties of their names.
    sal_Int16 nUnderline = 0;
    sal_Int16 nStrikeout = 0;
    sal_Int16 nCaseMap = 0;
    sal_Int16 nRelief = 0;
    sal_Int16 nEmphasis = 0;
    sal_Int16 nPosition = POSITION_NORMAL;
    /** "CharKerning": the extra space between characters, 1/100 mm. */
    sal_Int16 nSpacing = 0;
    bool bShadowed = false;
    bool bContoured = false;
    bool bAutoKerning = false;
    bool bHidden = false;
};

CharacterSettings readCharacterSettings(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>& xFormat);
/** Writes what differs from rOld. */
void writeCharacterSettings(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>& xFormat,
    const CharacterSettings& rOld, const CharacterSettings& rNew);

/** "#RRGGBB" of a colour, and back; false for any other text. */
rtl::OUString colorText(sal_Int32 nColor);
bool parseColorText(const rtl::OUString& rText, sal_Int32& rColor);

/** Format > Character for the control: the dialog, and on OK its changes written as one
    undo step of rUndo (when given). True when something was written. */
bool runCharacterDialog(
    Window* pParent,
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>& xFormat,
    QfxUndoManager* pUndo);

class ORptCharDialog : public ModalDialog
{
public:
    ORptCharDialog(Window* pParent, const CharacterSettings& rSettings);
    ~ORptCharDialog() override;

    /** The fields' settings; false (and the reason in the status) when one is not valid. */
    bool getSettings(CharacterSettings& rSettings);

    Edit& getFontName() const { return *m_pFontName; }
    NumericField& getHeight() const { return *m_pHeight; }
    CheckBox& getBold() const { return *m_pBold; }
    CheckBox& getItalic() const { return *m_pItalic; }
    Edit& getColor() const { return *m_pColor; }
    ListBox& getAdjust() const { return *m_pAdjust; }
    ListBox& getVerticalAlign() const { return *m_pVertical; }
    /** The effects' lists, in the order of the dialog's right column: underline,
        strikethrough, case, relief, emphasis, position. */
    ListBox& getEffect(size_t nRow) const { return *m_aEffects[nRow]; }
    size_t getEffectCount() const { return m_aEffects.size(); }
    /** Character spacing in points, one decimal. */
    NumericField& getSpacing() const { return *m_pSpacing; }
    CheckBox& getShadowed() const { return *m_pShadowed; }
    CheckBox& getContoured() const { return *m_pContoured; }
    CheckBox& getAutoKerning() const { return *m_pAutoKerning; }
    CheckBox& getHidden() const { return *m_pHidden; }
    OKButton& getOK() const { return *m_pOK; }
    const rtl::OUString& getStatus() const { return m_sStatus; }

private:
    FixedText& label(const char16_t* pText);

    DECL_LINK(OnOK, void*);

    std::vector<std::unique_ptr<FixedText>> m_aLabels;
    std::unique_ptr<Edit> m_pFontName;
    std::unique_ptr<NumericField> m_pHeight;
    std::unique_ptr<CheckBox> m_pBold;
    std::unique_ptr<CheckBox> m_pItalic;
    std::unique_ptr<Edit> m_pColor;
    std::unique_ptr<ListBox> m_pAdjust;
    std::unique_ptr<ListBox> m_pVertical;
    std::vector<std::unique_ptr<ListBox>> m_aEffects;
    std::unique_ptr<NumericField> m_pSpacing;
    std::unique_ptr<CheckBox> m_pShadowed;
    std::unique_ptr<CheckBox> m_pContoured;
    std::unique_ptr<CheckBox> m_pAutoKerning;
    std::unique_ptr<CheckBox> m_pHidden;
    // What the dialog opened with: an effect whose value no entry names keeps it.
    CharacterSettings m_aInitial;
    std::unique_ptr<FixedText> m_pStatusLine;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
    rtl::OUString m_sStatus;
};
} // namespace rptui
