#pragma once

#include "model/link/HyperLink.h"

#include <QDialog>

class QDialogButtonBox;
class TmsrlLinkWidget;
class WysiwygInspector;

// The modal "Edit hyperlink" dialog, for links held outside a component's
// link field (rich text, photo album, shop, payment scripts, menu items).
// A caller creates it for one edit, may set another title, runs it through
// the modal seam and, when accepted, reads link:
//
//     TmsrlLinkDialog dialog(parentWidget, currentLink, 127);
//     dialog.setWindowTitle(tr("Modify hyperlink"));
//     if (ModalSeam::exec(&dialog, QStringLiteral("TmsrlLinkDialog")) == QDialog::Accepted)
//         currentLink = dialog.link;
//
// A double-click on a page or file chooses it and accepts the dialog.
class TmsrlLinkDialog : public QDialog
{
    Q_OBJECT
public:
    TmsrlLinkDialog(QWidget *parent, const HyperLink &link, int allowedKinds = 111,
                    WysiwygInspector *inspector = nullptr);

    // The edited link.
    HyperLink link;

    TmsrlLinkWidget *linkWidget() const { return m_widget; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

protected slots:
    void onValueChanged(const HyperLink &value);
    void on_keyDoubleClic();

private:
    TmsrlLinkWidget *m_widget;
    QDialogButtonBox *m_buttons;
};
