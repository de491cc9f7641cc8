// The Korean text conversion function: one interactive run over the document's text as one
// undo step, through an outliner of the main view's kind.
#pragma once

#include <func/fupoor.hxx>
#include <guikit/font.hxx>

namespace qd
{
class Outliner;

class FuHangulHanjaConversion : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    ~FuHangulHanjaConversion() override;

    /** pTargetFont: the Asian font converted text takes, or none. */
    void RunTextConversion(LanguageType nSourceLanguage, LanguageType nTargetLanguage,
                           const Font* pTargetFont, sal_Int32 nOptions, bool bInteractive);

protected:
    FuHangulHanjaConversion(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                            QfxRequest& rReq);
    void disposing() override;

private:
    void takeOwnOutliner();
    void takeDocumentOutliner();

    Outliner* mpOutliner = nullptr;
    bool mbOwnOutliner = false;
};
} // namespace qd
