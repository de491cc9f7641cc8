// The graphic object bar: the command shell above a view shell while a graphic is marked. Its
// attribute commands go to the drawing layer's graphic attribute helper; its filter commands
// filter a copy of the one marked bitmap and put it in the object's place, one undo step.
#pragma once

#include <appframe/shell.hxx>

class QfxInterface;
class QfxItemSet;
class QfxModule;
class QfxRequest;
class QdrGrafObj;

namespace qd
{
class View;
class ViewShell;

class GraphicObjectBar : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    GraphicObjectBar(ViewShell* pViewShell, View* pView);
    ~GraphicObjectBar() override;

    static QfxInterface* GetStaticInterface();
    static void RegisterInterface(QfxModule* pModule);
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    void Execute(QfxRequest& rReq);
    void GetAttrState(QfxItemSet& rSet);
    void ExecuteFilter(QfxRequest& rReq);
    void GetFilterState(QfxItemSet& rSet);

private:
    /** The one marked object when it is a graphic holding a bitmap. */
    QdrGrafObj* markedBitmap() const;

    static QfxInterface* pInterface;
    View* mpView;
    ViewShell* mpViewShell;
};
} // namespace qd
