// The media object bar: the command shell above the view shell while media objects are marked;
// its one command is the media tool box, which shows and controls the marked object's player.
#pragma once

#include <appframe/interface.hxx>
#include <appframe/shell.hxx>

class QfxItemSet;
class QfxModule;
class QfxRequest;

namespace qd
{
class View;
class ViewShell;

class MediaObjectBar : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    MediaObjectBar(ViewShell* pViewShell, View* pView);
    ~MediaObjectBar() override;

    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    static void RegisterInterface(QfxModule* pModule);
    static QfxInterfaceId GetInterfaceId();

    /** The marked media object's player as the tool box's state; disabled unless exactly one
        media object is marked. */
    void GetState(QfxItemSet& rSet);
    /** The tool box's media item to the one marked media object's player. */
    void Execute(QfxRequest& rReq);

private:
    static void InitInterface_Impl();
    static QfxInterface* pInterface;

    View* mpView;
    ViewShell* mpViewShell;
};
} // namespace qd
