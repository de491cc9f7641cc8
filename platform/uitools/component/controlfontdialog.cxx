// The font dialog of form controls: set up with the control model it edits ("IntrospectedObject"),
// it shows the model's "FontDescriptor" as a font name, a typeface and a size, and on OK writes
// the chosen font back to the model, keeping the descriptor's other attributes.
#include <uitools/controlfontdialog.hxx>

#include <office/componentlibrary.hxx>

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/awt/FontWeight.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/svapp.hxx>
#include <osl/mutex.hxx>
#include <uitools/ctrltool.hxx>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace dialogs = com::tav::quor::ui::dialogs;
using rtl::OUString;

namespace
{
// Stands in when the model's height is zero or less, as in a descriptor nobody has filled in. It
// has to stay within the size field's range of 1 to 999.
constexpr sal_Int16 DEFAULT_HEIGHT = 10;

// The dialog: font name, typeface and size, with OK and Cancel.
class ControlFontDialog : public Dialog
{
public:
    // Builds the controls and fills both lists but selects nothing. SetFont has to run before the
    // dialog is shown, because the getters read their answers straight from the selections. The
    // font names come from rFonts, which is only used during construction.
    ControlFontDialog(const FontList& rFonts)
        : Dialog(nullptr), maNameLabel(this), maName(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN),
          maStyleLabel(this), maStyle(this, WB_TABSTOP | WB_BORDER | WB_DROPDOWN),
          maSizeLabel(this), maSize(this), maOK(this), maCancel(this)
    {
        SetText(OUString(u"Character"));
        // One row per control, with position and size in pixels. A null text leaves the control's
        // own text alone.
        const struct
        {
            Window* pWindow;
            long nX, nY, nWidth, nHeight;
            const char16_t* pText;
        } aLayout[] = {
            {&maNameLabel, 6, 8, 120, 14, u"~Font"},
            {&maName, 6, 22, 120, 16, nullptr},
            {&maStyleLabel, 132, 8, 80, 14, u"~Typeface"},
            {&maStyle, 132, 22, 80, 16, nullptr},
            {&maSizeLabel, 218, 8, 56, 14, u"~Size"},
            {&maSize, 218, 22, 56, 16, nullptr},
            {&maOK, 156, 50, 56, 20, nullptr},
            {&maCancel, 218, 50, 56, 20, nullptr},
        };
        for (const auto& r : aLayout)
        {
            r.pWindow->SetPosSizePixel(Point(r.nX, r.nY), Size(r.nWidth, r.nHeight));
            if (r.pText)
                r.pWindow->SetText(OUString(r.pText));
            r.pWindow->Show();
        }
        // The ids let code outside this class find the three input controls in a running dialog
        // without access to its private members.
        maName.SetId(controlfontdialog::ID_FONT_NAME);
        maStyle.SetId(controlfontdialog::ID_TYPEFACE);
        maSize.SetId(controlfontdialog::ID_FONT_SIZE);
        for (sal_uInt16 i = 0; i < rFonts.GetFontNameCount(); ++i)
            maName.InsertEntry(rFonts.GetFontName(i).GetName());
        // The order of the entries matters: a position is read as a set of bits, with bold adding
        // 1 and italic adding 2. Regular is therefore 0, Bold 1, Italic 2 and Bold Italic 3.
        // Reordering or inserting entries would break SetFont, IsBold and IsItalic together.
        for (const char16_t* pStyle : {u"Regular", u"Bold", u"Italic", u"Bold Italic"})
            maStyle.InsertEntry(OUString(pStyle));
        // The upper limit also keeps the value inside sal_Int16, to which GetFontHeight narrows
        // it.
        maSize.SetMin(1);
        maSize.SetMax(999);
        // Leaves a margin of 6 pixels around the controls: the right column ends at 218 + 56 = 274
        // and the buttons end at 50 + 20 = 70, which gives 280 by 76.
        SetOutputSizePixel(Size(280, 76));
    }

    // A font the device lacks shows as its first font.
    void SetFont(const OUString& rName, bool bBold, bool bItalic, sal_Int16 nHeight)
    {
        // Looks the name up first, so that an unknown one falls back to entry 0. With an empty
        // list nothing is selected. After a fallback, OK writes the font shown and not the name
        // the model had.
        const sal_uInt16 nName = maName.GetEntryPos(rName);
        if (nName != LISTBOX_ENTRY_NOTFOUND)
            maName.SelectEntryPos(nName);
        else if (maName.GetEntryCount())
            maName.SelectEntryPos(0);
        // Joins the two flags into a list position, for example bold and italic to 1 | 2 = 3, the
        // last entry.
        maStyle.SelectEntryPos(sal_uInt16((bBold ? controlfontdialog::TYPEFACE_BOLD : 0) |
                                          (bItalic ? controlfontdialog::TYPEFACE_ITALIC : 0)));
        maSize.SetValue(nHeight > 0 ? nHeight : DEFAULT_HEIGHT);
    }
    OUString GetFontName() const { return maName.GetSelectEntry(); }
    bool IsBold() const
    {
        // Tests one bit of the position, so the answer is true for Bold (1) and for Bold Italic
        // (3).
        return (maStyle.GetSelectEntryPos() & controlfontdialog::TYPEFACE_BOLD) != 0;
    }
    bool IsItalic() const
    {
        return (maStyle.GetSelectEntryPos() & controlfontdialog::TYPEFACE_ITALIC) != 0;
    }
    sal_Int16 GetFontHeight() const { return sal_Int16(maSize.GetValue()); }

private:
    FixedText maNameLabel;
    ListBox maName;
    FixedText maStyleLabel;
    ListBox maStyle;
    FixedText maSizeLabel;
    NumericField maSize;
    OKButton maOK;
    CancelButton maCancel;
};

// The service around the dialog. It holds just the model and the title between calls; the dialog
// itself lives only inside execute, so one object can be executed repeatedly and reads the model's
// current font each time.
class FontDialogService : public cppo::WeakImplHelper<dialogs::XExecutableDialog,
                                                      lang::XInitialization, lang::XServiceInfo>
{
public:
    // Either a property value "IntrospectedObject" or the model itself.
    void SAL_CALL initialize(const orv::Sequence<orv::Any>& rArguments) override
    {
        // Collected in a local first, so a call that throws leaves the model set earlier in place.
        orv::Reference<beans::XPropertySet> xModel;
        for (const orv::Any& rArgument : rArguments)
        {
            beans::PropertyValue aValue;
            if ((rArgument >>= aValue) && aValue.Name == u"IntrospectedObject")
                xModel.set(aValue.Value, orv::QUERY);
            else
                xModel.set(rArgument, orv::QUERY);
        }
        // Reached without a model when the argument list is empty or when the argument offers no
        // property set.
        if (!xModel.is())
            throw lang::IllegalArgumentException(
                u"the font dialog needs the control model it edits",
                static_cast<cppo::OWeakObject*>(this), 0);
        osl::MutexGuard aGuard(maMutex);
        mxModel = xModel;
    }

    void SAL_CALL setTitle(const OUString& rTitle) override
    {
        osl::MutexGuard aGuard(maMutex);
        maTitle = rTitle;
    }

    sal_Int16 SAL_CALL execute() override
    {
        // Both members are copied under the lock, which is released before the model is called and
        // the dialog runs. Holding it through the modal loop would block setTitle and initialize
        // until the user closes the dialog.
        orv::Reference<beans::XPropertySet> xModel;
        OUString aTitle;
        {
            osl::MutexGuard aGuard(maMutex);
            xModel = mxModel;
            aTitle = maTitle;
        }
        // An object that was never initialized has nothing to edit and answers as if the user had
        // cancelled, without opening a window.
        if (!xModel.is())
            return dialogs::ExecutableDialogResults::CANCEL;
        // Filled from the model and later written back as a whole. Attributes without a control,
        // such as the underline, survive because they stay in this variable untouched.
        awt::FontDescriptor aFont;
        xModel->getPropertyValue(u"FontDescriptor") >>= aFont;

        // Declared ahead of the font list and the dialog, so that it is released last, after both
        // have been destroyed. Window code has to run under this lock.
        SolarMutexGuard aGuard;
        const FontList aFonts(nullptr);
        ControlFontDialog aDialog(aFonts);
        // Without a title from the caller the dialog keeps the one its constructor gave it.
        if (!aTitle.isEmpty())
            aDialog.SetText(aTitle);
        // The descriptor is reduced to what the typeface list can show. Weights above NORMAL count
        // as bold, and italic and oblique share one entry.
        aDialog.SetFont(aFont.Name, aFont.Weight > awt::FontWeight::NORMAL,
                        aFont.Slant == awt::FontSlant_ITALIC ||
                            aFont.Slant == awt::FontSlant_OBLIQUE,
                        aFont.Height);
        // Leaving here on anything but OK means the model gets no write at all, not even one with
        // equal values.
        if (aDialog.Execute() != RET_OK)
            return dialogs::ExecutableDialogResults::CANCEL;
        aFont.Name = aDialog.GetFontName();
        aFont.Height = aDialog.GetFontHeight();
        // The weight and slant are written from the typeface entry, so OK stores exactly NORMAL or
        // BOLD, and NONE or ITALIC, even if the user changed only the size.
        aFont.Weight = aDialog.IsBold() ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL;
        aFont.Slant = aDialog.IsItalic() ? awt::FontSlant_ITALIC : awt::FontSlant_NONE;
        xModel->setPropertyValue(u"FontDescriptor", orv::Any(aFont));
        return dialogs::ExecutableDialogResults::OK;
    }

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return cppo::supportsService(this, rName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

    // Static, so that the component table can name the service without creating an object; the
    // instance methods return the same values.
    static OUString implementationName()
    {
        return OUString(u"com.tav.quor.comp.form.ControlFontDialog");
    }
    static orv::Sequence<OUString> serviceNames()
    {
        return {OUString(u"com.tav.quor.form.ControlFontDialog")};
    }

private:
    // Guards mxModel and maTitle.
    osl::Mutex maMutex;
    orv::Reference<beans::XPropertySet> mxModel;
    OUString maTitle;
};

orv::Reference<orv::XInterface> createDialog(const orv::Reference<orv::XComponentContext>&)
{
    // The class inherits XInterface through several interfaces, so the conversion has to go
    // through OWeakObject to be unambiguous.
    return static_cast<cppo::OWeakObject*>(new FontDialogService);
}

OUString dialogImplementationName()
{
    return FontDialogService::implementationName();
}

orv::Sequence<OUString> dialogServiceNames()
{
    return FontDialogService::serviceNames();
}

// The row of nulls ends the table; there is no separate count.
const cppo::ImplementationEntry g_aEntries[] = {
    {createDialog, dialogImplementationName, dialogServiceNames, cppo::createSingleComponentFactory,
     nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
