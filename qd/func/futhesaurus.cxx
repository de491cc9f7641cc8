// The thesaurus function: the word at the cursor of the drawing or outline view's text looked up
// and replaced through the dialog.

#include <func/futhesaurus.hxx>

#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <modulebase/qdresid.hxx>
#include <view/outliner.hxx>
#include <view/outlineview.hxx>
#include <view/view.hxx>

#include <guikit/msgbox.hxx>
#include <i18npool/mslangid.hxx>
#include <lingukit/thesaurus.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/thesdlg.hxx>

#include <optional>

namespace qd
{
namespace
{

// The views ask in a language; the system's thesaurus answers for a locale.
class SystemThesaurus : public EditThesaurus
{
public:
    std::vector<QvxMeaning> queryMeanings(const rtl::OUString& rWord, sal_uInt16 nLanguage) override
    {
        const auto aLocale = MsLangId::convertLanguageToLocale(nLanguage);
        std::vector<QvxMeaning> aRet;
        for (const QlnMeaning& r :
             QlnThesaurus::System().queryMeanings(rWord, aLocale.Language, aLocale.Country))
            aRet.push_back(QvxMeaning{r.Meaning, r.Synonyms});
        return aRet;
    }
};

// The text edit outliner view of the one marked text object.
OutlinerView* drawTextView(View& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    if (rMarks.GetMarkCount() != 1 ||
        !dynamic_cast<QdrTextObj*>(rMarks.GetMark(0)->GetMarkedQdrObj()))
        return nullptr;
    return rView.GetTextEditOutliner() ? rView.GetTextEditOutlinerView() : nullptr;
}
} // namespace

bool FuThesaurus::IsLanguageSupported(sal_uInt16 nLanguage)
{
    constexpr sal_uInt16 LANGUAGE_NONE = 0x00FF;
    if (nLanguage == LANGUAGE_NONE)
        return false;
    const auto aLocale = MsLangId::convertLanguageToLocale(nLanguage);
    return QlnThesaurus::System().hasLocale(aLocale.Language, aLocale.Country);
}

FunctionReference FuThesaurus::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                      QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuThesaurus(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

FuThesaurus::FuThesaurus(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                         QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

void FuThesaurus::DoExecute(QfxRequest&)
{
    View* pView = GetView();
    if (!pView || !GetDoc())
        return;
    OutlinerView* pOutlinerView = nullptr;
    auto* pOutlineView = dynamic_cast<OutlineView*>(pView);
    if (dynamic_cast<DrawShellAccess*>(GetViewShell()))
        pOutlinerView = drawTextView(*pView);
    else if (pOutlineView && dynamic_cast<OutlineShellAccess*>(GetViewShell()))
    {
        GetDoc()->GetOrCreateOutliner();
        pOutlinerView = pOutlineView->GetActiveOutlinerView();
    }
    if (!pOutlinerView)
        return;
    ::Outliner& rOutliner = *pOutlinerView->GetOutliner();
    if (!rOutliner.GetSpeller())
        SetDocumentSpeller(rOutliner, *GetDoc());
    // A word changed in the outline is changed in its slide, as one step.
    std::optional<OutlineChangeBracket> oBracket;
    if (pOutlineView)
        oBracket.emplace(*pOutlineView);
    SystemThesaurus aThesaurus;
    if (StartThesaurus(*pOutlinerView, aThesaurus) == EE_SPELL_NOLANGUAGE)
    {
        ErrorBox aBox(nullptr, WB_OK, QdResId(STR_NOLANGUAGE).toString());
        aBox.Execute();
    }
}
} // namespace qd
