// The character dialog: font, size, weight, posture, colour, alignment, the effects and
// position of a report control's text, and the fonts and languages of each script.
#pragma once

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>

#include <com/tav/quor/lang/Locale.hxx>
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
    bool bBlinking = false;
    /** Underline and strikethrough for the words only, not the spaces between. */
    bool bWordMode = false;
    /** "CharRotation": tenths of a degree, 0, 900 or 2700. */
    sal_Int16 nRotation = 0;
    /** "CharScaleWidth", percent. */
    sal_Int16 nScaleWidth = 100;
    /** Two lines in one, between the brackets (one character each, or none). */
    bool bTwoLines = false;
    rtl::OUString sTwoLinesBefore;
    rtl::OUString sTwoLinesAfter;
    com::tav::quor::lang::Locale aLocale;
    rtl::OUString sFontNameAsian;
    float fHeightAsian = 12;
    bool bBoldAsian = false;
    bool bItalicAsian = false;
    com::tav::quor::lang::Locale aLocaleAsian;
    rtl::OUString sFontNameComplex;
    float fHeightComplex = 12;
    bool bBoldComplex = false;
    bool bItalicComplex = false;
    com::tav::quor::lang::Locale aLocaleComplex;
};

/** "de-CH" for the locale, and back: a language of two or three letters, a country of two
    letters or three digits; false for any other text (an empty one is no locale). */
rtl::OUString localeText(const com::tav::quor::lang::Locale& rLocale);
bool parseLocaleText(const rtl::OUString& rText, com::tav::quor::lang::Locale& rLocale);

CharacterSettings readCharacterSettings(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>& xFormat);
/** Writes what differs from rOld. */
void writeCharacterSettings(
    const com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>& xFormat,
    const CharacterSettings& rOld, const CharacterSettings& rNew);

/** "#RRGGBB" of a colour, and back; false for any other text. */
rtl::OUString colorText(sal_Int32 nColor);
bool parseColorText(const rtl::OUString& rText, sal_Int32& rColor);

/** Format > Character for the controls: the dialog, opened on the first one's settings, and on
    OK the settings changed in it written to each of them as one undo step of rUndo (when
    given). True when something was written. */
bool runCharacterDialog(
    Window* pParent,
    const std::vector<com::tav::quor::orv::Reference<com::tav::quor::report::XReportControlFormat>>&
        rFormats,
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
    CheckBox& getBlinking() const { return *m_pBlinking; }
    CheckBox& getWordMode() const { return *m_pWordMode; }
    CheckBox& getTwoLines() const { return *m_pTwoLines; }
    NumericField& getScaleWidth() const { return *m_pScaleWidth; }
    /** The text fields of the scripts' rows, in the order of ScriptField. */
    enum ScriptField
    {
        FIELD_BEFORE,
        FIELD_AFTER,
        FIELD_LANGUAGE,
        FIELD_FONT_ASIAN,
        FIELD_LANGUAGE_ASIAN,
        FIELD_FONT_COMPLEX,
        FIELD_LANGUAGE_COMPLEX,
        FIELD_COUNT
    };
    Edit& getScriptField(ScriptField e) const { return *m_aScriptFields[e]; }
    NumericField& getHeightAsian() const { return *m_pHeightAsian; }
    NumericField& getHeightComplex() const { return *m_pHeightComplex; }
    /** Bold and italic of the Asian and the complex scripts, in the order of ScriptStyle. */
    enum ScriptStyle
    {
        STYLE_BOLD_ASIAN,
        STYLE_ITALIC_ASIAN,
        STYLE_BOLD_COMPLEX,
        STYLE_ITALIC_COMPLEX,
        STYLE_COUNT
    };
    CheckBox& getScriptStyle(ScriptStyle e) const { return *m_aScriptStyles[e]; }
    OKButton& getOK() const { return *m_pOK; }
    const rtl::OUString& getStatus() const { return m_sStatus; }

private:
    FixedText& label(const char16_t* pText);
    /** The scripts' rows below the effects, from nY; the height they take. */
    long placeScriptRows(long nY);
    /** Reads the fields of the scripts' rows into rSettings; the reason when one is wrong. */
    rtl::OUString readScriptRows(CharacterSettings& rSettings);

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
    std::unique_ptr<CheckBox> m_pBlinking;
    std::unique_ptr<CheckBox> m_pWordMode;
    std::unique_ptr<CheckBox> m_pTwoLines;
    std::unique_ptr<NumericField> m_pScaleWidth;
    std::vector<std::unique_ptr<Edit>> m_aScriptFields;
    std::unique_ptr<NumericField> m_pHeightAsian;
    std::unique_ptr<NumericField> m_pHeightComplex;
    std::vector<std::unique_ptr<CheckBox>> m_aScriptStyles;
    // What the dialog opened with: an effect whose value no entry names keeps it.
    CharacterSettings m_aInitial;
    std::unique_ptr<FixedText> m_pStatusLine;
    std::unique_ptr<OKButton> m_pOK;
    std::unique_ptr<CancelButton> m_pCancel;
    rtl::OUString m_sStatus;
};
} // namespace rptui
