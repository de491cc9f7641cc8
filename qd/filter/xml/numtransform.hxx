// Documents of certain older versions keep paragraph numbering as a foreign XML attribute
// "enable-numbering" in the text namespace; this turns it into outline depths and indentation
// once the document was read, and removes the attribute.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

class QdDrawDocument;
class QdrModel;
class QdrObjList;
class QdrObject;
class QdrTextObj;
class QfxItemSet;
class QfxStyleSheetBase;
class QdrOutliner;

class NumberingTransform
{
public:
    /** Runs over every master page, every page, the graphic and the presentation styles; does
        nothing for no document. */
    explicit NumberingTransform(QdDrawDocument* pDoc);

    static bool HasEnableNumbering(const QfxItemSet& rSet, sal_uInt16 nWhich, bool& rEnabled);
    static bool FindEnableNumbering(const QfxItemSet& rSet, QfxStyleSheetBase* pSheet,
                                    bool& rEnabled);
    static bool RemoveEnableNumbering(QfxItemSet& rSet, sal_uInt16 nWhich);
    static bool ResetIndent(QfxItemSet& rSet, bool bEnabled);

private:
    void TransformObjectList(QdrObjList& rList);
    void TransformObject(QdrObject& rObj);
    void TransformTextObject(QdrTextObj& rObj);
    void TransformStyleFamily(sal_uInt16 nFamily);
    void TransformStyleSheet(QfxStyleSheetBase& rSheet);

    QdrModel* mpModel;
    QdrOutliner* mpOutliner;
};
