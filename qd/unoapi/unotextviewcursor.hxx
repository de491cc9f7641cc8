// The text view cursor of a presentation or drawing view. The views edit text through their
// own outliners, not through this cursor: every operation answers a neutral result and moves
// nothing.
#pragma once

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/text/XTextViewCursor.hxx>
#include <com/tav/quor/view/XScreenCursor.hxx>
#include <cppo/implbase.hxx>

namespace qd
{
class View;
}

class QdXTextViewCursor : public cppo::WeakImplHelper<com::tav::quor::text::XTextViewCursor,
                                                      com::tav::quor::view::XScreenCursor>
{
public:
    explicit QdXTextViewCursor(qd::View* pView) : mpView(pView) {}

    // XTextRange
    rtl::OUString getString() override { return rtl::OUString(); }
    // XTextCursor
    void setString(const rtl::OUString&) override {}
    void collapseToStart() override {}
    void collapseToEnd() override {}
    bool isCollapsed() override { return true; }
    bool goLeft(sal_Int16, bool) override { return false; }
    bool goRight(sal_Int16, bool) override { return false; }
    void gotoStart(bool) override {}
    void gotoEnd(bool) override {}
    void gotoRange(const com::tav::quor::orv::Reference<com::tav::quor::text::XTextRange>&,
                   bool) override
    {
    }
    // XTextViewCursor
    bool isVisible() override { return true; }
    void setVisible(bool) override {}
    com::tav::quor::awt::Point getPosition() override { return com::tav::quor::awt::Point(); }
    // XScreenCursor: under the user-interface mutex, as every view operation
    bool screenDown() override;
    bool screenUp() override;

private:
    qd::View* mpView; // the view it was made for; no operation needs it yet
};

/** A text view cursor for the view. */
com::tav::quor::orv::Reference<com::tav::quor::text::XTextViewCursor>
CreateTextViewCursor(qd::View* pView);
