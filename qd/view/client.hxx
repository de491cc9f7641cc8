// The client of one embedded object of a page, shown in a view shell: keeps the object inside
// the view's work area and its frame in step with the object's own size.
#pragma once

#include <appframe/ipclient.hxx>

class QdrOle2Obj;

namespace qd
{
class ViewShell;

class Client : public QfxInPlaceClient
{
public:
    Client(QdrOle2Obj* pObj, ViewShell* pViewShell, ::Window* pWindow);
    ~Client() override;

    void OnObjectAreaChanged() override;
    void AdjustRequestedArea(Rectangle& rRect) override;
    void OnViewChanged() override;
    void MakeObjectVisible() override;

private:
    ViewShell* mpViewShell;
    QdrOle2Obj* mpSdrOle2Obj;
};
} // namespace qd
