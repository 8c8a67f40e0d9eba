/*
 * Connects the main window's small service interfaces to the real dialogs, publisher and
 * translation editor. Each adapter class builds its dialog on the stack, runs it through ModalSeam
 * and copies results back to the caller, except the translator and the blog comments, which hand
 * over to a launcher and a static runner. install() puts the adapters in their slots and registers
 * the callbacks that other libraries call. missing() then asks each service whether it is present,
 * and checkInstalled() turns that list into a log entry, a message and a false result, so
 * install() has to run before it.
 */
#include "app/services/ProgramServices.h"

#include "app/mainwindow/MainWindow.h"
#include "app/pages/GenericWebPagePickerControl.h"
#include "app/services/ShellDialogs.h"
#include "app/view/CanvasPageViewArea.h"
#include "app/view/PageViewArea.h"
#include "app/services/ShellPublishing.h"
#include "app/services/ShellSiteTools.h"
#include "app/services/ProgramThemeEditor.h"
#include "components/blog/BlogServices.h"
#include "components/blog/UIBlogCommentsManager.h"
#include "components/market/MarketSettingsOpener.h"
#include "components/photoalbum/ui/PhotoAlbumUiServices.h"
#include "components/text/RichTextWidget.h"
#include "core/modal/ModalSeam.h"
#include "dialogs/about/UIAbout.h"
#include "dialogs/http/HttpAuthenticationDlg.h"
#include "dialogs/preferences/AppPreferencesDialog.h"
#include "dialogs/profiles/UsersChoiceDlg.h"
#include "dialogs/shell/DialogsShell.h"
#include "dialogs/site/WebSitePropertiesDlg.h"
#include "dialogs/sitechooser/WebSiteChooserDlg.h"
#include "generation/build/PublicationRequest.h"
#include "project/account/AccountDialogs.h"
#include "project/publication/UserWebSite.h"
#include "market_settings/MarketOptionsRegistration.h"
#include "model/generation/SiteBuildDriver.h"
#include "publishing/account/PublishingAccountDialogs.h"
#include "publishing/publisher/UIPublisher.h"
#include "publishing/redirect/UIWebSiteRedirector.h"
#include "publishing/webspace/WebSpaceManagementDialog.h"
#include "traductor/shell/TraductorLauncher.h"
#include "traductor/window/UITraductor.h"
#include "widgets/imagepicker/ImagePickerServices.h"
#include "wysiwyg/links/TmsrlLinkServices.h"
#include "wysiwyg/pageview/PageViewDialogs.h"
#include "wysiwyg/pageview/PastedComponents.h"

#include <QCoreApplication>
#include <QDialog>
#include <QUrl>

namespace {

// Supplies a static tr() whose translation context is ProgramServices, since the free functions
// below have no class of their own to translate through. Changing the context name would detach
// the text from its catalogue entries.
struct ServiceCheckTexts
{
    Q_DECLARE_TR_FUNCTIONS(ProgramServices)
};

// Counts only QDialog::Accepted as agreement: a dialog that ends with done(2) is treated like a
// cancelled one. The dialog stays alive in the caller, which can still read its values afterwards.
bool accepted(QDialog &dialog)
{
    return ModalSeam::exec(&dialog) == QDialog::Accepted;
}

class ProgramDialogs final : public ShellDialogs
{
public:
    bool chooseProfile(QWidget *parent, bool &goOn, QString &login) override
    {
        // The dialog holds a pointer to this flag, so it is declared first and outlives the
        // dialog. It starts true: unless the dialog clears it, a refusal still lets the program go
        // on.
        bool keepRunning = true;
        UsersChoiceDlg dialog(parent, &keepRunning);
        const bool ok = accepted(dialog);
        // Passed on whatever the outcome, because the caller needs it precisely when the chooser
        // was refused; login, in contrast, keeps its old value then.
        goOn = keepRunning;
        if (ok)
            login = dialog.selectedLogin();
        return ok;
    }

    QString chooseModelSite(QWidget *parent, const QString &title, WebProject *, int) override
    {
        WebSiteChooserDlg dialog(parent, title);
        // A refusal comes back as an empty string, so the caller needs no separate flag to
        // recognise it.
        return accepted(dialog) ? dialog.selectedPath() : QString();
    }

    bool authenticate(QWidget *parent, const QUrl &url, const QString &login) override
    {
        HttpAuthenticationDlg dialog(parent, url, login);
        // Only the outcome is returned; nothing typed in the dialog passes through this method.
        return accepted(dialog);
    }

    bool editPreferences(QWidget *parent, bool &languageChanged) override
    {
        AppPreferencesDialog dialog(parent);
        const bool ok = accepted(dialog);
        // Written on both paths, so the caller's flag is false after a refusal even if the
        // language was altered in the dialog before cancelling.
        languageChanged = ok && dialog.languageChanged();
        return ok;
    }

    bool editSiteProperties(QWidget *parent, const QString &tab, ProjectGeneralSettings &settings,
                            ProjectLanguages &languages, const QString &currentLanguage) override
    {
        WebSitePropertiesDlg dialog(parent, tab, settings, languages, currentLanguage);
        if (!accepted(dialog))
            return false;
        // Both references are assigned together and only after acceptance, so the caller does not
        // receive new settings with old languages.
        settings = dialog.generalSettings();
        languages = dialog.languages();
        return true;
    }

    void showAbout(QWidget *parent) override
    {
        UIAbout dialog(parent);
        ModalSeam::exec(&dialog);
    }
};

class ProgramPublishing final : public ShellPublishing
{
public:
    void publish(QWidget *parent, PublicationRequestData &data,
                 const std::function<void()> &openWebSite) override
    {
        // The publisher keeps a pointer to its request for the whole run.
        PublicationRequest request;
        // Filled before the dialog is built, since the dialog gets the address of the record. The
        // record is also declared first, and so is destroyed after the dialog that points to it.
        data.fill(request);
        UIPublisher dialog(parent, &request);
        // The callback is captured by value and tested before the call, so an empty std::function
        // makes the signal do nothing instead of throwing. With the dialog as context object, the
        // connection ends with it.
        QObject::connect(&dialog, &UIPublisher::openWebSite, &dialog, [openWebSite] {
            if (openWebSite)
                openWebSite();
        });
        ModalSeam::exec(&dialog);
        // The way back of what fill() did with extra: a remoteRoot changed during the run reaches
        // the caller through data, whether the dialog was accepted or closed.
        data.extra = request.remoteRoot;
    }

    void manageWebSpace(QWidget *parent, const PublicationProfile &profile, const WebSiteEntry &site,
                        const QString &recordsFolder) override
    {
        WebSpaceManagementDialog dialog(parent, profile, site, recordsFolder);
        ModalSeam::exec(&dialog);
    }

    void redirectToSite(const WebSiteEntry &site, const PublicationProfile &profile, QWidget *parent) override
    {
        UIWebSiteRedirector dialog(site, profile, parent);
        ModalSeam::exec(&dialog);
    }
};

class ProgramTranslator final : public ShellTranslator
{
public:
    // The editor sets itself up from the program's settings and folders, and
    // starts on the interface language the main window passes.
    QWidget *createWindow(QWidget *parent, const QString &, const QString &, const QString &language) override
    {
        return TraductorLauncher::open(parent, language);
    }
};

class ProgramBlogComments final : public ShellBlogComments
{
public:
    void manage(QWidget *parent, const QString &login, const WebSiteEntry &site,
                const QString &blogId) override
    {
        // Passes the address with its closing slash, the same form the site source registered in
        // install() gives, so both routes to the comments name a site alike.
        UIBlogCommentsManager::runForProject(parent, login, site.addressWithSlash(), blogId);
    }
};

} // namespace

namespace ProgramServices {

// Each unique_ptr handed over here is owned by its slot from then on. The callbacks capture
// nothing, so they stay valid after this function returns and look up windows and selections at
// the moment they are called.
void install()
{
    CanvasPageViewArea::install();
    DialogsShell::registerDialogs();
    // The dialogs choose pages (a footer, a master page) with the main window's picker.
    DialogsShell::setPagePicker([](QWidget *parent, int mode, const QString &currentId, QString *chosen) {
        // An accepted picker with no page selected counts as a refusal. In both cases chosen is
        // left untouched, so the caller may rely on it only when true is returned; it has to be a
        // valid pointer.
        GenericWebPagePickerControl picker(parent, mode, currentId);
        if (ModalSeam::exec(&picker) != QDialog::Accepted || picker.selectedId().isEmpty())
            return false;
        *chosen = picker.selectedId();
        return true;
    });
    ShellDialogs::install(std::make_unique<ProgramDialogs>());
    ShellPublishing::install(std::make_unique<ProgramPublishing>());
    // The hosting-account dialogs the profile settings open.
    PublishingAccountDialogs::install();
    ShellTranslator::install(std::make_unique<ProgramTranslator>());
    // The blogs' comments: the user and site of the main window, the
    // credentials dialog, and the menu command.
    BlogServices::setSiteSource([](const QWidget *asker) {
        // The window the sheet sits in, floating or docked.
        for (const QWidget *w = asker; w; w = w->parentWidget())
            if (const auto *window = qobject_cast<const MainWindow *>(w))
                return BlogServices::CurrentSite{window->selection().login(),
                                                 window->selection().site().addressWithSlash()};
        // Reached when no ancestor is a MainWindow, and also for a null asker, for which the loop
        // does not run at all: the result is then a default-constructed site.
        return BlogServices::CurrentSite();
    });
    // Runs the credentials dialog directly rather than through ShellDialogs, so the blogs'
    // authentication does not depend on which ShellDialogs is installed.
    BlogServices::setAuthenticator([](QWidget *parent, const QUrl &url, const QString &login) {
        HttpAuthenticationDlg dialog(parent, url, login);
        return accepted(dialog);
    });
    ShellBlogComments::install(std::make_unique<ProgramBlogComments>());
    // The shop's settings button opens the shop options dialog.
    MarketOptionsRegistration::install();
    ProgramThemeEditor::install();
}

// Looks at the present state on each call and keeps nothing, so a service installed between two
// calls disappears from the second list. The names come out in the table's order.
QStringList missing()
{
    // Each row pairs the name to report with a test made while the table is built. A new service
    // needs its row here, or its absence goes unnoticed at start-up. PastedComponents needs two
    // makers, and with one of them absent its name is still listed once.
    const std::pair<const char *, bool> services[] = {
        {"ShellDialogs", ShellDialogs::installed() != nullptr},
        {"ShellPublishing", ShellPublishing::installed() != nullptr},
        {"ShellTranslator", ShellTranslator::installed() != nullptr},
        {"ShellBlogComments", ShellBlogComments::installed() != nullptr},
        {"ShellThemeEditor", ShellThemeEditor::installed() != nullptr},
        {"PageViewArea", PageViewArea::hasFactory()},
        {"PageViewDialogs", PageViewDialogs::installed() != nullptr},
        {"SiteBuildDriver", SiteBuildDriver::installed() != nullptr},
        {"PhotoAlbumUiServices", PhotoAlbumUiServices::installed()},
        {"TmsrlLinkServices", TmsrlLinkServices::installed()},
        {"ImagePickerServices", ImagePickerServices::installed()},
        {"RichTextLinkDialog", RichTextWidget::hasLinkChooser()},
        {"PastedComponents", PastedComponents::hasTextMaker() && PastedComponents::hasImageMaker()},
        {"BlogServices", BlogServices::installed()},
        {"MarketSettingsOpener", MarketSettingsOpener::hasRunner()},
        {"AccountDialogs", AccountDialogs::instance() != nullptr},
    };
    QStringList names;
    for (const auto &[name, installed] : services)
        if (!installed)
            names.append(QLatin1String(name));
    return names;
}

bool checkInstalled(QWidget *parent)
{
    const QStringList names = missing();
    if (names.isEmpty())
        return true;
    // Logged before the message box opens, so the names are recorded even if the user cannot see
    // or answer it. With two services absent the text reads, for example, "ShellDialogs,
    // PageViewArea".
    qCritical("services not installed: %s", qPrintable(names.join(QStringLiteral(", "))));
    ModalSeam::message(parent, ModalQuestion::Critical, QString(),
                       ServiceCheckTexts::tr("Pavoline cannot start: %1 missing from this installation.")
                           .arg(names.join(QStringLiteral(", "))),
                       ModalQuestion::Ok, ModalQuestion::Ok, QStringLiteral("ProgramServices"));
    // Nothing is ended here: the caller has to act on false and give up the start.
    return false;
}

} // namespace ProgramServices
