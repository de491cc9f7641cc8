// The character and paragraph format every report control and format condition carries: the
// record with its initial values, and the accessors of XReportControlFormat over it, written
// once for every class that has them.
#pragma once

#include "propertytable.hxx"

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <com/tav/quor/report/XReportControlFormat.hxx>

#include <optional>
#include <set>

// Routes every format attribute of a control or condition through two small paths over one shared
// record. A getter names its property, checks that the property table does not declare it absent,
// then copies the value out under the mutex. A setter makes the same check and hands setBound the
// mutex, the table, a reference to the member and the new value, together with the rule for
// telling listeners about equal values. Derived classes supply record, mutex, table and rule
// through virtual hooks, so the accessors work only once the derived object is constructed.
// Several attributes are views of one member, chiefly of the three font descriptors.
class Font;

namespace reportdesign
{
namespace awt = com::tav::quor::awt;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;

/** The toolkit's default fonts of new controls: the presentation fonts of the three scripts for
    their languages (the Latin one for the user interface's language when that is Korean), one
    family each, without a device. */
void getDefaultControlFonts(Font& rLatin, Font& rAsian, Font& rComplex, sal_uInt16 nLatinLanguage,
                            sal_uInt16 nAsianLanguage, sal_uInt16 nComplexLanguage);

/** The format fields of a control or condition, with their initial values. */
struct OReportControlFormat
{
    /** The fonts' size a new control or condition starts with (points). */
    static constexpr sal_Int16 DEFAULT_FONT_HEIGHT = 12;
    /** Initial values: the locales the linguistic configuration names, the toolkit's default
        fonts of their languages (`getDefaultControlFonts`), each 12 points; the western font's
        character width and weight 100. What cannot be read leaves its field empty. */
    OReportControlFormat();

    // Stored as given: setParaAdjust has no range check, unlike the setter of nVerticalAlignment.
    sal_Int16 nParaAdjust = 0;
    // Backs more than the FontDescriptor property: the western name, style name, family, character
    // set, pitch, height, weight, posture, underline, strikeout, word mode, rotation and scale
    // width are all read from and written to its fields. A new per-font attribute belongs here
    // rather than in a second member, or the two could disagree.
    awt::FontDescriptor aFontDescriptor;
    // The Asian and complex descriptors have single accessors only for name, style name, family,
    // character set, pitch, height, weight and posture. Their remaining fields, such as underline
    // or rotation, can be reached only by setting the whole descriptor.
    awt::FontDescriptor aFontDescriptorAsian;
    awt::FontDescriptor aFontDescriptorComplex;
    // The locales are independent of the fonts once the record is built: setting a locale later
    // leaves the descriptor of the same script as it was.
    lang::Locale aCharLocale;
    lang::Locale aCharLocaleAsian;
    lang::Locale aCharLocaleComplex;
    // One member behind two properties, ControlTextEmphasis and CharEmphasis; a value set under
    // either name is read back under both.
    sal_Int16 nCharEmphasis = 0;
    sal_Int16 nCharRelief = 0;
    sal_Int32 nCharColor = 0;
    // Only the colour is kept here; the kind of underline is the Underline field of
    // aFontDescriptor, so the two are set and notified separately.
    sal_Int32 nCharUnderlineColor = 0;
    // written by no operation of the model
    sal_Int32 nFurtherColor = -1;
    // Works as a pair with bBackgroundTransparent. The value -1 means no colour, and making the
    // control transparent writes -1 here, so a former colour is not remembered: after 255, then
    // transparent, then opaque again, the background reads -1.
    sal_Int32 nBackgroundColor = -1;
    // Prefix and suffix are kept whether or not bCharCombineIsOn is set; switching combining off
    // does not empty them.
    rtl::OUString sCharCombinePrefix;
    rtl::OUString sCharCombineSuffix;
    rtl::OUString sHyperLinkURL;
    rtl::OUString sHyperLinkTarget;
    rtl::OUString sHyperLinkName;
    rtl::OUString sVisitedCharStyleName;
    rtl::OUString sUnvisitedCharStyleName;
    // The initial value lies inside the range 0 to 4 that checkParaVertAlignment accepts, so a
    // value read from a new control can be set again unchanged.
    sal_Int16 nVerticalAlignment = 2;
    sal_Int16 nCharEscapement = 0;
    sal_Int16 nCharCaseMap = 0;
    sal_Int16 nCharKerning = 0;
    // An eight-bit member, so it holds at most 127; the initial 100 fits. It is independent of
    // nCharEscapement, and setting one does not adjust the other.
    sal_Int8 nCharEscapementHeight = 100;
    // Decides what getControlBackground reports: while it is true the answer is -1, whatever
    // nBackgroundColor holds.
    bool bBackgroundTransparent = true;
    bool bCharFlash = false;
    bool bCharAutoKerning = false;
    bool bCharCombineIsOn = false;
    bool bCharHidden = false;
    bool bCharShadowed = false;
    bool bCharContoured = false;
};

/** IllegalArgumentException (no message, no context, position 0) outside 0 to 4. */
void checkParaVertAlignment(sal_Int16 n);

/** The character format's names (the attributes and their Asian and complex counterparts)
    that a control without text declares absent. */
std::set<rtl::OUString> characterFormatNames();

/** Registers the 61 format attributes of pFormat as properties of rProps. */
void addFormatProperties(PropertyTable& rProps, report::XReportControlFormat* pFormat);

/** The accessors of XReportControlFormat for a Base that declares it. The derived class says
    where the record, mutex and property table are and how equal values are notified; an
    attribute the table declares absent raises UnknownPropertyException (no message). */
template <class Base> class FormatAccess : public Base
{
public:
    using Base::Base;

protected:
    // Must return the same living record on each call, because the setters pass on a reference to
    // one of its members. formatGet calls this with the mutex held, formatSet and formatSetAs
    // before handing the mutex on, so an override cannot count on either state.
    virtual OReportControlFormat& formatRecord() = 0;
    // The one mutex that guards the record. Returning a different mutex from call to call would
    // let a read overlap a write.
    virtual osl::Mutex& formatMutex() = 0;
    // Used twice by a set: first to ask whether the attribute is absent, then by setBound for the
    // property of that name. The names given in the accessors therefore have to match the names
    // registered in the table exactly.
    virtual PropertyTable& formatProperties() = 0;
    /** Controls notify only a change; conditions and shapes every set. */
    virtual ChangeNotify formatNotify() const = 0;
    /** Components refuse a vertical alignment outside 0 to 4; a condition stores any. */
    virtual bool formatChecksAlignment() const { return true; }

    void checkFormatPresent(const char16_t* pName)
    {
        // Absence is a matter of the table, not of the record: the record has the member in any
        // case, and only this test keeps a control without text from exposing it. It comes first
        // in both paths, so a refused call neither reads nor changes the record.
        if (formatProperties().isAbsent(pName))
            throw com::tav::quor::beans::UnknownPropertyException();
    }
    // The plain auto return type drops references, so the caller receives a copy even if f were to
    // return a reference. That matters for strings, locales and font descriptors, which another
    // thread may replace as soon as the guard is gone.
    template <class F> auto formatGet(const char16_t* pName, F f)
    {
        // Checked before the guard is taken, so the exception for an absent attribute is raised
        // without the format mutex held by this call.
        checkFormatPresent(pName);
        osl::MutexGuard aGuard(formatMutex());
        // The copy is complete before aGuard is destroyed, since the return value is built first
        // and locals are released afterwards.
        return f(formatRecord());
    }
    template <class T, class F>
    void formatSet(const char16_t* pName, const T& rValue, F f,
                   std::optional<ChangeNotify> eNotify = std::nullopt)
    {
        // Has to precede the set: setBound receives the member directly, and an absent attribute
        // would otherwise be stored.
        checkFormatPresent(pName);
        // f only picks the member and yields a reference; no value is read at this point, which is
        // why no guard is needed here and the mutex is passed along instead. An eNotify given by
        // the accessor wins over formatNotify(); without one the class's own rule applies.
        setBound(formatMutex(), formatProperties(), pName, f(formatRecord()), rValue,
                 eNotify ? *eNotify : formatNotify());
    }
    // For a property whose type is not its member's: told as Told.
    template <class Told, class T, class F>
    void formatSetAs(const char16_t* pName, const T& rValue, F f)
    {
        // The accessor has already converted rValue to the member's type. Told names the
        // property's declared type, so listeners of CharHeight, for example, are given a float
        // although the record keeps a sal_Int16.
        checkFormatPresent(pName);
        setBoundAs<Told>(formatMutex(), formatProperties(), pName, f(formatRecord()), rValue,
                         formatNotify());
    }

public:
    // A transparent control reports -1; a real colour clears the transparent flag first.
    sal_Int32 getControlBackground() override
    {
        // The flag is tested first, so a colour left in the record while the control is
        // transparent is not reported. With the flag false and 255 stored the result is 255; with
        // the flag true it is -1.
        return formatGet(u"ControlBackground", [](const OReportControlFormat& r)
                         { return r.bBackgroundTransparent ? -1 : r.nBackgroundColor; });
    }
    // Turns one value into a flag and a colour. For 255 the flag becomes false and then 255 is
    // stored, each with its own notification; for -1 the flag becomes true and the transparent
    // setter writes the -1 itself.
    void setControlBackground(sal_Int32 n) override
    {
        // Tested before the flag is touched, so that a control without this property does not lose
        // its transparency on a call that fails.
        checkFormatPresent(u"ControlBackground");
        // Needed before the colour is stored: with the flag still true, getControlBackground would
        // go on answering -1 to a listener told of the new colour. The call is virtual and makes
        // its own check for ControlBackgroundTransparent.
        this->setControlBackgroundTransparent(n == -1);
        // For -1 nothing is left to do, as the call above has stored it already; a second set
        // would notify ControlBackground twice in classes that notify every set.
        if (n != -1)
            formatSet(
                u"ControlBackground", n,
                [](OReportControlFormat & r) -> auto& { return r.nBackgroundColor; });
    }
    bool getControlBackgroundTransparent() override
    {
        return formatGet(u"ControlBackgroundTransparent",
                         [](const OReportControlFormat& r) { return r.bBackgroundTransparent; });
    }
    void setControlBackgroundTransparent(bool b) override
    {
        // The flag is stored before the colour is reset, so from here on a reader sees -1 even
        // while the old colour is still in the record.
        formatSet(
            u"ControlBackgroundTransparent", b,
            [](OReportControlFormat & r) -> auto& { return r.bBackgroundTransparent; });
        // Only turning transparency on resets the colour. Turning it off leaves nBackgroundColor
        // alone, so a control that was transparent keeps reporting -1 until a colour is set.
        if (b)
            formatSet(
                u"ControlBackground", sal_Int32(-1),
                [](OReportControlFormat & r) -> auto& { return r.nBackgroundColor; });
    }

    // clang-format off
    sal_Int16 getParaAdjust() override { return formatGet(u"ParaAdjust", [](const OReportControlFormat& r) { return r.nParaAdjust; }); }
    // The pattern of the setters below: the lambda's explicit auto& result is essential, because
    // plain auto would return a copy and the set would never reach the record.
    void setParaAdjust(sal_Int16 v) override { formatSet(u"ParaAdjust", v, [](OReportControlFormat& r) -> auto& { return r.nParaAdjust; }); }
    awt::FontDescriptor getFontDescriptor() override { return formatGet(u"FontDescriptor", [](const OReportControlFormat& r) { return r.aFontDescriptor; }); }
    // Replaces all fields at once, so the single western font attributes change with it: after a
    // descriptor with Height 14, getCharHeight returns 14. The set is made under the name
    // FontDescriptor alone, not under CharHeight or the other names that read from it.
    void setFontDescriptor(const awt::FontDescriptor& v) override { formatSet(u"FontDescriptor", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor; }); }
    awt::FontDescriptor getFontDescriptorAsian() override { return formatGet(u"FontDescriptorAsian", [](const OReportControlFormat& r) { return r.aFontDescriptorAsian; }); }
    void setFontDescriptorAsian(const awt::FontDescriptor& v) override { formatSet(u"FontDescriptorAsian", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorAsian; }); }
    awt::FontDescriptor getFontDescriptorComplex() override { return formatGet(u"FontDescriptorComplex", [](const OReportControlFormat& r) { return r.aFontDescriptorComplex; }); }
    void setFontDescriptorComplex(const awt::FontDescriptor& v) override { formatSet(u"FontDescriptorComplex", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorComplex; }); }
    sal_Int16 getControlTextEmphasis() override { return formatGet(u"ControlTextEmphasis", [](const OReportControlFormat& r) { return r.nCharEmphasis; }); }
    // Writes the same member as setCharEmphasis but under its own property name; the set is not
    // repeated under CharEmphasis.
    void setControlTextEmphasis(sal_Int16 v) override { formatSet(u"ControlTextEmphasis", v, [](OReportControlFormat& r) -> auto& { return r.nCharEmphasis; }); }
    sal_Int16 getCharEmphasis() override { return formatGet(u"CharEmphasis", [](const OReportControlFormat& r) { return r.nCharEmphasis; }); }
    void setCharEmphasis(sal_Int16 v) override { formatSet(u"CharEmphasis", v, [](OReportControlFormat& r) -> auto& { return r.nCharEmphasis; }); }
    bool getCharCombineIsOn() override { return formatGet(u"CharCombineIsOn", [](const OReportControlFormat& r) { return r.bCharCombineIsOn; }); }
    // Touches the switch alone; prefix and suffix have their own setters and may be set before or
    // after it.
    void setCharCombineIsOn(bool v) override { formatSet(u"CharCombineIsOn", v, [](OReportControlFormat& r) -> auto& { return r.bCharCombineIsOn; }); }
    rtl::OUString getCharCombinePrefix() override { return formatGet(u"CharCombinePrefix", [](const OReportControlFormat& r) { return r.sCharCombinePrefix; }); }
    void setCharCombinePrefix(const rtl::OUString& v) override { formatSet(u"CharCombinePrefix", v, [](OReportControlFormat& r) -> auto& { return r.sCharCombinePrefix; }); }
    rtl::OUString getCharCombineSuffix() override { return formatGet(u"CharCombineSuffix", [](const OReportControlFormat& r) { return r.sCharCombineSuffix; }); }
    void setCharCombineSuffix(const rtl::OUString& v) override { formatSet(u"CharCombineSuffix", v, [](OReportControlFormat& r) -> auto& { return r.sCharCombineSuffix; }); }
    bool getCharHidden() override { return formatGet(u"CharHidden", [](const OReportControlFormat& r) { return r.bCharHidden; }); }
    void setCharHidden(bool v) override { formatSet(u"CharHidden", v, [](OReportControlFormat& r) -> auto& { return r.bCharHidden; }); }
    bool getCharShadowed() override { return formatGet(u"CharShadowed", [](const OReportControlFormat& r) { return r.bCharShadowed; }); }
    void setCharShadowed(bool v) override { formatSet(u"CharShadowed", v, [](OReportControlFormat& r) -> auto& { return r.bCharShadowed; }); }
    bool getCharContoured() override { return formatGet(u"CharContoured", [](const OReportControlFormat& r) { return r.bCharContoured; }); }
    void setCharContoured(bool v) override { formatSet(u"CharContoured", v, [](OReportControlFormat& r) -> auto& { return r.bCharContoured; }); }
    sal_Int16 getCharCaseMap() override { return formatGet(u"CharCaseMap", [](const OReportControlFormat& r) { return r.nCharCaseMap; }); }
    void setCharCaseMap(sal_Int16 v) override { formatSet(u"CharCaseMap", v, [](OReportControlFormat& r) -> auto& { return r.nCharCaseMap; }); }
    lang::Locale getCharLocale() override { return formatGet(u"CharLocale", [](const OReportControlFormat& r) { return r.aCharLocale; }); }
    // Locales override the class's rule: an equal locale is not notified even in a condition or
    // shape, where the other attributes notify every set. The Asian and complex locales do the
    // same.
    void setCharLocale(const lang::Locale& v) override { formatSet(u"CharLocale", v, [](OReportControlFormat& r) -> auto& { return r.aCharLocale; }, ChangeNotify::WhenDifferent); }
    sal_Int16 getCharEscapement() override { return formatGet(u"CharEscapement", [](const OReportControlFormat& r) { return r.nCharEscapement; }); }
    void setCharEscapement(sal_Int16 v) override { formatSet(u"CharEscapement", v, [](OReportControlFormat& r) -> auto& { return r.nCharEscapement; }); }
    sal_Int8 getCharEscapementHeight() override { return formatGet(u"CharEscapementHeight", [](const OReportControlFormat& r) { return r.nCharEscapementHeight; }); }
    void setCharEscapementHeight(sal_Int8 v) override { formatSet(u"CharEscapementHeight", v, [](OReportControlFormat& r) -> auto& { return r.nCharEscapementHeight; }); }
    bool getCharAutoKerning() override { return formatGet(u"CharAutoKerning", [](const OReportControlFormat& r) { return r.bCharAutoKerning; }); }
    void setCharAutoKerning(bool v) override { formatSet(u"CharAutoKerning", v, [](OReportControlFormat& r) -> auto& { return r.bCharAutoKerning; }); }
    sal_Int16 getCharKerning() override { return formatGet(u"CharKerning", [](const OReportControlFormat& r) { return r.nCharKerning; }); }
    // Independent of CharAutoKerning: a kerning value is stored whether automatic kerning is on or
    // off, and does not switch it.
    void setCharKerning(sal_Int16 v) override { formatSet(u"CharKerning", v, [](OReportControlFormat& r) -> auto& { return r.nCharKerning; }); }
    bool getCharFlash() override { return formatGet(u"CharFlash", [](const OReportControlFormat& r) { return r.bCharFlash; }); }
    void setCharFlash(bool v) override { formatSet(u"CharFlash", v, [](OReportControlFormat& r) -> auto& { return r.bCharFlash; }); }
    sal_Int16 getCharRelief() override { return formatGet(u"CharRelief", [](const OReportControlFormat& r) { return r.nCharRelief; }); }
    void setCharRelief(sal_Int16 v) override { formatSet(u"CharRelief", v, [](OReportControlFormat& r) -> auto& { return r.nCharRelief; }); }
    rtl::OUString getCharFontName() override { return formatGet(u"CharFontName", [](const OReportControlFormat& r) { return r.aFontDescriptor.Name; }); }
    // Changes the Name field only. Style name, family, character set and pitch still describe the
    // former font until they are set too; setFontDescriptor replaces them in one step.
    void setCharFontName(const rtl::OUString& v) override { formatSet(u"CharFontName", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.Name; }); }
    rtl::OUString getCharFontStyleName() override { return formatGet(u"CharFontStyleName", [](const OReportControlFormat& r) { return r.aFontDescriptor.StyleName; }); }
    void setCharFontStyleName(const rtl::OUString& v) override { formatSet(u"CharFontStyleName", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.StyleName; }); }
    sal_Int16 getCharFontFamily() override { return formatGet(u"CharFontFamily", [](const OReportControlFormat& r) { return r.aFontDescriptor.Family; }); }
    void setCharFontFamily(sal_Int16 v) override { formatSet(u"CharFontFamily", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.Family; }); }
    sal_Int16 getCharFontCharSet() override { return formatGet(u"CharFontCharSet", [](const OReportControlFormat& r) { return r.aFontDescriptor.CharSet; }); }
    void setCharFontCharSet(sal_Int16 v) override { formatSet(u"CharFontCharSet", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.CharSet; }); }
    sal_Int16 getCharFontPitch() override { return formatGet(u"CharFontPitch", [](const OReportControlFormat& r) { return r.aFontDescriptor.Pitch; }); }
    void setCharFontPitch(sal_Int16 v) override { formatSet(u"CharFontPitch", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.Pitch; }); }
    sal_Int32 getCharColor() override { return formatGet(u"CharColor", [](const OReportControlFormat& r) { return r.nCharColor; }); }
    // Unlike the control background, the text colour has no transparent flag beside it: -1 is
    // stored and returned like any other number.
    void setCharColor(sal_Int32 v) override { formatSet(u"CharColor", v, [](OReportControlFormat& r) -> auto& { return r.nCharColor; }); }
    sal_Int32 getCharUnderlineColor() override { return formatGet(u"CharUnderlineColor", [](const OReportControlFormat& r) { return r.nCharUnderlineColor; }); }
    void setCharUnderlineColor(sal_Int32 v) override { formatSet(u"CharUnderlineColor", v, [](OReportControlFormat& r) -> auto& { return r.nCharUnderlineColor; }); }
    float getCharHeight() override { return formatGet(u"CharHeight", [](const OReportControlFormat& r) { return float(r.aFontDescriptor.Height); }); }
    // The property is a float but the descriptor keeps whole points, so the fraction is cut off,
    // not rounded: 10.5 is stored as 10 and read back as 10.0. Since the cast comes before the
    // comparison with the old value, setting 10.5 over 10 counts as an equal value.
    void setCharHeight(float v) override { formatSetAs<float>(u"CharHeight", static_cast<sal_Int16>(v), [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.Height; }); }
    sal_Int16 getCharUnderline() override { return formatGet(u"CharUnderline", [](const OReportControlFormat& r) { return r.aFontDescriptor.Underline; }); }
    void setCharUnderline(sal_Int16 v) override { formatSet(u"CharUnderline", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.Underline; }); }
    float getCharWeight() override { return formatGet(u"CharWeight", [](const OReportControlFormat& r) { return r.aFontDescriptor.Weight; }); }
    // Weight is a float in the descriptor as well, so it needs no conversion and keeps its
    // fraction, unlike the height.
    void setCharWeight(float v) override { formatSet(u"CharWeight", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.Weight; }); }
    awt::FontSlant getCharPosture() override { return formatGet(u"CharPosture", [](const OReportControlFormat& r) { return r.aFontDescriptor.Slant; }); }
    void setCharPosture(awt::FontSlant v) override { formatSet(u"CharPosture", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.Slant; }); }
    sal_Int16 getCharStrikeout() override { return formatGet(u"CharStrikeout", [](const OReportControlFormat& r) { return r.aFontDescriptor.Strikeout; }); }
    void setCharStrikeout(sal_Int16 v) override { formatSet(u"CharStrikeout", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.Strikeout; }); }
    bool getCharWordMode() override { return formatGet(u"CharWordMode", [](const OReportControlFormat& r) { return r.aFontDescriptor.WordLineMode; }); }
    void setCharWordMode(bool v) override { formatSet(u"CharWordMode", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.WordLineMode; }); }
    // Orientation is a float, and the cast cuts its fraction: an orientation of 90.5 set through
    // FontDescriptor is reported here as 90, while the descriptor still holds 90.5.
    sal_Int16 getCharRotation() override { return formatGet(u"CharRotation", [](const OReportControlFormat& r) { return sal_Int16(r.aFontDescriptor.Orientation); }); }
    // Widened to float to match the Orientation field, yet told to listeners as sal_Int16, the
    // type this property has in the interface.
    void setCharRotation(sal_Int16 v) override { formatSetAs<sal_Int16>(u"CharRotation", static_cast<float>(v), [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.Orientation; }); }
    sal_Int16 getCharScaleWidth() override { return formatGet(u"CharScaleWidth", [](const OReportControlFormat& r) { return sal_Int16(r.aFontDescriptor.CharacterWidth); }); }
    // Works like the rotation: 80 is stored as 80.0 in CharacterWidth and read back as 80. The
    // record's constructor starts the western font at 100.
    void setCharScaleWidth(sal_Int16 v) override { formatSetAs<sal_Int16>(u"CharScaleWidth", static_cast<float>(v), [](OReportControlFormat& r) -> auto& { return r.aFontDescriptor.CharacterWidth; }); }
    sal_Int16 getParaVertAlignment() override { return formatGet(u"ParaVertAlignment", [](const OReportControlFormat& r) { return r.nVerticalAlignment; }); }
    void setParaVertAlignment(sal_Int16 v) override
    {
        // The range is tested before the property's presence. A value of 5 on a component that
        // declares the attribute absent therefore raises IllegalArgumentException, while 3 raises
        // UnknownPropertyException.
        if (formatChecksAlignment())
            checkParaVertAlignment(v);
        formatSet(u"ParaVertAlignment", v, [](OReportControlFormat& r) -> auto& { return r.nVerticalAlignment; });
    }
    rtl::OUString getHyperLinkURL() override { return formatGet(u"HyperLinkURL", [](const OReportControlFormat& r) { return r.sHyperLinkURL; }); }
    // The text is kept exactly as passed, without parsing or normalising. URL, target and name are
    // three separate properties, and clearing one leaves the others in place.
    void setHyperLinkURL(const rtl::OUString& v) override { formatSet(u"HyperLinkURL", v, [](OReportControlFormat& r) -> auto& { return r.sHyperLinkURL; }); }
    rtl::OUString getHyperLinkTarget() override { return formatGet(u"HyperLinkTarget", [](const OReportControlFormat& r) { return r.sHyperLinkTarget; }); }
    void setHyperLinkTarget(const rtl::OUString& v) override { formatSet(u"HyperLinkTarget", v, [](OReportControlFormat& r) -> auto& { return r.sHyperLinkTarget; }); }
    rtl::OUString getHyperLinkName() override { return formatGet(u"HyperLinkName", [](const OReportControlFormat& r) { return r.sHyperLinkName; }); }
    void setHyperLinkName(const rtl::OUString& v) override { formatSet(u"HyperLinkName", v, [](OReportControlFormat& r) -> auto& { return r.sHyperLinkName; }); }
    rtl::OUString getVisitedCharStyleName() override { return formatGet(u"VisitedCharStyleName", [](const OReportControlFormat& r) { return r.sVisitedCharStyleName; }); }
    // Holds just the name of a style; no lookup is made here, so a name without a matching style
    // is accepted.
    void setVisitedCharStyleName(const rtl::OUString& v) override { formatSet(u"VisitedCharStyleName", v, [](OReportControlFormat& r) -> auto& { return r.sVisitedCharStyleName; }); }
    rtl::OUString getUnvisitedCharStyleName() override { return formatGet(u"UnvisitedCharStyleName", [](const OReportControlFormat& r) { return r.sUnvisitedCharStyleName; }); }
    void setUnvisitedCharStyleName(const rtl::OUString& v) override { formatSet(u"UnvisitedCharStyleName", v, [](OReportControlFormat& r) -> auto& { return r.sUnvisitedCharStyleName; }); }
    float getCharHeightAsian() override { return formatGet(u"CharHeightAsian", [](const OReportControlFormat& r) { return float(r.aFontDescriptorAsian.Height); }); }
    // Cuts the fraction like the western height and changes the Asian descriptor only. A caller
    // who wants one size for all scripts has to set all three heights.
    void setCharHeightAsian(float v) override { formatSetAs<float>(u"CharHeightAsian", static_cast<sal_Int16>(v), [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorAsian.Height; }); }
    float getCharWeightAsian() override { return formatGet(u"CharWeightAsian", [](const OReportControlFormat& r) { return r.aFontDescriptorAsian.Weight; }); }
    void setCharWeightAsian(float v) override { formatSet(u"CharWeightAsian", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorAsian.Weight; }); }
    rtl::OUString getCharFontNameAsian() override { return formatGet(u"CharFontNameAsian", [](const OReportControlFormat& r) { return r.aFontDescriptorAsian.Name; }); }
    // Writes to the Asian descriptor; the western and complex fonts keep their names, as no setter
    // passes a value on to another script.
    void setCharFontNameAsian(const rtl::OUString& v) override { formatSet(u"CharFontNameAsian", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorAsian.Name; }); }
    rtl::OUString getCharFontStyleNameAsian() override { return formatGet(u"CharFontStyleNameAsian", [](const OReportControlFormat& r) { return r.aFontDescriptorAsian.StyleName; }); }
    void setCharFontStyleNameAsian(const rtl::OUString& v) override { formatSet(u"CharFontStyleNameAsian", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorAsian.StyleName; }); }
    sal_Int16 getCharFontFamilyAsian() override { return formatGet(u"CharFontFamilyAsian", [](const OReportControlFormat& r) { return r.aFontDescriptorAsian.Family; }); }
    void setCharFontFamilyAsian(sal_Int16 v) override { formatSet(u"CharFontFamilyAsian", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorAsian.Family; }); }
    sal_Int16 getCharFontCharSetAsian() override { return formatGet(u"CharFontCharSetAsian", [](const OReportControlFormat& r) { return r.aFontDescriptorAsian.CharSet; }); }
    void setCharFontCharSetAsian(sal_Int16 v) override { formatSet(u"CharFontCharSetAsian", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorAsian.CharSet; }); }
    sal_Int16 getCharFontPitchAsian() override { return formatGet(u"CharFontPitchAsian", [](const OReportControlFormat& r) { return r.aFontDescriptorAsian.Pitch; }); }
    void setCharFontPitchAsian(sal_Int16 v) override { formatSet(u"CharFontPitchAsian", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorAsian.Pitch; }); }
    awt::FontSlant getCharPostureAsian() override { return formatGet(u"CharPostureAsian", [](const OReportControlFormat& r) { return r.aFontDescriptorAsian.Slant; }); }
    void setCharPostureAsian(awt::FontSlant v) override { formatSet(u"CharPostureAsian", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorAsian.Slant; }); }
    lang::Locale getCharLocaleAsian() override { return formatGet(u"CharLocaleAsian", [](const OReportControlFormat& r) { return r.aCharLocaleAsian; }); }
    void setCharLocaleAsian(const lang::Locale& v) override { formatSet(u"CharLocaleAsian", v, [](OReportControlFormat& r) -> auto& { return r.aCharLocaleAsian; }, ChangeNotify::WhenDifferent); }
    float getCharHeightComplex() override { return formatGet(u"CharHeightComplex", [](const OReportControlFormat& r) { return float(r.aFontDescriptorComplex.Height); }); }
    // The same cut to whole points as for the other two scripts: 11.9 becomes 11.
    void setCharHeightComplex(float v) override { formatSetAs<float>(u"CharHeightComplex", static_cast<sal_Int16>(v), [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorComplex.Height; }); }
    float getCharWeightComplex() override { return formatGet(u"CharWeightComplex", [](const OReportControlFormat& r) { return r.aFontDescriptorComplex.Weight; }); }
    void setCharWeightComplex(float v) override { formatSet(u"CharWeightComplex", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorComplex.Weight; }); }
    rtl::OUString getCharFontNameComplex() override { return formatGet(u"CharFontNameComplex", [](const OReportControlFormat& r) { return r.aFontDescriptorComplex.Name; }); }
    void setCharFontNameComplex(const rtl::OUString& v) override { formatSet(u"CharFontNameComplex", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorComplex.Name; }); }
    rtl::OUString getCharFontStyleNameComplex() override { return formatGet(u"CharFontStyleNameComplex", [](const OReportControlFormat& r) { return r.aFontDescriptorComplex.StyleName; }); }
    void setCharFontStyleNameComplex(const rtl::OUString& v) override { formatSet(u"CharFontStyleNameComplex", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorComplex.StyleName; }); }
    sal_Int16 getCharFontFamilyComplex() override { return formatGet(u"CharFontFamilyComplex", [](const OReportControlFormat& r) { return r.aFontDescriptorComplex.Family; }); }
    void setCharFontFamilyComplex(sal_Int16 v) override { formatSet(u"CharFontFamilyComplex", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorComplex.Family; }); }
    sal_Int16 getCharFontCharSetComplex() override { return formatGet(u"CharFontCharSetComplex", [](const OReportControlFormat& r) { return r.aFontDescriptorComplex.CharSet; }); }
    void setCharFontCharSetComplex(sal_Int16 v) override { formatSet(u"CharFontCharSetComplex", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorComplex.CharSet; }); }
    sal_Int16 getCharFontPitchComplex() override { return formatGet(u"CharFontPitchComplex", [](const OReportControlFormat& r) { return r.aFontDescriptorComplex.Pitch; }); }
    void setCharFontPitchComplex(sal_Int16 v) override { formatSet(u"CharFontPitchComplex", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorComplex.Pitch; }); }
    awt::FontSlant getCharPostureComplex() override { return formatGet(u"CharPostureComplex", [](const OReportControlFormat& r) { return r.aFontDescriptorComplex.Slant; }); }
    // Sets the slant of the complex descriptor only; the western and Asian postures stay as they
    // are.
    void setCharPostureComplex(awt::FontSlant v) override { formatSet(u"CharPostureComplex", v, [](OReportControlFormat& r) -> auto& { return r.aFontDescriptorComplex.Slant; }); }
    lang::Locale getCharLocaleComplex() override { return formatGet(u"CharLocaleComplex", [](const OReportControlFormat& r) { return r.aCharLocaleComplex; }); }
    void setCharLocaleComplex(const lang::Locale& v) override { formatSet(u"CharLocaleComplex", v, [](OReportControlFormat& r) -> auto& { return r.aCharLocaleComplex; }, ChangeNotify::WhenDifferent); }
    // clang-format on
};

} // namespace reportdesign
