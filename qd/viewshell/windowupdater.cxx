// The window updater: windows registered, and the digit language of the complex-text-layout options
// applied to them on each change.

#include <viewshell/windowupdater.hxx>

#include <algorithm>

#include <docmodel/drawdoc.hxx>

#include <guikit/window.hxx>
#include <itemstore/hint.hxx>

namespace qd
{
// Keeps the digit language of registered windows in step with maCTLOptions, which it listens to
// from construction to destruction. Registration applies the current setting at once; later
// changes arrive in Notify and run through Update to UpdateWindow.
WindowUpdater::WindowUpdater()
{
    StartListening(maCTLOptions);
}

WindowUpdater::~WindowUpdater()
{
    EndListening(maCTLOptions);
}

void WindowUpdater::RegisterWindow(::Window* pWindow)
{
    if (!pWindow || std::find(maWindows.begin(), maWindows.end(), pWindow) != maWindows.end())
        return;
    Update(pWindow);
    maWindows.push_back(pWindow);
}

void WindowUpdater::UnregisterWindow(::Window* pWindow)
{
    // Windows are held as plain pointers that Notify dereferences, so each must be unregistered
    // before it is destroyed. An unknown pointer changes nothing.
    maWindows.erase(std::remove(maWindows.begin(), maWindows.end(), pWindow), maWindows.end());
}

void WindowUpdater::Update(OutputDevice* pDevice, QdDrawDocument* pDocument) const
{
    if (pDevice)
    {
        UpdateWindow(pDevice);
        if (pDocument)
            pDocument->ReformatAllTextObjects();
    }
}

void WindowUpdater::UpdateWindow(OutputDevice* pDevice) const
{
    if (!pDevice)
        return;
    LanguageType nLanguage = 0x0009; // English digits
    switch (maCTLOptions.GetCTLTextNumerals())
    {
    case QvtCTLOptions::NUMERALS_HINDI:
        nLanguage = 0x0401; // Arabic (Saudi Arabia): Hindi digits
        break;
    case QvtCTLOptions::NUMERALS_SYSTEM:
        nLanguage = 0; // the system's
        break;
    default:
        break;
    }
    pDevice->SetDigitLanguage(nLanguage);
}

void WindowUpdater::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
    if (!pSimple || pSimple->GetId() != QVT_HINT_CTLSETTINGSCHANGED)
        return;
    // No document is passed here, so the text is reformatted once below and not once per window.
    // Repainting comes last, when both digit language and layout are new.
    for (::Window* pWindow : maWindows)
        Update(pWindow);
    if (mpDocument)
        mpDocument->ReformatAllTextObjects();
    for (::Window* pWindow : maWindows)
        pWindow->Invalidate();
}
} // namespace qd
