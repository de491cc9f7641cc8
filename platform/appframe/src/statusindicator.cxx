// The progress of a long operation in the status bar of a frame, and the framework's progress
// shown there.
#include <appframe/statusindicator.hxx>

#include <appframe/progress.hxx>

#include <appframe/layoutmanager.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/status.hxx>

#include <algorithm>

namespace qfx
{
StatusIndicator::StatusIndicator(rtl::Reference<LayoutManager> xLayoutManager)
    : mxLayoutManager(std::move(xLayoutManager))
{
}

// The bar is looked up afresh for each use and no pointer to it is kept. Null means there is no
// layout manager or no status bar; the callers then just keep their own counts.
StatusBar* StatusIndicator::ImplBar() const
{
    return mxLayoutManager.is()
               ? dynamic_cast<StatusBar*>(mxLayoutManager->GetElementWindow(STATUSBAR_URL))
               : nullptr;
}

sal_uInt16 StatusIndicator::GetPercent() const
{
    // The product is formed in 64 bits, since a value of 30000000 times 100 would overflow 32. The
    // division rounds down: 2 of 3 gives 66. A range of 0 or less gives 0 instead of dividing.
    return mnRange > 0 ? sal_uInt16(sal_Int64(mnValue) * 100 / mnRange) : 0;
}

void StatusIndicator::start(const rtl::OUString& rText, sal_Int32 nRange)
{
    mbStarted = true;
    mnRange = nRange;
    mnValue = 0;
    if (StatusBar* pBar = ImplBar())
        pBar->StartProgressMode(rText);
}

// A second call, or one without a start, does nothing, so the bar's progress mode is not ended
// twice.
void StatusIndicator::end()
{
    if (!mbStarted)
        return;
    mbStarted = false;
    mnValue = 0;
    if (StatusBar* pBar = ImplBar())
        pBar->EndProgressMode();
}

void StatusIndicator::setText(const rtl::OUString& rText)
{
    if (StatusBar* pBar = mbStarted ? ImplBar() : nullptr)
        pBar->SetProgressText(rText);
}

void StatusIndicator::setValue(sal_Int32 nValue)
{
    if (!mbStarted)
        return;
    // The upper bound is raised to at least 0 because std::clamp needs its bounds in order; a
    // negative range would break that.
    mnValue = std::clamp<sal_Int32>(nValue, 0, std::max<sal_Int32>(mnRange, 0));
    if (StatusBar* pBar = ImplBar())
        pBar->SetProgressValue(GetPercent());
}

void StatusIndicator::reset()
{
    setValue(0);
}

// Takes the first of the document's frames whose interface is a FrameInterface and passes over the
// others. Without such a frame the reference is empty, and QfxProgress merely keeps its numbers.
rtl::Reference<StatusIndicator> StatusIndicatorOf(const QfxObjectShell& rShell)
{
    for (QfxViewFrame* pFrame = QfxViewFrame::GetFirst(&rShell); pFrame;
         pFrame = QfxViewFrame::GetNext(*pFrame, &rShell))
        if (auto* pFace =
                dynamic_cast<FrameInterface*>(pFrame->GetFrame().GetFrameInterface().get()))
            return new StatusIndicator(&pFace->GetLayoutManager());
    return {};
}
} // namespace qfx

QfxProgress::QfxProgress(QfxObjectShell* pShell, const rtl::OUString& rText, sal_uInt32 nRange)
    : mpShell(pShell), maText(rText), mnRange(nRange),
      mxIndicator(pShell ? qfx::StatusIndicatorOf(*pShell) : nullptr)
{
    // The range is capped because a larger unsigned number would not fit the indicator's signed
    // one: 3000000000 becomes 2147483647.
    if (mxIndicator.is())
        mxIndicator->start(maText, sal_Int32(std::min<sal_uInt32>(mnRange, SAL_MAX_INT32)));
}

QfxProgress::~QfxProgress()
{
    if (mxIndicator.is())
        mxIndicator->end();
}

void QfxProgress::SetText(const rtl::OUString& rText)
{
    maText = rText;
    if (mxIndicator.is())
        mxIndicator->setText(rText);
}

void QfxProgress::SetState(sal_uInt32 nValue, sal_uInt32 nNewRange)
{
    mnState = nValue;
    // A changed range restarts the indicator, which sets its value to 0, so this must come before
    // setValue. With range 100, SetState(30, 200) restarts at 200 and then shows 15 percent. A new
    // range of 0 means keep the old one.
    if (nNewRange && nNewRange != mnRange && mxIndicator.is())
        mxIndicator->start(maText, sal_Int32(std::min<sal_uInt32>(nNewRange, SAL_MAX_INT32)));
    if (nNewRange)
        mnRange = nNewRange;
    if (mxIndicator.is())
        mxIndicator->setValue(sal_Int32(std::min<sal_uInt32>(nValue, SAL_MAX_INT32)));
}
