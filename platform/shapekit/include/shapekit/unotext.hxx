// Text in shapes through the text interfaces: a shape whose drawing object holds text is an
// XSimpleText; cursors and paragraphs are ranges over it with character properties ("CharHeight",
// "CharWeight", "CharPosture", "CharColor", "CharFontName", "CharUnderline" ...) and paragraph
// properties ("ParaAdjust", "NumberingLevel"). Every change goes through an outliner loaded
// from the object's text and is written back at once, so the object always holds the text.

#pragma once

#include <shapekit/editeng.hxx>
#include <shapekit/unoshape.hxx>

#include <com/tav/quor/container/XEnumerationAccess.hxx>
#include <com/tav/quor/text/XSimpleText.hxx>
#include <com/tav/quor/text/XTextCursor.hxx>
#include <cppo/implbase.hxx>
#include <orv/Reference.hxx>

#include <functional>

class QvxFieldData;
class QvxOrvTextRange;

/** The API shape of a drawing object that can hold text. */
class QvxShapeText : public QvxShape,
                     public com::tav::quor::text::XSimpleText,
                     public com::tav::quor::container::XEnumerationAccess
{
public:
    /** A shape of the kind with no object yet (pObject null), or showing pObject. */
    QvxShapeText(const rtl::OUString& rShapeType, sal_uInt16 nKind, QdrObject* pObject);

    com::tav::quor::orv::Any queryInterface(const com::tav::quor::orv::Type& rType) override
    {
        return QvxShape::queryInterface(rType);
    }
    void acquire() noexcept override { QvxShape::acquire(); }
    void release() noexcept override { QvxShape::release(); }
    com::tav::quor::orv::Any _queryAggregation(const com::tav::quor::orv::Type& rType) override;
    com::tav::quor::orv::Sequence<com::tav::quor::orv::Type> _getTypes() override;

    // XTextRange: all text, paragraphs separated by a line feed
    rtl::OUString getString() override;
    // XSimpleText
    com::tav::quor::orv::Reference<com::tav::quor::text::XTextCursor> createTextCursor() override;
    com::tav::quor::orv::Reference<com::tav::quor::text::XTextCursor> createTextCursorByRange(
        const com::tav::quor::orv::Reference<com::tav::quor::text::XTextRange>& xRange) override;
    /** The range must be a cursor or paragraph of this text. */
    void
    insertString(const com::tav::quor::orv::Reference<com::tav::quor::text::XTextRange>& xRange,
                 const rtl::OUString& rString, bool bAbsorb) override;
    void insertControlCharacter(
        const com::tav::quor::orv::Reference<com::tav::quor::text::XTextRange>& xRange,
        sal_Int16 nControlCharacter, bool bAbsorb) override;
    void setString(const rtl::OUString& rString) override;
    // XEnumerationAccess: the paragraphs, as text ranges with properties
    com::tav::quor::orv::Reference<com::tav::quor::container::XEnumeration>
    createEnumeration() override;
    com::tav::quor::orv::Type getElementType() override;
    bool hasElements() override;

    // What the ranges over this text use.
    sal_uInt16 GetParagraphCount();
    sal_uInt16 GetParagraphLength(sal_uInt16 nPara);
    rtl::OUString GetText(const ESelection& rSel);
    /** Replaces the selection by the string (line feeds start paragraphs); the inserted text's
        selection. */
    ESelection ReplaceText(const ESelection& rSel, const rtl::OUString& rString);
    /** Replaces the selection by a line break within its paragraph; the break's selection. */
    ESelection InsertLineBreak(const ESelection& rSel);
    /** Replaces the selection by the field (its one feature character); the field's selection. */
    ESelection InsertField(const ESelection& rSel, const QvxFieldData& rField);
    com::tav::quor::orv::Any GetRangeProperty(const ESelection& rSel, const rtl::OUString& rName);
    void SetRangeProperty(const ESelection& rSel, const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue);
    /** Whether the range names a property (the range's property set info). */
    static com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    GetRangePropertySetInfo();

private:
    QvxOrvTextRange*
    rangeOf(const com::tav::quor::orv::Reference<com::tav::quor::text::XTextRange>& xRange);
    /** Inserts at the range (absorbing it, else at its end); a cursor covers what was
        inserted (absorbing) or stands after it. */
    void insertAt(const com::tav::quor::orv::Reference<com::tav::quor::text::XTextRange>& xRange,
                  bool bAbsorb, const std::function<ESelection(const ESelection&)>& rInsert);
};

/** A range of a shape's text: a paragraph, or (as QvxOrvTextCursor) a cursor. */
class QvxOrvTextRange
    : public cppo::SilentProperties<cppo::WeakImplHelper<com::tav::quor::text::XTextRange,
                                                         com::tav::quor::beans::XPropertySet,
                                                         com::tav::quor::lang::XOrvTunnel>>
{
public:
    QvxOrvTextRange(QvxShapeText& rText, const ESelection& rSel);

    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();
    static QvxOrvTextRange*
    getImplementation(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& x);

    QvxShapeText& GetText() const { return *mpText; }
    const ESelection& GetSelection() const { return maSel; }
    void SetSelection(const ESelection& rSel) { maSel = rSel; }

    // XTextRange
    rtl::OUString getString() override;
    // XPropertySet
    com::tav::quor::orv::Reference<com::tav::quor::beans::XPropertySetInfo>
    getPropertySetInfo() override;
    void setPropertyValue(const rtl::OUString& rName,
                          const com::tav::quor::orv::Any& rValue) override;
    com::tav::quor::orv::Any getPropertyValue(const rtl::OUString& rName) override;
    // XOrvTunnel
    sal_Int64 getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

protected:
    // the range keeps its text's shape alive
    com::tav::quor::orv::Reference<com::tav::quor::text::XSimpleText> mxText;
    QvxShapeText* mpText;
    ESelection maSel; // start is the anchor, end the end that moves
};

class QvxOrvTextCursor
    : public cppo::ImplInheritanceHelper<QvxOrvTextRange, com::tav::quor::text::XTextCursor>
{
public:
    QvxOrvTextCursor(QvxShapeText& rText, const ESelection& rSel);

    rtl::OUString getString() override { return QvxOrvTextRange::getString(); }
    // XTextCursor
    void setString(const rtl::OUString& rString) override;
    void collapseToStart() override;
    void collapseToEnd() override;
    bool isCollapsed() override;
    bool goLeft(sal_Int16 nCount, bool bExpand) override;
    bool goRight(sal_Int16 nCount, bool bExpand) override;
    void gotoStart(bool bExpand) override;
    void gotoEnd(bool bExpand) override;
    void gotoRange(const com::tav::quor::orv::Reference<com::tav::quor::text::XTextRange>& xRange,
                   bool bExpand) override;

private:
    void moveTo(sal_uInt16 nPara, sal_uInt16 nPos, bool bExpand);
};
