// Form controls: their models with the values the document stores, the shapes that carry them
// on the draw page, and the list boxes of the view.
#include "forms.hxx"
#include "odtformat.hxx"

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/awt/XLayoutConstrains.hxx>
#include <com/tav/quor/awt/XListBox.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/form/XFormsSupplier.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <comphelper/propertysethelper.hxx>
#include <guikit/edit.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/textlines.hxx>

#include <algorithm>
#include <cmath>

namespace textdoc
{
namespace
{
// The limit keeps the count itself within sal_Int16: a full list has 32767 items, its last
// position is 32766, and getItemCount still returns a positive number. Both addItem and the
// StringItemList property refuse more.
constexpr std::size_t MAX_ITEMS = 0x7fff; // positions are 16-bit

// Chooses the property table by kind; requireProperty checks names against it, so the table
// decides what each kind accepts. Date, Time, Text, TextArea and ListBox are matched by name and
// any other kind gets the button set. A property added to a table also needs a branch in
// setPropertyValue and getPropertyValue: without one, writing throws and reading returns the value
// of RichText.
orv::Reference<beans::XPropertySetInfo> controlPropertyInfo(FormControlKind eKind)
{
    using E = comphelper::PropertyMapEntry;
    // RichText is in this table so that it can be read; setPropertyValue has no branch for it, so
    // writing it ends in the "cannot be written" exception.
    static const E aText[] = {
        {u"Name", 0, orv::typeOf<OUString>(), 0, 0}, {u"Text", 0, orv::typeOf<OUString>(), 0, 0},
        {u"Enabled", 0, orv::typeOf<bool>(), 0, 0},  {u"ReadOnly", 0, orv::typeOf<bool>(), 0, 0},
        {u"RichText", 0, orv::typeOf<bool>(), 0, 0},
    };
    static const E aList[] = {
        {u"Name", 0, orv::typeOf<OUString>(), 0, 0},
        {u"StringItemList", 0, orv::typeOf<orv::Sequence<OUString>>(), 0, 0},
        {u"SelectedItems", 0, orv::typeOf<orv::Sequence<sal_Int16>>(), 0, 0},
        {u"MultiSelection", 0, orv::typeOf<bool>(), 0, 0},
        {u"Enabled", 0, orv::typeOf<bool>(), 0, 0},
        {u"ReadOnly", 0, orv::typeOf<bool>(), 0, 0},
    };
    static const E aButton[] = {
        {u"Name", 0, orv::typeOf<OUString>(), 0, 0},   {u"Label", 0, orv::typeOf<OUString>(), 0, 0},
        {u"State", 0, orv::typeOf<sal_Int16>(), 0, 0}, {u"Enabled", 0, orv::typeOf<bool>(), 0, 0},
        {u"ReadOnly", 0, orv::typeOf<bool>(), 0, 0},
    };
    static const E aDate[] = {
        {u"Name", 0, orv::typeOf<OUString>(), 0, 0},
        {u"Date", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"Enabled", 0, orv::typeOf<bool>(), 0, 0},
        {u"ReadOnly", 0, orv::typeOf<bool>(), 0, 0},
    };
    static const E aTime[] = {
        {u"Name", 0, orv::typeOf<OUString>(), 0, 0},
        {u"Time", 0, orv::typeOf<sal_Int32>(), 0, 0},
        {u"Enabled", 0, orv::typeOf<bool>(), 0, 0},
        {u"ReadOnly", 0, orv::typeOf<bool>(), 0, 0},
    };
    // These objects are function statics: the first call, whatever its kind, builds all five, and
    // later calls hand out the same ones to each control of that kind.
    static const orv::Reference<beans::XPropertySetInfo> xDate(
        new comphelper::PropertySetInfo(aDate, std::size(aDate)));
    static const orv::Reference<beans::XPropertySetInfo> xTime(
        new comphelper::PropertySetInfo(aTime, std::size(aTime)));
    static const orv::Reference<beans::XPropertySetInfo> xText(
        new comphelper::PropertySetInfo(aText, std::size(aText)));
    static const orv::Reference<beans::XPropertySetInfo> xList(
        new comphelper::PropertySetInfo(aList, std::size(aList)));
    static const orv::Reference<beans::XPropertySetInfo> xButton(
        new comphelper::PropertySetInfo(aButton, std::size(aButton)));
    return eKind == FormControlKind::Date                                         ? xDate
           : eKind == FormControlKind::Time                                       ? xTime
           : eKind == FormControlKind::Text || eKind == FormControlKind::TextArea ? xText
           : eKind == FormControlKind::ListBox                                    ? xList
                                                                                  : xButton;
}

std::vector<std::u16string> textsOf(const orv::Sequence<OUString>& r)
{
    std::vector<std::u16string> a;
    for (const OUString& s : r)
        a.push_back(str(s));
    return a;
}

orv::Sequence<OUString> sequenceOf(const std::vector<std::u16string>& r)
{
    // The sequence gets its full length first and is then filled by index, so the order of the
    // vector is kept and an empty vector gives an empty sequence.
    orv::Sequence<OUString> a(sal_Int32(r.size()));
    for (std::size_t i = 0; i < r.size(); ++i)
        a.getArray()[i] = ou(r[i]);
    return a;
}

// A stored length ("4cm", "12pt") in 1/100 mm; 0 for one that is none.
sal_Int32 hundredthsOfMillimetre(const std::u16string& rLength)
{
    // The length text is copied unit by unit into a narrow string for the parser, which answers in
    // points; a second step turns points into 1/100 mm, so "4cm" comes out as 4000. Text that does
    // not parse gives 0 instead of an error.
    const auto f = odt::lengthInPoints(std::string(rLength.begin(), rLength.end()));
    return f ? odt::hundredthsOfMm(*f) : 0;
}

// The reverse of hundredthsOfMillimetre: 1000 hundredths of a millimetre are one centimetre, so
// 4250 is stored as 4.25 with the unit cm. The divisor is a floating-point number because an
// integer division would drop the fraction.
std::u16string storedLength(sal_Int32 nHundredths)
{
    const std::string a = odt::formatNumber(nHundredths / 1000.0) + "cm";
    return std::u16string(a.begin(), a.end());
}

// A date YYYYMMDD or a time HHMMSShh that a field can show.
bool validDateOrTime(FormControlKind eKind, sal_Int32 n)
{
    // The digits are taken apart by division: for 20240315, n / 100 % 100 is the month 3 and n %
    // 100 is the day 15. The lower bound 10101 is 1 January of year 1, so 0 and negative numbers
    // fail here.
    if (eKind == FormControlKind::Date)
        return n >= 10101 && n / 100 % 100 >= 1 && n / 100 % 100 <= 12 && n % 100 >= 1 &&
               n % 100 <= 31 && n <= 99991231;
    // For 14305000 the parts are 14 hours, 30 minutes and 50 seconds. The last two digits, the
    // hundredths, need no test because two digits cannot exceed 99.
    return n >= 0 && n / 1000000 <= 23 && n / 10000 % 100 <= 59 && n / 100 % 100 <= 59;
}

// The model of one control. It keeps no values of its own: each getter and setter works on the
// FormControlData that the document, the control's shape and its view share, under the mutex of
// the DocumentCore, so a change made through one is seen through the others.
class ControlModel
    : public cppo::SilentProperties<cppo::WeakImplHelper<awt::XControlModel, container::XNamed,
                                                         beans::XPropertySet, lang::XServiceInfo>>
{
public:
    ControlModel(const std::shared_ptr<DocumentCore>& pCore,
                 const std::shared_ptr<FormControlData>& pData)
        : m_pCore(pCore), m_pData(pData)
    {
    }
    // formControlView uses this pointer to tell whether the model belongs to the document, and
    // gives it to the view so that both work on the same data.
    const std::shared_ptr<FormControlData>& data() const { return m_pData; }

    OUString getName() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return ou(m_pData->name);
    }
    // Any name is taken, even an empty one or one that another control has; nothing is compared
    // here. The shape's setName writes the same field.
    void setName(const OUString& rName) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        m_pData->name = str(rName);
        m_pCore->changed(); // each change of a control is a step to undo
    }

    // The kind is read without the mutex; no setter here writes it.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return controlPropertyInfo(m_pData->kind);
    }
    // The name is checked first, then the branch converts and checks the value before it stores
    // anything. A refused value therefore leaves the control as it was and does not reach
    // changed() at the end. Keep that order in new branches.
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        requireProperty(rName);
        FormControlData& r = *m_pData;
        // Evaluated on the right of an assignment, so when the value is no boolean the exception
        // comes before the field is touched.
        auto flag = [&]
        {
            const auto b = flagValue(rValue);
            if (!b)
                throw lang::IllegalArgumentException(rName + u" takes a boolean", {}, 0);
            return *b;
        };
        if (rName == u"Name" || rName == u"Text" || rName == u"Label")
        {
            OUString s;
            if (!(rValue >>= s))
                throw lang::IllegalArgumentException(rName + u" takes a string", {}, 0);
            (rName == u"Name" ? r.name : rName == u"Text" ? r.text : r.label) = str(s);
        }
        else if (rName == u"State")
        {
            // A boolean is tried first and counts as 1 or 0, then a number. Numbers out of range
            // are mapped, not refused: 5 sets an option button to 1 but a check box to 0, while 2
            // stays 2 for a check box and becomes 1 for an option button.
            sal_Int32 n = 0;
            bool b = false;
            if (rValue >>= b)
                n = b ? 1 : 0;
            else if (!(rValue >>= n))
                throw lang::IllegalArgumentException(u"State takes a number", {}, 0);
            // An option button is set or not; a check box may also be undetermined.
            r.state = r.kind == FormControlKind::Radio ? sal_Int16(n != 0)
                                                       : sal_Int16(n == 1 || n == 2 ? n : 0);
        }
        else if (rName == u"Date" || rName == u"Time")
        {
            // A value without content clears the field. Otherwise the number must pass
            // validDateOrTime: 20241301 is refused for its month 13. The check goes by r.kind and
            // not by the property name, which is enough because each kind's table has only one of
            // Date and Time.
            sal_Int32 n = 0;
            if (!rValue.hasValue())
                r.value.reset(); // no date or time
            else if (!(rValue >>= n) || !validDateOrTime(r.kind, n))
                throw lang::IllegalArgumentException(rName + (r.kind == FormControlKind::Date
                                                                  ? u" takes a date as YYYYMMDD"
                                                                  : u" takes a time as HHMMSShh"),
                                                     {}, 0);
            else
                r.value = n;
        }
        else if (rName == u"Enabled")
            r.enabled = flag();
        else if (rName == u"ReadOnly")
            r.readOnly = flag();
        else if (rName == u"MultiSelection")
            r.multiSelection = flag();
        else if (rName == u"StringItemList")
        {
            // The length is checked before the old items are replaced, so a list that is too long
            // leaves both the items and the selection alone.
            orv::Sequence<OUString> a;
            if (!(rValue >>= a) || std::size_t(a.getLength()) > MAX_ITEMS)
                throw lang::IllegalArgumentException(u"StringItemList takes a list of texts", {},
                                                     0);
            r.items = textsOf(a);
            // Selected positions beyond the new list must go, as getSelectedItem and
            // getSelectedItems index the items without a check. With {1, 3, 4} selected and three
            // new items, {1} remains. A selection is kept by position, so position 1 now means the
            // new text there.
            std::erase_if(r.selected,
                          [&](sal_Int16 n) { return std::size_t(n) >= r.items.size(); });
        }
        else if (rName == u"SelectedItems")
        {
            orv::Sequence<sal_Int16> a;
            if (!(rValue >>= a))
                throw lang::IllegalArgumentException(u"SelectedItems takes a list of positions", {},
                                                     0);
            // Positions without an item are dropped, not refused, and the rest are sorted and made
            // unique: {4, 1, 1, 9} on five items becomes {1, 4}. selectItemPos searches this
            // vector by halving and getSelectedItemPos takes its front as the lowest position, so
            // it has to stay sorted.
            std::vector<sal_Int16> aSelected;
            for (sal_Int16 n : a)
                if (n >= 0 && std::size_t(n) < r.items.size())
                    aSelected.push_back(n);
            std::sort(aSelected.begin(), aSelected.end());
            aSelected.erase(std::unique(aSelected.begin(), aSelected.end()), aSelected.end());
            r.selected = std::move(aSelected);
        }
        else
            throw lang::IllegalArgumentException(rName + u" cannot be written", {}, 0);
        m_pCore->changed(); // each change of a control is a step to undo
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        requireProperty(rName);
        const FormControlData& r = *m_pData;
        if (rName == u"Name")
            return orv::Any(ou(r.name));
        if (rName == u"Text")
            return orv::Any(ou(r.text));
        if (rName == u"Label")
            return orv::Any(ou(r.label));
        if (rName == u"State")
            return orv::Any(r.state);
        // A field without a date or time answers with an empty Any, the same value that clears it
        // in setPropertyValue, so a caller can tell it from the time 0, which is midnight.
        if (rName == u"Date" || rName == u"Time")
            return r.value ? orv::Any(*r.value) : orv::Any();
        if (rName == u"Enabled")
            return orv::Any(r.enabled);
        if (rName == u"ReadOnly")
            return orv::Any(r.readOnly);
        if (rName == u"MultiSelection")
            return orv::Any(r.multiSelection);
        if (rName == u"StringItemList")
            return orv::Any(sequenceOf(r.items));
        if (rName == u"SelectedItems")
            return orv::Any(
                orv::Sequence<sal_Int16>(r.selected.data(), sal_Int32(r.selected.size())));
        // Only RichText gets this far: requireProperty has refused the names outside the table and
        // the tests above have answered the others.
        return orv::Any(r.richText);
    }

    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.ControlModel"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    // The service name follows the kind. Kinds without a case, Text and TextArea among them,
    // answer as text field, whereas controlPropertyInfo falls back to the button properties; a new
    // kind needs an entry in both.
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        switch (m_pData->kind)
        {
        case FormControlKind::ListBox:
            return {u"com.tav.quor.form.component.ListBox"};
        case FormControlKind::CheckBox:
            return {u"com.tav.quor.form.component.CheckBox"};
        case FormControlKind::Radio:
            return {u"com.tav.quor.form.component.RadioButton"};
        case FormControlKind::Date:
            return {u"com.tav.quor.form.component.DateField"};
        case FormControlKind::Time:
            return {u"com.tav.quor.form.component.TimeField"};
        default:
            return {u"com.tav.quor.form.component.TextField"};
        }
    }

private:
    // Separates two failures: a name the kind does not have is an unknown property, while a known
    // one with a bad value, or one that is only readable, gives an IllegalArgumentException in
    // setPropertyValue.
    void requireProperty(const OUString& rName)
    {
        if (!controlPropertyInfo(m_pData->kind)->hasPropertyByName(rName))
            throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }

    // Shared ownership keeps the core, and with it the mutex, alive for as long as a client holds
    // the model.
    std::shared_ptr<DocumentCore> m_pCore;
    std::shared_ptr<FormControlData> m_pData;
};

// The height a text field wants to show its text: the toolkit's field in its font, the text
// wrapped at the shape's width less the field's border and (an area's) broken at its lines; a
// line at least.
awt::Size preferredFieldSize(const FormControlData& r)
{
    // A field without a parent, made only to measure. The caller holds the document's mutex, since
    // the text and width are read here without a lock.
    Edit aField(nullptr);
    const OUString aText = ou(r.text);
    aField.SetText(aText);
    const Size aOneLine = aField.GetOptimalSize();
    // What the optimal width has beyond the text's own width is the border. If the field wants 60
    // pixels for a text of 50, the border is 10, and a shape 200 pixels wide wraps its text at
    // 190.
    const long nBorder = aOneLine.Width() - aField.GetTextWidth(aText);
    const long nWidth =
        aField.LogicToPixel(Size(hundredthsOfMillimetre(r.width), 0), MapMode(MAP_100TH_MM))
            .Width();
    // The wrap width is at least 1, as a shape with no stored width, or one narrower than the
    // border, would otherwise give zero or a negative number.
    const std::size_t nLines =
        guikit::GetTextLineRanges(aField, aText, std::max(1L, nWidth - nBorder),
                                  TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK)
            .size();
    // The one-line height already includes the border and the first line, so only further lines
    // add to it: three lines add two text heights. The test also keeps a count of 0 from wrapping
    // around in the unsigned subtraction.
    const long nMore = nLines > 1 ? long(nLines - 1) * aField.GetTextHeight() : 0;
    return awt::Size(sal_Int32(std::max(nWidth, aOneLine.Width())),
                     sal_Int32(aOneLine.Height() + nMore));
}

// A control of the view: a list box works on its model's items and selection; a text field
// tells the size it wants.
class ControlView
    : public cppo::WeakImplHelper<awt::XControl, awt::XListBox, awt::XLayoutConstrains>
{
public:
    ControlView(const std::shared_ptr<DocumentCore>& pCore,
                const orv::Reference<awt::XControlModel>& xModel,
                const std::shared_ptr<FormControlData>& pData)
        : m_pCore(pCore), m_xModel(xModel), m_pData(pData)
    {
    }

    orv::Reference<awt::XControlModel> getModel() override { return m_xModel; }

    awt::Size getPreferredSize() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        if (m_pData->kind != FormControlKind::Text && m_pData->kind != FormControlKind::TextArea)
            throw lang::IllegalArgumentException(u"Only text fields tell the size they want", {},
                                                 0);
        return preferredFieldSize(*m_pData);
    }

    void addItem(const OUString& rItem, sal_Int16 nPos) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        auto& r = list();
        if (r.items.size() >= MAX_ITEMS)
            throw lang::IllegalArgumentException(u"The list box is full", {}, 0);
        // A negative position appends, and one past the end is drawn back to the end, so the
        // insertion below cannot leave the vector.
        const std::size_t n = std::clamp<std::size_t>(nPos < 0 ? r.items.size() : std::size_t(nPos),
                                                      0, r.items.size());
        r.items.insert(r.items.begin() + std::ptrdiff_t(n), str(rItem));
        // Selected positions at or after the new item move up by one so that they keep meaning the
        // same texts: inserting at 1 turns {0, 1, 2} into {0, 2, 3}. The order stays ascending.
        for (sal_Int16& rSelected : r.selected)
            if (std::size_t(rSelected) >= n)
                ++rSelected;
        m_pCore->changed(); // each change of a control is a step to undo
    }
    void removeItems(sal_Int16 nPos, sal_Int16 nCount) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        auto& r = list();
        // A start outside the list or a count below 1 is ignored without an error, and without
        // reaching changed().
        if (nPos < 0 || nCount <= 0 || std::size_t(nPos) >= r.items.size())
            return;
        // The end is cut to the list: with five items, position 3 and count 10 remove items 3 and
        // 4.
        const std::size_t nEnd = std::min(r.items.size(), std::size_t(nPos) + std::size_t(nCount));
        r.items.erase(r.items.begin() + nPos, r.items.begin() + std::ptrdiff_t(nEnd));
        // Positions before the gap stay, those inside it go, and later ones move down by the
        // number really removed. Removing items 1 and 2 from five turns the selection {0, 2, 4}
        // into {0, 2}.
        std::vector<sal_Int16> aSelected;
        for (sal_Int16 n : r.selected)
            if (n < nPos)
                aSelected.push_back(n);
            else if (std::size_t(n) >= nEnd)
                aSelected.push_back(sal_Int16(std::size_t(n) - (nEnd - std::size_t(nPos))));
        r.selected = std::move(aSelected);
        m_pCore->changed(); // each change of a control is a step to undo
    }
    sal_Int16 getItemCount() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return sal_Int16(list().items.size());
    }
    // A position outside the list gives an empty text, which looks the same as an item whose text
    // is empty; getItemCount tells them apart.
    OUString getItem(sal_Int16 nPos) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        const auto& r = list();
        return nPos >= 0 && std::size_t(nPos) < r.items.size() ? ou(r.items[std::size_t(nPos)])
                                                               : OUString();
    }
    orv::Sequence<OUString> getItems() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return sequenceOf(list().items);
    }
    // The selection is sorted, so the front is the lowest selected position, not the one selected
    // last; -1 stands for no selection.
    sal_Int16 getSelectedItemPos() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        const auto& r = list();
        return r.selected.empty() ? sal_Int16(-1) : r.selected.front();
    }
    orv::Sequence<sal_Int16> getSelectedItemsPos() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        const auto& r = list();
        return orv::Sequence<sal_Int16>(r.selected.data(), sal_Int32(r.selected.size()));
    }
    // Indexes the items without a check. It relies on each selected position being below the item
    // count, which the property setters, addItem and removeItems keep up.
    OUString getSelectedItem() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        const auto& r = list();
        return r.selected.empty() ? OUString() : ou(r.items[std::size_t(r.selected.front())]);
    }
    // The texts come in the order of their positions in the list, whatever the order in which they
    // were selected.
    orv::Sequence<OUString> getSelectedItems() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        const auto& r = list();
        std::vector<std::u16string> a;
        for (sal_Int16 n : r.selected)
            a.push_back(r.items[std::size_t(n)]);
        return sequenceOf(a);
    }
    // A position that is no item's changes nothing; a list of single selection keeps one.
    void selectItemPos(sal_Int16 nPos, bool bSelect) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        auto& r = list();
        if (nPos < 0 || std::size_t(nPos) >= r.items.size())
            return;
        // Finds where the position is or would belong, which works only on a sorted vector. With
        // {1, 4} selected, position 3 gives the place of 4, and inserting there makes {1, 3, 4}.
        // Without multiple selection the new position replaces the whole selection.
        auto it = std::lower_bound(r.selected.begin(), r.selected.end(), nPos);
        const bool bSelected = it != r.selected.end() && *it == nPos;
        if (bSelect && !r.multiSelection)
            r.selected = {nPos};
        else if (bSelect && !bSelected)
            r.selected.insert(it, nPos);
        else if (!bSelect && bSelected)
            r.selected.erase(it);
        m_pCore->changed(); // each change of a control is a step to undo
    }

private:
    // The view offers the list box interface for every kind, so the kind has to be tested at run
    // time; the list methods go through here and throw for other controls. Callers take the mutex
    // first and use the reference only while they hold it.
    FormControlData& list()
    {
        if (m_pData->kind != FormControlKind::ListBox)
            throw lang::IllegalArgumentException(u"The control is no list box", {}, 0);
        return *m_pData;
    }

    std::shared_ptr<DocumentCore> m_pCore;
    // Kept so that getModel returns the very model the view was made for; the values themselves
    // are read through m_pData.
    orv::Reference<awt::XControlModel> m_xModel;
    std::shared_ptr<FormControlData> m_pData;
};

// The shape that carries a control on the draw page, named as its control.
class ControlShape
    : public cppo::WeakImplHelper<drawing::XShape, container::XNamed, lang::XServiceInfo>
{
public:
    ControlShape(const std::shared_ptr<DocumentCore>& pCore,
                 const std::shared_ptr<FormControlData>& pData)
        : m_pCore(pCore), m_pData(pData)
    {
    }
    OUString getShapeType() override { return u"com.tav.quor.drawing.ControlShape"; }
    awt::Point getPosition() override { return {}; } // anchored at its paragraph
    // Accepted without effect, as getPosition does not depend on any stored value.
    void setPosition(const awt::Point&) override {}
    // The lengths are stored as text with a unit and converted at each call; a missing or
    // unreadable one counts as 0.
    awt::Size getSize() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return {hundredthsOfMillimetre(m_pData->width), hundredthsOfMillimetre(m_pData->height)};
    }
    // Both sides are checked before either is stored, so a refused size changes nothing; 0 is
    // allowed. A width of 4000 is stored as 4 centimetres, whatever unit the length had before.
    void setSize(const awt::Size& rSize) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        if (rSize.Width < 0 || rSize.Height < 0)
            throw lang::IllegalArgumentException(u"A size is not negative", {}, 0);
        m_pData->width = storedLength(rSize.Width);
        m_pData->height = storedLength(rSize.Height);
        m_pCore->changed(); // each change of a control is a step to undo
    }
    OUString getName() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        return ou(m_pData->name);
    }
    // Renames the control itself: the shape has no name of its own, and the model's getName
    // returns the new one.
    void setName(const OUString& rName) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        m_pData->name = str(rName);
        m_pCore->changed(); // each change of a control is a step to undo
    }
    OUString getImplementationName() override { return u"com.tav.quor.comp.textdoc.ControlShape"; }
    bool supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> getSupportedServiceNames() override
    {
        return {u"com.tav.quor.drawing.ControlShape"};
    }

private:
    std::shared_ptr<DocumentCore> m_pCore;
    std::shared_ptr<FormControlData> m_pData;
};

// Shows the controls of all the document's forms as one flat list of shapes. Nothing is stored
// here: count and index are worked out from the forms at each call, so an index may mean another
// control after the forms change.
class DrawPage
    : public cppo::WeakImplHelper<drawing::XDrawPage, com::tav::quor::form::XFormsSupplier>
{
public:
    DrawPage(const std::shared_ptr<DocumentCore>& pCore,
             std::function<orv::Reference<container::XNameAccess>()> aForms)
        : m_pCore(pCore), m_aForms(std::move(aForms))
    {
    }
    orv::Reference<container::XNameAccess> getForms() override { return m_aForms(); }
    sal_Int32 getCount() override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        std::size_t n = 0;
        for (const FormData& rForm : m_pCore->pData->forms)
            n += rForm.controls.size();
        return sal_Int32(n);
    }
    orv::Any getByIndex(sal_Int32 nIndex) override
    {
        std::lock_guard aGuard(m_pCore->mutex);
        const std::shared_ptr<FormControlData> p = controlAt(nIndex);
        if (!p)
            throw lang::IndexOutOfBoundsException(u"There is no shape at this index", {});
        // Keyed by the size, so the shape and the model of one control are told apart.
        auto x = m_pCore->known(&p->width);
        // The shape is made when first asked for and then remembered, so that repeated calls can
        // return the same object for one control.
        if (!x.is())
        {
            x = static_cast<cppo::OWeakObject*>(new ControlShape(m_pCore, p));
            m_pCore->remember(&p->width, x);
        }
        return orv::Any(orv::Reference<drawing::XShape>(x, orv::QUERY));
    }
    orv::Type getElementType() override { return orv::typeOf<orv::Reference<drawing::XShape>>(); }
    // Takes no lock of its own, because getCount takes it.
    bool hasElements() override { return getCount() > 0; }
    void add(const orv::Reference<drawing::XShape>&) override
    {
        throw lang::IllegalArgumentException(u"Shapes come with the document's form controls", {},
                                             0);
    }
    void remove(const orv::Reference<drawing::XShape>&) override
    {
        throw lang::IllegalArgumentException(u"Shapes come with the document's form controls", {},
                                             0);
    }

private:
    // The control at the index of all forms' controls in the forms' order; null past them.
    std::shared_ptr<FormControlData> controlAt(sal_Int32 nIndex) const
    {
        if (nIndex < 0)
            return nullptr;
        // Walks the forms and takes off each one's controls: with forms of 2 and 3 controls, index
        // 3 becomes 1 in the second form. A form without controls takes off nothing and is passed
        // over. The caller holds the mutex.
        std::size_t n = std::size_t(nIndex);
        for (const FormData& rForm : m_pCore->pData->forms)
        {
            if (n < rForm.controls.size())
                return rForm.controls[n];
            n -= rForm.controls.size();
        }
        return nullptr;
    }

    std::shared_ptr<DocumentCore> m_pCore;
    std::function<orv::Reference<container::XNameAccess>()> m_aForms;
};
} // namespace

// Gives one model per control, found by the address of its data. The model shares ownership of
// that data, so the address cannot pass to another control while the model lives. No lock is taken
// here, though getByIndex calls known and remember with the mutex held.
orv::Reference<awt::XControlModel> formControlModel(const std::shared_ptr<DocumentCore>& pCore,
                                                    const std::shared_ptr<FormControlData>& p)
{
    if (auto x = pCore->known(p.get()); x.is())
        return orv::Reference<awt::XControlModel>(x, orv::QUERY);
    // The reference is taken before remember is called, so the new model already has an owner by
    // then.
    orv::Reference<awt::XControlModel> x = new ControlModel(pCore, p);
    pCore->remember(p.get(), x);
    return x;
}

// The callback is only stored here; it runs at each getForms call, outside the page's own locking.
orv::Reference<drawing::XDrawPage>
makeDrawPage(const std::shared_ptr<DocumentCore>& pCore,
             std::function<orv::Reference<container::XNameAccess>()> aForms)
{
    return new DrawPage(pCore, std::move(aForms));
}

// Makes a new view at each call, but only for a model whose data is among the document's forms
// now. A null model, one of another class and one of another document all end in
// NoSuchElementException, since the cast gives null or the search finds nothing.
orv::Reference<awt::XControl> formControlView(const std::shared_ptr<DocumentCore>& pCore,
                                              const orv::Reference<awt::XControlModel>& xModel)
{
    std::lock_guard aGuard(pCore->mutex);
    auto* pModel = dynamic_cast<ControlModel*>(xModel.get());
    const auto& rForms = pCore->pData->forms;
    if (!pModel || std::none_of(rForms.begin(), rForms.end(),
                                [&](const FormData& r) {
                                    // Compares the pointers, not the values, so a control with the
                                    // same name and content elsewhere does not match.
                                    return std::find(r.controls.begin(), r.controls.end(),
                                                     pModel->data()) != r.controls.end();
                                }))
        throw container::NoSuchElementException(u"The model is no control of this document", {});
    return new ControlView(pCore, xModel, pModel->data());
}

} // namespace textdoc
