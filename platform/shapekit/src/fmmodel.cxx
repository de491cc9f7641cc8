// The form model and page: a drawing model and page that also hold form controls.
#include <shapekit/fmmodel.hxx>

TYPEINIT1(FmFormModel, QdrModel);
TYPEINIT1(FmFormPage, QdrPage);

FmFormModel::FmFormModel(const rtl::OUString& palettePath, QfxItemPool* pool,
                         comphelper::IEmbeddedHelper* persist)
    : QdrModel(palettePath, pool, persist)
{
}

FmFormModel::~FmFormModel()
{
    // The pages go here, while the object is still a whole FmFormModel. Left to the base
    // destructor, virtual calls made during the clearing would no longer reach this class.
    ClearModel(true);
}

QdrPage* FmFormModel::AllocPage(bool masterPage)
{
    return new FmFormPage(*this, nullptr, masterPage);
}
QdrModel* FmFormModel::AllocModel() const
{
    // Only the palette path is handed on, so the new model shares neither this one's pool nor its
    // persist helper through this call.
    return new FmFormModel(GetPalettePath());
}

FmFormPage::FmFormPage(FmFormModel& model, QuorBASIC* basic, bool masterPage)
    : QdrPage(model, masterPage), mpBasic(basic)
{
}

FmFormPage::FmFormPage(const FmFormPage& src, QdrModel* newModel)
    : QdrPage(src, newModel), maPageName(src.maPageName), mpBasic(src.mpBasic)
{
}

FmFormPage::~FmFormPage() = default;

QdrPage* FmFormPage::Clone() const
{
    // A null model leaves the choice of model to the copy constructor of QdrPage.
    return Clone(nullptr);
}
QdrPage* FmFormPage::Clone(QdrModel* newModel) const
{
    return new FmFormPage(*this, newModel);
}
