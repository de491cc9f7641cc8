#include <View.hxx>

#include <qdxfer.hxx>

#include <ViewClipboard.hxx>
#include <drawdoc.hxx>

namespace qd
{
View::View(QdDrawDocument& rDrawDoc, OutputDevice* pOutDev, ViewShell* pViewShell)
    : QdrView(&rDrawDoc, pOutDev), mrDoc(rDrawDoc), mpViewShell(pViewShell),
      mpClipboard(std::make_unique<ViewClipboard>(*this))
{
}

View::~View()
{
    // Transfer objects on the clipboard outlive the view they were copied from.
    QdTransferable::ForgetView(this);
}
} // namespace qd
