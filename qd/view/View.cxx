#include <View.hxx>

#include <ViewClipboard.hxx>
#include <drawdoc.hxx>

namespace qd
{
View::View(QdDrawDocument& rDrawDoc, OutputDevice* pOutDev, ViewShell* pViewShell)
    : QdrView(&rDrawDoc, pOutDev), mrDoc(rDrawDoc), mpViewShell(pViewShell),
      mpClipboard(std::make_unique<ViewClipboard>(*this))
{
}

View::~View() = default;
} // namespace qd
