// The text object bar: the command shell above a view shell while text is edited in a drawing
// view or in the outline view. It formats the selected characters and paragraphs (font, weight,
// posture, lines, escapement, colour, alignment, spacing, direction), moves outline paragraphs
// up, down and between levels, switches bullets and the text frame's direction, and applies
// styles.
#pragma once

#include <appframe/shell.hxx>
#include <shapekit/editeng.hxx>

#include <memory>

class OutlinerParaObject;
class OutlinerView;
class QfxInterface;
class QfxItemSet;
class QfxModule;
class QfxRequest;
class QfxUndoManager;

namespace qd
{
class View;
class ViewShell;

class TextObjectBar : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    TextObjectBar(ViewShell* pViewShell, QfxItemPool& rItemPool, View* pView);
    ~TextObjectBar() override;

    static QfxInterface* GetStaticInterface();
    static void RegisterInterface(QfxModule* pModule);
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    void Execute(QfxRequest& rReq);
    void GetAttrState(QfxItemSet& rSet);

private:
    /** The view's open text, or in the outline view the one of the active window. */
    OutlinerView* getOutlinerView() const;
    void executeSlot(QfxRequest& rReq, OutlinerView* pOLV);
    /** Whether demoting may go on: asks first when a slide title over a picture is demoted. */
    bool confirmDemote(OutlinerView& rOLV) const;
    void executeTextDirection(sal_uInt16 nSlot);
    void executeParaSpace(bool bIncrease, OutlinerView* pOLV);
    /** Grow or Shrink through the text function, when the document shell offers a font list. */
    void executeGrowShrink(bool bGrow, OutlinerView* pOLV);
    /** One size step for each non-empty paragraph of the selection (all text without one). */
    void executeFontSizeStep(bool bIncrease, OutlinerView* pOLV);
    void executeStyleApply(QfxRequest& rReq);
    /** Every other command: the toggles and values of the attribute table, or the arguments. */
    void executeAttribute(QfxRequest& rReq);
    /** The preview protocol of a font list the user moves through, before a font or size is
        applied: false when nothing is to be applied. */
    bool beginFontPreview();
    /** The open text of a slide keeps no undo step of its own per change: a cancelled preview
        there puts back the text as it was when the preview began. */
    void undoPreviewSteps(QfxUndoManager& rUndo, sal_uInt16 nSteps);
    void rememberPreviewText();
    void restorePreviewText();
    /** After a preview step was applied: how many undo actions the preview has added. */
    void countFontPreview();
    /** The script of the keyboard's language where nothing is selected; 0 when it is unknown. */
    sal_uInt16 inputScriptType(const OutlinerView* pOLV) const;
    void putOutlineState(QfxItemSet& rSet, OutlinerView* pOLV) const;
    void putDrawViewState(QfxItemSet& rSet, const QfxItemSet& rAttrs, OutlinerView* pOLV) const;
    void invalidateAll();

    static QfxInterface* pInterface;
    ViewShell* mpViewShell;
    View* mpView;
    std::unique_ptr<OutlinerParaObject> mpPreviewText;
    ESelection maPreviewSelection;
    bool mbPreviewTextModified = false;
};
} // namespace qd
