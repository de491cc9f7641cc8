// The formula node tree: structure, table, line, expression, operator and leaf nodes and their
// layout.
#pragma once

#include <face.hxx>
#include <rect.hxx>
#include <token.hxx>

#include <basetools/fract.hxx>
#include <basetools/gen.hxx>

#include <rtl/ustrbuf.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <vector>

// Defines the tree a parsed formula is held in: inner nodes own their children through unique
// pointers in numbered slots, and leaves draw text, symbols, lines or blanks. Fonts and flags come
// first (ApplyFormat, ApplyAttributes), then LayOut measures and places the nodes from those
// fonts, and Paint, which is const, draws the result. Operations that touch a subtree go through
// ChildCount and ChildAt, so they work on leaves and inner nodes alike, and the walk helpers keep
// their pending nodes in an explicit stack instead of recursing. A node knows its concrete class
// by its kind, and Clone depends on CloneNode being overridden in the concrete classes.
enum class QmNodeKind
{
    Table = 0,
    Brace,
    Bracebody,
    Oper,
    Align,
    Attribut,
    Font,
    UnHor,
    BinHor,
    BinVer,
    BinDiagonal,
    SubSup,
    Matrix,
    Place,
    Text,
    Special,
    GlyphSpecial,
    MathSymbol,
    Blank,
    Error,
    Line,
    Expression,
    PolyLine,
    Root,
    RootSymbol,
    Rectangle,
    VerticalBrace
};

// The direction in which a node is to be stretched. A scoped enum has no bit operators, so a node
// holds one of these at a time and not a combination.
enum class QmScaleMode
{
    None = 0,
    Width = 1,
    Height = 2
};

// Font slots of a formula format.
enum QmFontIndex : sal_uInt16
{
    // The numbers are spelled out because they serve as slot indexes and are stored as plain
    // integers in QmTextNode::mnFontIndex.
    FNT_VARIABLE = 0,
    FNT_FUNCTION = 1,
    FNT_NUMBER = 2,
    FNT_TEXT = 3,
    FNT_SERIF = 4,
    FNT_SANS = 5,
    FNT_FIXED = 6,
    FNT_MATH = 7
};

// Properties fixed on a node that enclosing font and alignment nodes must not change.
namespace QmNodeFlag
{
// One bit per property, so that SetFlags can combine them. These are not the QmAttrib bits: bold
// is 0x04 here and 0x01 there, so the two sets must not be passed in each other's place.
constexpr sal_uInt16 Font = 0x01;
constexpr sal_uInt16 Size = 0x02;
constexpr sal_uInt16 Bold = 0x04;
constexpr sal_uInt16 Italic = 0x08;
constexpr sal_uInt16 Color = 0x10;
constexpr sal_uInt16 Visible = 0x20;
constexpr sal_uInt16 HorAlign = 0x40;
} // namespace QmNodeFlag

// Names are enough here, since the header uses the other classes only by pointer or reference and
// QmNode itself is defined further down.
class QmNode;
class QmFormat;
class QmSymSetManager;
class OutputDevice;
using QmNodePtr = std::unique_ptr<QmNode>;
using QmNodeArray = std::vector<QmNodePtr>;

// A size value kept as numerator / denominator.
struct QmSizeValue
{
    sal_Int64 num = 1;
    sal_Int64 den = 1;
    // Compares field by field and does not reduce: 1/2 and 2/4 count as different although they
    // stand for the same ratio.
    bool operator==(const QmSizeValue&) const = default;
};

// Tells how a QmSizeValue is to be read: 2/1 doubles the size under Multiply, but is added to it
// under Plus.
enum class QmSizeMode : sal_uInt16
{
    Absolute = 1,
    Plus = 2,
    Minus = 3,
    Multiply = 4,
    Divide = 5
};

// The copy a node class makes of itself (see QmNode::CloneNode).
#define QM_NODE_COPYABLE(Class)                                                                    \
    QmNodePtr CloneNode() const override                                                           \
    {                                                                                              \
        return QmNodePtr(new Class(*this));                                                        \
    }

// Base of all nodes; the inherited rectangle is the node's own box. Nodes are handled through base
// pointers, so copying is limited to Clone and CloneNode: the copy constructor is protected and
// assignment is deleted, which keeps a derived node from being cut down to its base part.
class QmNode : public QmRect
{
public:
    // Must be virtual, because QmNodePtr deletes nodes through a QmNode pointer.
    virtual ~QmNode();
    QmNode& operator=(const QmNode&) = delete;

    // A copy of this node and of everything below it (built without recursion).
    QmNodePtr Clone() const;
    // A copy of this node alone; an inner node's copy has as many child slots, all empty.
    virtual QmNodePtr CloneNode() const = 0;

    virtual bool IsVisibleNode() const { return false; }
    // The defaults describe a leaf: no slots, and null for any slot number. Inner nodes override
    // both together.
    virtual sal_uInt16 ChildCount() const { return 0; }
    virtual QmNode* ChildAt(sal_uInt16) const { return nullptr; }
    // Table, BinVer and Matrix nodes return themselves, so a search that reaches one of them ends
    // there and does not go on into its children.
    virtual QmNode* LeftmostLeaf();
    virtual void MoveBy(sal_Int32 dx, sal_Int32 dy);
    // Appends formula text that parses back into an equivalent tree.
    virtual void AppendSourceText(rtl::OUStringBuffer& rText) const;
    virtual void AppendAccessibleText(rtl::OUStringBuffer& rText) const;
    // Fonts, flags and alignment from the format, children first (symbols from the manager).
    virtual void ApplyFormat(const QmFormat& rFormat, const QmSymSetManager* pSymbols);
    virtual void ApplyAttributes();
    // Needs the fonts to be in place, since text is measured with the node's face. Changing a face
    // afterwards leaves the rectangles stale until the next call.
    virtual void LayOut(OutputDevice& rDev, const QmFormat& rFormat);
    virtual void Paint(OutputDevice& rDev, const Point& rPos) const;
    // Does nothing by default, so a parent may ask any child to stretch without checking its
    // class; only nodes that override it respond.
    virtual void StretchToWidth(OutputDevice&, long) {}
    virtual void StretchToHeight(OutputDevice&, long) {}

    const QmFace& GetFont() const { return maFace; }
    // Writing through this reference changes this node alone and sets no flag, so it does not
    // protect the change from enclosing font nodes.
    QmFace& GetFont() { return maFace; }
    void ApplyColor(const Color& rColor);
    void ApplyFace(const QmFace& rFace);
    void ApplyFontSize(const QmSizeValue& rValue, QmSizeMode eMode);
    void ScaleFontSize(const Fraction& rFrac);

    QmNodeKind GetType() const { return meKind; }
    const QmFormulaToken& GetToken() const { return maToken; }
    QmFormulaToken& GetToken() { return maToken; }
    void SetToken(const QmFormulaToken& r) { maToken = r; }

    QmScaleMode GetScaleMode() const { return meScaleMode; }
    void SetScaleMode(QmScaleMode e) { meScaleMode = e; }
    QmRectHorAlign GetHorAlign() const { return meHorAlign; }
    sal_uInt16 GetFlags() const { return mnFlags; }
    // Adds bits and never removes one: setting 0x01 and then 0x04 leaves 0x05. A property once
    // fixed stays fixed for the node and is carried into its copies.
    void SetFlags(sal_uInt16 n) { mnFlags |= n; }
    sal_uInt16 GetAttributes() const { return mnAttributes; }
    bool IsPhantom() const { return mbPhantom; }
    sal_Int32 GetAccessibleIndex() const { return mnAccIndex; }
    void SetAccessibleIndex(sal_Int32 n) { mnAccIndex = n; }

    void SetPhantom(bool bOn);
    void AddFontAttribute(sal_uInt16 nAttrib);
    void ClearFontAttribute(sal_uInt16 nAttrib);
    void SetHorizontalAlignment(QmRectHorAlign eAlign, bool bWholeSubtree);
    // Turns a target position into an offset for the virtual MoveBy, so an inner node takes its
    // children along. With the left edge at 10 and a target x of 25, dx is 15.
    void MoveTo(const QmPoint& rPos) { MoveBy(rPos.x - GetLeft(), rPos.y - GetTop()); }

    const QmNode* FindNodeAtPosition(sal_uInt16 nRow, sal_uInt16 nCol) const;
    const QmNode* FindNearestNode(const QmPoint& rPoint) const;
    const QmNode* FindNodeByAccessibleIndex(sal_Int32 nIndex) const;

protected:
    QmNode(QmNodeKind eKind, const QmFormulaToken& rToken);
    // Copies all fields, including flags, phantom state and accessible index. Protected so that
    // only derived classes can use it, as CloneNode does.
    QmNode(const QmNode&) = default;
    // Takes the other node's fields (not its children).
    void AssignNodeFields(const QmNode& r);
    // ApplyFontSize for this node alone.
    void ApplyOwnFontSize(const QmSizeValue& rValue, QmSizeMode eMode);

    // Text rectangle of this node's face on a device (the font is set from the face).
    void BuildRectFromText(OutputDevice& rDev, const QmFormat* pFormat, const rtl::OUString& rText,
                           sal_uInt16 nBorder);

    QmFace maFace;
    QmFormulaToken maToken;
    // Handed up by the constructors of the concrete classes and without a setter. A copy keeps the
    // kind of its source.
    QmNodeKind meKind;
    QmScaleMode meScaleMode = QmScaleMode::None;
    QmRectHorAlign meHorAlign = QmRectHorAlign::Center;
    sal_uInt16 mnFlags = 0;
    sal_uInt16 mnAttributes = 0;
    bool mbPhantom = false;
    // Mutable, so that a const method can set it; -1 means that no index has been given.
    mutable sal_Int32 mnAccIndex = -1;
};

// Walks over the tree use no recursion along operator chains: "a + b + c ..." leans to the
// left, each binary node holding the previous one as its first child, and a long flat formula
// would otherwise cost stack in proportion to its length.
inline bool QmIsChainLink(const QmNode* p)
{
    // Accepts null, so a caller can pass an empty slot's child directly. Only BinHor nodes count
    // as links; other binary nodes do not.
    return p && p->GetType() == QmNodeKind::BinHor;
}

// The pending nodes of a walk: layout walks small subtrees very often (each move of a node
// moves its subtree), so the first entries live in place and only larger walks allocate.
template <class Node> class QmWalkStack
{
public:
    bool empty() const { return mnSize == 0; }
    // The count before the increment is the index of the new entry: entries 0 to 63 go into the
    // array, the 65th push is the first to reach the vector. Null is stored like any other
    // pointer, so callers filter it out.
    void push(Node* p)
    {
        if (mnSize < INLINE)
            maInline[mnSize] = p;
        else
            maMore.push_back(p);
        ++mnSize;
    }
    // Returns the entry pushed last. The stack must not be empty: mnSize is unsigned, and taking
    // one from zero would wrap round.
    Node* pop()
    {
        --mnSize;
        // After the decrement mnSize is the index of the top entry, and the same limit as in push
        // decides where it lies. With 65 entries the index is 64 and the vector is used; with 64
        // it is 63 and the array is used.
        if (mnSize < INLINE)
            return maInline[mnSize];
        Node* p = maMore.back();
        maMore.pop_back();
        return p;
    }

private:
    static constexpr size_t INLINE = 64;
    // Left uninitialised to keep small walks cheap; only entries below mnSize are ever read.
    Node* maInline[INLINE];
    std::vector<Node*> maMore;
    size_t mnSize = 0;
};

// Calls rFn on p and on every node below it, parents before children and children in order,
// without recursion. rFn returns true to stop the walk.
template <class Node, class Fn> Node* QmFindInSubtree(Node* p, Fn&& rFn)
{
    QmWalkStack<Node> aStack;
    // The start node is pushed unchecked and dereferenced below, so p must not be null.
    aStack.push(p);
    while (!aStack.empty())
    {
        Node* n = aStack.pop();
        // Runs before the children are read, so rFn may replace the children of the node it is
        // given, and the walk then follows the new ones. It must not delete nodes that are still
        // waiting on the stack, such as later siblings.
        if (rFn(*n))
            return n;
        // Pushes the children from last to first because the stack reverses them: slots 2, 1, 0 go
        // in, slot 0 comes out and its whole subtree is finished before slot 1. The test comes
        // before the decrement, so the unsigned index ends correctly even with no children. Empty
        // slots are skipped.
        for (sal_uInt16 i = n->ChildCount(); i-- > 0;)
            if (Node* c = n->ChildAt(i))
                aStack.push(c);
    }
    // Reached only when rFn accepted no node.
    return nullptr;
}

// Uses the search with a callback that never accepts, so all nodes are visited. What rFn returns
// is ignored, and p must not be null here either.
template <class Fn> void QmVisitSubtree(QmNode* p, Fn&& rFn)
{
    QmFindInSubtree(p,
                    [&](QmNode& r)
                    {
                        rFn(r);
                        return false;
                    });
}

namespace QmAttrib
{
// Bits for AddFontAttribute and ClearFontAttribute, kept in mnAttributes apart from the flags.
constexpr sal_uInt16 Bold = 0x01;
constexpr sal_uInt16 Italic = 0x02;
} // namespace QmAttrib

// ---- inner nodes -------------------------------------------------------------------------

class QmStructureNode : public QmNode
{
public:
    ~QmStructureNode() override;
    // Counts slots, not children: empty ones are included, so loops over it have to expect null
    // from ChildAt. Slot numbers have 16 bits, which limits a node to 65535 slots.
    sal_uInt16 ChildCount() const override { return sal_uInt16(maChildren.size()); }
    QmNode* ChildAt(sal_uInt16 n) const override
    {
        // An empty slot and a number past the end give the same null. The node keeps ownership of
        // what it returns.
        return n < maChildren.size() ? maChildren[n].get() : nullptr;
    }
    // Overridden because child rectangles hold positions of their own and have to move with the
    // parent.
    void MoveBy(sal_Int32 dx, sal_Int32 dy) override;
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;
    void AppendAccessibleText(rtl::OUStringBuffer& rText) const override;
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;

    // This node's fields from the other's, and deep copies of the other's children.
    void AssignFrom(const QmStructureNode& r);

    // Writes each given child into entry 0, 1 or 2 without resizing.
    void SetChildren(QmNodePtr pFirst, QmNodePtr pSecond, QmNodePtr pThird = nullptr);
    // Replaces the whole array.
    void SetChildren(QmNodeArray&& rList) { maChildren = std::move(rList); }
    void SetChild(sal_uInt16 n, QmNodePtr p);
    // Hands ownership to the caller; dropping the result destroys the subtree.
    QmNodePtr TakeChild(sal_uInt16 n);

protected:
    QmStructureNode(QmNodeKind eKind, const QmFormulaToken& rToken, size_t nSlots = 16);
    // Unique pointers cannot be copied, so the copy gets the same number of null slots. A node
    // with three children yields three empty slots, which Clone then fills at the same indexes.
    QmStructureNode(const QmStructureNode& r) : QmNode(r), maChildren(r.maChildren.size()) {}
    void AppendChildrenText(rtl::OUStringBuffer& rText) const;

    // Owns the children. Null marks an empty slot, and the position of a child carries its
    // meaning, so slots must not be closed up.
    QmNodeArray maChildren;
};

class QmTableNode : public QmStructureNode
{
public:
    // Needed in each class that is instantiated. Without it the inherited CloneNode would build an
    // object of the parent class.
    QM_NODE_COPYABLE(QmTableNode)
    explicit QmTableNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::Table, r) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    QmNode* LeftmostLeaf() override { return this; }
};

class QmLineNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmLineNode)
    explicit QmLineNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::Line, r) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    void ApplyFormat(const QmFormat& rFormat, const QmSymSetManager* pSymbols) override;

protected:
    // Lets a derived class pass its own kind.
    QmLineNode(QmNodeKind e, const QmFormulaToken& r) : QmStructureNode(e, r) {}
};

// Has its own kind, so a test for QmNodeKind::Line does not match it although it derives from
// QmLineNode.
class QmExpressionNode : public QmLineNode
{
public:
    QM_NODE_COPYABLE(QmExpressionNode)
    explicit QmExpressionNode(const QmFormulaToken& r) : QmLineNode(QmNodeKind::Expression, r) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;
};

class QmUnHorNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmUnHorNode)
    explicit QmUnHorNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::UnHor, r, 2) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
};

class QmRootNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmRootNode)
    explicit QmRootNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::Root, r, 3) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;
};

// The one kind that QmIsChainLink accepts. ArrangeOperands expects the left operand to be laid out
// already, so a chain has to be worked from its innermost link outwards: in "a + b + c" the node
// for "a + b" is the first child of the outer node and comes first.
class QmBinHorNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmBinHorNode)
    explicit QmBinHorNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::BinHor, r, 3) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;

private:
    // Lays out operator and right operand and places them after the laid-out left operand.
    void ArrangeOperands(OutputDevice& rDev, const QmFormat& rFormat);
};

class QmBinVerNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmBinVerNode)
    explicit QmBinVerNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::BinVer, r, 3) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    // The operands stand one above the other, so neither is the leftmost; the node answers for
    // itself.
    QmNode* LeftmostLeaf() override { return this; }
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;
};

class QmBinDiagonalNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmBinDiagonalNode)
    explicit QmBinDiagonalNode(const QmFormulaToken& r)
        : QmStructureNode(QmNodeKind::BinDiagonal, r, 3)
    {
    }
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    bool IsAscending() const { return mbAscending; }
    void SetAscending(bool b) { mbAscending = b; }

private:
    // Descending unless SetAscending is called; copies keep the setting.
    bool mbAscending = false;
};

// Slots of a sub/superscript node after the body.
enum QmSubSupPos
{
    // The numbers start at 0 after the body, so they are not child indexes; GetSubSup adds the 1.
    // Reordering them would move the scripts to other slots.
    CSUB = 0,
    CSUP,
    RSUB,
    RSUP,
    LSUB,
    LSUP
};

// Has seven slots: the body in slot 0 and one for each of the six script positions.
class QmSubSupNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmSubSupNode)
    explicit QmSubSupNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::SubSup, r, 7) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    bool IsUseLimits() const { return mbUseLimits; }
    void SetUseLimits(bool b) { mbUseLimits = b; }
    QmNode* GetBody() const { return ChildAt(0); }
    // Skips the body slot: CSUB (0) is child 1 and LSUP (5) is child 6. Null means that the
    // formula has no script in that place.
    QmNode* GetSubSup(QmSubSupPos e) const { return ChildAt(sal_uInt16(1 + e)); }
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;

private:
    bool mbUseLimits = false;
};

class QmBraceNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmBraceNode)
    explicit QmBraceNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::Brace, r, 3) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;
};

class QmBracebodyNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmBracebodyNode)
    explicit QmBracebodyNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::Bracebody, r) {}
    void AppendSourceText(rtl::OUStringBuffer& rText) const override { AppendChildrenText(rText); }
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    sal_Int32 GetBodyHeight() const { return mnBodyHeight; }

private:
    // LayOut is the only member of the class that can change it, so it is 0 before the first
    // layout.
    sal_Int32 mnBodyHeight = 0;
};

class QmVerticalBraceNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmVerticalBraceNode)
    explicit QmVerticalBraceNode(const QmFormulaToken& r)
        : QmStructureNode(QmNodeKind::VerticalBrace, r, 3)
    {
    }
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
};

// OperatorSymbol looks below attached scripts, so callers that want the bare symbol should use it
// and not assume that a direct child is the symbol.
class QmOperNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmOperNode)
    explicit QmOperNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::Oper, r, 2) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    // The operator symbol itself, below any scripts attached to it.
    QmNode* OperatorSymbol() const;
};

class QmAlignNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmAlignNode)
    explicit QmAlignNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::Align, r) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
};

class QmAttributNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmAttributNode)
    explicit QmAttributNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::Attribut, r) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;
};

class QmFontNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmFontNode)
    explicit QmFontNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::Font, r) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    void ApplyFormat(const QmFormat& rFormat, const QmSymSetManager* pSymbols) override;
    // Value and mode are set together because neither means anything without the other. Nothing is
    // applied to the children here.
    void SetSizeParameter(const QmSizeValue& rValue, QmSizeMode eMode)
    {
        maSize = rValue;
        meSizeMode = eMode;
    }
    const QmSizeValue& GetSizeParameter() const { return maSize; }
    QmSizeMode GetSizeMode() const { return meSizeMode; }
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;

private:
    QmSizeValue maSize;
    // With the default value of 1/1 this multiplies by one, so a font node without a size
    // parameter leaves the size as it is.
    QmSizeMode meSizeMode = QmSizeMode::Multiply;
};

class QmMatrixNode : public QmStructureNode
{
public:
    QM_NODE_COPYABLE(QmMatrixNode)
    explicit QmMatrixNode(const QmFormulaToken& r) : QmStructureNode(QmNodeKind::Matrix, r) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    QmNode* LeftmostLeaf() override { return this; }
    // Stores the counts only. The child array is neither resized nor checked, so the caller has to
    // set children that match.
    void SetRowsColumns(sal_uInt16 nRows, sal_uInt16 nCols)
    {
        mnRows = nRows;
        mnCols = nCols;
    }
    sal_uInt16 GetNumRows() const { return mnRows; }
    sal_uInt16 GetNumCols() const { return mnCols; }
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;

private:
    sal_uInt16 mnRows = 0;
    sal_uInt16 mnCols = 0;
};

// ---- leaves ------------------------------------------------------------------------------

class QmVisibleNode : public QmNode
{
public:
    // Says that the node is of a drawable class, not that it is shown at the moment; the phantom
    // state is kept separately.
    bool IsVisibleNode() const override { return true; }

protected:
    QmVisibleNode(QmNodeKind e, const QmFormulaToken& r) : QmNode(e, r) {}
};

// Base of the leaves that carry no text of their own, which is why they share one accessible text
// method.
class QmGraphicNode : public QmVisibleNode
{
public:
    void AppendAccessibleText(rtl::OUStringBuffer& rText) const override;

protected:
    QmGraphicNode(QmNodeKind e, const QmFormulaToken& r) : QmVisibleNode(e, r) {}
};

class QmRectangleNode : public QmGraphicNode
{
public:
    QM_NODE_COPYABLE(QmRectangleNode)
    explicit QmRectangleNode(const QmFormulaToken& r) : QmGraphicNode(QmNodeKind::Rectangle, r) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    void Paint(OutputDevice& rDev, const Point& rPos) const override;
    void StretchToWidth(OutputDevice& rDev, long nWidth) override;
    void StretchToHeight(OutputDevice& rDev, long nHeight) override;
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;
    sal_Int32 GetRequestedWidth() const { return mnReqWidth; }
    sal_Int32 GetRequestedHeight() const { return mnReqHeight; }

private:
    // The size asked for by the stretch methods, kept apart from the node's rectangle; 0 until a
    // request is made.
    sal_Int32 mnReqWidth = 0;
    sal_Int32 mnReqHeight = 0;
};

class QmPolyLineNode : public QmGraphicNode
{
public:
    QM_NODE_COPYABLE(QmPolyLineNode)
    explicit QmPolyLineNode(const QmFormulaToken& r) : QmGraphicNode(QmNodeKind::PolyLine, r) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    void Paint(OutputDevice& rDev, const Point& rPos) const override;
    void StretchToWidth(OutputDevice& rDev, long nWidth) override;
    void StretchToHeight(OutputDevice& rDev, long nHeight) override;
    // Keeps only the lowest bit, so any number lands on one of the two points: 0 and 2 give the
    // first, 1 and 3 the second.
    const QmPoint& GetPoint(int n) const { return maPoints[n & 1]; }
    sal_Int32 GetLineWidth() const { return mnLineWidth; }
    sal_Int32 GetRequestedWidth() const { return mnReqWidth; }
    sal_Int32 GetRequestedHeight() const { return mnReqHeight; }

private:
    QmPoint maPoints[2];
    sal_Int32 mnReqWidth = 0;
    sal_Int32 mnReqHeight = 0;
    sal_Int32 mnLineWidth = 0;
};

class QmBlankNode : public QmGraphicNode
{
public:
    QM_NODE_COPYABLE(QmBlankNode)
    explicit QmBlankNode(const QmFormulaToken& r) : QmGraphicNode(QmNodeKind::Blank, r) {}
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    void ApplyFormat(const QmFormat& rFormat, const QmSymSetManager* pSymbols) override;
    // A tilde adds 4 tenths of the face height, a grave accent 1.
    void AddBlank(const QmFormulaToken& rToken);
    // Removes the width but keeps the node, so AddBlank can start again from zero.
    void Clear() { mnCount = 0; }
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;
    sal_uInt16 GetBlankCount() const { return mnCount; }

private:
    // Counts tenths of the face height, not tokens: two tildes and one grave accent give 4 + 4 + 1
    // = 9, which is nine tenths.
    sal_uInt16 mnCount = 0;
};

class QmTextNode : public QmVisibleNode
{
public:
    QM_NODE_COPYABLE(QmTextNode)
    QmTextNode(const QmFormulaToken& r, sal_uInt16 nFontIndex)
        : QmTextNode(QmNodeKind::Text, r, nFontIndex)
    {
    }
    const rtl::OUString& GetText() const { return maText; }
    // Changes the shown text only. The token keeps the text it was created with, so GetText and
    // GetToken().text may differ afterwards.
    void SetText(const rtl::OUString& r) { maText = r; }
    sal_uInt16 GetFontIndex() const { return mnFontIndex; }
    void LayOut(OutputDevice& rDev, const QmFormat& rFormat) override;
    void ApplyFormat(const QmFormat& rFormat, const QmSymSetManager* pSymbols) override;
    void Paint(OutputDevice& rDev, const Point& rPos) const override;
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;
    void AppendAccessibleText(rtl::OUStringBuffer& rText) const override;

protected:
    QmTextNode(QmNodeKind e, const QmFormulaToken& r, sal_uInt16 nFontIndex)
        : QmVisibleNode(e, r), maText(r.text), mnFontIndex(nFontIndex)
    {
    }

    rtl::OUString maText;
    // Has no default, so each constructor has to supply a slot; the special nodes below pass
    // FNT_MATH.
    sal_uInt16 mnFontIndex;
};

class QmSpecialNode : public QmTextNode
{
public:
    QM_NODE_COPYABLE(QmSpecialNode)
    explicit QmSpecialNode(const QmFormulaToken& r) : QmTextNode(QmNodeKind::Special, r, FNT_MATH)
    {
    }

protected:
    QmSpecialNode(QmNodeKind e, const QmFormulaToken& r) : QmTextNode(e, r, FNT_MATH) {}
};

// Differs from its parent only in its kind; layout, painting and text are inherited.
class QmGlyphSpecialNode : public QmSpecialNode
{
public:
    // If this were left out, a clone would be a QmSpecialNode that still reports the kind
    // GlyphSpecial.
    QM_NODE_COPYABLE(QmGlyphSpecialNode)
    explicit QmGlyphSpecialNode(const QmFormulaToken& r)
        : QmSpecialNode(QmNodeKind::GlyphSpecial, r)
    {
    }
};

class QmMathSymbolNode : public QmSpecialNode
{
public:
    QM_NODE_COPYABLE(QmMathSymbolNode)
    explicit QmMathSymbolNode(const QmFormulaToken& r) : QmMathSymbolNode(QmNodeKind::MathSymbol, r)
    {
    }
    // Both directions are overridden, so one class serves symbols that grow in width and symbols
    // that grow in height.
    void StretchToWidth(OutputDevice& rDev, long nWidth) override;
    void StretchToHeight(OutputDevice& rDev, long nHeight) override;
    void AppendSourceText(rtl::OUStringBuffer& rText) const override;

protected:
    QmMathSymbolNode(QmNodeKind e, const QmFormulaToken& r);
};

class QmRootSymbolNode : public QmMathSymbolNode
{
public:
    QM_NODE_COPYABLE(QmRootSymbolNode)
    explicit QmRootSymbolNode(const QmFormulaToken& r) : QmMathSymbolNode(QmNodeKind::RootSymbol, r)
    {
    }
    sal_Int32 GetBodyWidth() const { return mnBodyWidth; }
    // Only records the width and leaves the symbol's rectangle alone. It has to be called before
    // GetBodyWidth is of use, since the value starts at 0.
    void StretchToWidth(OutputDevice&, long nWidth) override { mnBodyWidth = sal_Int32(nWidth); }
    void StretchToHeight(OutputDevice& rDev, long nHeight) override;
    void Paint(OutputDevice& rDev, const Point& rPos) const override;

private:
    sal_Int32 mnBodyWidth = 0;
};

// Adds nothing but its kind, by which other code can tell a placeholder from an ordinary symbol.
class QmPlaceNode : public QmMathSymbolNode
{
public:
    QM_NODE_COPYABLE(QmPlaceNode)
    explicit QmPlaceNode(const QmFormulaToken& r) : QmMathSymbolNode(QmNodeKind::Place, r) {}
};

// A leaf like other symbols, so a formula with an error in it still gives a complete tree that can
// be laid out and painted.
class QmErrorNode : public QmMathSymbolNode
{
public:
    QM_NODE_COPYABLE(QmErrorNode)
    explicit QmErrorNode(const QmFormulaToken& r);
};

// Appends the formula-language form of one character; true when the character itself was
// appended (a plain character of a text run), false for a keyword or blank.
bool AppendCharKeyword(sal_Unicode c, rtl::OUStringBuffer& rText, sal_uInt8 nVersion,
                       sal_uInt8 nTypeface);
