// The site chooser as a user answers it to start a site from a model: the
// model's name clicked in the list, then OK. For tests that make a site
// through the window's "New site" and its questions.
#pragma once

#include "core/modal/ModalSeam.h"
#include "dialogs/sitechooser/WebSiteChooserDlg.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"

#include <QPushButton>
#include <QTest>

// The answer to the chooser's question (nothing for another question).
inline ModalAnswer chooseModel(const ModalQuestion &question, const QString &model)
{
    auto *chooser = qobject_cast<WebSiteChooserDlg *>(question.dialog);
    if (!chooser)
        return ModalAnswer{};
    chooser->resize(780, 520);
    chooser->show();
    (void)QTest::qWaitForWindowExposed(chooser); // offscreen, the list is used all the same
    ResourcesPagesTreeView *tree = chooser->treeView();
    if (VirtualTreeViewItem *item = tree->findItem(model)) {
        // The user clicks the model's name in the list.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }
    chooser->okButton()->click();
    return ModalAnswer{chooser->result(), {}, {}};
}
