// Attribute objects, text objects and rectangles.

#pragma once

#include <shapekit/outliner.hxx>
#include <shapekit/svdobj.hxx>

#include <basetools/poly.hxx>

#include <functional>
#include <memory>

class OutputDevice;

/** An object with attributes: it listens to its style sheet (dying sheets are dropped). */
class QdrAttrObj : public QdrObject
{
public:
    TYPEINFO_OVERRIDE();

protected:
    QdrAttrObj() = default;
    QdrAttrObj(const QdrAttrObj& r) = default;
};

/** A text object: a frame (logic rectangle) and its text. The identifier is the text kind
    (OBJ_TEXT, OBJ_TITLETEXT, OBJ_OUTLINETEXT ...). */
class QdrTextObj : public QdrAttrObj
{
public:
    TYPEINFO_OVERRIDE();

    explicit QdrTextObj(QdrObjKind textKind = OBJ_TEXT);
    QdrTextObj(QdrObjKind textKind, const Rectangle& rect);
    ~QdrTextObj() override;

    QdrObject* Clone() const override;
    sal_uInt16 GetObjIdentifier() const override { return sal_uInt16(meTextKind); }
    QdrObjKind GetTextKind() const { return meTextKind; }
    bool IsClosedObj() const override { return true; }

    bool HasText() const;
    /** The text keeps no laid-out lines of its own: those who draw it lay it out again. */
    void ReformatText();
    OutlinerParaObject* GetOutlinerParaObject() const override { return mpText.get(); }
    void NbcSetOutlinerParaObject(OutlinerParaObject* text) override;
    /** The texts the object holds (a table: one per cell, row by row); the active one is what
        a text edit opens. */
    virtual sal_Int32 getTextCount() const { return 1; }
    virtual OutlinerParaObject* getText(sal_Int32 index) const
    {
        return index == 0 ? GetOutlinerParaObject() : nullptr;
    }
    /** Takes over the text at the index; an index the object has no text for deletes it. */
    virtual void setText(sal_Int32 index, OutlinerParaObject* text);
    virtual sal_Int32 getActiveText() const { return 0; }
    virtual void setActiveText(sal_Int32 /*index*/) {}
    /** Where the active text stands and is laid out: the logic rectangle. */
    virtual Rectangle GetActiveTextRect() const { return GetLogicRect(); }

    bool IsVerticalWriting() const;
    void SetVerticalWriting(bool vertical);
    /** Whether the frame grows (and shrinks) with its text, by its auto-grow items. */
    bool IsAutoGrowHeight() const;
    void SetAutoGrowHeight(bool on);
    bool IsAutoGrowWidth() const;
    /** The logic rectangle a text frame takes to hold the text as the painter lays it out on
        the device: by its auto-grow items taller or shorter (down from the top, up for bottom
        adjustment) and wider or narrower (from the side its horizontal adjustment keeps), never
        below its minimum frame height and width nor, where one is set, above its maximum.
        Objects that are not text frames, and sides that do not grow, keep their rectangle. */
    Rectangle GetAutoGrowRect(OutputDevice& rRef, const OutlinerParaObject* pText) const;
    /** The same with the text's size in a frame of a width (0: unbroken) measured by rMeasure,
        as the painter's layout gives it; for vertical text the width given is the height its
        lines run down. */
    Rectangle GetAutoGrowRect(const std::function<Size(long nWidth)>& rMeasure) const;
    bool IsTextFrame() const { return mbTextFrame; }
    void SetTextFrame(bool on) { mbTextFrame = on; }

    // rotation: the logic rectangle stays unrotated, turned about its top left corner
    void NbcRotate(const Point& ref, sal_Int32 angle, double sn, double cs) override;
    sal_Int32 GetRotateAngle() const override { return mnRotateAngle; }
    const Rectangle& GetSnapRect() const override;
    void NbcSetSnapRect(const Rectangle& rect) override;
    void NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact) override;
    void SetGeoData(const QdrObjGeoData& geo) override;
    /** The corners of the logic rectangle as turned: top left, top right, bottom right,
        bottom left. */
    Polygon GetRotatedRect() const;

protected:
    QdrTextObj(const QdrTextObj& r);

    QdrObjKind meTextKind;

private:
    sal_Int32 mnRotateAngle = 0;
    mutable Rectangle maSnapRect;
    std::unique_ptr<OutlinerParaObject> mpText;
    bool mbTextFrame = false;
};

/** A rectangle; made with a text kind it is a text frame of that kind. */
class QdrRectObj : public QdrTextObj
{
public:
    TYPEINFO_OVERRIDE();

    QdrRectObj();
    explicit QdrRectObj(const Rectangle& rect);
    /** A text frame of that kind. */
    QdrRectObj(QdrObjKind textKind, const Rectangle& rect);

    QdrObject* Clone() const override;
    sal_uInt16 GetObjIdentifier() const override;

protected:
    QdrRectObj(const QdrRectObj& r) = default;
};
