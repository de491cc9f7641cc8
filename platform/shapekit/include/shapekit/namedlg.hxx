// The shared name dialog: a description, an edit field with the name, OK and Cancel. A check
// link, when set, decides after every change whether OK may be pressed.

#pragma once

#include <basetools/link.hxx>
#include <guikit/dialog.hxx>

class QvxNameDialog : public Dialog
{
public:
    enum : sal_uInt16
    {
        FT_DESCRIPTION = 1,
        ED_NAME,
        BTN_OK,
        BTN_CANCEL
    };

    QvxNameDialog(Window* pParent, const rtl::OUString& rName, const rtl::OUString& rDesc);
    ~QvxNameDialog() override;

    rtl::OUString GetName() const;
    void SetEditHelpId(const std::string& rHelpId);
    // Called with the dialog; a zero answer disables OK.
    void SetCheckNameHdl(const Link& rLink);

private:
    static long ModifyHdl(void* pThis, void*);
    void check();

    Link maCheckNameHdl;
};

// The title and description dialog of an object: two edit fields, OK and Cancel.
class QvxObjectTitleDescDialog : public Dialog
{
public:
    enum : sal_uInt16
    {
        FT_TITLE = 1,
        ED_TITLE,
        FT_DESCRIPTION,
        ED_DESCRIPTION,
        BTN_OK,
        BTN_CANCEL
    };

    QvxObjectTitleDescDialog(Window* pParent, const rtl::OUString& rTitle,
                             const rtl::OUString& rDescription);
    ~QvxObjectTitleDescDialog() override;

    rtl::OUString GetTitle() const;
    rtl::OUString GetDescription() const;
};
