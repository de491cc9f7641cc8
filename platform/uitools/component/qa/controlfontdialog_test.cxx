// The form controls' font dialog as the office's service manager makes it: set up with a control
// model, it shows the model's font and writes the font chosen in it back to the model.
#include <office/bootstrap.hxx>
#include <uitools/controlfontdialog.hxx>

#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <guikit/dialog.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <rtl/ref.hxx>
#include <uitools/ctrltool.hxx>

#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace dialogs = com::tav::quor::ui::dialogs;
using rtl::OUString;

// Has to equal the name the dialog's component table registers, as the service manager finds the
// implementation by it.
constexpr char16_t SERVICE[] = u"com.tav.quor.form.ControlFontDialog";

// A control model with one property, "FontDescriptor".
class FontModel : public cppo::SilentProperties<cppo::WeakImplHelper<beans::XPropertySet>>
{
public:
    // Returns no info; the dialog reads and writes the property by name without asking for it.
    orv::Reference<beans::XPropertySetInfo> SAL_CALL getPropertySetInfo() override { return {}; }
    void SAL_CALL setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // Checked before counting, so a write to another property throws and does not show up in
        // m_nWrites.
        check(rName);
        ++m_nWrites;
        rValue >>= m_aFont;
    }
    orv::Any SAL_CALL getPropertyValue(const OUString& rName) override
    {
        check(rName);
        return orv::Any(m_aFont);
    }

    // Public so that a test can prepare and inspect the font directly, without going through
    // setPropertyValue and raising the count.
    awt::FontDescriptor m_aFont;
    int m_nWrites = 0;

private:
    void check(const OUString& rName)
    {
        if (rName != u"FontDescriptor")
            throw beans::UnknownPropertyException(rName, static_cast<cppo::OWeakObject*>(this));
    }
};

class ControlFontDialogTest : public ::testing::Test
{
protected:
    // Runs once for the suite, and the tests share the context. Only the dialog's library is
    // loaded as a component.
    static void SetUpTestSuite()
    {
        office::OfficeSetup aSetup;
        aSetup.components = {u"libcontrolfontdlg.so"};
        s_xContext = office::createOfficeContext(aSetup);
    }
    static void TearDownTestSuite()
    {
        // The context and its service manager hold each other until the context is disposed.
        if (const orv::Reference<lang::XComponent> x(s_xContext, orv::QUERY); x.is())
            x->dispose();
        // Dropped explicitly, as a static reference would otherwise last until the program ends.
        s_xContext.clear();
    }
    // Cleared before and after a test, so that a script left over from a failed one does not run
    // in the next one's dialog.
    void SetUp() override { DialogScript::Reset(); }
    void TearDown() override { DialogScript::Reset(); }

    // Goes through the service manager instead of the class, so the component table, the factory
    // and initialize are covered as well. An object lacking the dialog interface makes QUERY_THROW
    // throw.
    orv::Reference<dialogs::XExecutableDialog> create(const orv::Sequence<orv::Any>& rArgs)
    {
        orv::Reference<lang::XMultiServiceFactory> xFactory(s_xContext->getServiceManager(),
                                                            orv::QUERY_THROW);
        return orv::Reference<dialogs::XExecutableDialog>(
            xFactory->createInstanceWithArguments(OUString(SERVICE), rArgs), orv::QUERY_THROW);
    }
    // Wraps the model in the named property value, the first of the two forms initialize accepts.
    static orv::Sequence<orv::Any> introspecting(const rtl::Reference<FontModel>& xModel)
    {
        beans::PropertyValue aArg;
        aArg.Name = u"IntrospectedObject";
        aArg.Value <<= orv::Reference<beans::XPropertySet>(xModel.get());
        return {orv::Any(aArg)};
    }

    static orv::Reference<orv::XComponentContext> s_xContext;
};

orv::Reference<orv::XComponentContext> ControlFontDialogTest::s_xContext;

// What the dialog shows: "font|typeface|size".
std::string shown(Dialog& rDialog)
{
    // The controls are found by the ids the dialog's constructor assigns. A missing one gives a
    // readable text for the comparison to fail on, instead of a crash through a null pointer.
    auto* pName = rDialog.GetControl<ListBox>(controlfontdialog::ID_FONT_NAME);
    auto* pFace = rDialog.GetControl<ListBox>(controlfontdialog::ID_TYPEFACE);
    auto* pSize = rDialog.GetControl<NumericField>(controlfontdialog::ID_FONT_SIZE);
    if (!pName || !pFace || !pSize)
        return "controls missing";
    return OUString(pName->GetSelectEntry() + u"|" + pFace->GetSelectEntry() + u"|" +
                    OUString::number(pSize->GetValue()))
        .toUtf8()
        .getStr();
}

TEST_F(ControlFontDialogTest, ShowsTheModelsFontAndWritesTheChosenOneKeepingTheRest)
{
    // the fonts the test machine's device offers (fonts-dejavu)
    const FontList aFonts(nullptr);
    // Hold the position plus one, so that 0 can mean not found even for the first font. They serve
    // only as a check that both fonts exist.
    sal_uInt16 nSerif = 0, nMono = 0;
    for (sal_uInt16 i = 0; i < aFonts.GetFontNameCount(); ++i)
    {
        if (aFonts.GetFontName(i).GetName() == u"DejaVu Serif")
            nSerif = i + 1;
        if (aFonts.GetFontName(i).GetName() == u"DejaVu Sans Mono")
            nMono = i + 1;
    }
    ASSERT_TRUE(nSerif && nMono) << "install fonts-dejavu";

    // Held by its concrete class, which gives the test access to m_aFont and m_nWrites after the
    // dialog has written.
    rtl::Reference<FontModel> xModel = new FontModel;
    xModel->m_aFont.Name = u"DejaVu Serif";
    xModel->m_aFont.Height = 12;
    // Above NORMAL, so the dialog has to show Bold. The underline set next has no control and has
    // to come through unchanged.
    xModel->m_aFont.Weight = 150;
    xModel->m_aFont.Underline = 1;
    auto xDialog = create(introspecting(xModel));
    xDialog->setTitle(u"Table Format");

    std::string aShown, aTitle;
    const quortest::TempDir aDir("controlfontdialog");
    const std::string sPng = aDir.file("dialog.png");
    // The script plays the user: it runs inside execute once the dialog is up. It captures locals
    // by reference, so they have to outlive that call.
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            // Recorded before any control is changed, so the text shows what SetFont made of the
            // model's font.
            aShown = shown(rDialog);
            aTitle = rDialog.GetText().toUtf8().getStr();
            // Shows that the dialog can be drawn. Only the size of the resulting file is checked
            // below, not what it depicts.
            EXPECT_TRUE(RenderWindowToPNG(rDialog, OUString::fromUtf8(sPng.c_str())));
            auto* pName = rDialog.GetControl<ListBox>(controlfontdialog::ID_FONT_NAME);
            pName->SelectEntryPos(pName->GetEntryPos(OUString(u"DejaVu Sans Mono")));
            // Selects the position that has the italic bit alone, so this also takes the bold
            // away.
            rDialog.GetControl<ListBox>(controlfontdialog::ID_TYPEFACE)
                ->SelectEntryPos(controlfontdialog::TYPEFACE_ITALIC);
            rDialog.GetControl<NumericField>(controlfontdialog::ID_FONT_SIZE)->SetValue(14);
            rDialog.EndDialog(RET_OK);
        });
    // 1 is the result for OK and 0, further down, the one for cancel.
    EXPECT_EQ(xDialog->execute(), 1);
    EXPECT_EQ(aShown, "DejaVu Serif|Bold|12");
    EXPECT_EQ(aTitle, "Table Format");
    EXPECT_GT(std::filesystem::file_size(sPng), 500u);
    EXPECT_EQ(OUString(xModel->m_aFont.Name), u"DejaVu Sans Mono");
    EXPECT_EQ(xModel->m_aFont.Height, 14);
    // The weight went from 150 to NORMAL, because the chosen typeface no longer contains bold.
    EXPECT_EQ(xModel->m_aFont.Weight, 100.0f);
    EXPECT_EQ(xModel->m_aFont.Slant, awt::FontSlant_ITALIC);
    EXPECT_EQ(xModel->m_aFont.Underline, 1) << "what the dialog does not show is kept";

    // Cancelled, the model is not written.
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            aShown = shown(rDialog);
            rDialog.GetControl<NumericField>(controlfontdialog::ID_FONT_SIZE)->SetValue(20);
            rDialog.EndDialog(RET_CANCEL);
        });
    // The same dialog object runs a second time. It shows the font written by the first run, which
    // proves that execute reads the model anew and keeps no copy.
    EXPECT_EQ(xDialog->execute(), 0);
    EXPECT_EQ(aShown, "DejaVu Sans Mono|Italic|14");
    // Still the single write of the first run. Counting writes would also reveal a cancel that
    // wrote the old values back.
    EXPECT_EQ(xModel->m_nWrites, 1);
    // Nothing left pending means the second script really ran.
    EXPECT_FALSE(DialogScript::HasPending());
}

TEST_F(ControlFontDialogTest, AModelWithoutAFontShowsTheFirstFontAtTenPoints)
{
    // The descriptor stays as constructed. Its name is not in the list, so the first font is
    // selected, and its height is not above zero, so the default size is used.
    rtl::Reference<FontModel> xModel = new FontModel;
    const FontList aFonts(nullptr);
    ASSERT_GT(aFonts.GetFontNameCount(), 0) << "install fonts-dejavu";
    std::string aShown;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            aShown = shown(rDialog);
            rDialog.EndDialog(RET_OK);
        });
    EXPECT_EQ(create(introspecting(xModel))->execute(), 1);
    EXPECT_EQ(aShown,
              std::string(aFonts.GetFontName(0).GetName().toUtf8().getStr()) + "|Regular|10");
    // Confirming without a change writes what was shown, so the fallback size ends up in the
    // model.
    EXPECT_EQ(xModel->m_aFont.Height, 10);
}

TEST_F(ControlFontDialogTest, WithoutAControlModelItCannotBeSetUp)
{
    orv::Reference<lang::XMultiServiceFactory> xFactory(s_xContext->getServiceManager(),
                                                        orv::QUERY_THROW);
    // A string is neither a property value nor an object with properties, so initialize finds no
    // model. Its exception has to reach the caller through the service manager.
    EXPECT_THROW(xFactory->createInstanceWithArguments(OUString(SERVICE), {orv::Any(OUString())}),
                 lang::IllegalArgumentException);
    // made without arguments, it has nothing to show
    auto xDialog = orv::Reference<dialogs::XExecutableDialog>(
        xFactory->createInstance(OUString(SERVICE)), orv::QUERY_THROW);
    // No script is pushed, because execute returns cancel for the missing model before it builds a
    // dialog.
    EXPECT_EQ(xDialog->execute(), 0);
    EXPECT_FALSE(DialogScript::HasPending());
}

} // namespace
