// The framework's progress of a long operation on a document (printing, many slides made or
// deleted): a text and a state within a range, shown in the status bar of the first frame
// that shows the document while the progress lives.

#pragma once

#include <rtl/ref.hxx>
#include <rtl/ustring.hxx>

class QfxObjectShell;

namespace qfx
{
class StatusIndicator;
}

class QfxProgress
{
public:
    QfxProgress(QfxObjectShell* pShell, const rtl::OUString& rText, sal_uInt32 nRange);
    ~QfxProgress();
    QfxProgress(const QfxProgress&) = delete;
    QfxProgress& operator=(const QfxProgress&) = delete;

    QfxObjectShell* GetObjectShell() const { return mpShell; }
    void SetText(const rtl::OUString& rText);
    const rtl::OUString& GetText() const { return maText; }
    // A new range of 0 keeps the range.
    void SetState(sal_uInt32 nValue, sal_uInt32 nNewRange = 0);
    sal_uInt32 GetState() const { return mnState; }
    sal_uInt32 GetRange() const { return mnRange; }

private:
    QfxObjectShell* mpShell;
    rtl::OUString maText;
    sal_uInt32 mnRange;
    sal_uInt32 mnState = 0;
    // Null when no frame shows the document.
    rtl::Reference<qfx::StatusIndicator> mxIndicator;
};
