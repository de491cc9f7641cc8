// The character dialog over a report control's format.
#include <dlg/chardialog.hxx>

#include <dlg/choicelist.hxx>

#include <uitools/undo.hxx>

#include <com/tav/quor/awt/FontSlant.hxx>
#include <com/tav/quor/awt/FontWeight.hxx>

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
const sal_Int64 MAX_HEIGHT = 999;
const long CHAR_FIELD_X = 140;
const long CHAR_FIELD_WIDTH = 200;
const long CHAR_ROW_STEP = 30;
// The second column, with the effects.
const long EFFECT_X = CHAR_FIELD_X + CHAR_FIELD_WIDTH + 20;
// Character spacing: the field shows tenths of a point, from -10 pt to 100 pt.
const sal_Int64 MIN_SPACING = -100;
const sal_Int64 MAX_SPACING = 1000;
// A raised or lowered position: 33 % of the font's height up or down, at 58 % of its size.
const sal_Int16 ESCAPEMENT = 33;
const sal_Int8 ESCAPEMENT_HEIGHT = 58;
const sal_Int8 FULL_HEIGHT = 100;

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
                                   {u"Subscript", POSITION_SUBSCRIPT}};

const struct EffectRow
{
    const char16_t* pLabel;
    std::span<const ListChoice> aChoices;
    sal_Int16 CharacterSettings::*pValue;
} g_aEffectRows[] = {
    {u"Underline:", g_aUnderlines, &CharacterSettings::nUnderline},
    {u"Strikethrough:", g_aStrikeouts, &CharacterSettings::nStrikeout},
    {u"Case:", g_aCaseMaps, &CharacterSettings::nCaseMap},
    {u"Relief:", g_aReliefs, &CharacterSettings::nRelief},
    {u"Emphasis:", g_aEmphases, &CharacterSettings::nEmphasis},
    {u"Position:", g_aPositions, &CharacterSettings::nPosition},
};

// 1/100 mm and tenths of a point.
sal_Int64 spacingTenths(sal_Int16 nSpacing)
{
    return std::lround(nSpacing * 720.0 / 2540.0);
}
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

OUString colorText(sal_Int32 nColor)
{
    OUString a = OUString::number(static_cast<sal_Int64>(nColor & 0xFFFFFF), 16).toAsciiUpperCase();
    while (a.getLength() < 6)
        a = u"0" + a;
    return u"#" + a;
}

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
        n = n * 16 + nDigit;
    }
    rColor = n;
    return true;
}

CharacterSettings readCharacterSettings(const orv::Reference<report::XReportControlFormat>& xFormat)
{
    CharacterSettings a;
    if (!xFormat.is())
        return a;
    a.sFontName = xFormat->getCharFontName();
    a.fHeight = xFormat->getCharHeight();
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
    a.nPosition = nEscapement > 0   ? POSITION_SUPERSCRIPT
                  : nEscapement < 0 ? POSITION_SUBSCRIPT
                                    : POSITION_NORMAL;
    a.nSpacing = xFormat->getCharKerning();
    a.bShadowed = xFormat->getCharShadowed();
    a.bContoured = xFormat->getCharContoured();
    a.bAutoKerning = xFormat->getCharAutoKerning();
    a.bHidden = xFormat->getCharHidden();
    return a;
}

void writeCharacterSettings(const orv::Reference<report::XReportControlFormat>& xFormat,
                            const CharacterSettings& rOld, const CharacterSettings& rNew)
{
    if (rNew.sFontName != rOld.sFontName)
        xFormat->setCharFontName(rNew.sFontName);
    if (rNew.fHeight != rOld.fHeight)
        xFormat->setCharHeight(rNew.fHeight);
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
}

ORptCharDialog::ORptCharDialog(Window* pParent, const CharacterSettings& rSettings)
    : ModalDialog(pParent), m_pFontName(std::make_unique<Edit>(this)),
      m_pHeight(std::make_unique<NumericField>(this)), m_pBold(std::make_unique<CheckBox>(this)),
      m_pItalic(std::make_unique<CheckBox>(this)), m_pColor(std::make_unique<Edit>(this)),
      m_pAdjust(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pVertical(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pSpacing(std::make_unique<NumericField>(this)),
      m_pShadowed(std::make_unique<CheckBox>(this)), m_pContoured(std::make_unique<CheckBox>(this)),
      m_pAutoKerning(std::make_unique<CheckBox>(this)), m_pHidden(std::make_unique<CheckBox>(this)),
      m_aInitial(rSettings), m_pStatusLine(std::make_unique<FixedText>(this)),
      m_pOK(std::make_unique<OKButton>(this)), m_pCancel(std::make_unique<CancelButton>(this))
{
    SetText(u"Character");
    m_pFontName->SetText(rSettings.sFontName);
    m_pHeight->SetMin(MIN_HEIGHT);
    m_pHeight->SetMax(MAX_HEIGHT);
    m_pHeight->SetValue(static_cast<sal_Int64>(std::lround(rSettings.fHeight)));
    m_pBold->SetText(u"Bold");
    m_pBold->Check(rSettings.bBold);
    m_pItalic->SetText(u"Italic");
    m_pItalic->Check(rSettings.bItalic);
    m_pColor->SetText(colorText(rSettings.nColor));
    fillList(*m_pAdjust, g_aAdjusts, rSettings.nAdjust);
    fillList(*m_pVertical, g_aVerticals, rSettings.nVerticalAlign);
    for (const EffectRow& r : g_aEffectRows)
    {
        m_aEffects.push_back(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP));
        fillList(*m_aEffects.back(), r.aChoices, rSettings.*r.pValue);
    }
    m_pSpacing->SetDecimalDigits(1);
    m_pSpacing->SetMin(MIN_SPACING);
    m_pSpacing->SetMax(MAX_SPACING);
    m_pSpacing->SetValue(spacingTenths(rSettings.nSpacing));
    const struct
    {
        CheckBox* pBox;
        const char16_t* pText;
        bool bChecked;
    } aChecks[] = {{m_pShadowed.get(), u"Shadow", rSettings.bShadowed},
                   {m_pContoured.get(), u"Outline", rSettings.bContoured},
                   {m_pAutoKerning.get(), u"Pair kerning", rSettings.bAutoKerning},
                   {m_pHidden.get(), u"Hidden", rSettings.bHidden}};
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
    for (const auto& r : aRows)
    {
        placeCharControl(label(r.pLabel), 10, nY, CHAR_FIELD_X - 20);
        placeCharControl(*r.pField, CHAR_FIELD_X, nY, CHAR_FIELD_WIDTH);
        nY += CHAR_ROW_STEP;
    }
    // The effects beside, their four switches below the font's rows.
    long nEffectY = 10;
    for (size_t i = 0; i < m_aEffects.size(); ++i, nEffectY += CHAR_ROW_STEP)
    {
        placeCharControl(label(g_aEffectRows[i].pLabel), EFFECT_X, nEffectY, CHAR_FIELD_X - 20);
        placeCharControl(*m_aEffects[i], EFFECT_X + CHAR_FIELD_X - 10, nEffectY, CHAR_FIELD_WIDTH);
    }
    placeCharControl(label(u"Spacing (pt):"), EFFECT_X, nEffectY, CHAR_FIELD_X - 20);
    placeCharControl(*m_pSpacing, EFFECT_X + CHAR_FIELD_X - 10, nEffectY, CHAR_FIELD_WIDTH);
    for (size_t i = 0; i < std::size(aChecks); ++i)
        placeCharControl(*aChecks[i].pBox, i % 2 ? EFFECT_X : CHAR_FIELD_X,
                         nY + long(i / 2) * CHAR_ROW_STEP, CHAR_FIELD_WIDTH);
    nY += 2 * CHAR_ROW_STEP;
    const long nWidth = EFFECT_X + CHAR_FIELD_X - 10 + CHAR_FIELD_WIDTH + 10;
    placeCharControl(*m_pStatusLine, 10, nY, nWidth - 20, 36);
    placeCharControl(*m_pOK, nWidth - 200, nY + 44, 90, 26);
    placeCharControl(*m_pCancel, nWidth - 100, nY + 44, 90, 26);
    SetOutputSizePixel(Size(nWidth, nY + 80));
}

ORptCharDialog::~ORptCharDialog() = default;

FixedText& ORptCharDialog::label(const char16_t* pText)
{
    m_aLabels.push_back(std::make_unique<FixedText>(this));
    m_aLabels.back()->SetText(pText);
    return *m_aLabels.back();
}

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
    for (size_t i = 0; i < m_aEffects.size(); ++i)
        a.*g_aEffectRows[i].pValue = listValue(*m_aEffects[i], g_aEffectRows[i].aChoices,
                                               m_aInitial.*g_aEffectRows[i].pValue);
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
    m_sStatus = OUString();
    if (!parseColorText(m_pColor->GetText(), a.nColor))
        m_sStatus = u"The font colour is written #RRGGBB, as #1A2B3C.";
    m_pStatusLine->SetText(m_sStatus);
    if (!m_sStatus.isEmpty())
        return false;
    rSettings = a;
    return true;
}

bool runCharacterDialog(Window* pParent,
                        const orv::Reference<report::XReportControlFormat>& xFormat,
                        QfxUndoManager* pUndo)
{
    if (!pParent || !xFormat.is())
        return false;
    const CharacterSettings aOld = readCharacterSettings(xFormat);
    ORptCharDialog aDialog(pParent, aOld);
    CharacterSettings aNew;
    if (aDialog.Execute() != RET_OK || !aDialog.getSettings(aNew))
        return false;
    if (pUndo)
        pUndo->EnterListAction(OUString(u"Change Font"), OUString());
    writeCharacterSettings(xFormat, aOld, aNew);
    if (pUndo)
        pUndo->LeaveListAction();
    return true;
}

IMPL_LINK_NOARG(ORptCharDialog, OnOK)
{
    CharacterSettings a;
    if (getSettings(a))
        EndDialog(RET_OK);
    return 0;
}
} // namespace rptui
