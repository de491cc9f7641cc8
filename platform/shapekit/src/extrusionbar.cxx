// The extrusion and fontwork bars over the marked custom shapes' geometry and text attributes.

#include <shapekit/extrusionbar.hxx>
#include <shapekit/extrusiondlg.hxx>

#include <shapekit/dlgcontrols.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xsecondaryfillitem.hxx>

#include "itemhelp.hxx"

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using rtl::OUString;

// Carries out the commands of two tool bars on the marked custom shapes and reports the state the
// bars show. For a command, the shapes it applies to are collected, its argument is checked and
// turned into an edit, and the edit runs over the shapes in one undo step; then the slots are
// invalidated and the request is marked done, or ignored if anything was missing. For the state,
// the values are read back from the same shapes and given only where the shapes agree. Extrusion
// values live as text in the shape's geometry, so the functions that write a value and those that
// read it must stay in step. The marked shapes are looked up anew on each call, and no state is
// kept between calls.
TYPEINIT1(QvxDoubleItem, QfxPoolItem);

// The base comparison runs first, so the cast is reached only when the base finds the two items
// equal. The numbers are compared exactly, without a tolerance, so a NaN differs even from itself.
bool QvxDoubleItem::operator==(const QfxPoolItem& r) const
{
    return QfxPoolItem::operator==(r) && static_cast<const QvxDoubleItem&>(r).mfValue == mfValue;
}

// The member id is ignored, as the item has a single value.
bool QvxDoubleItem::QueryValue(com::tav::quor::orv::Any& rValue, sal_uInt8) const
{
    rValue <<= mfValue;
    return true;
}

// Passes on whether the extraction worked, so a caller can tell a value of an unsuitable type from
// one that was taken.
bool QvxDoubleItem::PutValue(const com::tav::quor::orv::Any& rValue, sal_uInt8)
{
    return rValue >>= mfValue;
}

// Copies the item with its which id and value; the pool argument is not used.
QfxPoolItem* QvxDoubleItem::Clone(QfxItemPool*) const
{
    return new QvxDoubleItem(*this);
}

namespace
{
// A one-value dialog: a label, the field, OK and Cancel.
template <class Field>
Field* placeValueDialog(Dialog& rDialog, const rtl::OUString& rTitle, const rtl::OUString& rLabel,
                        sal_uInt16 nLabel, sal_uInt16 nField, sal_uInt16 nOk, sal_uInt16 nCancel)
{
    // Shared by both dialogs. The field is returned so that the constructor can set its unit,
    // bounds and value; the getters find it again by its id, so each dialog has to pass the id it
    // later asks for.
    rDialog.SetText(rTitle);
    // The field ends at 12 + 192 = 204 and the buttons at 216 + 72 = 288, which leaves 12 pixels
    // on the right. Anything made wider needs a wider dialog.
    rDialog.SetOutputSizePixel(Size(300, 80));
    shapekit::placeControl<FixedText>(&rDialog, nLabel, 12, 12, 192, 20, rLabel);
    auto* pField = shapekit::placeControl<Field>(&rDialog, nField, 12, 36, 192, 22);
    shapekit::placeControl<OKButton>(&rDialog, nOk, 216, 12, 72, 24, rtl::OUString(u"OK"));
    shapekit::placeControl<CancelButton>(&rDialog, nCancel, 216, 42, 72, 24,
                                         rtl::OUString(u"Cancel"));
    return pField;
}

// Two decimals in the field's unit.
constexpr sal_uInt16 DEPTH_DIGITS = 2;
// Ten to the power of DEPTH_DIGITS: the field holds whole numbers, so 12.70 is held as 1270. The
// two constants must change together.
constexpr sal_Int64 DEPTH_SCALE = 100;
} // namespace

namespace qvx
{
// fDepth is in 1/100 mm whatever unit is displayed. The bound set on the field repeats MAX_DEPTH,
// which extrusionEdit checks, so both have to be changed together.
ExtrusionDepthDialog::ExtrusionDepthDialog(Window* pParent, double fDepth, FieldUnit eUnit)
    : Dialog(pParent)
{
    auto* pField = placeValueDialog<MetricField>(*this, u"Extrusion Depth", u"~Value", FT_DEPTH,
                                                 MTR_DEPTH, BTN_OK, BTN_CANCEL);
    // The unit comes from the request and may be none, a percentage or something else that is not
    // a length; converting a depth to such a unit makes no sense, so centimetres are used in that
    // case.
    const bool bLength = eUnit != FUNIT_NONE && eUnit != FUNIT_CUSTOM && eUnit != FUNIT_PERCENT &&
                         eUnit <= FUNIT_100TH_MM;
    // Digits and unit are set before the bound, because the bound is converted to the unit the
    // field then reports.
    pField->SetDecimalDigits(DEPTH_DIGITS);
    pField->SetUnit(bLength ? eUnit : FUNIT_CM);
    // Up to 100 m, as the bar takes.
    pField->SetMax(MetricField::ConvertValue(sal_Int64(1e7) * DEPTH_SCALE, DEPTH_DIGITS,
                                             FUNIT_100TH_MM, pField->GetUnit()));
    // Scaled to the field's two decimals and given with its unit, so that the field converts it: a
    // depth of 1270 (1.27 cm) goes in as 127000. Rounding first avoids losing a step to
    // truncation.
    pField->SetValue(sal_Int64(std::llround(fDepth * DEPTH_SCALE)), FUNIT_100TH_MM);
}

double ExtrusionDepthDialog::getDepth() const
{
    // Undoes the constructor's scaling: the field is asked in 1/100 mm whatever unit it shows, so
    // 127000 comes back as 1270.0.
    return double(GetControl<MetricField>(MTR_DEPTH)->GetValue(FUNIT_100TH_MM)) / DEPTH_SCALE;
}

FontworkCharacterSpacingDialog::FontworkCharacterSpacingDialog(Window* pParent, sal_Int32 nScale)
    : Dialog(pParent)
{
    auto* pField = placeValueDialog<MetricField>(*this, u"Fontwork Character Spacing", u"~Value",
                                                 FT_SPACING, MTR_SPACING, BTN_OK, BTN_CANCEL);
    // No decimals are set here, so the value goes in and out as a plain percentage without a scale
    // factor.
    pField->SetUnit(FUNIT_PERCENT);
    // The same bounds as MIN_SPACING and MAX_SPACING, which FontworkBar::execute checks again,
    // since a request may also bring its value without this dialog.
    pField->SetMin(1);
    pField->SetMax(1000);
    pField->SetValue(nScale);
}

sal_Int32 FontworkCharacterSpacingDialog::getScale() const
{
    return sal_Int32(GetControl<MetricField>(MTR_SPACING)->GetValue());
}
} // namespace qvx

namespace qvx
{
namespace
{
// The commands of the two bars.
enum : sal_uInt16
{
    // A number serves as the slot of a request, as the id its argument is looked up under, and as
    // the id its state is put under, so changing one changes all three.
    SID_EXTRUSION_TOGGLE = 10960,
    SID_EXTRUSION_TILT_DOWN = 10961,
    SID_EXTRUSION_TILT_UP = 10962,
    SID_EXTRUSION_TILT_LEFT = 10963,
    SID_EXTRUSION_TILT_RIGHT = 10964,
    SID_EXTRUSION_DEPTH_FLOATER = 10965,
    SID_EXTRUSION_DIRECTION_FLOATER = 10966,
    SID_EXTRUSION_LIGHTING_FLOATER = 10967,
    SID_EXTRUSION_SURFACE_FLOATER = 10968,
    SID_EXTRUSION_3D_COLOR = 10969,
    SID_EXTRUSION_DEPTH = 10970,
    SID_EXTRUSION_DIRECTION = 10971,
    SID_EXTRUSION_PROJECTION = 10972,
    SID_EXTRUSION_LIGHTING_DIRECTION = 10973,
    SID_EXTRUSION_LIGHTING_INTENSITY = 10974,
    SID_EXTRUSION_SURFACE = 10975,
    SID_EXTRUSION_DEPTH_DIALOG = 10976,
    // This and the two other gallery slots are not in aFontworkSlots; FontworkBar::getState
    // disables them separately.
    SID_FONTWORK_GALLERY_FLOATER = 10977,
    SID_FONTWORK_SHAPE_TYPE = 10979,
    SID_FONTWORK_SAME_LETTER_HEIGHTS = 10980,
    SID_FONTWORK_ALIGNMENT_FLOATER = 10981,
    SID_FONTWORK_CHARACTER_SPACING_FLOATER = 10982,
    SID_FONTWORK_SHAPE = 10983,
    SID_FONTWORK_ALIGNMENT = 10984,
    SID_FONTWORK_CHARACTER_SPACING = 10985,
    SID_FONTWORK_KERN_CHARACTER_PAIRS = 10986,
    SID_FONTWORK_CHARACTER_SPACING_DIALOG = 11054,
    SID_FONTWORK_GALLERY_EDITOR = 13026,
    SID_FONTWORK_GALLERY_STYLE = 13027,
};

// Fontwork alignment as the bar gives it: the paragraph's, or the letters stretched over the
// whole line.
enum class FontworkAlignment : sal_Int32
{
    // These numbers come in as the argument of the alignment command and go out as its state, so
    // they must not be renumbered on their own.
    Left = 0,
    Centre = 1,
    Right = 2,
    Word = 3,
    Stretch = 4
};

// In degrees, added or taken away at each tilt command; 72 steps make a full turn.
constexpr double TILT_STEP = 5.0;
// The light level of each intensity, in percent, and where one intensity ends and the next
// begins when a level is read.
constexpr double BRIGHT_LEVEL = 100.0, NORMAL_LEVEL = 66.0, DIM_LEVEL = 33.0;
// In percent. Any value above zero is read back as plastic, so this must not become 0.
constexpr double PLASTIC_SPECULARITY = 80.0;
// A tilted eye point lies this far beside the shape (1/100 mm), as in the file's default.
constexpr double VIEW_OFFSET = 3500.0, VIEW_DISTANCE = 25000.0;
// The skew amount written for the eight outer directions; the middle one writes 0, which
// directionOf takes for "straight back".
constexpr double DIRECTION_SKEW = 50.0;
// The deepest extrusion taken (1/100 mm: 100 m), as for 3D bodies.
constexpr double MAX_DEPTH = 1e7;

// The names under which the values are kept in the geometry. GetExtrusion reads the extrusion
// names that the edits below write, so a name changed in one place only would make a command seem
// to have no effect.
const OUString EXTRUSION(u"draw:extrusion");
const OUString DEPTH(u"draw:extrusion-depth");
const OUString ROTATION(u"draw:extrusion-rotation-angle");
const OUString SKEW(u"draw:extrusion-skew");
const OUString PROJECTION(u"dr3d:projection");
const OUString VIEWPOINT(u"draw:extrusion-viewpoint");
const OUString LIGHT_DIRECTION(u"draw:extrusion-first-light-direction");
const OUString LIGHT_LEVEL(u"draw:extrusion-first-light-level");
const OUString SHADE_MODE(u"dr3d:shade-mode");
const OUString METAL(u"draw:extrusion-metal");
const OUString SPECULARITY(u"draw:extrusion-specularity");
const OUString OWN_COLOR(u"draw:extrusion-color");
const OUString TEXT_PATH(u"draw:text-path");
const OUString SAME_LETTER_HEIGHTS(u"draw:text-path-same-letter-heights");
const OUString SHAPE_TYPE(u"draw:type");

// The converted text is a temporary; returning a std::string copies its characters before it goes.
std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

/** The numbers of a list such as "1cm 0" or "(5 0 1)"; a unit after a number is kept in
    rUnits (empty where none). */
std::vector<double> numbers(const OUString& rText, std::vector<std::string>* pUnits = nullptr)
{
    // pUnits is appended to and not cleared, so a caller using the same vector twice has to clear
    // it in between.
    std::vector<double> aOut;
    // A copy, as the separators are blanked in place: "(5 0 1)" becomes " 5 0 1 " and then reads
    // like a plain list.
    std::string s = utf8(rText);
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '(' || c == ')' || c == ','; }, ' ');
    const char* p = s.c_str();
    while (*p)
    {
        char* pEnd = nullptr;
        const double f = std::strtod(p, &pEnd);
        // No number starts here: one character is skipped and the scan goes on, so stray text does
        // not end the list. Without the step the loop would not finish.
        if (pEnd == p)
        {
            ++p;
            continue;
        }
        const char* pUnit = pEnd;
        // Everything up to the next blank counts as the unit: "1cm" gives 1 with "cm", and "80%"
        // gives 80 with "%".
        while (*pEnd && *pEnd != ' ')
            ++pEnd;
        // strtod also accepts "inf" and "nan". Such a number is dropped together with its unit,
        // which keeps both lists the same length, though later numbers then move up one place.
        if (std::isfinite(f))
        {
            aOut.push_back(f);
            if (pUnits)
                pUnits->emplace_back(pUnit, static_cast<const char*>(pEnd));
        }
        p = pEnd;
    }
    return aOut;
}

/** A length in 1/100 mm from its number and unit (none: 1/100 mm). */
std::optional<double> length(double f, const std::string& rUnit)
{
    // The factors are 1/100 mm per unit: an inch is 25.4 mm, hence 2540, a point is 1/72 of that
    // and a pica 1/6. "0.5in" gives 1270.
    if (rUnit == "cm")
        return f * 1000.0;
    if (rUnit == "mm")
        return f * 100.0;
    if (rUnit == "in" || rUnit == "inch")
        return f * 2540.0;
    if (rUnit == "pt")
        return f * 2540.0 / 72.0;
    if (rUnit == "pc")
        return f * 2540.0 / 6.0;
    if (rUnit.empty())
        return f;
    // An unknown unit is not guessed at; GetExtrusion then keeps its default. Units are compared
    // exactly, so "CM" is unknown as well.
    return std::nullopt;
}

/** A number as the file writes it: up to three decimals, no trailing zeros. */
std::string number(double f)
{
    char aBuf[64];
    std::snprintf(aBuf, sizeof aBuf, "%.3f", f);
    std::string s(aBuf);
    // The format always writes a decimal point, so only decimals are stripped: "3.500" becomes
    // "3.5" and "100.000" becomes "100.", whose point goes next. The zeros of the 100 stay.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A negative zero, or a value that rounds to it, would leave "-0". setLightDirection does
    // produce one, as -5.0 * 0 is -0.0.
    return s == "-0" ? "0" : s;
}

OUString text(const std::string& s)
{
    return OUString::fromUtf8(s);
}

/** Angles kept within one turn either way. */
double wrapAngle(double f)
{
    // fmod keeps the sign of its first argument: 358 + 5 gives 3, and -358 - 5 gives -3. The
    // result lies strictly between -360 and 360.
    return std::fmod(f, 360.0);
}

double percent(const OUString& rText, double fDefault)
{
    // Only the first number counts and its unit is not looked at, so "66%" and "66" both give 66.
    // Text without a number gives the default.
    const std::vector<double> a = numbers(rText);
    return a.empty() ? fDefault : a[0];
}

std::vector<QdrObjCustomShape*> markedCustomShapes(const QdrView* pView)
{
    std::vector<QdrObjCustomShape*> aOut;
    // A missing view counts as nothing marked. The functions built on this one rely on it, as they
    // pass their view on unchecked.
    if (!pView)
        return aOut;
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    // Marked objects of other kinds are passed over, so a mixed selection works on its custom
    // shapes alone. The list keeps the order of the marks, and the first shape later supplies the
    // dialogs' starting value and the item pool.
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (auto* p = dynamic_cast<QdrObjCustomShape*>(rMarks.GetMark(i)->GetMarkedQdrObj()))
            aOut.push_back(p);
    return aOut;
}

bool isFontwork(const QdrObjCustomShape& rShape)
{
    // Only the exact text "true" counts; an attribute with other text means no fontwork.
    return rShape.GetGeometry().Get(TEXT_PATH) == u"true";
}

std::vector<QdrObjCustomShape*> markedFontwork(const QdrView* pView)
{
    std::vector<QdrObjCustomShape*> aOut = markedCustomShapes(pView);
    std::erase_if(aOut, [](const QdrObjCustomShape* p) { return !isFontwork(*p); });
    return aOut;
}

std::vector<QdrObjCustomShape*> markedExtruded(const QdrView* pView)
{
    std::vector<QdrObjCustomShape*> aOut = markedCustomShapes(pView);
    // Parses the whole extrusion of each marked shape just for its on flag, so the result is worth
    // keeping rather than asking for it twice.
    std::erase_if(aOut, [](const QdrObjCustomShape* p) { return !GetExtrusion(*p).bOn; });
    return aOut;
}

using GeometryEdit = std::function<void(QdrCustomShapeGeometry&)>;

/** Edits each shape after its undo action, all in one undo step. */
template <class MakeUndo, class Edit>
void editShapes(QdrView& rView, const std::vector<QdrObjCustomShape*>& rShapes,
                const OUString& rComment, MakeUndo makeUndo, Edit edit)
{
    // Returning before BegUndo keeps an empty step out of the undo list.
    if (rShapes.empty())
        return;
    QdrModel* pModel = rView.GetModel();
    // Without a model, or with undo switched off, the shapes are still edited, but no undo actions
    // are made.
    const bool bUndo = pModel && pModel->IsUndoEnabled();
    rView.BegUndo(rComment);
    for (QdrObjCustomShape* pShape : rShapes)
    {
        // The action has to be made before the edit, as it is built from the shape's present
        // state; afterwards it would record the new state and undo nothing.
        if (bUndo)
            pModel->AddUndo(makeUndo(pModel->GetQdrUndoFactory(), *pShape));
        edit(*pShape);
    }
    rView.EndUndo();
}

void editGeometry(QdrView& rView, const std::vector<QdrObjCustomShape*>& rShapes,
                  const OUString& rComment, const GeometryEdit& rEdit)
{
    editShapes(
        rView, rShapes, rComment,
        [](QdrUndoFactory& rFactory, QdrObject& rObj)
        { return rFactory.CreateUndoGeoObject(rObj); },
        [&rEdit](QdrObjCustomShape& rShape)
        {
            // The edit works on a copy that is then set as a whole, so the shape sees one complete
            // new geometry and no half-changed one, such as a new skew with the old viewpoint.
            QdrCustomShapeGeometry aGeometry = rShape.GetGeometry();
            rEdit(aGeometry);
            rShape.SetGeometry(aGeometry);
            rShape.SetChanged();
            rShape.BroadcastObjectChange();
        });
}

void editAttributes(QdrView& rView, const std::vector<QdrObjCustomShape*>& rShapes,
                    const OUString& rComment, const QfxItemSet& rSet)
{
    // Uses an attribute undo action where editGeometry uses a geometry one: each kind of edit
    // needs the action that records what it changes.
    editShapes(
        rView, rShapes, rComment,
        [](QdrUndoFactory& rFactory, QdrObject& rObj)
        { return rFactory.CreateUndoAttrObject(rObj); },
        [&rSet](QdrObjCustomShape& rShape) { rShape.SetMergedItemSetAndBroadcast(rSet); });
}

/** The cell of the direction grid, -1 to 1 across and down. */
void gridCell(sal_Int32 nCell, int& rCol, int& rRow)
{
    // Cells are numbered 0 to 8 row by row from the top left: 0 gives -1,-1, 4 gives 0,0 and 5
    // gives 1,0. Callers check the range first, as a number outside it would give a column or row
    // outside -1 to 1.
    rCol = int(nCell % 3) - 1;
    rRow = int(nCell / 3) - 1;
}

int sign(double f)
{
    // The small tolerance keeps rounding remains from counting as a direction.
    return f > 1e-9 ? 1 : (f < -1e-9 ? -1 : 0);
}

sal_Int32 cellOf(int nCol, int nRow)
{
    // The inverse of gridCell: column 1 and row 0 give (0 + 1) * 3 + 1 + 1 = 5.
    return sal_Int32((nRow + 1) * 3 + nCol + 1);
}

/** The direction the depth goes, as a cell of the grid. */
sal_Int32 directionOf(const ExtrusionProperties& r)
{
    // The two projections keep their direction in different values, the skew for parallel and the
    // viewpoint for perspective, so only the one in use is read.
    if (r.bParallel)
    {
        // Without a skew the angle means nothing, so this is the middle cell whatever the angle
        // says.
        if (r.fSkewAmount == 0.0)
            return 4;
        // Rounding to halves before taking the sign snaps a free angle to one of eight directions.
        // At -135 degrees, cosine and sine are both -0.707, which become -0.5; the column is -1
        // and, with y turned round, the row is 1: cell 6, bottom left. At 80 degrees the cosine of
        // 0.17 becomes 0, so the cell is 1, straight up.
        const double fRad = r.fSkewAngle * M_PI / 180.0;
        return cellOf(sign(std::round(std::cos(fRad) * 2.0) / 2.0),
                      -sign(std::round(std::sin(fRad) * 2.0) / 2.0));
    }
    // The depth goes towards the point in front of the eye (the file's y goes up).
    return cellOf(sign(r.fViewX), -sign(r.fViewY));
}

sal_Int32 lightDirectionOf(const ExtrusionProperties& r)
{
    // Reads back what setLightDirection writes: "(-5 5 1)" gives column -1 and row -1, cell 0. The
    // z value plays no part.
    return cellOf(sign(r.fLightX), -sign(r.fLightY));
}

ExtrusionIntensity intensityOf(const ExtrusionProperties& r)
{
    // The borders lie halfway between the levels, at 83 and 49.5, so a level from a file that is
    // none of the three still maps to the nearest: 80 is read as normal.
    if (r.fLightLevel >= (BRIGHT_LEVEL + NORMAL_LEVEL) / 2.0)
        return ExtrusionIntensity::Bright;
    if (r.fLightLevel >= (NORMAL_LEVEL + DIM_LEVEL) / 2.0)
        return ExtrusionIntensity::Normal;
    return ExtrusionIntensity::Dim;
}

ExtrusionSurface surfaceOf(const ExtrusionProperties& r)
{
    // The order decides. Wireframe goes before metal, and metal before the specularity, because
    // setSurface leaves the old specularity in place for both of them.
    if (r.bWireframe)
        return ExtrusionSurface::Wireframe;
    if (r.bMetal)
        return ExtrusionSurface::Metal;
    return r.fSpecularity > 0.0 ? ExtrusionSurface::Plastic : ExtrusionSurface::Matte;
}

/** What the geometry of the shapes says of one value, when every shape says the same. */
template <class T, class Of>
std::optional<T> common(const std::vector<QdrObjCustomShape*>& rShapes, Of of)
{
    // Gives no value when the shapes differ, which the state functions turn into an invalidated
    // item rather than showing the first shape's value for all.
    return qdr::itemhelp::commonValue<T>(rShapes,
                                         [&of](const QdrObjCustomShape* p) { return of(*p); });
}

const QfxPoolItem* argument(const QfxRequest& rReq, sal_uInt16 nSlot)
{
    const QfxItemSet* pArgs = rReq.GetArgs();
    const QfxPoolItem* pItem = nullptr;
    // Only an item actually set in the request counts; a default or an inherited one does not. The
    // pointer belongs to the request's set and is good only as long as that is.
    if (pArgs && pArgs->GetItemState(nSlot, false, &pItem) == QFX_ITEM_SET)
        return pItem;
    return nullptr;
}

std::optional<sal_Int32> intArgument(const QfxRequest& rReq, sal_uInt16 nSlot)
{
    // The cast turns down both a missing argument, as a null pointer stays null, and one of
    // another item type.
    if (const auto* p = dynamic_cast<const QfxInt32Item*>(argument(rReq, nSlot)))
        return p->GetValue();
    return std::nullopt;
}

void setDirection(QdrCustomShapeGeometry& rGeo, sal_Int32 nCell)
{
    int nCol = 0, nRow = 0;
    gridCell(nCell, nCol, nRow);
    // Rows count downwards while the angle counts upwards, so the row is negated: cell 0 (-1,-1)
    // gives atan2(1, -1), 135 degrees. The middle cell has no angle of its own and gets a fixed
    // one beside a skew of 0.
    const double fAngle =
        (nCol == 0 && nRow == 0) ? -135.0 : std::atan2(-nRow, nCol) * 180.0 / M_PI;
    // Skew and viewpoint are both written, whatever the projection, so that a later change of
    // projection keeps the direction. Cell 0 gives "50 135" and "-3.5cm 3.5cm 25cm"; directionOf
    // reads either as cell 0.
    rGeo.Set(SKEW,
             text(number(nCol == 0 && nRow == 0 ? 0.0 : DIRECTION_SKEW) + " " + number(fAngle)));
    rGeo.Set(VIEWPOINT, text(number(nCol * VIEW_OFFSET / 1000.0) + "cm " +
                             number(-nRow * VIEW_OFFSET / 1000.0) + "cm " +
                             number(VIEW_DISTANCE / 1000.0) + "cm"));
}

void setLightDirection(QdrCustomShapeGeometry& rGeo, sal_Int32 nCell)
{
    int nCol = 0, nRow = 0;
    gridCell(nCell, nCol, nRow);
    // From the middle cell the light comes straight from the front, "(0 0 10)"; from the others
    // mostly from the side, such as "(5 -5 1)" for cell 8. The y value is negated because the
    // file's y goes up.
    rGeo.Set(LIGHT_DIRECTION, text("(" + number(5.0 * nCol) + " " + number(-5.0 * nRow) + " " +
                                   number(nCol == 0 && nRow == 0 ? 10.0 : 1.0) + ")"));
}

void setSurface(QdrCustomShapeGeometry& rGeo, ExtrusionSurface eSurface)
{
    switch (eSurface)
    {
    case ExtrusionSurface::Wireframe:
        rGeo.Set(SHADE_MODE, u"draft");
        // Metal is cleared for each surface but metal itself; otherwise a shape once made metal
        // would turn up as metal again when it leaves wireframe.
        rGeo.Set(METAL, u"false");
        break;
    case ExtrusionSurface::Matte:
        rGeo.Set(SHADE_MODE, u"flat");
        rGeo.Set(METAL, u"false");
        // Needed as well as the metal flag: with an older specularity of 80% left behind,
        // surfaceOf would read the shape as plastic.
        rGeo.Set(SPECULARITY, u"0%");
        break;
    case ExtrusionSurface::Plastic:
        rGeo.Set(SHADE_MODE, u"flat");
        rGeo.Set(METAL, u"false");
        rGeo.Set(SPECULARITY, text(number(PLASTIC_SPECULARITY) + "%"));
        break;
    case ExtrusionSurface::Metal:
        rGeo.Set(SHADE_MODE, u"flat");
        rGeo.Set(METAL, u"true");
        break;
    }
}

double levelOf(ExtrusionIntensity e)
{
    switch (e)
    {
    case ExtrusionIntensity::Bright:
        return BRIGHT_LEVEL;
    case ExtrusionIntensity::Normal:
        return NORMAL_LEVEL;
    case ExtrusionIntensity::Dim:
        return DIM_LEVEL;
    }
    // Reached only by a number that is none of the enumerators, since the switch returns for each
    // of them.
    return NORMAL_LEVEL;
}

/** Adds to one of the two tilt angles. */
GeometryEdit tilt(bool bAboutX, double fStep)
{
    // Captured by value, because the edit is run after this function has returned.
    return [bAboutX, fStep](QdrCustomShapeGeometry& rGeo)
    {
        std::vector<double> a = numbers(rGeo.Get(ROTATION));
        // Brings the list to exactly two angles: missing ones start at 0, so a shape without a
        // rotation tilts from there, and surplus ones are dropped. "358 0" tilted up becomes "3
        // 0".
        a.resize(2, 0.0);
        a[bAboutX ? 0 : 1] = wrapAngle(a[bAboutX ? 0 : 1] + fStep);
        rGeo.Set(ROTATION, text(number(a[0]) + " " + number(a[1])));
    };
}

GeometryEdit depthEdit(double fDepth)
{
    return [fDepth](QdrCustomShapeGeometry& rGeo)
    {
        std::vector<double> a = numbers(rGeo.Get(DEPTH));
        // The depth's second number is kept as it was, as the commands change only the first; it
        // is 0 when the geometry has none.
        const double fFraction = a.size() > 1 ? a[1] : 0.0;
        // Written in centimetres: 1270 gives "1.27cm 0". Three decimals of a centimetre are whole
        // 1/100 mm, so finer parts of a depth are rounded away here.
        rGeo.Set(DEPTH, text(number(fDepth / 1000.0) + "cm " + number(fFraction)));
    };
}

// Looked up only as an argument of the depth dialog's request, where it carries the unit to show.
constexpr sal_uInt16 SID_ATTR_METRIC = 12008;

Window* dialogParent(const QdrView* pView)
{
    // Without a view, or when its first output device is no window, the dialog gets no parent.
    return pView ? dynamic_cast<Window*>(pView->GetFirstOutputDevice()) : nullptr;
}

/** The depth dialog's: the depth entered, from the first extruded shape's, in the request's
    unit; none when it is cancelled. */
std::optional<GeometryEdit> askedDepth(const QdrView* pView, const QfxRequest& rReq)
{
    // Looked up before the dialog opens, so that it does not appear when there is nothing to
    // change.
    const std::vector<QdrObjCustomShape*> aShapes = markedExtruded(pView);
    if (aShapes.empty())
        return std::nullopt;
    FieldUnit eUnit = FUNIT_CM;
    if (const auto* p = dynamic_cast<const QfxUInt16Item*>(argument(rReq, SID_ATTR_METRIC)))
        eUnit = FieldUnit(p->GetValue());
    ExtrusionDepthDialog aDialog(dialogParent(pView), GetExtrusion(*aShapes.front()).fDepth, eUnit);
    // A cancelled dialog ends like a bad argument: no edit, so execute ignores the request and no
    // undo step is made.
    if (aDialog.Execute() != RET_OK)
        return std::nullopt;
    return depthEdit(aDialog.getDepth());
}

/** The edit of an extrusion command with its argument; none for a command that changes
    nothing (a floater, a missing or bad argument). */
std::optional<GeometryEdit> extrusionEdit(const QdrView* pView, const QfxRequest& rReq)
{
    // Arguments are checked here, before any shape is touched; the edits returned rely on that and
    // check nothing themselves.
    const sal_uInt16 nSlot = rReq.GetSlot();
    switch (nSlot)
    {
    case SID_EXTRUSION_TOGGLE:
    {
        // One switch for all: on unless every marked shape is already extruded.
        const bool bOn = markedExtruded(pView).size() != markedCustomShapes(pView).size();
        // The target state is settled once and captured, not worked out per shape. With one of two
        // shapes extruded both become extruded; a second toggle then switches both off.
        return GeometryEdit([bOn](QdrCustomShapeGeometry& rGeo)
                            { rGeo.Set(EXTRUSION, bOn ? u"true" : u"false"); });
    }
    case SID_EXTRUSION_TILT_DOWN:
        return tilt(true, -TILT_STEP);
    case SID_EXTRUSION_TILT_UP:
        return tilt(true, TILT_STEP);
    case SID_EXTRUSION_TILT_LEFT:
        return tilt(false, -TILT_STEP);
    case SID_EXTRUSION_TILT_RIGHT:
        return tilt(false, TILT_STEP);
    case SID_EXTRUSION_DEPTH_DIALOG:
        // A request that already brings a depth, such as a replayed one, skips the dialog and is
        // handled like the plain depth command below.
        if (!argument(rReq, SID_EXTRUSION_DEPTH))
            return askedDepth(pView, rReq);
        [[fallthrough]];
    case SID_EXTRUSION_DEPTH:
    {
        const auto* p = dynamic_cast<const QvxDoubleItem*>(argument(rReq, SID_EXTRUSION_DEPTH));
        // The finite test is needed on its own: a NaN fails both comparisons and would otherwise
        // pass as a valid depth. 0 and MAX_DEPTH themselves are taken.
        if (!p || !std::isfinite(p->GetValue()) || p->GetValue() < 0.0 || p->GetValue() > MAX_DEPTH)
            return std::nullopt;
        return depthEdit(p->GetValue());
    }
    case SID_EXTRUSION_DIRECTION:
    case SID_EXTRUSION_LIGHTING_DIRECTION:
    {
        const std::optional<sal_Int32> n = intArgument(rReq, nSlot);
        // gridCell relies on this check, as it does none of its own.
        if (!n || *n < 0 || *n >= EXTRUSION_DIRECTION_COUNT)
            return std::nullopt;
        if (nSlot == SID_EXTRUSION_DIRECTION)
            return GeometryEdit([c = *n](QdrCustomShapeGeometry& rGeo) { setDirection(rGeo, c); });
        return GeometryEdit([c = *n](QdrCustomShapeGeometry& rGeo) { setLightDirection(rGeo, c); });
    }
    case SID_EXTRUSION_PROJECTION:
    {
        const std::optional<sal_Int32> n = intArgument(rReq, nSlot);
        // Only the two known values are let through, so that a stray number does not end up as
        // "perspective" through the else branch below.
        if (!n || (*n != sal_Int32(ExtrusionProjection::Perspective) &&
                   *n != sal_Int32(ExtrusionProjection::Parallel)))
            return std::nullopt;
        const bool bParallel = *n == sal_Int32(ExtrusionProjection::Parallel);
        return GeometryEdit([bParallel](QdrCustomShapeGeometry& rGeo)
                            { rGeo.Set(PROJECTION, bParallel ? u"parallel" : u"perspective"); });
    }
    case SID_EXTRUSION_LIGHTING_INTENSITY:
    {
        const std::optional<sal_Int32> n = intArgument(rReq, nSlot);
        // A range test, so it relies on Bright being the lowest and Dim the highest enumerator,
        // with no gaps; the same goes for the surfaces below.
        if (!n || *n < sal_Int32(ExtrusionIntensity::Bright) ||
            *n > sal_Int32(ExtrusionIntensity::Dim))
            return std::nullopt;
        const double fLevel = levelOf(ExtrusionIntensity(*n));
        return GeometryEdit([fLevel](QdrCustomShapeGeometry& rGeo)
                            { rGeo.Set(LIGHT_LEVEL, text(number(fLevel) + "%")); });
    }
    case SID_EXTRUSION_SURFACE:
    {
        const std::optional<sal_Int32> n = intArgument(rReq, nSlot);
        if (!n || *n < sal_Int32(ExtrusionSurface::Wireframe) ||
            *n > sal_Int32(ExtrusionSurface::Metal))
            return std::nullopt;
        return GeometryEdit([e = ExtrusionSurface(*n)](QdrCustomShapeGeometry& rGeo)
                            { setSurface(rGeo, e); });
    }
    default:
        return std::nullopt;
    }
}

// Ends with 0, at which disable stops. The toggle must stay first: getState passes aExtrusionSlots
// + 1 to disable everything but the toggle.
const sal_uInt16 aExtrusionSlots[] = {
    SID_EXTRUSION_TOGGLE,
    SID_EXTRUSION_TILT_DOWN,
    SID_EXTRUSION_TILT_UP,
    SID_EXTRUSION_TILT_LEFT,
    SID_EXTRUSION_TILT_RIGHT,
    SID_EXTRUSION_DEPTH_FLOATER,
    SID_EXTRUSION_DIRECTION_FLOATER,
    SID_EXTRUSION_LIGHTING_FLOATER,
    SID_EXTRUSION_SURFACE_FLOATER,
    SID_EXTRUSION_3D_COLOR,
    SID_EXTRUSION_DEPTH,
    SID_EXTRUSION_DIRECTION,
    SID_EXTRUSION_PROJECTION,
    SID_EXTRUSION_LIGHTING_DIRECTION,
    SID_EXTRUSION_LIGHTING_INTENSITY,
    SID_EXTRUSION_SURFACE,
    SID_EXTRUSION_DEPTH_DIALOG,
    0,
};

// Ends with 0 as well. A new fontwork command has to be added here, or it is neither disabled
// without a selection nor refreshed after a change.
const sal_uInt16 aFontworkSlots[] = {
    SID_FONTWORK_SHAPE_TYPE,
    SID_FONTWORK_SAME_LETTER_HEIGHTS,
    SID_FONTWORK_ALIGNMENT_FLOATER,
    SID_FONTWORK_CHARACTER_SPACING_FLOATER,
    SID_FONTWORK_SHAPE,
    SID_FONTWORK_ALIGNMENT,
    SID_FONTWORK_CHARACTER_SPACING,
    SID_FONTWORK_KERN_CHARACTER_PAIRS,
    SID_FONTWORK_CHARACTER_SPACING_DIALOG,
    0,
};

bool isAsked(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    // An unknown state means that the set has no room for this id, so the caller did not ask for
    // it; computing its value would be wasted.
    return rSet.GetItemState(nWhich) != QFX_ITEM_UNKNOWN;
}

void disable(QfxItemSet& rSet, const sal_uInt16* pSlots)
{
    for (; *pSlots; ++pSlots)
        if (isAsked(rSet, *pSlots))
            rSet.DisableItem(*pSlots);
}

void invalidate(QfxBindings& rBindings, const sal_uInt16* pSlots)
{
    rBindings.Invalidate(pSlots);
}

FontworkAlignment alignmentOf(const QdrObjCustomShape& rShape)
{
    const QfxItemSet& rSet = rShape.GetMergedItemSet();
    // Tested before the paragraph's adjustment, because stretched text is also set to block and
    // would otherwise be reported as Word.
    if (static_cast<const QdrTextFitToSizeTypeItem&>(rSet.Get(QDRATTR_TEXT_FITTOSIZE)).GetValue() ==
        QDRTEXTFIT_ALLLINES)
        return FontworkAlignment::Stretch;
    switch (static_cast<const QvxAdjustItem&>(rSet.Get(EE_PARA_JUST)).GetAdjust())
    {
    case QVX_ADJUST_RIGHT:
        return FontworkAlignment::Right;
    case QVX_ADJUST_CENTER:
        return FontworkAlignment::Centre;
    case QVX_ADJUST_BLOCK:
        return FontworkAlignment::Word;
    // Any adjustment without a counterpart on the bar is shown as left.
    default:
        return FontworkAlignment::Left;
    }
}

/** The attributes an alignment of the bar stands for; false for a value the bar has not. */
bool alignmentAttributes(sal_Int32 nValue, QfxItemSet& rSet)
{
    QvxAdjust eAdjust = QVX_ADJUST_LEFT;
    // The enumeration has a fixed underlying type, so casting an arbitrary number is well defined;
    // unknown ones reach the default, which returns before anything is put in the set.
    switch (FontworkAlignment(nValue))
    {
    case FontworkAlignment::Left:
        break;
    case FontworkAlignment::Centre:
        eAdjust = QVX_ADJUST_CENTER;
        break;
    case FontworkAlignment::Right:
        eAdjust = QVX_ADJUST_RIGHT;
        break;
    case FontworkAlignment::Word:
    case FontworkAlignment::Stretch:
        eAdjust = QVX_ADJUST_BLOCK;
        break;
    default:
        return false;
    }
    rSet.Put(QvxAdjustItem(eAdjust, EE_PARA_JUST));
    // Both attributes are written for each alignment. Going from Stretch to Left therefore also
    // takes the stretching away; with the adjustment alone, alignmentOf would go on reporting
    // Stretch.
    rSet.Put(QdrTextFitToSizeTypeItem(FontworkAlignment(nValue) == FontworkAlignment::Stretch
                                          ? QDRTEXTFIT_ALLLINES
                                          : QDRTEXTFIT_NONE));
    return true;
}

// The letters' width in percent of their height's: what the character spacing of the bar
// sets, within the bounds the text attribute takes.
constexpr sal_Int32 MIN_SPACING = 1, MAX_SPACING = 1000;

sal_Int32 spacingOf(const QdrObjCustomShape& rShape)
{
    // The merged set covers the attributes in effect on the shape. The cast relies on the which id
    // always standing for this item type, as do the similar casts here.
    return static_cast<const QvxCharScaleWidthItem&>(
               rShape.GetMergedItemSet().Get(EE_CHAR_FONTWIDTH))
        .GetValue();
}

bool kerningOf(const QdrObjCustomShape& rShape)
{
    return static_cast<const QvxAutoKernItem&>(rShape.GetMergedItemSet().Get(EE_CHAR_PAIRKERNING))
        .GetValue();
}

OUString commentOf(sal_uInt16 nSlot)
{
    switch (nSlot)
    {
    case SID_EXTRUSION_TOGGLE:
        return u"Extrusion On/Off";
    case SID_EXTRUSION_TILT_DOWN:
    case SID_EXTRUSION_TILT_UP:
    case SID_EXTRUSION_TILT_LEFT:
    case SID_EXTRUSION_TILT_RIGHT:
        return u"Tilt";
    case SID_EXTRUSION_DEPTH:
    case SID_EXTRUSION_DEPTH_DIALOG:
        return u"Change Extrusion Depth";
    case SID_EXTRUSION_DIRECTION:
    case SID_EXTRUSION_PROJECTION:
        return u"Change Extrusion Direction";
    case SID_EXTRUSION_LIGHTING_DIRECTION:
    case SID_EXTRUSION_LIGHTING_INTENSITY:
        return u"Change Extrusion Lighting";
    case SID_EXTRUSION_SURFACE:
        return u"Change Extrusion Surface";
    case SID_FONTWORK_SHAPE_TYPE:
        return u"Change Fontwork Shape";
    case SID_FONTWORK_SAME_LETTER_HEIGHTS:
        return u"Fontwork Same Letter Heights";
    case SID_FONTWORK_ALIGNMENT:
        return u"Change Fontwork Alignment";
    // Covers the spacing command, its dialog and pair kerning, which thus share one undo text. A
    // new command without a case of its own would get it too.
    default:
        return u"Change Fontwork Character Spacing";
    }
}
} // namespace

// The sides of the extruded shapes in the colour: the geometry asks for the second fill
// colour, which the colour becomes; one undo step for both.
void ExtrusionBar::executeColor(QdrView* pView, QfxRequest& rReq, QfxBindings& rBindings)
{
    const std::vector<QdrObjCustomShape*> aShapes = markedExtruded(pView);
    const auto* pColor = dynamic_cast<const QvxColorItem*>(argument(rReq, SID_EXTRUSION_3D_COLOR));
    // The view is tested here, before it is dereferenced; the lookups above accept a null one. A
    // colour argument of another item type counts as missing.
    if (!pView || aShapes.empty() || !pColor)
    {
        rReq.Ignore();
        return;
    }
    const OUString aComment(u"Change Extrusion Color");
    // The set takes only the one attribute, so that nothing else of the first shape spreads to the
    // others. Its pool comes from the first shape.
    QfxItemSet aSet(*aShapes.front()->GetMergedItemSet().GetPool(), XATTR_SECONDARYFILLCOLOR,
                    XATTR_SECONDARYFILLCOLOR);
    aSet.Put(XSecondaryFillColorItem(OUString(), pColor->GetValue()));
    // The two edits below each open an undo step of their own; this outer pair encloses them, so
    // one undo takes back both the flag and the colour.
    pView->BegUndo(aComment);
    editGeometry(*pView, aShapes, aComment,
                 [](QdrCustomShapeGeometry& rGeo) { rGeo.Set(OWN_COLOR, u"true"); });
    editAttributes(*pView, aShapes, aComment, aSet);
    pView->EndUndo();
    invalidate(rBindings, aExtrusionSlots);
    rReq.Done();
}

ExtrusionProperties GetExtrusion(const QdrObjCustomShape& rShape)
{
    const QdrCustomShapeGeometry& rGeo = rShape.GetGeometry();
    // Starts from the type's default values. Each value below is replaced only when its text can
    // be read, so a missing or damaged attribute falls back on its own without spoiling the rest.
    ExtrusionProperties r;
    r.bOn = rGeo.Get(EXTRUSION) == u"true";
    std::vector<std::string> aUnits;
    // The units list is as long as the numbers list, so aUnits[0] exists whenever a is not empty.
    // A depth that is negative, over MAX_DEPTH or in an unknown unit leaves the default.
    if (const std::vector<double> a = numbers(rGeo.Get(DEPTH), &aUnits); !a.empty())
        if (const std::optional<double> f = length(a[0], aUnits[0]);
            f && *f >= 0.0 && *f <= MAX_DEPTH)
            r.fDepth = *f;
    // Both angles or none: a single number is not taken for one of them.
    if (const std::vector<double> a = numbers(rGeo.Get(ROTATION)); a.size() >= 2)
    {
        r.fRotateX = a[0];
        r.fRotateY = a[1];
    }
    if (const std::vector<double> a = numbers(rGeo.Get(SKEW)); a.size() >= 2)
    {
        r.fSkewAmount = a[0];
        r.fSkewAngle = a[1];
    }
    // Anything but the exact text "perspective" counts as parallel, including no text at all.
    r.bParallel = rGeo.Get(PROJECTION) != u"perspective";
    // numbers appends to the list, so without this the depth's units would be taken for the
    // viewpoint's.
    aUnits.clear();
    if (const std::vector<double> a = numbers(rGeo.Get(VIEWPOINT), &aUnits); a.size() >= 3)
    {
        const std::optional<double> x = length(a[0], aUnits[0]), y = length(a[1], aUnits[1]),
                                    z = length(a[2], aUnits[2]);
        // The point is taken as a whole or not at all, as mixing read and default coordinates
        // would give a direction nobody set. The eye has to lie in front of the shape, hence z
        // above 0.
        if (x && y && z && *z > 0.0)
        {
            r.fViewX = *x;
            r.fViewY = *y;
            r.fViewZ = *z;
        }
    }
    if (const std::vector<double> a = numbers(rGeo.Get(LIGHT_DIRECTION)); a.size() >= 3)
    {
        r.fLightX = a[0];
        r.fLightY = a[1];
        r.fLightZ = a[2];
    }
    // Passing the current value as the default keeps it when the text has no number. The level is
    // not limited to 0 to 100 here.
    r.fLightLevel = percent(rGeo.Get(LIGHT_LEVEL), r.fLightLevel);
    r.bWireframe = rGeo.Get(SHADE_MODE) == u"draft";
    r.bMetal = rGeo.Get(METAL) == u"true";
    r.fSpecularity = percent(rGeo.Get(SPECULARITY), r.fSpecularity);
    r.bOwnColor = rGeo.Get(OWN_COLOR) == u"true";
    return r;
}

bool checkForSelectedCustomShapes(const QdrView* pView, bool bOnlyExtruded)
{
    // Without a view both lists are empty, so the answer is false.
    return bOnlyExtruded ? !markedExtruded(pView).empty() : !markedCustomShapes(pView).empty();
}

bool checkForSelectedFontWork(const QdrView* pView, sal_uInt32& rCheckStatus)
{
    // The answer is kept in the status (bit 0 asked, bit 1 the answer) for callers asking again.
    const bool bFound = !markedFontwork(pView).empty();
    // Gives 3 when fontwork is marked and 1 when it is not. The old status is overwritten, not
    // consulted.
    rCheckStatus = 1 | (bFound ? 2 : 0);
    return bFound;
}

Color GetExtrusionColor(const QdrObjCustomShape& rShape)
{
    const QfxItemSet& rSet = rShape.GetMergedItemSet();
    // The second fill colour counts only while the geometry asks for it; otherwise the sides
    // follow the shape's own fill colour.
    if (GetExtrusion(rShape).bOwnColor)
        return static_cast<const XSecondaryFillColorItem&>(rSet.Get(XATTR_SECONDARYFILLCOLOR))
            .GetColorValue();
    return static_cast<const XFillColorItem&>(rSet.Get(XATTR_FILLCOLOR)).GetColorValue();
}

void ExtrusionBar::execute(QdrView* pView, QfxRequest& rReq, QfxBindings& rBindings)
{
    const sal_uInt16 nSlot = rReq.GetSlot();
    // Handled apart because the colour changes an attribute as well as the geometry, which a
    // GeometryEdit alone cannot do.
    if (nSlot == SID_EXTRUSION_3D_COLOR)
    {
        executeColor(pView, rReq, rBindings);
        return;
    }
    // The toggle works on every marked custom shape, the rest on the extruded ones.
    const std::vector<QdrObjCustomShape*> aShapes =
        nSlot == SID_EXTRUSION_TOGGLE ? markedCustomShapes(pView) : markedExtruded(pView);
    // May open the depth dialog, and so comes after the shapes are collected. It accepts a null
    // view, which is why the view can be tested afterwards together with the rest.
    const std::optional<GeometryEdit> aEdit = extrusionEdit(pView, rReq);
    if (!pView || aShapes.empty() || !aEdit)
    {
        rReq.Ignore();
        return;
    }
    editGeometry(*pView, aShapes, commentOf(nSlot), *aEdit);
    // The whole list is invalidated, not just this slot, since one command can alter other states:
    // the toggle, for one, enables or disables all the rest.
    invalidate(rBindings, aExtrusionSlots);
    rReq.Done();
}

void ExtrusionBar::getState(const QdrView* pView, QfxItemSet& rSet)
{
    const std::vector<QdrObjCustomShape*> aShapes = markedCustomShapes(pView);
    if (aShapes.empty())
    {
        disable(rSet, aExtrusionSlots);
        return;
    }
    const std::vector<QdrObjCustomShape*> aExtruded = markedExtruded(pView);
    if (isAsked(rSet, SID_EXTRUSION_TOGGLE))
        rSet.Put(QfxBoolItem(SID_EXTRUSION_TOGGLE, aExtruded.size() == aShapes.size()));
    if (aExtruded.empty())
    {
        // Skips the toggle, the first entry, which must stay usable so that the extrusion can be
        // switched on.
        disable(rSet, aExtrusionSlots + 1);
        return;
    }
    // Each value below parses the geometry again through this; asking only for the slots in the
    // set keeps that within bounds.
    auto props = [](const QdrObjCustomShape& r) { return GetExtrusion(r); };
    if (isAsked(rSet, SID_EXTRUSION_DEPTH))
        qdr::itemhelp::putOrInvalidate<QvxDoubleItem>(
            rSet, SID_EXTRUSION_DEPTH,
            common<double>(aExtruded, [&](auto& r) { return props(r).fDepth; }));
    if (isAsked(rSet, SID_EXTRUSION_DIRECTION))
        qdr::itemhelp::putOrInvalidate<QfxInt32Item>(
            rSet, SID_EXTRUSION_DIRECTION,
            common<sal_Int32>(aExtruded, [&](auto& r) { return directionOf(props(r)); }));
    if (isAsked(rSet, SID_EXTRUSION_PROJECTION))
        qdr::itemhelp::putOrInvalidate<QfxInt32Item>(
            rSet, SID_EXTRUSION_PROJECTION,
            common<sal_Int32>(aExtruded,
                              [&](auto& r)
                              {
                                  return sal_Int32(props(r).bParallel
                                                       ? ExtrusionProjection::Parallel
                                                       : ExtrusionProjection::Perspective);
                              }));
    if (isAsked(rSet, SID_EXTRUSION_LIGHTING_DIRECTION))
        qdr::itemhelp::putOrInvalidate<QfxInt32Item>(
            rSet, SID_EXTRUSION_LIGHTING_DIRECTION,
            common<sal_Int32>(aExtruded, [&](auto& r) { return lightDirectionOf(props(r)); }));
    if (isAsked(rSet, SID_EXTRUSION_LIGHTING_INTENSITY))
        qdr::itemhelp::putOrInvalidate<QfxInt32Item>(
            rSet, SID_EXTRUSION_LIGHTING_INTENSITY,
            common<sal_Int32>(aExtruded,
                              [&](auto& r) { return sal_Int32(intensityOf(props(r))); }));
    if (isAsked(rSet, SID_EXTRUSION_SURFACE))
        qdr::itemhelp::putOrInvalidate<QfxInt32Item>(
            rSet, SID_EXTRUSION_SURFACE,
            common<sal_Int32>(aExtruded, [&](auto& r) { return sal_Int32(surfaceOf(props(r))); }));
    if (isAsked(rSet, SID_EXTRUSION_3D_COLOR))
    {
        // Compares the colours in effect, so a shape with its own side colour and one using its
        // fill colour agree when the two colours are the same.
        const std::optional<Color> aColor = common<Color>(aExtruded, GetExtrusionColor);
        if (aColor)
            rSet.Put(QvxColorItem(*aColor, SID_EXTRUSION_3D_COLOR));
        else
            rSet.InvalidateItem(SID_EXTRUSION_3D_COLOR);
    }
}

void FontworkBar::execute(QdrView* pView, QfxRequest& rReq, QfxBindings& rBindings)
{
    const sal_uInt16 nSlot = rReq.GetSlot();
    const std::vector<QdrObjCustomShape*> aShapes = markedFontwork(pView);
    // Checked once for all commands, so the cases below may use pView and the front of aShapes
    // freely.
    if (!pView || aShapes.empty())
    {
        rReq.Ignore();
        return;
    }
    const OUString aComment = commentOf(nSlot);
    switch (nSlot)
    {
    case SID_FONTWORK_SHAPE_TYPE:
    {
        const auto* p = dynamic_cast<const QfxStringItem*>(argument(rReq, nSlot));
        // An empty name is turned down, as it would leave the shape without a type. Whether the
        // name is a known one is not checked here.
        if (!p || p->GetValue().isEmpty())
        {
            rReq.Ignore();
            return;
        }
        const OUString aType = p->GetValue();
        editGeometry(*pView, aShapes, aComment,
                     [&aType](QdrCustomShapeGeometry& rGeo) { rGeo.Set(SHAPE_TYPE, aType); });
        break;
    }
    case SID_FONTWORK_SAME_LETTER_HEIGHTS:
    {
        // One switch for all: on unless every marked shape has them already.
        const bool bOn =
            !std::all_of(aShapes.begin(), aShapes.end(),
                         [](const QdrObjCustomShape* s)
                         { return s->GetGeometry().Get(SAME_LETTER_HEIGHTS) == u"true"; });
        editGeometry(*pView, aShapes, aComment,
                     [bOn](QdrCustomShapeGeometry& rGeo)
                     { rGeo.Set(SAME_LETTER_HEIGHTS, bOn ? u"true" : u"false"); });
        break;
    }
    case SID_FONTWORK_ALIGNMENT:
    {
        // Two ranges, each given as its first and last id: the fit and the adjustment, the two
        // attributes alignmentAttributes puts.
        QfxItemSet aSet(
            *aShapes.front()->GetMergedItemSet().GetPool(),
            {QDRATTR_TEXT_FITTOSIZE, QDRATTR_TEXT_FITTOSIZE, EE_PARA_JUST, EE_PARA_JUST});
        const std::optional<sal_Int32> n = intArgument(rReq, nSlot);
        // The set is filled before any shape is touched, so an unknown alignment changes nothing
        // and leaves no undo step.
        if (!n || !alignmentAttributes(*n, aSet))
        {
            rReq.Ignore();
            return;
        }
        editAttributes(*pView, aShapes, aComment, aSet);
        break;
    }
    case SID_FONTWORK_CHARACTER_SPACING:
    case SID_FONTWORK_CHARACTER_SPACING_DIALOG:
    {
        // Looked up under the plain spacing slot for both commands, so the dialog's command with a
        // value given runs without opening the dialog.
        std::optional<sal_Int32> n = intArgument(rReq, SID_FONTWORK_CHARACTER_SPACING);
        if (!n && nSlot == SID_FONTWORK_CHARACTER_SPACING_DIALOG)
        {
            // Starts from the first shape's width, even where the marked shapes differ; OK then
            // sets that one value on all of them.
            FontworkCharacterSpacingDialog aDialog(dialogParent(pView),
                                                   spacingOf(*aShapes.front()));
            if (aDialog.Execute() == RET_OK)
                n = aDialog.getScale();
        }
        // Also catches the cancelled dialog, which leaves n empty. The bounds make the cast to
        // sal_uInt16 below lossless.
        if (!n || *n < MIN_SPACING || *n > MAX_SPACING)
        {
            rReq.Ignore();
            return;
        }
        QfxItemSet aSet(*aShapes.front()->GetMergedItemSet().GetPool(), EE_CHAR_FONTWIDTH,
                        EE_CHAR_FONTWIDTH);
        aSet.Put(QvxCharScaleWidthItem(sal_uInt16(*n), EE_CHAR_FONTWIDTH));
        editAttributes(*pView, aShapes, aComment, aSet);
        break;
    }
    case SID_FONTWORK_KERN_CHARACTER_PAIRS:
    {
        // One switch for all, like the letter heights: kerning goes on unless each marked shape
        // has it already.
        const bool bOn = !std::all_of(aShapes.begin(), aShapes.end(),
                                      [](const QdrObjCustomShape* p) { return kerningOf(*p); });
        QfxItemSet aSet(*aShapes.front()->GetMergedItemSet().GetPool(), EE_CHAR_PAIRKERNING,
                        EE_CHAR_PAIRKERNING);
        aSet.Put(QvxAutoKernItem(bOn, EE_CHAR_PAIRKERNING));
        editAttributes(*pView, aShapes, aComment, aSet);
        break;
    }
    default:
        // The floaters are the controls' popups, and the gallery is not built.
        rReq.Ignore();
        return;
    }
    // Reached only by commands that changed something; the failing paths return before it, so the
    // bar is not refreshed for them.
    invalidate(rBindings, aFontworkSlots);
    rReq.Done();
}

void FontworkBar::getState(const QdrView* pView, QfxItemSet& rSet)
{
    const std::vector<QdrObjCustomShape*> aShapes = markedFontwork(pView);
    // No fontwork gallery to insert from.
    for (const sal_uInt16 nWhich :
         {SID_FONTWORK_GALLERY_FLOATER, SID_FONTWORK_GALLERY_EDITOR, SID_FONTWORK_GALLERY_STYLE})
        if (isAsked(rSet, nWhich))
            rSet.DisableItem(nWhich);
    // With no fontwork marked, the listed slots are disabled. With some marked, the two floater
    // slots in the list are left as they are, having no value to report.
    if (aShapes.empty())
    {
        disable(rSet, aFontworkSlots);
        return;
    }
    // Where the marked shapes differ, the item is invalidated instead of put, so that the bar does
    // not show one shape's value as if it held for all.
    if (isAsked(rSet, SID_FONTWORK_SHAPE_TYPE))
        qdr::itemhelp::putOrInvalidate<QfxStringItem>(
            rSet, SID_FONTWORK_SHAPE_TYPE,
            common<OUString>(aShapes, [](const QdrObjCustomShape& r) { return r.GetShapeType(); }));
    if (isAsked(rSet, SID_FONTWORK_SAME_LETTER_HEIGHTS))
        qdr::itemhelp::putOrInvalidate<QfxBoolItem>(
            rSet, SID_FONTWORK_SAME_LETTER_HEIGHTS,
            common<bool>(aShapes, [](const QdrObjCustomShape& r)
                         { return r.GetGeometry().Get(SAME_LETTER_HEIGHTS) == u"true"; }));
    // The alignment is worked out per shape from two attributes and only then compared, so shapes
    // differing in just the fit count as different.
    if (isAsked(rSet, SID_FONTWORK_ALIGNMENT))
        qdr::itemhelp::putOrInvalidate<QfxInt32Item>(
            rSet, SID_FONTWORK_ALIGNMENT,
            common<sal_Int32>(aShapes, [](const QdrObjCustomShape& r)
                              { return sal_Int32(alignmentOf(r)); }));
    // Reports the width in percent, the same number the spacing command takes, so a reported state
    // can be sent back as an argument.
    if (isAsked(rSet, SID_FONTWORK_CHARACTER_SPACING))
        qdr::itemhelp::putOrInvalidate<QfxInt32Item>(rSet, SID_FONTWORK_CHARACTER_SPACING,
                                                     common<sal_Int32>(aShapes, spacingOf));
    if (isAsked(rSet, SID_FONTWORK_KERN_CHARACTER_PAIRS))
        qdr::itemhelp::putOrInvalidate<QfxBoolItem>(rSet, SID_FONTWORK_KERN_CHARACTER_PAIRS,
                                                    common<bool>(aShapes, kerningOf));
    // The shape index has no value of its own (the type name is the shape).
    if (isAsked(rSet, SID_FONTWORK_SHAPE))
        rSet.DisableItem(SID_FONTWORK_SHAPE);
}
} // namespace qvx
