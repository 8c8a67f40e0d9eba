#include "market_settings/MarketLinkEditing.h"

#include "core/modal/ModalSeam.h"
#include "market_settings/SimpleLinkDialog.h"
#include "model/link/HyperLink.h"

namespace {

MarketLinkEditing::Editor &installedLinkEditor()
{
    static MarketLinkEditing::Editor editor;
    return editor;
}

} // namespace

void MarketLinkEditing::setEditor(Editor editor)
{
    installedLinkEditor() = std::move(editor);
}

bool MarketLinkEditing::edit(QWidget *parent, HyperLink &link, int allowedTypes)
{
    if (installedLinkEditor())
        return installedLinkEditor()(parent, link, allowedTypes);
    SimpleLinkDialog dialog(parent, link, allowedTypes);
    if (ModalSeam::exec(&dialog, QStringLiteral("TmsrlLinkDialog")) != QDialog::Accepted)
        return false;
    link = dialog.link();
    return true;
}
