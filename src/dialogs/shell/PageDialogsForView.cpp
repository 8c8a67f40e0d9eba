/*
 * Runs the page view's two dialogs modally and copies their answers into the caller's objects.
 * Both methods return false and leave those objects untouched unless the dialog was accepted.
 */
#include "dialogs/shell/PageDialogsForView.h"

#include "core/modal/ModalSeam.h"
#include "dialogs/page/WebPagePropertiesDlg.h"
#include "dialogs/transfer/MultiLanguagesTransfertDlg.h"

bool PageDialogsForView::editPageProperties(QWidget *parent, const QString &tab, WebPageData *page,
                                            const QString &language, PageSettings &settings)
{
    WebPagePropertiesDlg dialog(parent, tab, page, settings.properties, settings.multilanguage, language,
                                settings.languageData);
    if (ModalSeam::exec(&dialog, QStringLiteral("WebPagePropertiesDlg")) != QDialog::Accepted)
        return false;
    // All four fields are replaced together, after acceptance. The protection flag is only read
    // back here: the dialog is not handed its old value as a separate argument.
    settings.properties = dialog.pageProperties();
    settings.multilanguage = dialog.isMultilanguage();
    settings.isProtected = dialog.isProtected();
    settings.languageData = dialog.languageData();
    return true;
}

bool PageDialogsForView::chooseTransferSource(QWidget *parent, const QString &targetLanguage,
                                              const QStringList &languages, WebPageData *page, QString &source)
{
    MultiLanguagesTransfertDlg dialog(parent, targetLanguage, languages, page);
    if (ModalSeam::exec(&dialog, QStringLiteral("MultiLanguagesTransfertDlg")) != QDialog::Accepted)
        return false;
    // An accepted dialog may still report "-1" as its language; that counts as no choice, and
    // source keeps its value.
    if (dialog.selectedLanguage() == QLatin1String("-1"))
        return false;
    source = dialog.selectedLanguage();
    return true;
}
