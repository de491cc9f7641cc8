// The database tree with a check box in front of every entry: checking an entry checks its
// whole sub-tree and the other selected entries with theirs, and an entry with children shows
// checked, unchecked or mixed according to them.

#pragma once

#include <control/dbtreelistbox.hxx>

#include <memory>

namespace dared
{

class OMarkableTreeListBox : public DBTreeListBox
{
public:
    OMarkableTreeListBox(Window* pParent,
                         const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                         WinBits nWinStyle = WB_TABSTOP | WB_BORDER);
    ~OMarkableTreeListBox() override;

    void KeyInput(const KeyEvent& rKEvt) override;
    void Paint(const Rectangle& rRect) override;
    void CheckButtonHdl() override;
    /** Called with the control after the user changed a check box. */
    void SetCheckHandler(const Link& rHdl) { m_aCheckButtonHandler = rHdl; }

    /** Gives the entry's state to its sub-tree (and, when selected, to every selected entry
        with its sub-tree), then settles the states of the entries with children. */
    virtual void propagateCheckState(QvLBoxEntry* pEntry);
    /** Settles the states of the entries with children from their children's. */
    void RecomputeCheckStates();

private:
    void checkSubTree(QvLBoxEntry* pEntry, QvButtonState eState);
    QvButtonState implDetermineState(QvLBoxEntry* pEntry);

    std::unique_ptr<QvLBoxButtonData> m_pCheckButton;
    Link m_aCheckButtonHandler;
};

} // namespace dared
