// The form model and page: the drawing model and page that also hold form controls.

#pragma once

#include <shapekit/svdmodel.hxx>
#include <shapekit/svdpage.hxx>

// Extends the drawing model and page with two mode flags on the model and a name and BASIC pointer
// on the page. The model overrides the factories for pages and models, and a new page must be
// given an FmFormModel.
class QuorBASIC;

class FmFormModel : public QdrModel
{
public:
    TYPEINFO_OVERRIDE();

    explicit FmFormModel(const rtl::OUString& palettePath = rtl::OUString(),
                         QfxItemPool* pool = nullptr,
                         comphelper::IEmbeddedHelper* persist = nullptr);
    ~FmFormModel() override;

    QdrPage* AllocPage(bool masterPage) override;
    QdrModel* AllocModel() const override;

    // Only stores the flag; nothing is notified here.
    void SetOpenInDesignMode(bool on) { mbOpenInDesignMode = on; }
    bool GetOpenInDesignMode() const { return mbOpenInDesignMode; }
    void SetAutoControlFocus(bool on) { mbAutoControlFocus = on; }
    bool GetAutoControlFocus() const { return mbAutoControlFocus; }

private:
    bool mbOpenInDesignMode = false;
    bool mbAutoControlFocus = false;
};

class FmFormPage : public QdrPage
{
public:
    TYPEINFO_OVERRIDE();

    FmFormPage(FmFormModel& model, QuorBASIC* basic, bool masterPage = false);
    ~FmFormPage() override;

    QdrPage* Clone() const override;
    QdrPage* Clone(QdrModel* newModel) const override;

    // The reference is to the member itself, so it shows later SetName calls and must not outlive
    // the page.
    const rtl::OUString& GetName() const { return maPageName; }
    virtual void SetName(const rtl::OUString& name) { maPageName = name; }
    QuorBASIC* GetBasic() const { return mpBasic; }

protected:
    // Protected, so outside code copies a page through Clone.
    FmFormPage(const FmFormPage& src, QdrModel* newModel);

private:
    rtl::OUString maPageName;
    // Has no default initializer, so each constructor must set it before GetBasic reads it.
    QuorBASIC* mpBasic;
};
