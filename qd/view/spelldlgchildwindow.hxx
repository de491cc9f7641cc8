// The spelling dialog's child window of the presentation views: it keeps the spelling run's
// outliner, its own one in the drawing views, the document's borrowed in the outline view,
// and hands the dialog the run's sentences.
#pragma once

#include <slots/qdconstants.hxx>

#include <shapekit/spelldlgchildwindow.hxx>

class QfxModule;
class QfxRequest;
class QfxViewFrame;

namespace qd
{
class Outliner;

class SpellDialogChildWindow : public qvx::SpellDialogChildWindow
{
public:
    static constexpr sal_uInt16 ID = SID_SPELL_DIALOG;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);
    /** The view shells' ".orv:SpellDialog": the request's bool shows or hides the dialog,
        without one it is toggled. */
    static void Switch(QfxViewFrame& rFrame, const QfxRequest& rReq);

    SpellDialogChildWindow(::Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                           QfxChildWinInfo* pInfo);
    ~SpellDialogChildWindow() override;

    /** The run's outliner; null without a draw or outline view. */
    Outliner* GetOutliner() const { return mpOutliner; }

protected:
    qvx::SpellPortions GetNextWrongSentence() override;
    void ApplyChangedSentence(const qvx::SpellPortions& rSentence) override;

private:
    /** Makes or borrows the outliner that fits the main view shell, ending one that no
        longer fits. */
    void provideOutliner();

    Outliner* mpOutliner = nullptr;
    bool mbOwnOutliner = false;
};
} // namespace qd
