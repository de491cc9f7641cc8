// The character dialog over a report control's format.
#include <dlg/chardialog.hxx>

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

const struct
{
    const char16_t* pName;
    sal_Int16 nValue;
} g_aAdjusts[] = {{u"Left", ADJUST_LEFT}, {u"Center", ADJUST_CENTER}, {u"Right", ADJUST_RIGHT}},
  g_aVerticals[] = {{u"Standard", VERTICAL_STANDARD},
                    {u"Top", VERTICAL_TOP},
                    {u"Middle", VERTICAL_CENTER},
                    {u"Bottom", VERTICAL_BOTTOM}};

template <typename T> sal_uInt16 positionOf(const T& rTable, sal_Int16 nValue)
{
    for (size_t i = 0; i < std::size(rTable); ++i)
        if (rTable[i].nValue == nValue)
            return static_cast<sal_uInt16>(i);
    return 0;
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
}

ORptCharDialog::ORptCharDialog(Window* pParent, const CharacterSettings& rSettings)
    : ModalDialog(pParent), m_pFontName(std::make_unique<Edit>(this)),
      m_pHeight(std::make_unique<NumericField>(this)), m_pBold(std::make_unique<CheckBox>(this)),
      m_pItalic(std::make_unique<CheckBox>(this)), m_pColor(std::make_unique<Edit>(this)),
      m_pAdjust(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pVertical(std::make_unique<ListBox>(this, WB_DROPDOWN | WB_BORDER | WB_TABSTOP)),
      m_pStatusLine(std::make_unique<FixedText>(this)), m_pOK(std::make_unique<OKButton>(this)),
      m_pCancel(std::make_unique<CancelButton>(this))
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
    for (const auto& r : g_aAdjusts)
        m_pAdjust->InsertEntry(r.pName);
    m_pAdjust->SelectEntryPos(positionOf(g_aAdjusts, rSettings.nAdjust));
    for (const auto& r : g_aVerticals)
        m_pVertical->InsertEntry(r.pName);
    m_pVertical->SelectEntryPos(positionOf(g_aVerticals, rSettings.nVerticalAlign));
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
    placeCharControl(*m_pStatusLine, 10, nY, 330, 36);
    placeCharControl(*m_pOK, 150, nY + 44, 90, 26);
    placeCharControl(*m_pCancel, 250, nY + 44, 90, 26);
    SetOutputSizePixel(Size(CHAR_FIELD_X + CHAR_FIELD_WIDTH + 10, nY + 80));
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
    a.nAdjust =
        g_aAdjusts[std::min<size_t>(m_pAdjust->GetSelectEntryPos(), std::size(g_aAdjusts) - 1)]
            .nValue;
    a.nVerticalAlign = g_aVerticals[std::min<size_t>(m_pVertical->GetSelectEntryPos(),
                                                     std::size(g_aVerticals) - 1)]
                           .nValue;
    m_sStatus = OUString();
    if (a.sFontName.isEmpty())
        m_sStatus = u"A font name is needed.";
    else if (!parseColorText(m_pColor->GetText(), a.nColor))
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
