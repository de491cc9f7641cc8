// The login dialog of a data source that asks for a password: two fields over OK and Cancel.
#include <dlg/logindlg.hxx>

#include <misc/moduledbu.hxx>

#include <guikit/mapmod.hxx>

#include <initializer_list>

namespace dared
{

using rtl::OUString;

namespace
{
enum LoginResId : sal_uInt16
{
    STR_LOGIN_TITLE = 19425,
    STR_LOGIN_MESSAGE = 19426,
    STR_LOGIN_USER = 19427,
    STR_LOGIN_PASSWORD = 19428
};
} // namespace

OLoginDialog::OLoginDialog(Window* pParent, const OUString& rSource, const OUString& rUser)
    : ModalDialog(pParent), m_aMessage(this), m_aUserLabel(this), m_aUser(this),
      m_aPasswordLabel(this), m_aPassword(this), m_aOK(this), m_aCancel(this)
{
    SetText(ModuleResString(STR_LOGIN_TITLE));
    m_aMessage.SetText(ModuleResString(STR_LOGIN_MESSAGE).replaceAll(u"$name$", rSource));
    m_aUserLabel.SetText(ModuleResString(STR_LOGIN_USER));
    m_aPasswordLabel.SetText(ModuleResString(STR_LOGIN_PASSWORD));
    m_aUser.SetText(rUser);
    const MapMode aFont(MAP_APPFONT);
    SetOutputSizePixel(LogicToPixel(Size(200, 86), aFont));
    const auto place = [&](Window& rWindow, long nX, long nY, long nWidth, long nHeight)
    {
        rWindow.SetPosSizePixel(LogicToPixel(Point(nX, nY), aFont),
                                LogicToPixel(Size(nWidth, nHeight), aFont));
        rWindow.Show();
    };
    place(m_aMessage, 6, 6, 188, 20);
    place(m_aUserLabel, 6, 30, 60, 8);
    place(m_aUser, 70, 28, 124, 12);
    place(m_aPasswordLabel, 6, 46, 60, 8);
    place(m_aPassword, 70, 44, 124, 12);
    place(m_aOK, 88, 66, 50, 14);
    place(m_aCancel, 144, 66, 50, 14);
}

} // namespace dared
