// The wrappers of the template's custom controls: each lines its control up with a standard
// control of the dialog (its buddy) and gives it the dialog's font; a container holds them for
// one run of the dialog.

#pragma once

#include <memory>
#include <vector>

class Font;
class Window;

class CCustomControl
{
public:
    virtual ~CCustomControl() = default;
    virtual void Align() = 0;
    virtual void SetFont(const Font& rFont) = 0;
    virtual void AddControl(std::unique_ptr<CCustomControl>) {}
    virtual void RemoveControl(CCustomControl*) {}
    virtual void RemoveAllControls() {}
};

class CDummyCustomControl : public CCustomControl
{
public:
    void Align() override {}
    void SetFont(const Font&) override {}
};

// A control aligned horizontally to the dialog's control nBuddyId, keeping its own height place.
class CDialogCustomControl : public CCustomControl
{
public:
    CDialogCustomControl(Window* pControl, Window* pDialog, sal_uInt16 nBuddyId)
        : m_pControl(pControl), m_pDialog(pDialog), m_nBuddyId(nBuddyId)
    {
    }
    void Align() override;
    void SetFont(const Font& rFont) override;

private:
    Window* m_pControl;
    Window* m_pDialog;
    sal_uInt16 m_nBuddyId;
};

class CCustomControlContainer : public CCustomControl
{
public:
    void Align() override;
    void SetFont(const Font& rFont) override;
    void AddControl(std::unique_ptr<CCustomControl> pControl) override;
    void RemoveControl(CCustomControl* pControl) override;
    void RemoveAllControls() override { m_aControls.clear(); }
    size_t size() const { return m_aControls.size(); }

private:
    std::vector<std::unique_ptr<CCustomControl>> m_aControls;
};

class CCustomControlFactory
{
public:
    // By the control's kind: a static text follows the file name label, a push button the
    // cancel button, check boxes and lists the file type box; anything else is not aligned.
    std::unique_ptr<CCustomControl> CreateCustomControl(Window* pControl, Window* pDialog);
    std::unique_ptr<CCustomControlContainer> CreateCustomControlContainer();
};
