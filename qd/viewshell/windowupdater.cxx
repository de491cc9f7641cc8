#include <viewshell/windowupdater.hxx>

#include <algorithm>

#include <docmodel/drawdoc.hxx>

#include <guikit/window.hxx>
#include <itemstore/hint.hxx>

namespace qd
{
WindowUpdater::WindowUpdater()
{
    StartListening(m_aCTLOptions);
}

WindowUpdater::~WindowUpdater()
{
    EndListening(m_aCTLOptions);
}

void WindowUpdater::RegisterWindow(::Window* pWindow)
{
    if (!pWindow || std::find(m_aWindows.begin(), m_aWindows.end(), pWindow) != m_aWindows.end())
        return;
    Update(pWindow);
    m_aWindows.push_back(pWindow);
}

void WindowUpdater::UnregisterWindow(::Window* pWindow)
{
    m_aWindows.erase(std::remove(m_aWindows.begin(), m_aWindows.end(), pWindow), m_aWindows.end());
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
    switch (m_aCTLOptions.GetCTLTextNumerals())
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
    for (::Window* pWindow : m_aWindows)
        Update(pWindow);
    if (m_pDocument)
        m_pDocument->ReformatAllTextObjects();
    for (::Window* pWindow : m_aWindows)
        pWindow->Invalidate();
}
} // namespace qd
