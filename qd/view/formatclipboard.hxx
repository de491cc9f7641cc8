// The format paintbrush's store: the formatting of one object, copied from the drawing view
// and applied later to another object in one undo step.
#pragma once

#include <sal/types.h>

#include <memory>

class QdrObject;
class QfxItemSet;

namespace qd
{
class View;
}

class QdFormatClipboard
{
public:
    QdFormatClipboard();
    virtual ~QdFormatClipboard();

    bool IsFilled() const { return mnState == 1; }
    void Reset();
    /** Drawing-layer and 3D objects of the kinds whose formatting can be copied. */
    static bool IsCopyableKind(sal_uInt32 nObjectInventor, sal_uInt16 nObjectIdentifier);
    bool HoldsFormatFor(sal_uInt32 nObjectInventor, sal_uInt16 nObjectIdentifier) const;

    /** Fills the store from the first marked object of the view, or in text edit from its
        selected text. */
    void CopyFormat(qd::View& rDrawView, bool bPersistentCopy = false);
    /** Applies the store to the object, or to the one marked object when none is given (in
        text edit to its selected text). The two flags come from the modifier keys and do not
        change the result. */
    void ApplyFormat(qd::View& rDrawView, bool bNoCharacterFormats = false,
                     bool bNoParagraphFormats = false, QdrObject* pObject = nullptr);

    bool IsPersistent() const { return mbPersistentCopy; }

private:
    std::unique_ptr<QfxItemSet> mpItemSet;
    bool mbPersistentCopy = false;
    sal_uInt32 mnObjectInventor = 0;
    sal_uInt16 mnObjectIdentifier = 0;
    sal_Int32 mnState = 0;
};

/** The one store of the process, made on the first call; without bCreate null until then. */
QdFormatClipboard* GetFormatClipboardSingleton(bool bCreate = true);
