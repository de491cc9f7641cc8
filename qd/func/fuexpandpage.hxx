// Slides made from other slides' text: expanding a slide makes one slide per first-level
// paragraph of its outline; a summary lists the titles of chosen slides on a slide at the end.
#pragma once

#include <func/fupoor.hxx>

#include <memory>
#include <vector>

class QdPage;
class SetOfByte;

namespace qd
{
/** A slide and its notes page formatted as the model pages, inserted at nPos and nPos + 1 with
    an undo action each; the slide gets the title and outline layout. */
QdPage* InsertPagePairLike(QdDrawDocument& rDoc, const QdPage& rModel, const QdPage& rModelNotes,
                           sal_uInt16 nPos, const SetOfByte& rVisibleLayers);

class FuExpandPage : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;

private:
    FuExpandPage(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                 QfxRequest& rReq);
    /** The new slides after the expanded one; false when it has no outline to expand. */
    bool expand(QdPage& rPage);
    /** Asks whether the expanded slide goes, and deletes it through the view frame. */
    void offerDeletion(QdPage& rPage) const;
};

class FuSummaryPage : public FuPoor
{
public:
    /** pPages: the standard page indexes to list (the outline view takes its selection). */
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq,
                                    std::unique_ptr<std::vector<sal_uInt16>> pPages = nullptr);
    void DoExecute(QfxRequest& rReq) override;

private:
    FuSummaryPage(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                  QfxRequest& rReq, std::unique_ptr<std::vector<sal_uInt16>> pPages);
    std::vector<QdPage*> chosenPages();

    std::unique_ptr<std::vector<sal_uInt16>> mpPages;
};
} // namespace qd
