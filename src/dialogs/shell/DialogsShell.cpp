/*
 * Offers the dialogs to the windows that open them and answers requests to pick a page.
 * registerDialogs() hands out two hooks: a viewer that runs ReferenceViewerControl, and the page
 * view's dialogs. pickPage() goes to the picker the application installed, or to a modal tree when
 * none is set. The installed picker is the only state kept here.
 */
#include "dialogs/shell/DialogsShell.h"

#include "dialogs/shell/PageDialogsForView.h"

#include "core/modal/ModalSeam.h"
#include "dialogs/references/ReferenceViewerControl.h"
#include "model/index/ElementReference.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/shell/ResourcesShell.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

DialogsShell::PagePicker &installedPagePicker()
{
    // Built on the first call, so setPagePicker() can be used however early it runs.
    static DialogsShell::PagePicker picker;
    return picker;
}

// The plain picker: the site's pages or master pages in a read-only tree.
bool pickWithTree(QWidget *parent, int mode, const QString &currentId, QString *chosen)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PlainPagePicker"));
    auto *layout = new QVBoxLayout(&dialog);
    // Mode 2 lists the master pages, any other mode the pages.
    auto *tree = new ResourcesPagesTreeView(&dialog, mode == 2);
    tree->setReadOnly(true);
    QString key;
    tree->setCurrentKeyTarget(&key);
    tree->refreshAllItems();
    tree->setCurrentKey(currentId, true);
    layout->addWidget(tree);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (!key.isEmpty())
            dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(tree, &VirtualTreeView::sig_keyDoubleClic, &dialog, [&] {
        if (!key.isEmpty())
            dialog.accept();
    });
    // Without a current key, OK and double click leave the dialog open. chosen is written only on
    // success, so a cancelled pick leaves the caller's value alone.
    if (ModalSeam::exec(&dialog, QStringLiteral("PagePicker")) != QDialog::Accepted || key.isEmpty())
        return false;
    *chosen = key;
    return true;
}

} // namespace

namespace DialogsShell {

void setPagePicker(PagePicker picker)
{
    // Installing an empty function brings the tree picker back.
    installedPagePicker() = std::move(picker);
}

bool pickPage(QWidget *parent, int mode, const QString &currentId, QString *chosen)
{
    if (installedPagePicker())
        return installedPagePicker()(parent, mode, currentId, chosen);
    return pickWithTree(parent, mode, currentId, chosen);
}

void registerDialogs()
{
    // The viewer keeps a bare pointer to element, which is therefore declared first and destroyed
    // last. True means that the references were removed and every changed page was saved.
    ResourcesShell::setReferenceViewer([](QWidget *parent, int kind, const QString &id) {
        ElementReference element;
        element.setRef(id);
        ReferenceViewerControl viewer(parent, WidgetSite::of(parent), kind, &element);
        return ModalSeam::exec(&viewer, QStringLiteral("ReferenceViewerControl")) == QDialog::Accepted;
    });
    PageViewDialogs::install(std::make_unique<PageDialogsForView>());
}

} // namespace DialogsShell
