// Smart tags: decorations of a drawing view beside its object selection. A tag adds its own
// handles to the view's, is selected instead of objects by a press on one of them, then takes
// the keys and may offer points the view's point commands mark. The view keeps its tags in a
// SmartTagList and routes presses, keys, handles and point questions to it.
#pragma once

#include <shapekit/svdhdl.hxx>
#include <shapekit/svdview.hxx>

#include <memory>
#include <set>

class KeyEvent;
class MouseEvent;
class OutputDevice;
class QdrHdlList;
class QdrObject;

namespace qd
{
class SmartHdl;
class SmartTagList;
class View;

class SmartTag;
using SmartTagReference = std::shared_ptr<SmartTag>;

/** A tag lives as long as a reference to it: the view's list holds one until it is disposed.
    Made through Create, so that the list can hold it from the start. */
class SmartTag : public std::enable_shared_from_this<SmartTag>
{
public:
    virtual ~SmartTag() = default;
    /** The tag joins its view's list. */
    template <class Tag, class... Args>
    static std::shared_ptr<Tag> Create(View& rView, Args&&... aArgs)
    {
        std::shared_ptr<Tag> xTag(new Tag(rView, aArgs...));
        xTag->addToList();
        return xTag;
    }
    /** Once only: the tag leaves its view's list. */
    void Dispose();
    bool IsDisposed() const { return mbDisposed; }

    /** A press on one of the tag's handles; true when the tag took it. */
    virtual bool MouseButtonDown(const MouseEvent&, SmartHdl&) { return false; }
    /** While the tag drags (what its press began): the pointer moved, the button went up;
        true when the tag took it. */
    virtual bool MouseMove(const MouseEvent&) { return false; }
    virtual bool MouseButtonUp(const MouseEvent&) { return false; }
    /** Whether a press at the logic point (within the tolerance) is on what the tag draws,
        beside its handles: such a press goes to the tag with its first handle. */
    virtual bool IsHit(const Point& /*rPnt*/, long /*nTol*/) const { return false; }
    /** A key while the tag is selected; true when the tag took it. */
    virtual bool KeyInput(const KeyEvent&) { return false; }
    virtual sal_uInt32 GetMarkablePointCount() const { return 0; }
    virtual sal_uInt32 GetMarkedPointCount() const { return 0; }
    virtual bool MarkPoint(QdrHdl&, bool /*bUnmark*/ = false) { return false; }
    virtual void CheckPossibilities() {}
    virtual bool MarkPoints(const Rectangle* /*pRect*/, bool /*bUnmark*/) { return false; }
    /** The tag's handles go into the view's list. */
    virtual void AddCustomHdl(QdrHdlList&) {}
    /** Draws what the tag shows over the page. */
    virtual void Paint(OutputDevice&) const {}
    /** The list selected (deselected) the tag. */
    virtual void Select() { mbSelected = true; }
    virtual void Deselect() { mbSelected = false; }
    /** The context the view reports while the tag is selected; false to leave it to the
        view. */
    virtual bool GetContext(QdrViewContext&) { return false; }

    bool IsSelected() const { return mbSelected; }
    View& GetView() const { return mrView; }

protected:
    explicit SmartTag(View& rView) : mrView(rView) {}
    virtual void disposing();

private:
    friend class SmartTagList;
    void addToList();

    View& mrView;
    bool mbSelected = false;
    bool mbDisposed = false;
};

/** A drawing-layer handle that belongs to a tag. */
class SmartHdl : public QdrHdl
{
public:
    SmartHdl(const SmartTagReference& xTag, QdrObject* pObject, const Point& rPnt,
             QdrHdlKind eKind = HDL_MOVE)
        : QdrHdl(rPnt, eKind), mxTag(xTag), mpObject(pObject)
    {
    }
    SmartHdl(const SmartTagReference& xTag, const Point& rPnt, QdrHdlKind eKind = HDL_MOVE)
        : SmartHdl(xTag, nullptr, rPnt, eKind)
    {
    }
    const SmartTagReference& getTag() const { return mxTag; }
    QdrObject* GetObject() const { return mpObject; }
    /** Point handles answer true: the view's point commands mark them. */
    virtual bool IsPointHandle() const { return false; }

private:
    SmartTagReference mxTag;
    QdrObject* mpObject;
};

/** The tags of one view: at most one of them selected. */
class SmartTagList
{
public:
    explicit SmartTagList(View& rView) : mrView(rView) {}
    ~SmartTagList();
    SmartTagList(const SmartTagList&) = delete;
    SmartTagList& operator=(const SmartTagList&) = delete;

    void Add(const SmartTagReference& xTag);
    void Remove(const SmartTagReference& xTag);
    /** Every tag disposed; the list is empty before the first one is. */
    void Dispose();

    void Select(const SmartTagReference& xTag);
    void Deselect();
    const SmartTagReference& GetSelected() const { return mxSelectedTag; }
    size_t GetTagCount() const { return maTags.size(); }

    /** A press in the view shell's active window: the tag of the handle hit decides, else a
        tag whose drawing is hit; a press beside them deselects a selected tag and is left to
        the others. */
    bool MouseButtonDown(const MouseEvent& rMEvt);
    /** Moves and releases go to the selected tag first: it may be dragging. */
    bool MouseMove(const MouseEvent& rMEvt);
    bool MouseButtonUp(const MouseEvent& rMEvt);
    bool KeyInput(const KeyEvent& rKEvt);
    bool GetContext(QdrViewContext& rContext);
    void AddCustomHdl(QdrHdlList& rHandles);
    void Paint(OutputDevice& rOut) const;
    void CheckPossibilities();

    sal_uInt32 GetMarkablePointCount() const;
    sal_uInt32 GetMarkedPointCount() const;
    bool HasMarkablePoints() const { return GetMarkablePointCount() != 0; }
    bool HasMarkedPoints() const { return GetMarkedPointCount() != 0; }
    bool MarkPoint(QdrHdl& rHdl, bool bUnmark);
    bool MarkPoints(const Rectangle* pRect, bool bUnmark);
    static bool IsPointMarkable(const QdrHdl& rHdl);

private:
    /** The first handle of a tag whose drawing the point hits. */
    SmartHdl* PickTagHdl(const Point& rPnt, long nTol) const;

    View& mrView;
    std::set<SmartTagReference> maTags;
    SmartTagReference mxSelectedTag;
};
} // namespace qd
