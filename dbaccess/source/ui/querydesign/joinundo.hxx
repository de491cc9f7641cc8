// The undo actions of the join designs: their base (the window they work on and a comment)
// and the move of a table window, found again by its name when undone.

#pragma once

#include <control/sqledit.hxx>

#include <basetools/gen.hxx>
#include <rtl/ustring.hxx>

namespace dared
{

class OJoinTableView;

/** The base of the join designs' undo actions: the window they work on and a comment. */
class OQueryDesignUndoAction : public OCommentUndoAction
{
public:
    OQueryDesignUndoAction(OJoinTableView* pOwner, sal_uInt16 nCommentId)
        : OCommentUndoAction(nCommentId), m_pOwner(pOwner)
    {
    }

protected:
    OJoinTableView* m_pOwner;
};

/** A table window moved: undo and redo exchange its place with the stored one. */
class OJoinMoveTabWinUndoAct : public OQueryDesignUndoAction
{
public:
    static constexpr sal_uInt16 STR_QUERY_UNDO_MOVETABWIN = 19372;
    /** rOldPosition is independent of the view's scrolling. */
    OJoinMoveTabWinUndoAct(OJoinTableView* pOwner, const rtl::OUString& rWindowName,
                           const Point& rOldPosition)
        : OQueryDesignUndoAction(pOwner, STR_QUERY_UNDO_MOVETABWIN), m_aWindowName(rWindowName),
          m_aStoredPosition(rOldPosition)
    {
    }
    void Undo() override { exchange(); }
    void Redo() override { exchange(); }

private:
    // A window removed since is not there to move: nothing happens.
    void exchange();

    rtl::OUString m_aWindowName;
    Point m_aStoredPosition;
};

/** A table window sized: undo and redo exchange its pixel place and size with the stored. */
class OJoinSizeTabWinUndoAct : public OQueryDesignUndoAction
{
public:
    static constexpr sal_uInt16 STR_QUERY_UNDO_SIZETABWIN = 19373;
    OJoinSizeTabWinUndoAct(OJoinTableView* pOwner, const rtl::OUString& rWindowName,
                           const Point& rOldPixel, const Size& rOldSize)
        : OQueryDesignUndoAction(pOwner, STR_QUERY_UNDO_SIZETABWIN), m_aWindowName(rWindowName),
          m_aStoredPixel(rOldPixel), m_aStoredSize(rOldSize)
    {
    }
    void Undo() override { exchange(); }
    void Redo() override { exchange(); }

private:
    void exchange();

    rtl::OUString m_aWindowName;
    Point m_aStoredPixel;
    Size m_aStoredSize;
};

} // namespace dared
