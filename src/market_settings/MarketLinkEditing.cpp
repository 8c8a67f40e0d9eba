/*
 * Edits a link through an installed editor if there is one, otherwise through the modal link
 * dialog.
 */
#include "market_settings/MarketLinkEditing.h"

#include "core/modal/ModalSeam.h"
#include "model/link/HyperLink.h"
#include "wysiwyg/links/TmsrlLinkDialog.h"

namespace {

MarketLinkEditing::Editor &installedLinkEditor()
{
    // Created empty on first use; an empty std::function tests false, so edit() falls through to
    // the dialog.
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
    TmsrlLinkDialog dialog(parent, link, allowedTypes);
    if (ModalSeam::exec(&dialog, QStringLiteral("TmsrlLinkDialog")) != QDialog::Accepted)
        return false;
    // Copied back on acceptance only, so cancelling the dialog leaves the caller's link as it was.
    link = dialog.link;
    return true;
}
