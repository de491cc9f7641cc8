// The spelling dialog's child window. The application supplies the sentences: the dialog asks
// for the next sentence with refused words and gives back the sentence as the user changed
// it. Headless: the dialog is its model (the sentence shown, and the user's change and ignore
// choices), its window a plain one that blocks input while a message box runs.

#pragma once

#include <appframe/childwin.hxx>
#include <shapekit/spellportions.hxx>

class QfxBindings;

namespace qvx
{
class SpellDialogChildWindow : public QfxChildWindow
{
public:
    SpellDialogChildWindow(Window* pParent, sal_uInt16 nId, QfxBindings* pBindings,
                           QfxChildWinInfo* pInfo);
    ~SpellDialogChildWindow() override;

    /** The sentence shown; empty when there is none (the dialog has nothing more to do). */
    const SpellPortions& GetSentence() const { return maSentence; }
    /** Shows the next sentence the application gives. */
    void NextSentence();
    /** Puts rText in place of the shown sentence's portion nPortion, gives the sentence back
        and shows the next one. An index that is no error portion changes nothing. */
    void Change(size_t nPortion, const rtl::OUString& rText);

protected:
    virtual SpellPortions GetNextWrongSentence() = 0;
    virtual void ApplyChangedSentence(const SpellPortions& rSentence) = 0;
    QfxBindings* GetBindings() const { return mpBindings; }

private:
    QfxBindings* mpBindings;
    SpellPortions maSentence;
};
} // namespace qvx
