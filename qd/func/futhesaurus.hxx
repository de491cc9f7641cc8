// The thesaurus function: the thesaurus dialog on the word at the cursor of the text being
// edited, the text object's in the drawing views, the outline's in the outline view.
#pragma once

#include <func/fupoor.hxx>

namespace qd
{
class FuThesaurus : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;
    /** Whether the system has a thesaurus for the language (none for "no language"). */
    static bool IsLanguageSupported(sal_uInt16 nLanguage);

protected:
    FuThesaurus(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                QfxRequest& rReq);
};
} // namespace qd
