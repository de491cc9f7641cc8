// The client of one embedded object of a page, shown in a view shell: keeps the object inside
// the view's work area and its frame in step with the object's own size, and, after the
// object's view went, keeps its new picture in the document.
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
    ViewShell* GetClientViewShell() const { return mpViewShell; }
    void UIActivating() override;
    void UIDeactivated() override;
    void ObjectModified() override;
    void ReplacementChanged(const std::vector<sal_uInt8>& rPicture,
                            const rtl::OUString& rMediaType) override;

private:
    ViewShell* mpViewShell;
    QdrOle2Obj* mpSdrOle2Obj;
};
} // namespace qd
