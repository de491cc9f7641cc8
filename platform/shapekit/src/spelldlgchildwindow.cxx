// The spelling dialog's child window, fed with sentences by the application.
#include <shapekit/spelldlgchildwindow.hxx>

#include <guikit/window.hxx>

namespace qvx
{
// Keeps the current sentence as a list of portions: NextSentence fetches one from
// GetNextWrongSentence, and Change corrects a portion, passes the sentence to ApplyChangedSentence
// and fetches the next.
SpellDialogChildWindow::SpellDialogChildWindow(Window* pParent, sal_uInt16 nId,
                                               QfxBindings* pBindings, QfxChildWinInfo* /*pInfo*/)
    : QfxChildWindow(pParent, nId), mpBindings(pBindings)
{
    SetWindow(new Window(pParent));
}

SpellDialogChildWindow::~SpellDialogChildWindow() = default;

void SpellDialogChildWindow::NextSentence()
{
    maSentence = GetNextWrongSentence();
}

void SpellDialogChildWindow::Change(size_t nPortion, const rtl::OUString& rText)
{
    // An index past the end or a portion not flagged as an error is ignored; nothing is applied or
    // fetched.
    if (nPortion >= maSentence.size() || !maSentence[nPortion].bIsError)
        return;
    maSentence[nPortion].sText = rText;
    maSentence[nPortion].bIsError = false;
    ApplyChangedSentence(maSentence);
    NextSentence();
}
} // namespace qvx
