// The rich-text toolbar's link buttons edit a link in the canvas's link
// dialog, run through the modal seam (tests answer it there, or install a
// chooser of their own).

#include "components/text/RichTextWidget.h"
#include "core/modal/ModalSeam.h"
#include "model/link/HyperLink.h"
#include "wysiwyg/links/TmsrlLinkDialog.h"

namespace {

const bool linkDialogInstalled = [] {
    RichTextWidget::setLinkChooser([](QWidget *parent, HyperLink &link, int typeMask, const QString &title) {
        TmsrlLinkDialog dialog(parent, link, typeMask);
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        if (ModalSeam::exec(&dialog, QStringLiteral("TmsrlLinkDialog")) != QDialog::Accepted)
            return false;
        link = dialog.link;
        return true;
    });
    return true;
}();

} // namespace
