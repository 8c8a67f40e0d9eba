/*
 * Runs the publishing dialogs of a profile and warns when the accepted settings could not be
 * written, in which case the edit still counts as accepted.
 */
#include "dialogs/profiles/ProfileAccountEditing.h"

#include "project/settings/UserSettings.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QCoreApplication>
#include <QDialogButtonBox>

namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ProfileAccountEditing)
};

} // namespace

namespace ProfileAccountEditing {

bool edit(QWidget *parent, UserSettings &user)
{
    QString error;
    if (!user.editPublicationSettings(parent, &error))
        return false;
    // The reason is escaped because it may hold characters such as < or &, which rich text would
    // read as markup.
    if (!error.isEmpty())
        StylizedMessageBox::showMessage(
            parent, QCoreApplication::applicationName(),
            Texts::tr("The publishing settings of your web space could not be written: %1.").arg(error.toHtmlEscaped()),
            Texts::tr("Make room on the disk that holds your data folder (or make it writable again), then modify "
                      "the publishing settings again."),
            QString(), QDialogButtonBox::Ok);
    return true;
}

} // namespace ProfileAccountEditing
