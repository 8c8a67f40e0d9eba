#include "app/sites/ProfileLock.h"

#include "app/sites/SiteOpening.h"
#include "dialogs/profiles/ProfileFolders.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>

namespace ProfileLock {

namespace {

// The texts of these messages, kept in the catalogue under this context.
struct ProfileLockTexts
{
    Q_DECLARE_TR_FUNCTIONS(ProfileLock)
};

} // namespace

QString lockFilePath(const QString &login)
{
    return ProfileFolders::lockFilePath(login);
}

std::unique_ptr<QLockFile> takeQuietly(const QString &login)
{
    SiteOpening::LockTaking taking = SiteOpening::takeLock(lockFilePath(login));
    if (taking.heldElsewhere)
        return nullptr;
    return std::move(taking.lock);
}

std::unique_ptr<QLockFile> take(const QString &login, QWidget *parent)
{
    SiteOpening::LockTaking taking = SiteOpening::takeLock(lockFilePath(login));
    if (!taking.heldElsewhere)
        return std::move(taking.lock);
    // No taking over here: the other editor would go on writing the profile
    // and overwrite, at its closing, what this one saved. One that ended on
    // this machine was taken over already; for one elsewhere the user is
    // told which file to remove once it is known to be gone.
    StylizedMessageBox::showMessage(
        parent, QApplication::applicationName(),
        ProfileLockTexts::tr("msg_profile_open_in_another_window %1 %2 %3")
            .arg(login.toHtmlEscaped(), QString::number(taking.pid), taking.host.toHtmlEscaped()),
        ProfileLockTexts::tr("msg_profile_lock_what_to_do %1")
            .arg(QDir::toNativeSeparators(lockFilePath(login)).toHtmlEscaped()),
        QString(), QDialogButtonBox::Ok);
    return nullptr;
}

} // namespace ProfileLock
