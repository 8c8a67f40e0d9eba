#pragma once

#include "app/update/UIUpdate.h"

#include <QObject>
#include <QPointer>

class VersionInfo;
class QWidget;

// One check for a newer version of the program: downloads the maker's
// version file, compares its last valid entry with the installed record and
// tells the user, in the dialog of the menu command or, for the quiet check
// after start-up, only when a newer version asks to be announced.
class AppVersionManager : public QObject
{
    Q_OBJECT
public:
    explicit AppVersionManager(QWidget *parentWindow);

    void start(bool showDialog);
    UIUpdate *dialog() const { return m_dialog; }

    // The address of the version file on the maker's server.
    static QString versionFileUrl();
    // The last valid entry of a version file's text; false when the text is
    // not a version file ("tamsorel_version") or holds no valid entry.
    static bool latestVersion(const QByteArray &data, VersionInfo &latest, bool *isVersionFile = nullptr);
    static bool isNewer(const VersionInfo &installed, const VersionInfo &latest);

signals:
    void sig_have_to_close_app();

public slots:
    void downloadFinished(bool ok, const QByteArray &data);

private:
    void createDialog();

    QPointer<QWidget> m_parentWindow;
    bool m_showDialog = false;
    // The dialog was run (it is running, or it ran under a test's answers).
    bool m_dialogShown = false;
    QPointer<UIUpdate> m_dialog;
};
