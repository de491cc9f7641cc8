// The formula document shell: text, tree and format kept in step, laid out and drawn with neutral
// text layout.
#include <docsh.hxx>
#include <editwin.hxx>

#include <fmtaction.hxx>

#include <mathmodel.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>
#include <symbol.hxx>
#include <view.hxx>

#include <appframe/docfac.hxx>
#include <appframe/printer.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/outdevstate.hxx>
#include <rtl/ustrbuf.hxx>
#include <shapekit/editeng.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/textitems.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itemset.hxx>
#include <office/resource.hxx>
#include <shapekit/editeng.hxx>

namespace
{
// Turns the document's set-modified switch off for a scope and back on when it was on.
class ModifiedSwitchOff
{
public:
    explicit ModifiedSwitchOff(QmDocShell& rShell)
        : mrShell(rShell), mbWasOn(rShell.IsEnableSetModified())
    {
        if (mbWasOn)
            mrShell.EnableSetModified(false);
    }
    ~ModifiedSwitchOff()
    {
        if (mbWasOn)
            mrShell.EnableSetModified(true);
    }

private:
    QmDocShell& mrShell;
    bool mbWasOn;
};

// The formula view of the current frame, or null.
QmViewShell* activeFormulaView()
{
    QfxViewFrame* pFrame = QfxViewFrame::Current();
    return pFrame ? PtrCast<QmViewShell>(pFrame->GetViewShell()) : nullptr;
}

// The formula is laid out and drawn left to right with Western digits whatever the device is
// set to; the device's own settings come back at the end of the scope.
class NeutralTextLayout
{
public:
    explicit NeutralTextLayout(OutputDevice& rDev)
        : mrDev(rDev), mnLayoutMode(rDev.GetLayoutMode()), mnDigitLanguage(rDev.GetDigitLanguage())
    {
        rDev.SetLayoutMode(0);
        rDev.SetDigitLanguage(LANGUAGE_ENGLISH_NEUTRAL);
    }
    ~NeutralTextLayout()
    {
        mrDev.SetLayoutMode(mnLayoutMode);
        mrDev.SetDigitLanguage(mnDigitLanguage);
    }

private:
    static constexpr LanguageType LANGUAGE_ENGLISH_NEUTRAL = 9;
    OutputDevice& mrDev;
    sal_uInt32 mnLayoutMode;
    LanguageType mnDigitLanguage;
};
} // namespace

QmDocShell::QmDocShell(QmSymSetManager& rSymbols, CreateMode eMode, const QmFormat& rStandardFormat)
    : mrSymbols(rSymbols), meCreateMode(eMode), maFormat(rStandardFormat),
      maItemPool(rtl::OUString(u"QmDocShell"), QM_PRINT_ITEM_FIRST, QM_PRINT_ITEM_LAST, nullptr)
{
    SetUndoManager(&maUndoManager);
    SetPool(&maItemPool);
    StartListening(maFormat);
    if (QmModule* pModule = QmModule::Get())
        StartListening(pModule->Configuration());
    mpModel = new QmModel(this);
    SetBaseModel(mpModel);
}

QmDocShell::~QmDocShell()
{
    EndListeningAll();
    // Before the shell's parts go, the model stops reaching them.
    mpModel->ObjectShellGone();
}

void QmDocShell::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
    if (!pSimple || pSimple->GetId() != QM_HINT_FORMATCHANGED)
        return;
    ++mnModifyCount;
    mbFormulaLaidOut = false;
    RefreshLayout();
}

EditEngine& QmDocShell::GetEditEngine()
{
    return GetTextEngine();
}

void QmDocShell::SetFormulaText(const rtl::OUString& rText)
{
    if (rText == maFormulaText)
        return;
    // The command text follows unless the user is editing it.
    if (mpTextEngine && !mpTextEngine->IsModified() && mpTextEngine->GetText() != rText)
    {
        mpTextEngine->SetText(rText);
        mpTextEngine->ClearModifyFlag();
    }
    {
        ModifiedSwitchOff aOff(*this);
        maFormulaText = rText;
        mbFormulaLaidOut = false;
        ParseFormula();
        if (QmViewShell* pView = activeFormulaView())
        {
            pView->GetViewFrame()->GetBindings().Invalidate(QM_SID_TEXT);
            if (!IsEmbedded())
                pView->GetGraphicWindow().Invalidate();
        }
        if (IsEmbedded())
            RefreshLayout();
    }
    SetModified(true);
}

namespace
{
// The word delimiters of the formula language for the command window.
constexpr char16_t FORMULA_WORD_DELIMITERS[] = u" .=+-*/(){}[];\"";
} // namespace

void QmDocShell::SetTextEngineDefaults(QfxItemPool& rPool)
{
    // The office's linguistic configuration is not here: the fallback languages of each script
    // stand for the configured ones.
    const struct
    {
        LanguageType eLanguage;
        sal_uInt16 nFontType;
        sal_uInt16 nFontWhich;
        sal_uInt16 nHeightWhich;
    } aRows[] = {
        {LanguageType(1033), DEFAULTFONT_FIXED, EE_CHAR_FONTINFO, EE_CHAR_FONTHEIGHT},
        {LanguageType(1041), DEFAULTFONT_CJK_TEXT, EE_CHAR_FONTINFO_CJK, EE_CHAR_FONTHEIGHT_CJK},
        {LanguageType(1025), DEFAULTFONT_CTL_TEXT, EE_CHAR_FONTINFO_CTL, EE_CHAR_FONTHEIGHT_CTL},
    };
    const long nHeight =
        OutputDevice::GetDefaultDevice()->LogicToPixel(Size(0, 11), MapMode(MAP_POINT)).Height();
    for (const auto& r : aRows)
    {
        const Font aFont =
            OutputDevice::GetDefaultFont(r.nFontType, r.eLanguage, DEFAULTFONT_FLAGS_ONLYONE);
        rPool.SetPoolDefaultItem(QvxFontItem(aFont, r.nFontWhich));
        rPool.SetPoolDefaultItem(QvxFontHeightItem(sal_uInt32(nHeight), 100, r.nHeightWhich));
    }
}

QfxItemPool& QmDocShell::GetTextEnginePool()
{
    if (!mpTextEnginePool)
        GetTextEngine();
    return *mpTextEnginePool;
}

EditEngine& QmDocShell::GetTextEngine()
{
    if (mpTextEngine)
        return *mpTextEngine;
    mpTextEnginePool = std::make_unique<EditEngineItemPool>();
    SetTextEngineDefaults(*mpTextEnginePool);
    mpTextEngine = std::make_unique<EditEngine>(mpTextEnginePool.get());
    mpTextEngine->EnableUndo(true);
    mpTextEngine->SetDefTab(
        sal_uInt16(OutputDevice::GetDefaultDevice()->GetTextWidth(rtl::OUString(u"XXXX"))));
    mpTextEngine->SetControlWord((mpTextEngine->GetControlWord() & ~sal_uInt32(0x10 | 0x40)) |
                                 0x20);
    mpTextEngine->SetWordDelimiters(FORMULA_WORD_DELIMITERS);
    mpTextEngine->SetPaperSize(Size(800, 0));
    if (!maFormulaText.isEmpty())
        mpTextEngine->SetText(maFormulaText);
    mpTextEngine->ClearModifyFlag();
    return *mpTextEngine;
}

void QmDocShell::ChangeFormulaText(const rtl::OUString& rText)
{
    if (rText == maFormulaText)
        return;
    maUndoManager.AddUndoAction(new QmTextAction(this, maFormulaText, rText));
    SetFormulaText(rText);
}

void QmDocShell::RestoreFormulaText(const rtl::OUString& rText)
{
    // The command window shows the restored text even while it holds edits of its own: they
    // were taken over as an undo step before the undo ran.
    if (mpTextEngine && mpTextEngine->GetText() != rText)
    {
        mpTextEngine->SetText(rText);
        mpTextEngine->ClearModifyFlag();
        // The engine tells no window of a new text: the command window shows it again.
        if (QmViewShell* pView = activeFormulaView())
            if (QmEditWindow* pEdit = pView->GetEditWindow())
                pEdit->Invalidate();
    }
    SetFormulaText(rText);
}

bool QmDocShell::HasPendingEditText() const
{
    return mpTextEngine && mpTextEngine->IsModified() && mpTextEngine->GetText() != maFormulaText;
}

void QmDocShell::TakeOverEditText()
{
    if (!mpTextEngine || !mpTextEngine->IsModified())
        return;
    const rtl::OUString aText = mpTextEngine->GetText();
    if (aText != maFormulaText)
        ChangeFormulaText(aText);
}

bool QmDocShell::ReplaceControlChars()
{
    if (!mpTextEngine)
        return false;
    const rtl::OUString aText = mpTextEngine->GetText();
    // Only a text engine that holds the document's text may replace it: a text set through the
    // model or a filter while the command window shows an older one is not thrown away.
    if (aText != maFormulaText)
        return false;
    rtl::OUStringBuffer aBuf(aText);
    bool bReplaced = false;
    for (sal_Int32 i = 0; i < aBuf.getLength(); ++i)
    {
        const sal_Unicode c = aBuf[i];
        if (c < 32 && c != 9 && c != 10 && c != 13)
        {
            aBuf[i] = ' ';
            bReplaced = true;
        }
    }
    if (bReplaced)
        maFormulaText = aBuf.makeStringAndClear();
    return bReplaced;
}

void QmDocShell::ParseFormula()
{
    mpTree.reset();
    ReplaceControlChars();
    mpTree = maParser.ParseFormula(maFormulaText);
    ++mnModifyCount;
    mbFormulaLaidOut = false;
}

void QmDocShell::LayOutFormula()
{
    if (mbFormulaLaidOut || !mpTree)
        return;
    OutputDevice* pDev = GetReferenceDevice();
    if (!pDev && QmModule::Get())
        pDev = &QmModule::Get()->ScratchDevice();
    if (!pDev)
    {
        // Without the module (a document made outside the office) a device of its own.
        if (!mpScratchDevice)
            mpScratchDevice = std::make_unique<VirtualDevice>();
        mpScratchDevice->SetMapMode(MapMode(MAP_100TH_MM));
        pDev = mpScratchDevice.get();
    }
    mpTree->ApplyFormat(maFormat, &mrSymbols);
    {
        NeutralTextLayout aNeutral(*pDev);
        mpTree->LayOut(*pDev, maFormat);
    }
    mbFormulaLaidOut = true;
    maAccessibilityText = rtl::OUString();
}

void QmDocShell::DrawFormula(OutputDevice& rDev, Point& rPos)
{
    if (!mpTree)
        ParseFormula();
    LayOutFormula();
    rPos.X() += maFormat.GetDistance(DIS_LEFTSPACE);
    rPos.Y() += maFormat.GetDistance(DIS_TOPSPACE);
    // On a dark window the formula keeps its own colours (no high-contrast draw mode).
    const sal_uInt32 nDrawMode = rDev.GetDrawMode();
    if (rDev.GetOutDevType() == OUTDEV_WINDOW &&
        static_cast<Window&>(rDev).GetDisplayBackground().GetColor().IsDark())
        rDev.SetDrawMode(0);
    {
        NeutralTextLayout aNeutral(rDev);
        mpTree->Paint(rDev, rPos);
    }
    rDev.SetDrawMode(nDrawMode);
}

Size QmDocShell::GetFormulaSize()
{
    if (!mpTree)
        ParseFormula();
    if (!mpTree)
        return Size(0, 0);
    LayOutFormula();
    Size aSize(mpTree->GetWidth(), mpTree->GetHeight());
    aSize.Width() += maFormat.GetDistance(DIS_LEFTSPACE) + maFormat.GetDistance(DIS_RIGHTSPACE);
    aSize.Height() += maFormat.GetDistance(DIS_TOPSPACE) + maFormat.GetDistance(DIS_BOTTOMSPACE);
    if (mpTree->GetWidth() == 0)
        aSize.Width() = 2000;
    if (mpTree->GetHeight() == 0)
        aSize.Height() = 1000;
    return aSize;
}

void QmDocShell::RefreshLayout()
{
    ModifiedSwitchOff aOff(*this);
    mbFormulaLaidOut = false;
    const Size aSize = GetFormulaSize();
    maVisArea.SetSize(aSize);
    if (QmViewShell* pView = activeFormulaView())
        pView->GetGraphicWindow().Invalidate();
}

void QmDocShell::ApplyFormat(const QmFormat& rFormat)
{
    maFormat = rFormat;
    mbFormulaLaidOut = false;
    if (QmViewShell* pView = activeFormulaView())
        pView->GetViewFrame()->GetBindings().Invalidate(QM_SID_GRAPHIC);
    SetModified(true);
}

QfxPrinter* QmDocShell::GetFormattingPrinter()
{
    if (IsEmbedded())
        return mpLentPrinter ? mpLentPrinter : mpBorrowedPrinter;
    if (!mpPrinter)
    {
        // The print options travel with the printer: the print dialog shows and changes them
        // there, and the view hands them back to the configuration.
        auto pOptions = std::make_unique<QfxItemSet>(
            maItemPool,
            std::initializer_list<sal_uInt16>{QM_ITEM_PRINTTITLE, QM_ITEM_PRINTZOOM,
                                              QM_ITEM_NOSPACESRIGHT, QM_ITEM_NOSPACESRIGHT});
        if (QmModule* pMod = QmModule::Get())
            pMod->Configuration().FillOptionItems(*pOptions);
        mpPrinter = std::make_unique<QfxPrinter>(std::move(pOptions));
        mpPrinter->SetMapMode(MapMode(MAP_100TH_MM));
    }
    return mpPrinter.get();
}

void QmDocShell::AdoptPrinter(std::unique_ptr<QfxPrinter> pPrinter)
{
    mpPrinter = std::move(pPrinter);
    if (mpPrinter)
        mpPrinter->SetMapMode(MapMode(MAP_100TH_MM));
    mbFormulaLaidOut = false;
    RefreshLayout();
}

void QmDocShell::SetVisArea(const Rectangle& rRect)
{
    Rectangle aRect(Point(0, 0), rRect.GetSize());
    if (aRect.Right() == 0)
        aRect.Right() = 2000;
    if (aRect.Bottom() == 0)
        aRect.Bottom() = 1000;
    ModifiedSwitchOff aOff(*this);
    maVisArea = aRect;
}

void QmDocShell::SetModified(bool bModified)
{
    if (!mbEnableSetModified)
        return;
    QfxObjectShell::SetModified(bModified);
    Broadcast(QfxSimpleHint(QM_HINT_MODIFIED));
}

OutputDevice* QmDocShell::GetReferenceDevice()
{
    if (IsEmbedded() && mpLentRefDev)
        return mpLentRefDev;
    return GetFormattingPrinter();
}

void QmDocShell::OnDocumentPrinterChanged(QfxPrinter* pPrinter)
{
    mpBorrowedPrinter = pPrinter;
    mbFormulaLaidOut = false;
    const Size aOldSize = maVisArea.GetSize();
    RefreshLayout();
    if (aOldSize != maVisArea.GetSize() && !maFormulaText.isEmpty())
        SetModified(true);
    mpBorrowedPrinter = nullptr;
    // The next layout must not use a tree laid out on the printer that is gone.
    mbFormulaLaidOut = false;
}

QvGlobalName QmFormulaClassId()
{
    return QvGlobalName(0x078B7ABA, 0x54FC, 0x457F, 0x85, 0x51, 0x61, 0x47, 0xE7, 0x76, 0xA9, 0x97);
}

QfxObjectFactory& FormulaDocumentFactory()
{
    static QfxObjectFactory aFactory(QmFormulaClassId(), 1, rtl::OUString(u"qmath"));
    return aFactory;
}

void QmDocShell::FillClass(QvGlobalName* pClassName, sal_uInt32* pFormat, rtl::OUString*,
                           rtl::OUString* pFullTypeName, rtl::OUString* pShortTypeName,
                           sal_Int32 nFileFormat, bool bTemplate) const
{
    sal_uInt32 nFormat = 0;
    if (nFileFormat == QM_FILE_FORMAT_6200)
        nFormat = 114;
    else if (nFileFormat == QM_FILE_FORMAT_6800)
        nFormat = bTemplate ? 138 : 131;
    else
        return;
    office::ResourceManager& rTexts = office::getResourceManager();
    if (pClassName)
        *pClassName = QmFormulaClassId();
    if (pFormat)
        *pFormat = nFormat;
    if (pFullTypeName)
        *pFullTypeName = rTexts.getString("qm", 20821);
    if (pShortTypeName)
        *pShortTypeName = rTexts.getString("qm", 20808);
}

rtl::OUString QmDocShell::GetAccessibilityText()
{
    if (!mpTree)
        ParseFormula();
    LayOutFormula();
    if (maAccessibilityText.isEmpty() && mpTree)
    {
        rtl::OUStringBuffer aText;
        mpTree->AppendAccessibleText(aText);
        maAccessibilityText = aText.makeStringAndClear();
    }
    return maAccessibilityText;
}
