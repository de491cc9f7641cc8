// Special characters, symbols and strings typed into the open text: the character map, the
// symbol dialog, the fixed characters (hyphens, spaces, direction marks) and a string given by
// arguments. Each insertion replaces the selection.
#pragma once

#include <func/fupoor.hxx>

#include <rtl/ustring.hxx>

class Font;
class QfxItemSet;
class QfxViewFrame;

namespace qd
{
inline constexpr sal_uInt16 SID_CHARMAP = 27019;             // "Bullet"
inline constexpr sal_uInt16 SID_INSERT_USUAL_SYMBOL = 10506; // "InsertUsualSymbol"
inline constexpr sal_uInt16 SID_EDU_NUMS_TOOL = 6741;        // "EduNumsTool"
inline constexpr sal_uInt16 SID_INSERT_EDU_STR = 6735;       // "InsertEduStr"

class FuBullet : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;
    /** Whether the slot is one of the insertions. */
    static bool IsInsertSlot(sal_uInt16 nSlot);
    /** The insertion slots' states: disabled without an open text (the character map stays in
        the outline view), the direction marks disabled and hidden without complex text
        layout. */
    static void GetSlotState(QfxItemSet& rSet, ViewShell* pViewShell, QfxViewFrame* pViewFrame);

private:
    using FuPoor::FuPoor;
    /** Replaces the selection of the open text by the text, in the font when one is given;
        typing goes on in the font there was. */
    void InsertTextIntoEdit(const rtl::OUString& rText, const Font* pFont);
    void insertSymbol(QfxRequest& rReq);
    void insertFromCharMap();
};
} // namespace qd
