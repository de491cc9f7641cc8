// A frame's status indicator: the progress of a long operation (a document opened or saved)
// shown in the status bar of the frame's layout manager. It holds the layout manager, not the
// bar: when the bar or its frame goes while an operation runs, the progress shows nowhere and
// nothing else changes.

#pragma once

#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

#include <com/tav/quor/task/XStatusIndicator.hxx>

class QfxObjectShell;
class StatusBar;

namespace qfx
{
class LayoutManager;

class StatusIndicator : public cppo::WeakImplHelper<com::tav::quor::task::XStatusIndicator>
{
public:
    explicit StatusIndicator(rtl::Reference<LayoutManager> xLayoutManager);

    // The bar shows the text and an empty bar; a range below 1 shows no filling.
    void start(const rtl::OUString& rText, sal_Int32 nRange) override;
    void end() override;
    void setText(const rtl::OUString& rText) override;
    // Values outside 0 .. range are taken as the nearer end.
    void setValue(sal_Int32 nValue) override;
    // Back to an empty bar, the text kept.
    void reset() override;

    bool IsStarted() const { return mbStarted; }
    // The share of the range reached, in percent.
    sal_uInt16 GetPercent() const;

private:
    StatusBar* ImplBar() const;

    rtl::Reference<LayoutManager> mxLayoutManager;
    bool mbStarted = false;
    sal_Int32 mnRange = 0;
    sal_Int32 mnValue = 0;
};

// The indicator of the first frame that shows the document, for an operation on it that a
// caller gave no indicator for; empty when no frame shows it.
rtl::Reference<StatusIndicator> StatusIndicatorOf(const QfxObjectShell& rShell);
} // namespace qfx
