/*
 * Runs the two account dialogs modally and copies their results out once the user has accepted, so
 * a refused dialog leaves the caller's variables untouched.
 */
#include "publishing/account/PublishingAccountDialogs.h"

#include "core/modal/ModalSeam.h"
#include "publishing/account/UIChooseHost.h"
#include "publishing/account/UIWebSiteProperties.h"

bool PublishingAccountDialogs::chooseHost(QWidget *parent, const QString &currentCode, QString *chosenCode)
{
    UIChooseHost chooser(parent, currentCode);
    // Acceptance without a host code counts as a refusal too.
    if (ModalSeam::exec(&chooser, QStringLiteral("UIChooseHost")) != QDialog::Accepted
        || chooser.selectedHostCode().isEmpty())
        return false;
    if (chosenCode)
        *chosenCode = chooser.selectedHostCode();
    return true;
}

bool PublishingAccountDialogs::editWebSiteProperties(QWidget *parent, const QString &login,
                                                     const PublicationSettings &settings, QString *connectionName,
                                                     PublicationSettings *edited)
{
    UIWebSiteProperties dialog(parent, login, settings);
    if (ModalSeam::exec(&dialog, QStringLiteral("UIWebSiteProperties")) != QDialog::Accepted)
        return false;
    // Each output is optional: a null pointer skips it, and the result is still true.
    if (connectionName)
        *connectionName = dialog.webSpaceName();
    if (edited)
        *edited = dialog.settings();
    return true;
}

void PublishingAccountDialogs::install()
{
    // Static because its address is handed to setInstance(); later calls register the same object
    // again.
    static PublishingAccountDialogs dialogs;
    AccountDialogs::setInstance(&dialogs);
}
