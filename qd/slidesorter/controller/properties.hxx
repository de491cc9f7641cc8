// The slide sorter's display settings: what is highlighted and shown, how it scrolls, its
// colours, and whether the user may change the document through it.
#pragma once

#include <basetools/color.hxx>

namespace qd::slidesorter::controller
{
class Properties
{
public:
    bool IsHighlightCurrentSlide() const { return mbIsHighlightCurrentSlide; }
    void SetHighlightCurrentSlide(bool b) { mbIsHighlightCurrentSlide = b; }
    bool IsShowSelection() const { return mbIsShowSelection; }
    void SetShowSelection(bool b) { mbIsShowSelection = b; }
    /** Read and written only by the service. */
    bool IsShowFocus() const { return mbIsShowFocus; }
    void SetShowFocus(bool b) { mbIsShowFocus = b; }
    bool IsCenterSelection() const { return mbIsCenterSelection; }
    void SetCenterSelection(bool b) { mbIsCenterSelection = b; }
    bool IsSmoothSelectionScrolling() const { return mbIsSmoothSelectionScrolling; }
    void SetSmoothSelectionScrolling(bool b) { mbIsSmoothSelectionScrolling = b; }
    /** Read and written only by the service. */
    bool IsSuspendPreviewUpdatesDuringFullScreenPresentation() const
    {
        return mbIsSuspendPreviewUpdatesDuringFullScreenPresentation;
    }
    void SetSuspendPreviewUpdatesDuringFullScreenPresentation(bool b)
    {
        mbIsSuspendPreviewUpdatesDuringFullScreenPresentation = b;
    }
    Color GetBackgroundColor() const { return maBackgroundColor; }
    void SetBackgroundColor(Color a) { maBackgroundColor = a; }
    Color GetTextColor() const { return maTextColor; }
    void SetTextColor(Color a) { maTextColor = a; }
    Color GetSelectionColor() const { return maSelectionColor; }
    void SetSelectionColor(Color a) { maSelectionColor = a; }
    Color GetHighlightColor() const { return maHighlightColor; }
    void SetHighlightColor(Color a) { maHighlightColor = a; }
    bool IsUIReadOnly() const { return mbIsUIReadOnly; }
    void SetUIReadOnly(bool b) { mbIsUIReadOnly = b; }

private:
    bool mbIsHighlightCurrentSlide = false;
    bool mbIsShowSelection = true;
    bool mbIsShowFocus = true;
    bool mbIsCenterSelection = false;
    bool mbIsSmoothSelectionScrolling = false;
    bool mbIsSuspendPreviewUpdatesDuringFullScreenPresentation = true;
    // The toolkit has no style settings; these stand for the application's window colours.
    Color maBackgroundColor{COL_WHITE};
    Color maTextColor{COL_BLACK};
    Color maSelectionColor{COL_LIGHTBLUE};
    Color maHighlightColor{COL_LIGHTBLUE};
    bool mbIsUIReadOnly = false;
};
} // namespace qd::slidesorter::controller
