// A mix-in for windows with a tool box: keeps its images in step with the symbol size and style.
#include <control/toolboxhelper.hxx>

#include <guikit/svapp.hxx>
#include <itemstore/miscoptions.hxx>

namespace dared
{

OToolBoxHelper::OToolBoxHelper() : m_bListening(true)
{
    QvtMiscOptions().AddListenerLink(LINK(this, OToolBoxHelper, ConfigOptionsChanged));
    Application::AddEventListener(LINK(this, OToolBoxHelper, SettingsChanged));
}

OToolBoxHelper::OToolBoxHelper(const OToolBoxHelper& rOther)
    : m_bIsHiContrast(rOther.m_bIsHiContrast), m_nSymbolsSize(rOther.m_nSymbolsSize),
      m_pToolBox(rOther.m_pToolBox)
{
}

OToolBoxHelper& OToolBoxHelper::operator=(const OToolBoxHelper& rOther)
{
    m_bIsHiContrast = rOther.m_bIsHiContrast;
    m_nSymbolsSize = rOther.m_nSymbolsSize;
    m_pToolBox = rOther.m_pToolBox;
    return *this;
}

OToolBoxHelper::~OToolBoxHelper()
{
    if (!m_bListening)
        return;
    QvtMiscOptions().RemoveListenerLink(LINK(this, OToolBoxHelper, ConfigOptionsChanged));
    Application::RemoveEventListener(LINK(this, OToolBoxHelper, SettingsChanged));
}

void OToolBoxHelper::setToolBox(ToolBox* pToolBox)
{
    const bool bFirst = m_pToolBox == nullptr;
    m_pToolBox = pToolBox;
    if (!m_pToolBox)
        return;
    ConfigOptionsChanged(nullptr);
    if (bFirst)
        AdjustToolBoxSize(m_pToolBox);
}

void OToolBoxHelper::checkImageList()
{
    if (!m_pToolBox)
        return;
    const sal_Int16 nCurSymbolsSize = QvtMiscOptions().GetCurrentSymbolsSize();
    const bool bDark = m_pToolBox->GetBackground().GetColor().IsDark();
    if (nCurSymbolsSize == m_nSymbolsSize && bDark == m_bIsHiContrast)
        return;
    m_nSymbolsSize = nCurSymbolsSize;
    m_bIsHiContrast = bDark;
    m_pToolBox->SetImageList(fetchImageList(m_nSymbolsSize, m_bIsHiContrast));
    const Size aOld = m_pToolBox->GetOutputSizePixel();
    AdjustToolBoxSize(m_pToolBox);
    const Size aNew = m_pToolBox->GetOutputSizePixel();
    onToolBoxSizeChanged(Size(aNew.Width() - aOld.Width(), aNew.Height() - aOld.Height()));
}

IMPL_LINK_NOARG(OToolBoxHelper, ConfigOptionsChanged)
{
    if (!m_pToolBox)
        return 0;
    checkImageList();
    const QvtMiscOptions aOptions;
    if (m_pToolBox->GetOutStyle() != sal_uInt16(aOptions.GetToolboxStyle()))
        m_pToolBox->SetOutStyle(sal_uInt16(aOptions.GetToolboxStyle()));
    return 0;
}

IMPL_LINK(OToolBoxHelper, SettingsChanged, VclWindowEvent*, pEvent)
{
    if (!m_pToolBox || !pEvent || pEvent->GetId() != VCLEVENT_APPLICATION_DATACHANGED)
        return 0;
    const auto* pData = static_cast<const DataChangedEvent*>(pEvent->GetData());
    if (pData &&
        (pData->GetType() == DATACHANGED_SETTINGS || pData->GetType() == DATACHANGED_DISPLAY) &&
        (pData->GetFlags() & SETTINGS_STYLE))
        checkImageList();
    return 0;
}

void OToolBoxHelper::AdjustToolBoxSize(ToolBox* pToolBox)
{
    const Size aCurrent = pToolBox->GetOutputSizePixel();
    Size aWanted = pToolBox->CalcWindowSizePixel(pToolBox->GetLineCount());
    if (aWanted.Width() == 0)
        aWanted.Width() = aCurrent.Width();
    else if (aWanted.Height() == 0)
        aWanted.Height() = aCurrent.Height();
    if ((aWanted.Width() && aWanted.Width() != aCurrent.Width()) ||
        (aWanted.Height() && aWanted.Height() != aCurrent.Height()))
    {
        pToolBox->SetOutputSizePixel(aWanted);
        pToolBox->Invalidate();
    }
}

} // namespace dared
