// The object attribute dialogs (text frame, dimension line, connector), bullets and numbering,
// and the document's links: each shows its dialog once and applies what it gives back.
#pragma once

#include <func/fupoor.hxx>

namespace qd
{
inline constexpr sal_uInt16 SID_MANAGE_LINKS = 27005;   // "ManageLinks"
inline constexpr sal_uInt16 SID_OUTLINE_BULLET = 10156; // "OutlineBullet"
inline constexpr sal_uInt16 SID_TEXTATTR_DLG = 27281;   // "TextAttributes"
inline constexpr sal_uInt16 SID_MEASURE_DLG = 27320;    // "MeasureAttributes"
inline constexpr sal_uInt16 SID_CONNECTION_DLG = 27338; // "ConnectorAttributes"

class FuLink : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;

private:
    using FuPoor::FuPoor;
};

class FuOutlineBullet : public FuPoor
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);
    void DoExecute(QfxRequest& rReq) override;

private:
    using FuPoor::FuPoor;
};

/** The text frame, dimension line and connector attributes: one pattern over the shared
    dialog of the function's slot. */
class FuObjectAttrDlg : public FuPoor
{
public:
    void DoExecute(QfxRequest& rReq) override;

protected:
    using FuPoor::FuPoor;
};

class FuTextAttrDlg : public FuObjectAttrDlg
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);

private:
    using FuObjectAttrDlg::FuObjectAttrDlg;
};

class FuMeasureDlg : public FuObjectAttrDlg
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);

private:
    using FuObjectAttrDlg::FuObjectAttrDlg;
};

class FuConnectionDlg : public FuObjectAttrDlg
{
public:
    static FunctionReference Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                    QdDrawDocument* pDoc, QfxRequest& rReq);

private:
    using FuObjectAttrDlg::FuObjectAttrDlg;
};
} // namespace qd
