// One entry of the slide sorter's model: a document page with the state the slide sorter keeps
// for it (selected, visible, focused, current).
#pragma once

#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <basetools/gen.hxx>
#include <orv/Reference.hxx>

#include <memory>

class QdPage;

namespace qd::slidesorter::model
{
/** Room around a preview, in model coordinates. */
struct Border
{
    long nTop = 0;
    long nRight = 0;
    long nBottom = 0;
    long nLeft = 0;
    bool operator==(const Border&) const = default;
};

class PageDescriptor : public std::enable_shared_from_this<PageDescriptor>
{
public:
    PageDescriptor(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& rxPage,
                   QdPage* pPage, int nIndex);
    PageDescriptor(const PageDescriptor&) = delete;
    PageDescriptor& operator=(const PageDescriptor&) = delete;

    QdPage* GetPage() const { return mpPage; }
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> GetXDrawPage() const
    {
        return mxPage;
    }
    /** The page left the document: the descriptor names no page, and is neither selected nor
        focused, so nobody that still holds it reaches the page. */
    void ForgetPage();
    /** The index in the model when the descriptor was made. */
    int GetPageIndex() const { return mnIndex; }

    bool IsSelected() const { return mbIsSelected; }
    /** True when the flag changed. */
    bool Select();
    bool Deselect();
    /** Takes the page's own selected flag; true when that changed the descriptor's. */
    bool UpdateSelection();

    bool IsVisible() const { return mbIsVisible; }
    void SetVisible(bool bVisible) { mbIsVisible = bVisible; }
    bool HasFocus() const { return mbIsFocused; }
    void SetFocus() { mbIsFocused = true; }
    void RemoveFocus() { mbIsFocused = false; }
    bool IsCurrentSlide() const { return mbIsCurrent; }
    void SetIsCurrentSlide(bool bIsCurrent) { mbIsCurrent = bIsCurrent; }

    /** The room around the preview for the page number and the fade symbol. */
    const Border& GetModelBorder() const { return maModelBorder; }
    void SetModelBorder(const Border& rBorder) { maModelBorder = rBorder; }
    Size GetPageNumberAreaModelSize() const { return maPageNumberAreaModelSize; }
    void SetPageNumberAreaModelSize(const Size& rSize) { maPageNumberAreaModelSize = rSize; }

private:
    QdPage* mpPage;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage> mxPage;
    int mnIndex;
    bool mbIsSelected = false;
    bool mbIsVisible = false;
    bool mbIsFocused = false;
    bool mbIsCurrent = false;
    Border maModelBorder;
    Size maPageNumberAreaModelSize;
};

using SharedPageDescriptor = std::shared_ptr<PageDescriptor>;
} // namespace qd::slidesorter::model
