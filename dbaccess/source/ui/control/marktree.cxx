// The markable tree list box: the database tree with check boxes.
#include <control/marktree.hxx>

#include <guikit/event.hxx>

namespace dared
{

OMarkableTreeListBox::OMarkableTreeListBox(
    Window* pParent, const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
    WinBits nWinStyle)
    : DBTreeListBox(pParent, xORB, nWinStyle, false),
      m_pCheckButton(std::make_unique<QvLBoxButtonData>())
{
    EnableCheckButton(m_pCheckButton.get());
}

OMarkableTreeListBox::~OMarkableTreeListBox()
{
    EnableCheckButton(nullptr);
}

void OMarkableTreeListBox::Paint(const Rectangle& rRect)
{
    if (IsEnabled())
        return DBTreeListBox::Paint(rRect);
    const Font aOldFont = GetFont();
    Font aNewFont(aOldFont);
    aNewFont.SetColor(Color(guikit::look::DISABLED_TEXT));
    SetFont(aNewFont);
    DBTreeListBox::Paint(rRect);
    SetFont(aOldFont);
}

void OMarkableTreeListBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    QvLBoxEntry* pHdlEntry = GetHdlEntry();
    if (rCode.GetCode() != KEY_SPACE || rCode.IsShift() || rCode.IsMod1() || !pHdlEntry)
        return DBTreeListBox::KeyInput(rKEvt);
    SetCheckButtonState(pHdlEntry, GetCheckButtonState(pHdlEntry) == QV_BUTTON_CHECKED
                                       ? QV_BUTTON_UNCHECKED
                                       : QV_BUTTON_CHECKED);
    CheckButtonHdl();
}

void OMarkableTreeListBox::CheckButtonHdl()
{
    propagateCheckState(GetHdlEntry());
    if (m_aCheckButtonHandler.IsSet())
        m_aCheckButtonHandler.Call(this);
}

void OMarkableTreeListBox::checkSubTree(QvLBoxEntry* pEntry, QvButtonState eState)
{
    for (size_t i = 0; i < pEntry->GetChildCount(); ++i)
    {
        SetCheckButtonState(pEntry->GetChild(i), eState);
        checkSubTree(pEntry->GetChild(i), eState);
    }
}

QvButtonState OMarkableTreeListBox::implDetermineState(QvLBoxEntry* pEntry)
{
    if (pEntry->GetChildCount() == 0)
        return GetCheckButtonState(pEntry);
    size_t nChecked = 0;
    bool bMixed = false;
    for (size_t i = 0; i < pEntry->GetChildCount(); ++i)
    {
        // Every child is settled, even after one was found mixed.
        switch (implDetermineState(pEntry->GetChild(i)))
        {
        case QV_BUTTON_CHECKED:
            ++nChecked;
            break;
        case QV_BUTTON_TRISTATE:
            bMixed = true;
            break;
        case QV_BUTTON_UNCHECKED:
            break;
        }
    }
    QvButtonState eState = QV_BUTTON_TRISTATE;
    if (!bMixed && nChecked == 0)
        eState = QV_BUTTON_UNCHECKED;
    else if (!bMixed && nChecked == pEntry->GetChildCount())
        eState = QV_BUTTON_CHECKED;
    SetCheckButtonState(pEntry, eState);
    return eState;
}

void OMarkableTreeListBox::RecomputeCheckStates()
{
    for (QvLBoxEntry* p = GetEntry(nullptr, 0); p; p = NextSibling(p))
        implDetermineState(p);
}

void OMarkableTreeListBox::propagateCheckState(QvLBoxEntry* pEntry)
{
    if (!pEntry)
        return;
    const QvButtonState eState = GetCheckButtonState(pEntry);
    checkSubTree(pEntry, eState);
    if (IsSelected(pEntry))
        for (QvLBoxEntry* p = FirstSelected(); p; p = NextSelected(p))
        {
            SetCheckButtonState(p, eState);
            checkSubTree(p, eState);
        }
    for (QvLBoxEntry* p = GetEntry(nullptr, 0); p; p = NextSibling(p))
        implDetermineState(p);
}

} // namespace dared
