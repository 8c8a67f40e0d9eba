/*
 * Opens, steers and closes the help windows, and plugs these operations into the program as its
 * help service. Calls through the service reach the static functions by way of a small forwarding
 * object. The shared window is created by showHelpWindow() alone; the other operations on it do
 * nothing when it does not exist. showTopic() works apart from it, with a window of its own per
 * call. registerService() has to run first, as it supplies the settings both kinds of window are
 * opened with.
 */
#include "help/TamsorelHelp.h"

#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "help/HelpSettings.h"
#include "help/HelpWindow.h"
#include "help/ManualCompiler.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/help/HelpService.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QApplication>
#include <QPointer>

namespace {

// A QPointer, so that it turns null when the widget is destroyed instead of dangling.
QPointer<QWidget> &helpParent()
{
    static QPointer<QWidget> parent;
    return parent;
}

// The shared help window, when there is one (never creates it).
HelpWindow *sharedWindow()
{
    return HelpWindow::hasInstance() ? HelpWindow::instance(QString(), nullptr) : nullptr;
}

QString applicationBaseName()
{
    return ManualCompiler::applicationNameAndVersion().first;
}

// Has no state of its own, so it does not matter who calls it or when.
class TamsorelHelpService : public HelpService
{
public:
    void setParentWidget(QWidget *widget) override { TamsorelHelp::setParentWidget(widget); }
    void showHelpWindow() override { TamsorelHelp::showHelpWindow(); }
    bool showTopic(const QString &topic) override { return TamsorelHelp::showTopic(topic); }
    void setLanguage(const QString &code) override { TamsorelHelp::setLanguage(code); }
    void closeHelpWindow() override { TamsorelHelp::closeHelpWindow(); }
    void destroyHelpWindow() override { TamsorelHelp::destroyHelpWindow(); }
};

// A static object, so the pointer given to Help stays valid until the program ends.
TamsorelHelpService &service()
{
    static TamsorelHelpService instance;
    return instance;
}

} // namespace

void TamsorelHelp::setParentWidget(QWidget *widget)
{
    helpParent() = widget;
}

QWidget *TamsorelHelp::parentWidget()
{
    return helpParent();
}

QString TamsorelHelp::languageFilter(const QString &code)
{
    return applicationBaseName() + QLatin1Char(' ') + code;
}

// With "pavoline de" missing from the collection, "pavoline en" is set. The English filter itself
// is not looked up.
void TamsorelHelp::chooseFilter(HelpWindow *window, const QString &filter)
{
    QString chosen = filter;
    if (!window->customFilters().contains(chosen))
        chosen = languageFilter(QStringLiteral("en"));
    window->setCurrentFilter(chosen);
}

void TamsorelHelp::showSettingsMissing(QWidget *parent)
{
    StylizedMessageBox::showMessage(parent, QString(),
                                    translateText("TamsorelHelp", "Can't get application settings"),
                                    translateText("TamsorelHelp", "The help system will not be available."),
                                    QString(), QDialogButtonBox::Ok);
}

void TamsorelHelp::showHelpWindow()
{
    // A window that exists is shown again as it is: the settings are not read anew, and its filter
    // stays.
    if (HelpWindow *window = sharedWindow()) {
        window->show();
        return;
    }
    const HelpSettings settings;
    if (settings.isMissing()) {
        showSettingsMissing(helpParent());
        return;
    }
    HelpWindow *window = HelpWindow::instance(settings.collectionFile, helpParent());
    // Must come before show(), because changing the window flags hides a widget.
    window->setWindowFlags(Qt::Tool);
    window->setDocumentationSourceFolder(settings.documentationSourceFolder);
    window->setInstallationFolder(settings.installationFolder);
    chooseFilter(window, languageFilter(settings.language));
    window->show();
}

// Blocks until the window is closed. True means that the window was opened, not that the topic was
// found.
bool TamsorelHelp::showTopic(const QString &topic)
{
    const HelpSettings settings;
    if (settings.isMissing()) {
        showSettingsMissing(QApplication::activeWindow());
        return false;
    }
    const QString filter = languageFilter(settings.language);
    // Guarded: the window goes with its parent should that close meanwhile.
    QPointer<HelpWindow> window = new HelpWindow(settings.collectionFile, QApplication::activeWindow());
    window->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint);
    window->setDocumentationSourceFolder(settings.documentationSourceFolder);
    window->setInstallationFolder(settings.installationFolder);
    chooseFilter(window, filter);
    window->showHelp(QUrl(ManualCompiler::pageReference(topic)));
    ModalSeam::exec(window, QStringLiteral("TamsorelHelp"));
    // The pointer is null if the parent has already destroyed the window, and deleting null does
    // nothing.
    delete window.data();
    return true;
}

// Needs the shared window to exist; unlike showTopic() it opens none and returns false instead.
bool TamsorelHelp::showMinimalTopic(const QString &topic)
{
    if (!sharedWindow())
        return false;
    return HelpWindow::showMinimalTopic(topic);
}

void TamsorelHelp::setLanguage(const QString &code)
{
    if (HelpWindow *window = sharedWindow())
        chooseFilter(window, languageFilter(code));
}

// Reverses languageFilter(): "pavoline fr" without the application name leaves " fr", trimmed to
// "fr". Empty when there is no shared window.
QString TamsorelHelp::currentLanguage()
{
    HelpWindow *window = sharedWindow();
    if (!window)
        return QString();
    return window->currentFilter().remove(applicationBaseName()).trimmed();
}

void TamsorelHelp::closeHelpWindow()
{
    if (HelpWindow *window = sharedWindow())
        window->close();
}

void TamsorelHelp::destroyHelpWindow()
{
    delete sharedWindow();
}

void TamsorelHelp::registerService()
{
    // The settings source is set before the service becomes reachable, and unregisterService()
    // undoes both in reverse order, so the service is never registered without it.
    HelpSettings::setApplicationSettings(&ApplicationSettings::instance());
    Help::setService(&service());
}

void TamsorelHelp::unregisterService()
{
    Help::setService(nullptr);
    HelpSettings::setApplicationSettings(nullptr);
}
