/*
 * Each command that arrives is copied into a list and marked done. An open command that carries a
 * file name is then also carried out: the file is loaded into a new document shell, the shell goes
 * to a new view frame, and the frame travels back as the request's return value. A test reads the
 * list afterwards.
 */
#pragma once
// The office as the application's commands reach it (QfxApplication's document host): records
// each request, and opens a presentation synchronously in a frame of its own, as the office's
// windows do.
#include <docshell/drawdocshell.hxx>

#include <appframe/app.hxx>
#include <appframe/docfile.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>

#include <memory>
#include <vector>

namespace qdtest
{
class DocumentHost : public QfxApplication::DocumentHost
{
public:
    struct Asked
    {
        sal_uInt16 nSlot;
        rtl::OUString aFile, aReferer, aTarget;
        bool bPassword;
        rtl::OUString aPassword;
    };
    void ExecuteDocumentCommand(QfxRequest& rReq) override
    {
        const auto text = [&](sal_uInt16 nId, bool* pHas = nullptr)
        {
            const auto* p = rReq.GetArg<QfxStringItem>(nId);
            if (pHas)
                *pHas = p != nullptr;
            return p ? p->GetValue() : rtl::OUString(u"<none>");
        };
        Asked aAsked{rReq.GetSlot(),
                     text(qfxapp::SID_FILE_NAME),
                     text(qfxapp::SID_REFERER),
                     text(qfxapp::SID_TARGETNAME),
                     false,
                     {}};
        aAsked.aPassword = text(qfxapp::SID_PASSWORD, &aAsked.bPassword);
        maAsked.push_back(aAsked);
        // Done comes before the load, so a file that fails to load still leaves a done request,
        // only without a return value.
        rReq.Done();
        if (rReq.GetSlot() != qfxapp::SID_OPENDOC ||
            !rReq.GetArg<QfxStringItem>(qfxapp::SID_FILE_NAME))
            return;
        auto pShell = std::make_unique<qd::DrawDocShell>(0, false, DOCUMENT_TYPE_IMPRESS);
        QfxMedium aMedium(aAsked.aFile, STREAM_STD_READ);
        if (!pShell->Load(aMedium))
            return;
        pShell->SetName(aAsked.aFile);
        // The frame takes over the shell.
        if (QfxViewFrame* pFrame = QfxViewFrame::CreateViewFrame(std::move(pShell), 0, false))
            rReq.SetReturnValue(QfxViewFrameItem(0, pFrame));
    }
    void GetDocumentCommandState(QfxItemSet&) override {}
    std::vector<Asked> maAsked;
};

} // namespace qdtest
