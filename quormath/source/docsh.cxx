#include <docsh.hxx>

#include <mathmodel.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>
#include <symbol.hxx>

#include <appframe/printer.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itemset.hxx>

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
    mpModel = std::make_unique<QmModel>(this);
}

QmDocShell::~QmDocShell()
{
    EndListeningAll();
    mpModel->ReleaseDocShell();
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

void QmDocShell::SetFormulaText(const rtl::OUString& rText)
{
    if (rText == maFormulaText)
        return;
    {
        ModifiedSwitchOff aOff(*this);
        maFormulaText = rText;
        mbFormulaLaidOut = false;
        ParseFormula();
        if (IsEmbedded())
            RefreshLayout();
    }
    SetModified(true);
}

void QmDocShell::ParseFormula()
{
    mpTree.reset();
    mpTree = maParser.ParseFormula(maFormulaText);
    ++mnModifyCount;
    mbFormulaLaidOut = false;
}

void QmDocShell::LayOutFormula()
{
    if (mbFormulaLaidOut || !mpTree)
        return;
    OutputDevice* pDev = GetFormattingPrinter();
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
    mpTree->LayOut(*pDev, maFormat);
    mbFormulaLaidOut = true;
}

void QmDocShell::DrawFormula(OutputDevice& rDev, Point& rPos)
{
    if (!mpTree)
        ParseFormula();
    LayOutFormula();
    rPos.X() += maFormat.GetDistance(DIS_LEFTSPACE);
    rPos.Y() += maFormat.GetDistance(DIS_TOPSPACE);
    mpTree->Paint(rDev, rPos);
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
}

void QmDocShell::ApplyFormat(const QmFormat& rFormat)
{
    maFormat = rFormat;
    mbFormulaLaidOut = false;
    SetModified(true);
}

QfxPrinter* QmDocShell::GetFormattingPrinter()
{
    if (IsEmbedded())
        return mpLentPrinter;
    if (!mpPrinter)
    {
        mpPrinter = std::make_unique<QfxPrinter>(std::make_unique<QfxAllItemSet>(maItemPool));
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
