// The character dialog over a report control's format.
#include <dlg/chardialog.hxx>

#include <dlg/choicelist.hxx>

#include <uitools/undo.hxx>

#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/awt/FontWeight.hxx>

#include <algorithm>
#include <cmath>

namespace rptui
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace report = com::tav::quor::report;
using rtl::OUString;

namespace
{
// Whole points (the control's font keeps no fractions), from 1 to 999 pt.
const sal_Int64 MIN_HEIGHT = 1;
// Also the upper limit of the Asian and complex sizes, whose fields are set up with the same pair.
const sal_Int64 MAX_HEIGHT = 999;
// Labels start at x = 10 and are 120 wide, so they end 10 short of the fields at 140. The fields
// end at 340, and the second column starts at 360.
const long CHAR_FIELD_X = 140;
const long CHAR_FIELD_WIDTH = 200;
const long CHAR_ROW_STEP = 30;
// The second column, with the effects.
const long EFFECT_X = CHAR_FIELD_X + CHAR_FIELD_WIDTH + 20;
// Character spacing: the field shows tenths of a point, from -10 pt to 100 pt.
const sal_Int64 MIN_SPACING = -100;
// In the control's 1/100 mm the limits come to -353 and 3528, which fit the 16-bit spacing.
const sal_Int64 MAX_SPACING = 1000;
// A raised or lowered position: 33 % of the font's height up or down, at 58 % of its size.
const sal_Int16 ESCAPEMENT = 33;
// Written together with the escapement whenever the position changes to superscript or subscript.
const sal_Int8 ESCAPEMENT_HEIGHT = 58;
// Goes with an escapement of 0, so that text set back to the normal position also regains its full
// size.
const sal_Int8 FULL_HEIGHT = 100;

// Each table pairs a list's labels with the values stored in the settings. The same table has to
// fill a list and read it back, since a value need not equal its row: "Dash" is row 4 but value 5.
const ListChoice g_aAdjusts[] = {{u"Left", ADJUST_LEFT},
                                 {u"Center", ADJUST_CENTER},
                                 {u"Right", ADJUST_RIGHT}},
                 g_aVerticals[] = {{u"Standard", VERTICAL_STANDARD},
                                   {u"Top", VERTICAL_TOP},
                                   {u"Middle", VERTICAL_CENTER},
                                   {u"Bottom", VERTICAL_BOTTOM}};
// The values of the controls' "CharUnderline", "CharStrikeout", "CharCaseMap", "CharRelief"
// and "CharEmphasis" (the office's font constants).
const ListChoice g_aUnderlines[] = {{u"None", 0}, {u"Single", 1}, {u"Double", 2}, {u"Dotted", 3},
                                    {u"Dash", 5}, {u"Wave", 10},  {u"Bold", 12}},
                 g_aStrikeouts[] = {{u"None", 0}, {u"Single", 1}, {u"Double", 2},
                                    {u"Bold", 4}, {u"With /", 5}, {u"With X", 6}},
                 g_aCaseMaps[] = {{u"None", 0},
                                  {u"UPPERCASE", 1},
                                  {u"lowercase", 2},
                                  {u"Title", 3},
                                  {u"Small capitals", 4}},
                 g_aReliefs[] = {{u"None", 0}, {u"Embossed", 1}, {u"Engraved", 2}},
                 g_aEmphases[] = {{u"None", 0},
                                  {u"Dot above", 0x1001},
                                  {u"Circle above", 0x1002},
                                  {u"Disc above", 0x1003},
                                  {u"Accent above", 0x1004},
                                  {u"Dot below", 0x2001}},
                 g_aPositions[] = {{u"Normal", POSITION_NORMAL},
                                   {u"Superscript", POSITION_SUPERSCRIPT},
                                   {u"Subscript", POSITION_SUBSCRIPT}},
                 g_aRotations[] = {{u"0 degrees", 0}, {u"90 degrees", 900}, {u"270 degrees", 2700}};

// One row for each effect list: its label, its choices and the setting it edits. The constructor
// makes the lists in this order, and getSettings matches them to the rows by index, so a new
// effect needs just a new row here and its field in CharacterSettings, apart from reading and
// writing it on the control.
const struct EffectRow
{
    const char16_t* pLabel;
    std::span<const ListChoice> aChoices;
    // A pointer to the member, so one loop can read or write a different setting for each row.
    sal_Int16 CharacterSettings::*pValue;
} g_aEffectRows[] = {
    {u"Underline:", g_aUnderlines, &CharacterSettings::nUnderline},
    {u"Strikethrough:", g_aStrikeouts, &CharacterSettings::nStrikeout},
    {u"Case:", g_aCaseMaps, &CharacterSettings::nCaseMap},
    {u"Relief:", g_aReliefs, &CharacterSettings::nRelief},
    {u"Emphasis:", g_aEmphases, &CharacterSettings::nEmphasis},
    {u"Position:", g_aPositions, &CharacterSettings::nPosition},
    {u"Rotation:", g_aRotations, &CharacterSettings::nRotation},
};
// The width scale in percent, and the scripts' sizes in whole points as the font's.
const sal_Int64 MIN_SCALE = 1;
// The field's value is cast to 16 bits when read back, which this limit fits with ease.
const sal_Int64 MAX_SCALE = 999;

// Compares the variant too, although the dialog does not show it, so two locales that differ in it
// alone count as changed.
bool sameLocale(const com::tav::quor::lang::Locale& a, const com::tav::quor::lang::Locale& b)
{
    return a.Language == b.Language && a.Country == b.Country && a.Variant == b.Variant;
}

// Tests the characters from nFrom up to, but not including, nTo. An empty range gives true, so
// callers check the length themselves; nTo must not pass the end of the text.
bool allOf(const OUString& rText, sal_Int32 nFrom, sal_Int32 nTo, bool (*pIs)(sal_Unicode))
{
    for (sal_Int32 i = nFrom; i < nTo; ++i)
        if (!pIs(rText[i]))
            return false;
    return true;
}

// 1/100 mm and tenths of a point.
sal_Int64 spacingTenths(sal_Int16 nSpacing)
{
    // An inch is 2540 hundredths of a millimetre and 720 tenths of a point. A spacing of 35 gives
    // 9.92, rounded to 10, which the field shows as 1.0.
    return std::lround(nSpacing * 720.0 / 2540.0);
}
// The way back, also rounded: 10 tenths give 35.28, so 35. The round trip can lose a step, as 36
// shows as 10 tenths too and would come back as 35; getSettings guards against that.
sal_Int16 spacingOfTenths(sal_Int64 nTenths)
{
    return static_cast<sal_Int16>(std::lround(nTenths * 2540.0 / 720.0));
}

void placeCharControl(Window& rWindow, long nX, long nY, long nWidth, long nHeight = 22)
{
    rWindow.SetPosSizePixel(Point(nX, nY), Size(nWidth, nHeight));
    rWindow.Show();
}
} // namespace

// Writes the colour in the form parseColorText reads, so the text the dialog opens with is valid
// input.
OUString colorText(sal_Int32 nColor)
{
    // The mask drops the top byte, so there are at most six digits. Shorter numbers are padded in
    // front: 0xFF becomes "FF" and then "#0000FF".
    OUString a = OUString::number(static_cast<sal_Int64>(nColor & 0xFFFFFF), 16).toAsciiUpperCase();
    while (a.getLength() < 6)
        a = u"0" + a;
    return u"#" + a;
}

// Reads "#" and exactly six hex digits in either case, with blanks around them allowed. A short
// form such as "#FFF" fails on its length. On failure rColor is left untouched.
bool parseColorText(const OUString& rText, sal_Int32& rColor)
{
    const OUString a = rText.trim();
    if (a.getLength() != 7 || a[0] != u'#')
        return false;
    sal_Int32 n = 0;
    for (sal_Int32 i = 1; i < 7; ++i)
    {
        const sal_Unicode c = a[i];
        const int nDigit = (c >= u'0' && c <= u'9')   ? c - u'0'
                           : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                           : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                                      : -1;
        if (nDigit < 0)
            return false;
        // Each digit moves the earlier ones up by one place: for "#1A2B3C" n is 1, then 1 * 16 +
        // 10 = 26, and so on to 0x1A2B3C. Six digits take 24 bits, so the sum cannot overflow.
        n = n * 16 + nDigit;
    }
    rColor = n;
    return true;
}

// The variant is left out of the text. readScriptRows therefore compares texts first and keeps the
// whole old locale when the text is unchanged.
OUString localeText(const com::tav::quor::lang::Locale& rLocale)
{
    return rLocale.Country.isEmpty() ? rLocale.Language : rLocale.Language + u"-" + rLocale.Country;
}

// Reads a language code with an optional country after a dash, such as "en" or "en-GB". The case
// is strict: "EN" and "en-gb" both fail. rLocale is written on success alone.
bool parseLocaleText(const OUString& rText, com::tav::quor::lang::Locale& rLocale)
{
    const OUString a = rText.trim();
    const sal_Int32 nDash = a.indexOf(u'-');
    // Without a dash the whole text is the language; with one, the language ends before it.
    const sal_Int32 nLanguage = nDash < 0 ? a.getLength() : nDash;
    const auto isLower = [](sal_Unicode c) { return c >= u'a' && c <= u'z'; };
    const auto isUpper = [](sal_Unicode c) { return c >= u'A' && c <= u'Z'; };
    const auto isDigit = [](sal_Unicode c) { return c >= u'0' && c <= u'9'; };
    // The length is tested first because allOf accepts an empty range; "-GB" would otherwise pass
    // with no language at all.
    if (nLanguage < 2 || nLanguage > 3 || !allOf(a, 0, nLanguage, isLower))
        return false;
    const sal_Int32 nCountry = nDash < 0 ? 0 : a.getLength() - nDash - 1;
    // A country is two capital letters or three digits, so "es-419" passes. A dash with nothing
    // after it fails, as its country has length 0. A second dash fails as well, being neither a
    // capital nor a digit.
    if (nDash >= 0 && !(nCountry == 2 && allOf(a, nDash + 1, a.getLength(), isUpper)) &&
        !(nCountry == 3 && allOf(a, nDash + 1, a.getLength(), isDigit)))
        return false;
    // The variant becomes empty, so a newly typed locale does not inherit the old one's.
    rLocale = com::tav::quor::lang::Locale(a.copy(0, nLanguage),
                                           nDash < 0 ? OUString() : a.copy(nDash + 1), OUString());
    return true;
}

// Takes a snapshot of the format, used both to fill the dialog and as the base that
// writeCharacterSettings compares against. A null format gives the default settings.
CharacterSettings readCharacterSettings(const orv::Reference<report::XReportControlFormat>& xFormat)
{
    CharacterSettings a;
    if (!xFormat.is())
        return a;
    a.sFontName = xFormat->getCharFontName();
    a.fHeight = xFormat->getCharHeight();
    // Weights are reduced to a yes or no: anything above normal counts as bold, not just the BOLD
    // value. The exact weight survives as long as the box is not changed.
    a.bBold = xFormat->getCharWeight() > awt::FontWeight::NORMAL;
    a.bItalic = xFormat->getCharPosture() != awt::FontSlant_NONE;
    a.nColor = xFormat->getCharColor();
    a.nAdjust = xFormat->getParaAdjust();
    a.nVerticalAlign = xFormat->getParaVertAlignment();
    a.nUnderline = xFormat->getCharUnderline();
    a.nStrikeout = xFormat->getCharStrikeout();
    a.nCaseMap = xFormat->getCharCaseMap();
    a.nRelief = xFormat->getCharRelief();
    a.nEmphasis = xFormat->getCharEmphasis();
    const sal_Int16 nEscapement = xFormat->getCharEscapement();
    // The sign alone decides. An escapement of 20 reads as superscript although the dialog itself
    // writes 33, and the 20 stays on the control unless the user picks another position.
    a.nPosition = nEscapement > 0   ? POSITION_SUPERSCRIPT
                  : nEscapement < 0 ? POSITION_SUBSCRIPT
                                    : POSITION_NORMAL;
    a.nSpacing = xFormat->getCharKerning();
    a.bShadowed = xFormat->getCharShadowed();
    a.bContoured = xFormat->getCharContoured();
    a.bAutoKerning = xFormat->getCharAutoKerning();
    a.bHidden = xFormat->getCharHidden();
    a.bBlinking = xFormat->getCharFlash();
    a.bWordMode = xFormat->getCharWordMode();
    a.nRotation = xFormat->getCharRotation();
    a.nScaleWidth = xFormat->getCharScaleWidth();
    a.bTwoLines = xFormat->getCharCombineIsOn();
    a.sTwoLinesBefore = xFormat->getCharCombinePrefix();
    a.sTwoLinesAfter = xFormat->getCharCombineSuffix();
    a.aLocale = xFormat->getCharLocale();
    a.sFontNameAsian = xFormat->getCharFontNameAsian();
    a.fHeightAsian = xFormat->getCharHeightAsian();
    a.bBoldAsian = xFormat->getCharWeightAsian() > awt::FontWeight::NORMAL;
    a.bItalicAsian = xFormat->getCharPostureAsian() != awt::FontSlant_NONE;
    a.aLocaleAsian = xFormat->getCharLocaleAsian();
    a.sFontNameComplex = xFormat->getCharFontNameComplex();
    a.fHeightComplex = xFormat->getCharHeightComplex();
    a.bBoldComplex = xFormat->getCharWeightComplex() > awt::FontWeight::NORMAL;
    a.bItalicComplex = xFormat->getCharPostureComplex() != awt::FontSlant_NONE;
    a.aLocaleComplex = xFormat->getCharLocaleComplex();
    return a;
}

namespace
{
// The second half of writeCharacterSettings, under the same rule: a property is set when the new
// value differs from the old. It covers blinking, word mode, rotation, width, two lines in one,
// the locales and the Asian and complex fonts.
void writeScriptSettings(const orv::Reference<report::XReportControlFormat>& xFormat,
                         const CharacterSettings& rOld, const CharacterSettings& rNew)
{
    if (rNew.bBlinking != rOld.bBlinking)
        xFormat->setCharFlash(rNew.bBlinking);
    if (rNew.bWordMode != rOld.bWordMode)
        xFormat->setCharWordMode(rNew.bWordMode);
    if (rNew.nRotation != rOld.nRotation)
        xFormat->setCharRotation(rNew.nRotation);
    if (rNew.nScaleWidth != rOld.nScaleWidth)
        xFormat->setCharScaleWidth(rNew.nScaleWidth);
    if (rNew.bTwoLines != rOld.bTwoLines)
        xFormat->setCharCombineIsOn(rNew.bTwoLines);
    if (rNew.sTwoLinesBefore != rOld.sTwoLinesBefore)
        xFormat->setCharCombinePrefix(rNew.sTwoLinesBefore);
    if (rNew.sTwoLinesAfter != rOld.sTwoLinesAfter)
        xFormat->setCharCombineSuffix(rNew.sTwoLinesAfter);
    // Locales are compared through sameLocale, part by part.
    if (!sameLocale(rNew.aLocale, rOld.aLocale))
        xFormat->setCharLocale(rNew.aLocale);
    if (rNew.sFontNameAsian != rOld.sFontNameAsian)
        xFormat->setCharFontNameAsian(rNew.sFontNameAsian);
    if (rNew.fHeightAsian != rOld.fHeightAsian)
        xFormat->setCharHeightAsian(rNew.fHeightAsian);
    // Asked of the flag, not of the weight, so a control with some other heavy weight keeps it
    // while the box is left as it was.
    if (rNew.bBoldAsian != rOld.bBoldAsian)
        xFormat->setCharWeightAsian(rNew.bBoldAsian ? awt::FontWeight::BOLD
                                                    : awt::FontWeight::NORMAL);
    if (rNew.bItalicAsian != rOld.bItalicAsian)
        xFormat->setCharPostureAsian(rNew.bItalicAsian ? awt::FontSlant_ITALIC
                                                       : awt::FontSlant_NONE);
    if (!sameLocale(rNew.aLocaleAsian, rOld.aLocaleAsian))
        xFormat->setCharLocaleAsian(rNew.aLocaleAsian);
    if (rNew.sFontNameComplex != rOld.sFontNameComplex)
        xFormat->setCharFontNameComplex(rNew.sFontNameComplex);
    if (rNew.fHeightComplex != rOld.fHeightComplex)
        xFormat->setCharHeightComplex(rNew.fHeightComplex);
    if (rNew.bBoldComplex != rOld.bBoldComplex)
        xFormat->setCharWeightComplex(rNew.bBoldComplex ? awt::FontWeight::BOLD
                                                        : awt::FontWeight::NORMAL);
    if (rNew.bItalicComplex != rOld.bItalicComplex)
        xFormat->setCharPostureComplex(rNew.bItalicComplex ? awt::FontSlant_ITALIC
                                                           : awt::FontSlant_NONE);
    if (!sameLocale(rNew.aLocaleComplex, rOld.aLocaleComplex))
        xFormat->setCharLocaleComplex(rNew.aLocaleComplex);
}
} // namespace

// Sets the properties in which rNew differs from rOld and leaves the others alone. The comparison
// is with rOld, not with the format's present values, which lets one change be applied to several
// controls that differ elsewhere. The format must not be null here.
void writeCharacterSettings(const orv::Reference<report::XReportControlFormat>& xFormat,
                            const CharacterSettings& rOld, const CharacterSettings& rNew)
{
    if (rNew.sFontName != rOld.sFontName)
        xFormat->setCharFontName(rNew.sFontName);
    if (rNew.fHeight != rOld.fHeight)
        xFormat->setCharHeight(rNew.fHeight);
    // A changed flag writes plain BOLD or NORMAL; no weight in between can be chosen in the
    // dialog.
    if (rNew.bBold != rOld.bBold)
        xFormat->setCharWeight(rNew.bBold ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL);
    if (rNew.bItalic != rOld.bItalic)
        xFormat->setCharPosture(rNew.bItalic ? awt::FontSlant_ITALIC : awt::FontSlant_NONE);
    if (rNew.nColor != rOld.nColor)
        xFormat->setCharColor(rNew.nColor);
    if (rNew.nAdjust != rOld.nAdjust)
        xFormat->setParaAdjust(rNew.nAdjust);
    if (rNew.nVerticalAlign != rOld.nVerticalAlign)
        xFormat->setParaVertAlignment(rNew.nVerticalAlign);
    if (rNew.nUnderline != rOld.nUnderline)
        xFormat->setCharUnderline(rNew.nUnderline);
    if (rNew.nStrikeout != rOld.nStrikeout)
        xFormat->setCharStrikeout(rNew.nStrikeout);
    if (rNew.nCaseMap != rOld.nCaseMap)
        xFormat->setCharCaseMap(rNew.nCaseMap);
    if (rNew.nRelief != rOld.nRelief)
        xFormat->setCharRelief(rNew.nRelief);
    if (rNew.nEmphasis != rOld.nEmphasis)
        xFormat->setCharEmphasis(rNew.nEmphasis);
    // A single choice in the dialog stands for two properties, the shift and the size. From normal
    // to subscript they become -33 and 58; back to normal they become 0 and 100. They must be
    // written together, or the text would keep its small size or its shift.
    if (rNew.nPosition != rOld.nPosition)
    {
        const bool bNormal = rNew.nPosition == POSITION_NORMAL;
        xFormat->setCharEscapement(bNormal                                  ? 0
                                   : rNew.nPosition == POSITION_SUPERSCRIPT ? ESCAPEMENT
                                                                            : -ESCAPEMENT);
        xFormat->setCharEscapementHeight(bNormal ? FULL_HEIGHT : ESCAPEMENT_HEIGHT);
    }
    if (rNew.nSpacing != rOld.nSpacing)
        xFormat->setCharKerning(rNew.nSpacing);
    if (rNew.bShadowed != rOld.bShadowed)
        xFormat->setCharShadowed(rNew.bShadowed);
    if (rNew.bContoured != rOld.bContoured)
        xFormat->setCharContoured(rNew.bContoured);
    if (rNew.bAutoKerning != rOld.bAutoKerning)
        xFormat->setCharAutoKerning(rNew.bAutoKerning);
    if (rNew.bHidden != rOld.bHidden)
        xFormat->setCharHidden(rNew.bHidden);
    writeScriptSettings(xFormat, rOld, rNew);
}

// Creates the controls as children of the dialog, fills them from the settings, then places them
// from top to bottom. The settings are also kept in m_aInitial, against which getSettings later
// tells an untouched field from an edited one.
ORptCharDialog::ORptCharDialog(Window* pParent, const CharacterSettings& rSettings)
    : ModalDialog(pParent), m_pFontName(std::make_unique<Edit>(this)),
      m_pHeight(std::make_unique<NumericField>(this)), m_pBold(std::make_unique<CheckBox>(this)),
      m_pItalic(std::make_unique<CheckBox>(this)), m_pColor(std::make_unique<Edit>(this)),
      m_pAdjust(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pVertical(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pSpacing(std::make_unique<NumericField>(this)),
      m_pShadowed(std::make_unique<CheckBox>(this)), m_pContoured(std::make_unique<CheckBox>(this)),
      m_pAutoKerning(std::make_unique<CheckBox>(this)), m_pHidden(std::make_unique<CheckBox>(this)),
      m_pBlinking(std::make_unique<CheckBox>(this)), m_pWordMode(std::make_unique<CheckBox>(this)),
      m_pTwoLines(std::make_unique<CheckBox>(this)),
      m_pScaleWidth(std::make_unique<NumericField>(this)),
      m_pHeightAsian(std::make_unique<NumericField>(this)),
      m_pHeightComplex(std::make_unique<NumericField>(this)), m_aInitial(rSettings),
      m_pStatusLine(std::make_unique<FixedText>(this)), m_pOK(std::make_unique<OKButton>(this)),
      m_pCancel(std::make_unique<CancelButton>(this))
{
    SetText(u"Character");
    m_pFontName->SetText(rSettings.sFontName);
    // The limits are set before the value, here and in the other number fields.
    m_pHeight->SetMin(MIN_HEIGHT);
    m_pHeight->SetMax(MAX_HEIGHT);
    // Halves round away from zero, so a height of 10.5 appears as 11.
    m_pHeight->SetValue(static_cast<sal_Int64>(std::lround(rSettings.fHeight)));
    m_pBold->SetText(u"Bold");
    m_pBold->Check(rSettings.bBold);
    m_pItalic->SetText(u"Italic");
    m_pItalic->Check(rSettings.bItalic);
    m_pColor->SetText(colorText(rSettings.nColor));
    fillList(*m_pAdjust, g_aAdjusts, rSettings.nAdjust);
    fillList(*m_pVertical, g_aVerticals, rSettings.nVerticalAlign);
    // Adds exactly one list for each row, which keeps m_aEffects and g_aEffectRows in step; the
    // placing below and getSettings both rely on equal indexes.
    for (const EffectRow& r : g_aEffectRows)
    {
        m_aEffects.push_back(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP));
        fillList(*m_aEffects.back(), r.aChoices, rSettings.*r.pValue);
    }
    m_pSpacing->SetDecimalDigits(1);
    m_pSpacing->SetMin(MIN_SPACING);
    m_pSpacing->SetMax(MAX_SPACING);
    // The field counts in tenths with one decimal digit, so a value of 10 is shown as 1.0.
    m_pSpacing->SetValue(spacingTenths(rSettings.nSpacing));
    // The table serves twice: for texts and states just below, and for the placing further down.
    // The boxes stay owned by the members; the raw pointers are used in this constructor alone.
    const struct
    {
        CheckBox* pBox;
        const char16_t* pText;
        bool bChecked;
    } aChecks[] = {{m_pShadowed.get(), u"Shadow", rSettings.bShadowed},
                   {m_pContoured.get(), u"Outline", rSettings.bContoured},
                   {m_pAutoKerning.get(), u"Pair kerning", rSettings.bAutoKerning},
                   {m_pHidden.get(), u"Hidden", rSettings.bHidden},
                   {m_pBlinking.get(), u"Blinking", rSettings.bBlinking},
                   {m_pWordMode.get(), u"Individual words", rSettings.bWordMode},
                   {m_pTwoLines.get(), u"Two lines in one", rSettings.bTwoLines}};
    for (const auto& r : aChecks)
    {
        r.pBox->SetText(r.pText);
        r.pBox->Check(r.bChecked);
    }
    m_pOK->SetText(u"OK");
    m_pCancel->SetText(u"Cancel");
    m_pOK->SetClickHdl(LINK(this, ORptCharDialog, OnOK));

    const struct
    {
        const char16_t* pLabel;
        Window* pField;
    } aRows[] = {{u"Font:", m_pFontName.get()},
                 {u"Size (pt):", m_pHeight.get()},
                 {u"", m_pBold.get()},
                 {u"", m_pItalic.get()},
                 {u"Font colour:", m_pColor.get()},
                 {u"Alignment:", m_pAdjust.get()},
                 {u"Vertical:", m_pVertical.get()}};
    long nY = 10;
    // Seven rows from y = 10 leave nY at 220. A row with an empty label still gets a label
    // control, with no text.
    for (const auto& r : aRows)
    {
        placeCharControl(label(r.pLabel), 10, nY, CHAR_FIELD_X - 20);
        placeCharControl(*r.pField, CHAR_FIELD_X, nY, CHAR_FIELD_WIDTH);
        nY += CHAR_ROW_STEP;
    }
    // The effects beside, their four switches below the font's rows.
    long nEffectY = 10;
    // The seven lists end with nEffectY at 220, where the spacing field follows as the eighth row.
    // Its end at 250 is the longer column's, so the switches start there.
    for (size_t i = 0; i < m_aEffects.size(); ++i, nEffectY += CHAR_ROW_STEP)
    {
        placeCharControl(label(g_aEffectRows[i].pLabel), EFFECT_X, nEffectY, CHAR_FIELD_X - 20);
        placeCharControl(*m_aEffects[i], EFFECT_X + CHAR_FIELD_X - 10, nEffectY, CHAR_FIELD_WIDTH);
    }
    placeCharControl(label(u"Spacing (pt):"), EFFECT_X, nEffectY, CHAR_FIELD_X - 20);
    placeCharControl(*m_pSpacing, EFFECT_X + CHAR_FIELD_X - 10, nEffectY, CHAR_FIELD_WIDTH);
    // The switches below whichever column is longer.
    nY = std::max(nY, nEffectY + CHAR_ROW_STEP);
    // Two switches to a row: even indexes go left, odd ones right, and i / 2 gives the row.
    for (size_t i = 0; i < std::size(aChecks); ++i)
        placeCharControl(*aChecks[i].pBox, i % 2 ? EFFECT_X : CHAR_FIELD_X,
                         nY + long(i / 2) * CHAR_ROW_STEP, CHAR_FIELD_WIDTH);
    // Rounds an odd count up to a full row: seven switches take (7 + 1) / 2 = 4 rows, or 120
    // pixels.
    nY += long((std::size(aChecks) + 1) / 2) * CHAR_ROW_STEP;
    // The call places its rows from the present nY and returns their height, which moves the
    // status line and buttons below them.
    nY += placeScriptRows(nY);
    const long nWidth = EFFECT_X + CHAR_FIELD_X - 10 + CHAR_FIELD_WIDTH + 10;
    placeCharControl(*m_pStatusLine, 10, nY, nWidth - 20, 36);
    placeCharControl(*m_pOK, nWidth - 200, nY + 44, 90, 26);
    placeCharControl(*m_pCancel, nWidth - 100, nY + 44, 90, 26);
    SetOutputSizePixel(Size(nWidth, nY + 80));
}

ORptCharDialog::~ORptCharDialog() = default;

// Creates, fills and places the controls for the width, the two lines in one, the languages and
// the Asian and complex fonts. It runs once, from the constructor: a second call would append to
// the vectors again. The result is the height used, not the next y.
long ORptCharDialog::placeScriptRows(long nY)
{
    const CharacterSettings& r = m_aInitial;
    // The texts must stand in the order of the FIELD_ constants, because the edits are appended in
    // this order and later fetched by those constants as indexes.
    const OUString aTexts[FIELD_COUNT] = {r.sTwoLinesBefore,           r.sTwoLinesAfter,
                                          localeText(r.aLocale),       r.sFontNameAsian,
                                          localeText(r.aLocaleAsian),  r.sFontNameComplex,
                                          localeText(r.aLocaleComplex)};
    for (const OUString& rText : aTexts)
    {
        m_aScriptFields.push_back(std::make_unique<Edit>(this));
        m_aScriptFields.back()->SetText(rText);
    }
    // Sets up a number field for both the sizes and the width scale; the scale's 16-bit whole
    // number passes through a float without loss.
    const auto setUp = [](NumericField& rField, sal_Int64 nMin, sal_Int64 nMax, float fValue)
    {
        rField.SetMin(nMin);
        rField.SetMax(nMax);
        rField.SetValue(static_cast<sal_Int64>(std::lround(fValue)));
    };
    setUp(*m_pScaleWidth, MIN_SCALE, MAX_SCALE, r.nScaleWidth);
    setUp(*m_pHeightAsian, MIN_HEIGHT, MAX_HEIGHT, r.fHeightAsian);
    setUp(*m_pHeightComplex, MIN_HEIGHT, MAX_HEIGHT, r.fHeightComplex);
    // The same rule as for the texts: the order has to match the STYLE_ constants that index
    // m_aScriptStyles.
    const std::pair<const char16_t*, bool> aStyles[STYLE_COUNT] = {
        {u"Asian bold", r.bBoldAsian},
        {u"Asian italic", r.bItalicAsian},
        {u"Complex bold", r.bBoldComplex},
        {u"Complex italic", r.bItalicComplex}};
    for (const auto& [pText, bChecked] : aStyles)
    {
        m_aScriptStyles.push_back(std::make_unique<CheckBox>(this));
        m_aScriptStyles.back()->SetText(pText);
        m_aScriptStyles.back()->Check(bChecked);
    }
    // Left the western script and the two lines, right the Asian and complex scripts.
    const struct
    {
        const char16_t* pLabel;
        Window* pField;
    } aRows[] = {{u"Width (%):", m_pScaleWidth.get()},
                 {u"Asian font:", m_aScriptFields[FIELD_FONT_ASIAN].get()},
                 {u"Language:", m_aScriptFields[FIELD_LANGUAGE].get()},
                 {u"Asian size (pt):", m_pHeightAsian.get()},
                 {u"Two lines, before:", m_aScriptFields[FIELD_BEFORE].get()},
                 {u"Asian language:", m_aScriptFields[FIELD_LANGUAGE_ASIAN].get()},
                 {u"Two lines, after:", m_aScriptFields[FIELD_AFTER].get()},
                 {u"Complex font:", m_aScriptFields[FIELD_FONT_COMPLEX].get()},
                 {u"", m_aScriptStyles[STYLE_BOLD_ASIAN].get()},
                 {u"Complex size (pt):", m_pHeightComplex.get()},
                 {u"", m_aScriptStyles[STYLE_ITALIC_ASIAN].get()},
                 {u"Complex language:", m_aScriptFields[FIELD_LANGUAGE_COMPLEX].get()},
                 {u"", m_aScriptStyles[STYLE_BOLD_COMPLEX].get()},
                 {u"", nullptr},
                 {u"", m_aScriptStyles[STYLE_ITALIC_COMPLEX].get()}};
    // The table reads left, right, left, right: even entries form the left column, odd ones the
    // right, two to a row.
    for (size_t i = 0; i < std::size(aRows); ++i)
    {
        // A null field leaves its cell empty but still uses up an index, which keeps "Complex
        // italic" in the left column.
        if (!aRows[i].pField)
            continue;
        const long nX = i % 2 ? EFFECT_X : 10;
        const long nRowY = nY + long(i / 2) * CHAR_ROW_STEP;
        placeCharControl(label(aRows[i].pLabel), nX, nRowY, CHAR_FIELD_X - 20);
        placeCharControl(*aRows[i].pField, i % 2 ? EFFECT_X + CHAR_FIELD_X - 10 : CHAR_FIELD_X,
                         nRowY, CHAR_FIELD_WIDTH);
    }
    // Fifteen entries make (15 + 1) / 2 = 8 rows, so 240 pixels.
    return long((std::size(aRows) + 1) / 2) * CHAR_ROW_STEP;
}

// Copies this part of the dialog into a and returns the first complaint, or an empty text when all
// is in order. After a complaint a is only partly filled, so getSettings throws it away.
OUString ORptCharDialog::readScriptRows(CharacterSettings& a)
{
    a.bBlinking = m_pBlinking->IsChecked();
    a.bWordMode = m_pWordMode->IsChecked();
    a.bTwoLines = m_pTwoLines->IsChecked();
    // Shared by the Asian and complex sizes. With 10.5 the field shows 11: left at 11 it gives
    // back 10.5, while typing 12 gives 12.0.
    const auto points = [](NumericField& rField, float fInitial)
    {
        rField.Reformat();
        // Unchanged, a size keeps its fraction (the field shows whole points).
        return rField.GetValue() == std::lround(fInitial) ? fInitial
                                                          : static_cast<float>(rField.GetValue());
    };
    // Reformat comes before GetValue so that text still being typed is taken into the field's
    // value first.
    m_pScaleWidth->Reformat();
    a.nScaleWidth = static_cast<sal_Int16>(m_pScaleWidth->GetValue());
    a.fHeightAsian = points(*m_pHeightAsian, m_aInitial.fHeightAsian);
    a.fHeightComplex = points(*m_pHeightComplex, m_aInitial.fHeightComplex);
    a.bBoldAsian = m_aScriptStyles[STYLE_BOLD_ASIAN]->IsChecked();
    a.bItalicAsian = m_aScriptStyles[STYLE_ITALIC_ASIAN]->IsChecked();
    a.bBoldComplex = m_aScriptStyles[STYLE_BOLD_COMPLEX]->IsChecked();
    a.bItalicComplex = m_aScriptStyles[STYLE_ITALIC_COMPLEX]->IsChecked();
    // The brackets are not trimmed, unlike the font names, so a single blank counts as a bracket.
    a.sTwoLinesBefore = m_aScriptFields[FIELD_BEFORE]->GetText();
    a.sTwoLinesAfter = m_aScriptFields[FIELD_AFTER]->GetText();
    a.sFontNameAsian = m_aScriptFields[FIELD_FONT_ASIAN]->GetText().trim();
    a.sFontNameComplex = m_aScriptFields[FIELD_FONT_COMPLEX]->GetText().trim();
    // The length is counted in UTF-16 units. Empty brackets are allowed.
    if (a.sTwoLinesBefore.getLength() > 1 || a.sTwoLinesAfter.getLength() > 1)
        return u"The brackets of two lines in one are one character each.";
    // Ties each language field to the setting it edits, so the three scripts share one set of
    // rules below.
    const std::pair<ScriptField, com::tav::quor::lang::Locale CharacterSettings::*> aLocales[] = {
        {FIELD_LANGUAGE, &CharacterSettings::aLocale},
        {FIELD_LANGUAGE_ASIAN, &CharacterSettings::aLocaleAsian},
        {FIELD_LANGUAGE_COMPLEX, &CharacterSettings::aLocaleComplex}};
    for (const auto& [eField, pLocale] : aLocales)
    {
        // For an opening locale of "en-GB" with a variant, leaving "en-GB" in the field keeps the
        // variant, while typing "en-US" goes through the parser and gives a locale without one.
        const OUString aText = m_aScriptFields[eField]->GetText().trim();
        // An empty field, or the text it opened with, keeps the locale as it was.
        if (aText.isEmpty() || aText == localeText(m_aInitial.*pLocale))
            a.*pLocale = m_aInitial.*pLocale;
        else if (!parseLocaleText(aText, a.*pLocale))
            return u"A language is written as its code with the country's, as en or en-GB.";
    }
    return OUString();
}

// The vector holds pointers, so the returned reference stays good when later labels make it grow.
// The labels live as long as the dialog.
FixedText& ORptCharDialog::label(const char16_t* pText)
{
    m_aLabels.push_back(std::make_unique<FixedText>(this));
    m_aLabels.back()->SetText(pText);
    return *m_aLabels.back();
}

// Collects the controls into a fresh set of settings, checks them, and shows the outcome in the
// status line. On failure rSettings keeps its old content. It can be called repeatedly: OnOK uses
// it as a check, and runCharacterDialog calls it again for the result.
bool ORptCharDialog::getSettings(CharacterSettings& rSettings)
{
    CharacterSettings a;
    a.sFontName = m_pFontName->GetText().trim();
    m_pHeight->Reformat();
    a.fHeight = static_cast<float>(m_pHeight->GetValue());
    a.bBold = m_pBold->IsChecked();
    a.bItalic = m_pItalic->IsChecked();
    a.nAdjust = listValue(*m_pAdjust, g_aAdjusts, m_aInitial.nAdjust);
    a.nVerticalAlign = listValue(*m_pVertical, g_aVerticals, m_aInitial.nVerticalAlign);
    // Reads the lists back through the same table that filled them, each into its own setting by
    // the member pointer.
    for (size_t i = 0; i < m_aEffects.size(); ++i)
        a.*g_aEffectRows[i].pValue = listValue(*m_aEffects[i], g_aEffectRows[i].aChoices,
                                               m_aInitial.*g_aEffectRows[i].pValue);
    // The comparison below needs the value after any typed text has been taken in.
    m_pSpacing->Reformat();
    // Unchanged, the spacing keeps its exact value (points round it).
    a.nSpacing = m_pSpacing->GetValue() == spacingTenths(m_aInitial.nSpacing)
                     ? m_aInitial.nSpacing
                     : spacingOfTenths(m_pSpacing->GetValue());
    a.bShadowed = m_pShadowed->IsChecked();
    a.bContoured = m_pContoured->IsChecked();
    a.bAutoKerning = m_pAutoKerning->IsChecked();
    a.bHidden = m_pHidden->IsChecked();
    // An empty font name is the control's default font, as a new control has it.
    m_sStatus = readScriptRows(a);
    // The colour is checked after the script rows, so with errors in both the message is about the
    // script rows.
    if (m_sStatus.isEmpty() && !parseColorText(m_pColor->GetText(), a.nColor))
        m_sStatus = u"The font colour is written #RRGGBB, as #1A2B3C.";
    // Set on success too, which clears the message of an earlier failed try.
    m_pStatusLine->SetText(m_sStatus);
    if (!m_sStatus.isEmpty())
        return false;
    // Assigned as a whole after every check has passed, so the caller does not see half-read
    // settings.
    rSettings = a;
    return true;
}

// Opens the dialog on the first format's settings and applies what was changed to every format
// given. The result is true when the user confirmed with valid input, even if nothing differs and
// nothing is written; false means no format was touched.
bool runCharacterDialog(Window* pParent,
                        const std::vector<orv::Reference<report::XReportControlFormat>>& rFormats,
                        QfxUndoManager* pUndo)
{
    // All formats are tested before the dialog opens, since writeCharacterSettings uses each
    // without a null test.
    if (!pParent || rFormats.empty() ||
        std::any_of(rFormats.begin(), rFormats.end(), [](const auto& x) { return !x.is(); }))
        return false;
    // Stays unchanged as the base of comparison for all the controls. If the first is bold and the
    // user changes just the colour, a second, non-bold control gets the colour and remains
    // non-bold.
    const CharacterSettings aOld = readCharacterSettings(rFormats.front());
    ORptCharDialog aDialog(pParent, aOld);
    CharacterSettings aNew;
    // The dialog object outlives Execute, so its fields can still be read here.
    if (aDialog.Execute() != RET_OK || !aDialog.getSettings(aNew))
        return false;
    // Groups the changes to all the controls under one undo entry. It is opened after the dialog
    // was confirmed, so cancelling leaves no empty entry, and each opening needs the matching
    // LeaveListAction below. Without an undo manager the changes are made all the same.
    if (pUndo)
        pUndo->EnterListAction(OUString(u"Change Font"), OUString());
    // What the dialog changed goes to each control; what it left keeps each one's own.
    for (const auto& xFormat : rFormats)
        writeCharacterSettings(xFormat, aOld, aNew);
    if (pUndo)
        pUndo->LeaveListAction();
    return true;
}

// Closes the dialog when the input is valid. Otherwise it stays open, with the reason in the
// status line from getSettings, so the user can correct the field.
IMPL_LINK_NOARG(ORptCharDialog, OnOK)
{
    // Filled just to run the checks; the values are dropped here and read anew after the dialog
    // has closed.
    CharacterSettings a;
    if (getSettings(a))
        EndDialog(RET_OK);
    return 0;
}
} // namespace rptui
