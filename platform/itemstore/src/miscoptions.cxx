// The miscellaneous view options (symbol size, tool box style) and the listeners told of their
// changes.
#include <itemstore/miscoptions.hxx>

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
// Guards the changeable options and the listener list below. The font colour is constant and is
// read without it.
std::mutex aMutex;
sal_Int16 nSymbolsSize = QFX_SYMBOLS_SIZE_SMALL;
sal_Int16 nToolboxStyle = 0;
bool bUseSystemFileDialog = true;
const Color aQdFontColor(COL_BLACK);
std::vector<Link> aListeners;

// Takes the mutex itself, so callers must have let go of it. As it works on a copy, listeners may
// add or remove links during the round, and one removed meanwhile can still be called.
void callListeners()
{
    std::vector<Link> aCopy;
    {
        std::lock_guard aGuard(aMutex);
        aCopy = aListeners;
    }
    // Outside the lock: listeners read the options.
    for (const Link& rLink : aCopy)
        rLink.Call(nullptr);
}
} // namespace

bool QvtMiscOptions::UseSystemFileDialog() const
{
    std::lock_guard aGuard(aMutex);
    return bUseSystemFileDialog;
}

// The inner block ends the lock before the listeners are called; a listener reading an option
// would otherwise block on the mutex its own thread holds. Setting the same value again tells no
// one.
void QvtMiscOptions::SetUseSystemFileDialog(bool bSystem)
{
    {
        std::lock_guard aGuard(aMutex);
        if (bUseSystemFileDialog == bSystem)
            return;
        bUseSystemFileDialog = bSystem;
    }
    callListeners();
}

sal_Int16 QvtMiscOptions::GetCurrentSymbolsSize() const
{
    std::lock_guard aGuard(aMutex);
    return nSymbolsSize;
}

sal_Int16 QvtMiscOptions::GetToolboxStyle() const
{
    std::lock_guard aGuard(aMutex);
    return nToolboxStyle;
}

Color QvtMiscOptions::GetQdFontColor() const
{
    return aQdFontColor;
}

void QvtMiscOptions::SetSymbolsSize(sal_Int16 nSize)
{
    {
        std::lock_guard aGuard(aMutex);
        if (nSymbolsSize == nSize)
            return;
        nSymbolsSize = nSize;
    }
    callListeners();
}

void QvtMiscOptions::SetToolboxStyle(sal_Int16 nStyle)
{
    {
        std::lock_guard aGuard(aMutex);
        if (nToolboxStyle == nStyle)
            return;
        nToolboxStyle = nStyle;
    }
    callListeners();
}

void QvtMiscOptions::AddListenerLink(const Link& rLink)
{
    std::lock_guard aGuard(aMutex);
    // Duplicates are not filtered: a link added twice is called twice.
    aListeners.push_back(rLink);
}

void QvtMiscOptions::RemoveListenerLink(const Link& rLink)
{
    std::lock_guard aGuard(aMutex);
    // Only the first match is removed, and an unknown link is ignored.
    auto aFind = std::find(aListeners.begin(), aListeners.end(), rLink);
    if (aFind != aListeners.end())
        aListeners.erase(aFind);
}
