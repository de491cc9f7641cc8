// The Korean conversion run: the drawing views convert through an outliner of their own, the
// outline view through the document's, which holds the outline.
#include <func/fuhhconv.hxx>

#include <modulebase/qdresid.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <view/outliner.hxx>
#include <viewshell/viewshellbase.hxx>

namespace qd
{
namespace
{
// Runs a text conversion through an outliner chosen by the kind of view shell: one made here for
// drawing shells, the document's own for the outline shell. The constructor picks it and prepares
// it, RunTextConversion checks the choice against the current main view before it starts, and
// disposing ends the run. mpOutliner and mbOwnOutliner change together, since the flag records
// whether the pointer is this object's to give up.
constexpr sal_uInt16 STR_UNDO_HANGULHANJACONVERSION = 20696;
} // namespace

FunctionReference FuHangulHanjaConversion::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                                  QdDrawDocument* pDoc, QfxRequest& rReq)
{
    return FunctionReference(new FuHangulHanjaConversion(pViewSh, pWin, pView, pDoc, rReq));
}

FuHangulHanjaConversion::FuHangulHanjaConversion(ViewShell* pViewSh, Window* pWin, View* pView,
                                                 QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
    if (!pDoc)
        return;
    // For a null shell or one of another kind, neither cast succeeds, mpOutliner stays null and a
    // later run converts nothing.
    if (dynamic_cast<DrawShellAccess*>(pViewSh))
        takeOwnOutliner();
    else if (dynamic_cast<OutlineShellAccess*>(pViewSh))
        takeDocumentOutliner();
    if (mpOutliner)
        mpOutliner->PrepareSpellCheck();
}

FuHangulHanjaConversion::~FuHangulHanjaConversion()
{
    // Called here because in the base destructor a virtual call would no longer reach this class's
    // disposing().
    Dispose();
}

void FuHangulHanjaConversion::takeOwnOutliner()
{
    mbOwnOutliner = true;
    mpOutliner = new Outliner(GetDoc(), OUTLINERMODE_TEXTOBJECT);
}

void FuHangulHanjaConversion::takeDocumentOutliner()
{
    mbOwnOutliner = false;
    mpOutliner = GetDocumentOutliner(*GetDoc());
}

void FuHangulHanjaConversion::disposing()
{
    EndOutlinerRun(mpOutliner, mbOwnOutliner);
}

void FuHangulHanjaConversion::RunTextConversion(LanguageType nSourceLanguage,
                                                LanguageType nTargetLanguage,
                                                const Font* pTargetFont, sal_Int32 nOptions,
                                                bool bInteractive)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc)
        return;
    // Every character converted in the run is one step to undo.
    pDoc->BegUndo(QdResId(STR_UNDO_HANGULHANJACONVERSION).toString());
    ViewShellBase* pBase = CurrentViewShellBase(*pDoc);
    // The shared pointer keeps the main view shell alive until the conversion has returned.
    const std::shared_ptr<ViewShell> pMain = pBase ? pBase->GetMainViewShell() : nullptr;
    if (pMain && mpOutliner)
    {
        // The main view changed its kind since the function was made.
        if (dynamic_cast<DrawShellAccess*>(pMain.get()) && !mbOwnOutliner)
        {
            // The outliner in hand is the document's, so it only leaves its spell check state and
            // is not given up as an own one would be.
            mpOutliner->EndSpellCheck();
            takeOwnOutliner();
        }
        else if (dynamic_cast<OutlineShellAccess*>(pMain.get()) && mbOwnOutliner)
        {
            EndOutlinerRun(mpOutliner, mbOwnOutliner);
            takeDocumentOutliner();
        }
    }
    if (pMain && mpOutliner)
        mpOutliner->RunTextConversion(nSourceLanguage, nTargetLanguage, pTargetFont, nOptions,
                                      bInteractive);
    // No return lies between BegUndo and this call, so the undo bracket closes even when there was
    // no view or outliner to convert with.
    pDoc->EndUndo();
}
} // namespace qd
