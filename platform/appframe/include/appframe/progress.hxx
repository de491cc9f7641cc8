// The framework's progress of a long operation on a document (printing): a text and a state
// within a range, which a status bar may show.

#pragma once

#include <rtl/ustring.hxx>

class QfxObjectShell;

class QfxProgress
{
public:
    QfxProgress(QfxObjectShell* pShell, const rtl::OUString& rText, sal_uInt32 nRange)
        : mpShell(pShell), maText(rText), mnRange(nRange)
    {
    }

    QfxObjectShell* GetObjectShell() const { return mpShell; }
    void SetText(const rtl::OUString& rText) { maText = rText; }
    const rtl::OUString& GetText() const { return maText; }
    // A new range of 0 keeps the range.
    void SetState(sal_uInt32 nValue, sal_uInt32 nNewRange = 0)
    {
        if (nNewRange)
            mnRange = nNewRange;
        mnState = nValue;
    }
    sal_uInt32 GetState() const { return mnState; }
    sal_uInt32 GetRange() const { return mnRange; }

private:
    QfxObjectShell* mpShell;
    rtl::OUString maText;
    sal_uInt32 mnRange;
    sal_uInt32 mnState = 0;
};
