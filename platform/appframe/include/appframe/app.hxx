// The application object: the shell that opens and makes documents for every module (NewDoc,
// Open, OpenHyperlink), whichever window asked. What opening means belongs to the office host
// that shows documents in windows; without one the commands show disabled.

#pragma once

#include <appframe/shell.hxx>
#include <basetools/link.hxx>
#include <itemstore/poolitem.hxx>

#include <memory>

class QfxViewFrame;

// Command and argument ids of the application's commands.
namespace qfxapp
{
inline constexpr sal_uInt16 SID_NEWDOC = 5500;
inline constexpr sal_uInt16 SID_OPENDOC = 5501;
inline constexpr sal_uInt16 SID_OPENHYPERLINK = 6676;
inline constexpr sal_uInt16 SID_FILE_NAME = 5507;
inline constexpr sal_uInt16 SID_TARGETNAME = 5560;
inline constexpr sal_uInt16 SID_DONELINK = 5646;
inline constexpr sal_uInt16 SID_REFERER = 5654;
inline constexpr sal_uInt16 SID_PASSWORD = 12036;
} // namespace qfxapp

class QfxApplication : public QfxShell
{
public:
    TYPEINFO_OVERRIDE();

    // What the office host does with the application's commands.
    class DocumentHost
    {
    public:
        virtual ~DocumentHost();
        // Runs NewDoc, Open or OpenHyperlink; a synchronous open that showed the document
        // answers a QfxViewFrameItem with its frame.
        virtual void ExecuteDocumentCommand(QfxRequest& rReq) = 0;
        virtual void GetDocumentCommandState(QfxItemSet& rSet) = 0;
    };

    // The one application object, made on first request.
    static QfxApplication* GetOrCreate();
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }
    QfxItemPool& GetItemPool() { return *mpPool; }

    // The host that shows documents (not owned; null: none, and the commands are disabled).
    void SetDocumentHost(DocumentHost* pHost) { mpHost = pHost; }
    DocumentHost* GetDocumentHost() const { return mpHost; }

    static void ExecStub(QfxShell* pShell, QfxRequest& rReq);
    static void StateStub(QfxShell* pShell, QfxItemSet& rSet);

private:
    QfxApplication();
    std::unique_ptr<QfxItemPool> mpPool;
    DocumentHost* mpHost = nullptr;
};

// A view frame as a command's result (an opened document's); the frame is not owned.
class QfxViewFrameItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxViewFrameItem(sal_uInt16 nWhich = 0, QfxViewFrame* pFrame = nullptr)
        : QfxPoolItem(nWhich), mpFrame(pFrame)
    {
    }
    QfxViewFrame* GetFrame() const { return mpFrame; }
    bool operator==(const QfxPoolItem& rItem) const override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;

private:
    QfxViewFrame* mpFrame;
};

// A link as a command's argument: whom to tell when the command ended (the "done" link of an
// open).
class QfxLinkItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QfxLinkItem(sal_uInt16 nWhich = 0, const Link& rLink = Link())
        : QfxPoolItem(nWhich), maLink(rLink)
    {
    }
    const Link& GetValue() const { return maLink; }
    bool operator==(const QfxPoolItem& rItem) const override;
    QfxPoolItem* Clone(QfxItemPool* pPool = nullptr) const override;

private:
    Link maLink;
};
