// The search function: one search and replace run over the whole document, kept by the
// document shell from the first search request to the end of the search. The drawing views
// search through an outliner of their own, the outline view through the document's, which
// holds the outline; a change of the main view between requests changes the outliner.
#pragma once

#include <func/fupoor.hxx>

class QvxSearchItem;

namespace qd
{
class Outliner;

class FuSearch : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    ~FuSearch() override;

    void DoExecute(QfxRequest& rReq) override;
    /** One search or replace step; at the end of the document the run starts afresh. */
    void SearchAndReplace(const QvxSearchItem* pSearchItem);
    Outliner* GetOutliner() const { return mpOutliner; }

protected:
    FuSearch(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc, QfxRequest& rReq);
    void disposing() override;

private:
    void invalidateViewModes() const;
    void takeOwnOutliner();
    void takeDocumentOutliner();
    void endRun();

    Outliner* mpOutliner = nullptr;
    bool mbOwnOutliner = false;
};
} // namespace qd
