/*
 * Shows and edits the publication settings of one account, adapting its form to the chosen host.
 * The constructor builds the form and records its initial texts and tab positions, then leaves the
 * filling to refresh(), which runs from the event loop and again after a change of host. refresh()
 * picks the page for the kind of access, copies the settings into the widgets and hides what the
 * host does not need. Edits to the login, address and site path feed a live preview of the public
 * address. For a member disk account, a worker thread fetches the space figures and reports them
 * through signals.
 */
#include "publishing/account/UIWebSiteProperties.h"

#include "core/browser/QvBrowserLauncher.h"
#include "core/files/FileSystemUtil.h"
#include "core/modal/ModalSeam.h"
#include "project/general/SafeFileName.h"
#include "project/hosting/HostConfig.h"
#include "publishing/account/AsyncConnectionTest.h"
#include "publishing/account/UIChooseHost.h"
#include "publishing/vfs/AsyncVFS.h"
#include "publishing/vfs/VirtualFileSystem.h"
#include "widgets/help/HelpService.h"
#include "widgets/help/HelpTopics.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/misc/Gauge.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <memory>

namespace {

// The whole text has to match: anchoring wraps the pattern in a group, so with "a|b" both
// alternatives are held to the full input. The Unicode option lets classes such as \w accept
// letters beyond ASCII. The parent owns the validator.
QRegularExpressionValidator *patternValidator(const QString &pattern, QObject *parent)
{
    return new QRegularExpressionValidator(
        QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                           QRegularExpression::UseUnicodePropertiesOption),
        parent);
}

} // namespace

UIWebSiteProperties::UIWebSiteProperties(QWidget *parent, const QString &accountName,
                                         const PublicationSettings &settings, const HostConfig *catalogue)
    : QDialog(parent)
    , m_catalogue(catalogue)
{
    m_connectionTest = new AsyncConnectionTest(this);

    // Has to come before the other uses of m_form, as the lines below already touch its widgets.
    buildForm();
    // Kept hidden until refresh() has looked at the host; refresh() also takes the hidden state as
    // the sign that the dialog still has to grow.
    m_form.wCentral->hide();
    m_form.lDotMacLoading->hide();
    m_form.lDotMacLoadingInformations->clear();
    m_form.pbBuyMoreSpace->setEnabled(false);
    QFont tabFont = m_form.twProperties->font();
    tabFont.setPointSizeF(pointsBesideSystemFont(13));
    m_form.twProperties->setFont(tabFont);
    // The second argument is the stored value that refresh() searches for; the visible text is
    // translated and must not be used for that.
    m_form.cb_mail_encoding->addItem(tr("latin encoding"), QStringLiteral("latin"));
    m_form.cb_mail_encoding->addItem(tr("utf8 encoding"), QStringLiteral("utf8"));

    m_accountName = accountName;
    m_settings = settings;

    // refresh() overwrites these texts for a member disk account, so the originals are kept to be
    // put back when the manual page is shown.
    m_savedLogo = m_form.lGeneralLogo->pixmap();
    m_savedInformations = m_form.lGeneralInformations->text();
    m_savedSmallInformations = m_form.lGeneralSmallInformations->text();
    m_savedConnectionTestText = m_form.lGeneralManualConnectionTest->text();
    // Index and title are recorded while both tabs are still in place, because refresh() takes
    // them out and puts them back as the host requires.
    m_dbTabIndex = m_form.twProperties->indexOf(m_form.wDB);
    m_dbTabTitle = m_form.twProperties->tabText(m_dbTabIndex);
    m_mailTabIndex = m_form.twProperties->indexOf(m_form.wMail);
    m_mailTabTitle = m_form.twProperties->tabText(m_mailTabIndex);

    m_loading = new QMovie(QStringLiteral(":/images/Resources/actions/loading.gif"), QByteArray(), this);
    m_loading->start();
    m_form.lDotMacLoading->setMovie(m_loading);

    connectForm();
    setWidgetFont(m_form.gbDBEnabled, 13, false);
    fixDialogSize(this);
    // A zero timer runs firstShow() once control is back in the event loop, after the constructor
    // has finished.
    QTimer::singleShot(0, this, &UIWebSiteProperties::firstShow);
}

// Both workers are stopped and silenced before their owner goes. The disk worker exists only if
// the member disk page was shown, hence the test.
UIWebSiteProperties::~UIWebSiteProperties()
{
    m_connectionTest->stop();
    m_connectionTest->blockSignals(true);
    if (m_diskWorker) {
        m_diskWorker->shutdown();
        m_diskWorker->blockSignals(true);
    }
}

void UIWebSiteProperties::connectForm()
{
    const UIWebSitePropertiesForm &f = m_form;
    connect(f.dbbButtons, &QDialogButtonBox::accepted, this, &UIWebSiteProperties::accept);
    connect(f.dbbButtons, &QDialogButtonBox::rejected, this, &UIWebSiteProperties::reject);
    connect(f.dbbButtons, &QDialogButtonBox::helpRequested, this, &UIWebSiteProperties::showHelp);
    connect(f.lHostName, &QLabel::linkActivated, this, &UIWebSiteProperties::hostHelpClicked);
    // activated is emitted when the user picks an entry, not when code sets the index; refresh()
    // therefore calls onMultisiteCountChanged itself.
    connect(f.cbMultisiteCount, qOverload<int>(&QComboBox::activated), this,
            &UIWebSiteProperties::onMultisiteCountChanged);
    // These four inputs shape the public address, so a change to one of them redraws the preview
    // at once.
    connect(f.leGeneralManualImposedUrl, &QLineEdit::textChanged, this, &UIWebSiteProperties::updatePublicUrl);
    connect(f.leGeneralManualLogin, &QLineEdit::textChanged, this, &UIWebSiteProperties::updatePublicUrl);
    connect(f.leMultisitePath, &QLineEdit::textChanged, this, &UIWebSiteProperties::updatePublicUrl);
    connect(f.gbMultisiteEnabled, &QGroupBox::toggled, this, &UIWebSiteProperties::updatePublicUrl);
    connect(f.pbChooseHost, &QPushButton::clicked, this, &UIWebSiteProperties::chooseHost);
    connect(f.pbAdvanced, &QPushButton::clicked, this, &UIWebSiteProperties::on_pbAdvanced_clicked);
    connect(f.pbGeneralManualSearchRemoteFolder, &QPushButton::clicked, this, &UIWebSiteProperties::searchRemoteFolder);
    connect(f.pbGeneralManualConnectionTest, &QPushButton::clicked, this, &UIWebSiteProperties::testConnection);
    connect(f.pbBuyMoreSpace, &QPushButton::clicked, this, &UIWebSiteProperties::buyMoreSpace);
    connect(f.pbAffiliate, &QPushButton::clicked, this, &UIWebSiteProperties::affiliate);

    QLabel *status = f.lGeneralManualConnectionTest;
    // The connection test writes its progress straight into the status label and the test button,
    // without passing through the settings.
    connect(m_connectionTest, &AsyncConnectionTest::error, status, &QLabel::setText);
    connect(m_connectionTest, &AsyncConnectionTest::setTextLabel, status, &QLabel::setText);
    connect(m_connectionTest, &AsyncConnectionTest::clearLabel, status, &QLabel::clear);
    connect(m_connectionTest, &AsyncConnectionTest::setMovieLabel, status, &QLabel::setMovie);
    connect(m_connectionTest, &AsyncConnectionTest::setCheckedButton, f.pbGeneralManualConnectionTest,
            &QPushButton::setChecked);
    connect(m_connectionTest, &AsyncConnectionTest::setTextButton, this, &UIWebSiteProperties::setTextButton);
}

// Uses the catalogue handed to the constructor, or the shared instance if that was null. The
// dialog keeps using the pointer on later calls, so a catalogue passed in must outlive it.
const HostConfig &UIWebSiteProperties::catalogue() const
{
    return m_catalogue ? *m_catalogue : HostConfig::instance();
}

// Gives the body of a PHP mail function: it relies on $to, $title, $content and setError() from
// its surroundings, and returns true or false. refresh() offers it when no custom text is stored.
QString UIWebSiteProperties::defaultMailFunction()
{
    return QStringList{QStringLiteral("$headers=\"Content-Type: text/plain; charset=utf-8\";"),
                       QStringLiteral("if (mail($to,$title,$content,$headers))"), QStringLiteral("{"),
                       QStringLiteral("return true;"), QStringLiteral("}"),
                       QStringLiteral("setError(\"Error !!\");"), QStringLiteral("return false;")}
        .join(QLatin1Char('\n'));
}

QString UIWebSiteProperties::webSpaceName() const
{
    // The profile's name is kept as typed; its folder is named after it (the
    // account's own folder while the name is the one shown).
    const QString typed = m_form.leWebSpaceName->text().simplified();
    // The typed text has been simplified, so "  My   site " is compared and converted as "My
    // site".
    return typed == profileDisplayName(m_accountName) ? m_accountName : profileFolderName(typed);
}

// Without a predefined host this returns a default definition, which says nothing about the real
// host. Callers in this class therefore test hasPredefinedHost() before relying on it.
HostDefinition UIWebSiteProperties::currentHostDefinition() const
{
    HostDefinition host;
    if (m_settings.hasPredefinedHost())
        catalogue().findHost(m_settings.hostCode(), &host);
    return host;
}

void UIWebSiteProperties::done(int r)
{
    // Closing is refused while the disk worker is locked. As accept, reject and the window's close
    // button end up in done(), this holds for each of them.
    if (m_diskWorker && m_diskWorker->isLocked())
        return;
    QDialog::done(r);
}

void UIWebSiteProperties::firstShow()
{
    refresh();
}

// Loads the form from m_settings and can be run again for another host. Because of that, each part
// first returns to its full state and is then narrowed down, so that nothing hidden for the
// previous host stays hidden. The address preview comes last, since it reads widgets that are
// filled on the way. Text typed but not stored in the settings is overwritten.
void UIWebSiteProperties::refresh()
{
    UIWebSitePropertiesForm &f = m_form;
    m_publicationType = m_settings.publicationType();
    m_localPath = m_settings.localPath();

    const int kind = m_settings.accessKind(&catalogue());
    // Kind 1 is the member disk. A file system object is created just to ask about the account and
    // is released at the end of the block. An invalid account switches to the affiliate page, and
    // its status text is kept as the button's status tip, which affiliate() later opens as a link.
    if (kind == 1) {
        QWidget *page = f.wGeneralDotMac;
        std::unique_ptr<VirtualFileSystem> disk(VirtualFileSystem::create(1, nullptr));
        if (disk && disk->errorCode() == VirtualFileSystem::InvalidAccountError) {
            page = f.wGeneralAffiliate;
            f.pbAffiliate->setStatusTip(disk->statusText());
        }
        f.swGeneral->setCurrentWidget(page);
    } else {
        f.swGeneral->setCurrentWidget(f.wGeneralManual);
    }
    if (f.wCentral->isHidden()) {
        // The form shows once the host is known: the dialog, sized without
        // it, grows to hold it and stays inside the screen.
        f.wCentral->show();
        // The size limits are lifted first because QWidget keeps a resize within its minimum and
        // maximum, and would otherwise not grow to the new size hint. The size is fixed again at
        // the end.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(sizeHint());
        keepOnScreen(this);
        fixDialogSize(this);
    }

    if (f.swGeneral->currentWidget() == f.wGeneralDotMac) {
        setScaledPixmap(f.lGeneralLogo, QStringLiteral(":/mod_users_management/dotmac.png"));
        f.lGeneralInformations->setText(tr("Your Tamsorel site on your .MobileMe space"));
        f.lGeneralSmallInformations->setText(tr("All your Tamsorel site's informations on your .MobileMe space"));
        // Stays off until infosReceived() delivers a link to open.
        f.pbBuyMoreSpace->setEnabled(false);
        f.lDotMacLoading->show();
        f.lDotMacLoadingInformations->show();
        f.lDotMacLoadingInformations->setText(tr("Retreiving your .Mac informations..."));
        // Made when the member disk page is first shown: only such accounts use it.
        if (!m_diskWorker) {
            m_diskWorker = new AsyncVFS(VFSConnectionParameters(QString(), QString()), 1, this);
            connect(m_diskWorker, &AsyncVFS::infosReceived, this, &UIWebSiteProperties::infosReceived);
            connect(m_diskWorker, &AsyncVFS::commandFinished, this,
                    [this](const QString &cmd, bool success, const QString &) { commandFinished(cmd, success); });
        }
        // The rest follows from signals: commandFinished() answers "connect" by asking for the
        // information, and infosReceived() fills the page.
        m_diskWorker->start(QThread::InheritPriority);
    } else if (f.swGeneral->currentWidget() == f.wGeneralAffiliate) {
        setScaledPixmap(f.lGeneralLogo, QStringLiteral(":/mod_users_management/dotmac.png"));
        f.lGeneralInformations->setText(tr("Need affiliate title"));
        f.lGeneralSmallInformations->setText(tr("Need affiliate small informations"));
    } else {
        // Undoes the texts of the member disk or affiliate page in case an earlier refresh had set
        // them.
        f.lGeneralLogo->setPixmap(m_savedLogo);
        f.lGeneralInformations->setText(m_savedInformations);
        f.lGeneralSmallInformations->setText(m_savedSmallInformations);
        f.lGeneralManualConnectionTest->setText(m_savedConnectionTestText);
    }

    // Without a host code there is nothing valid to store, so OK stays disabled until a host is
    // chosen.
    f.dbbButtons->button(QDialogButtonBox::Ok)->setEnabled(m_settings.hasHostCode());
    const HostDefinition host = currentHostDefinition();
    const bool predefined = m_settings.hasPredefinedHost();
    if (predefined) {
        const QString name = host.displayName().toHtmlEscaped();
        // The link target is a mere marker: clicking makes the label emit linkActivated, which
        // opens the help topic. The name is escaped because it is placed inside markup.
        f.lHostName->setText(host.hasOnlineHelp()
                                 ? QStringLiteral("<a href=\"help_host\" style='text-decoration: none;'>%1</a>").arg(name)
                                 : name);
    }
    f.lCurrentHost->setVisible(predefined);
    f.lHostName->setVisible(predefined);

    f.leWebSpaceName->setText(profileDisplayName(m_accountName));

    const ConnectionSettings &ftp = m_settings.ftpSettings();
    if (f.swGeneral->currentWidget() == f.wGeneralManual) {
        f.leGeneralManualHost->setText(ftp.host());
        f.leGeneralManualHostPort->setValidator(new QIntValidator(1, 65535, this));
        f.leGeneralManualHostPort->setText(QString::number(ftp.port()));
        f.cbGeneralManualHostPassive->setChecked(ftp.isPassiveMode());
        f.leGeneralManualLogin->setText(ftp.login());
        f.leGeneralManualPassword->setText(ftp.password());
        f.leGeneralManualRemoteFolder->setText(ftp.path());
        if (predefined) {
            const bool usesCustomPath = host.usesCustomPath();
            // Cleared first, so that a host without a custom path does not inherit the pieces of
            // the previous one.
            m_customPathPrefix.clear();
            m_customPathSuffix.clear();
            f.leGeneralManualImposedUrl->setValidator(nullptr);
            if (usesCustomPath) {
                f.leGeneralManualImposedUrl->setValidator(patternValidator(host.customPathValidation(), this));
                const QString pattern = host.internetAddressPattern();
                // Splits the address pattern around the typed part, for updatePublicUrl() to join
                // again. In "abc($custom_path)/x" the placeholder starts at 3 and is 14 characters
                // long, so the prefix is "abc" and the suffix, from 17 on, is "/x".
                const qsizetype at = pattern.indexOf(QLatin1String("($custom_path)"));
                if (at > 0) {
                    m_customPathPrefix = pattern.left(at);
                    m_customPathSuffix = pattern.mid(at + QLatin1String("($custom_path)").size());
                }
                f.leGeneralManualImposedUrl->setText(m_settings.internetAddress());
            }
            f.lGeneralManualImposedUrl->setVisible(usesCustomPath);
            f.leGeneralManualImposedUrl->setVisible(usesCustomPath);
        } else {
            f.leGeneralManualImposedUrl->setValidator(nullptr);
            // An own host has no pattern, so the user types the full address; a field with nothing
            // stored begins with the scheme.
            f.leGeneralManualImposedUrl->setText(m_settings.internetAddress().isEmpty() ? QStringLiteral("http://")
                                                                                       : m_settings.internetAddress());
            f.lGeneralManualImposedUrl->show();
            f.leGeneralManualImposedUrl->show();
        }
        f.lPublicUrlInformations->setVisible(m_settings.hasHostCode());
        f.lPublicUrl->setVisible(m_settings.hasHostCode());
    } else {
        f.lPublicUrlInformations->hide();
        f.lPublicUrl->hide();
    }

    f.gbMultisiteEnabled->setChecked(m_settings.isMultisiteEnabled());
    f.cbMultisiteCount->clear();
    for (int i = 1; i <= 10; ++i)
        f.cbMultisiteCount->addItem(QString::number(i));
    const int count = m_settings.siteCount();
    // Turns the number of sites into a list index: 3 sites give 2, and 10 give 9. A count above 10
    // falls back to index 0, that is one site. A count of 0 gives -1, which leaves the list
    // without a selection.
    const int index = count - 1 < 10 ? count - 1 : 0;
    f.cbMultisiteCount->setCurrentIndex(index < 0 ? -1 : index);
    // Called by hand because setting the index does not emit activated. Its change to the path is
    // replaced by the stored path just below, so what lasts is whether the note about several
    // sites is shown.
    onMultisiteCountChanged(index);
    f.leMultisitePath->setValidator(patternValidator(QStringLiteral("[A-Z|a-z|0-9|\\-|.|(|)|_|/]+"), this));
    f.leMultisitePath->setText(m_settings.extendedSitePath().isEmpty() ? QStringLiteral("tamsorel(x)")
                                                                       : m_settings.extendedSitePath());

    // The password field disappears only for a predefined host that turns password entry off; an
    // own host always has it.
    const bool passwordShown = !predefined || host.isPasswordEntryEnabled();
    f.lGeneralManualPassword->setVisible(passwordShown);
    f.leGeneralManualPassword->setVisible(passwordShown);

    // Server, port, passive mode and remote folder are shown only for a custom host. The manual
    // page fills them in other cases too, but they stay out of sight.
    const bool custom = m_settings.isCustomHost();
    for (QWidget *w : {static_cast<QWidget *>(f.lGeneralManualHost), static_cast<QWidget *>(f.leGeneralManualHost),
                       static_cast<QWidget *>(f.label_ftp_port), static_cast<QWidget *>(f.leGeneralManualHostPort),
                       static_cast<QWidget *>(f.cbGeneralManualHostPassive),
                       static_cast<QWidget *>(f.lGeneralManualImposedUrlInformations),
                       static_cast<QWidget *>(f.lGeneralManualRemoteFolder),
                       static_cast<QWidget *>(f.leGeneralManualRemoteFolder),
                       static_cast<QWidget *>(f.pbGeneralManualSearchRemoteFolder)})
        w->setVisible(custom);

    const SqlServerSettings &sql = m_settings.sqlSettings();
    f.leDBHost->setText(sql.host());
    f.leDBPort->setText(sql.port());
    f.leDBDatabase->setText(sql.database());
    f.leDBLogin->setText(sql.login());
    f.leDBPassword->setText(sql.password());
    f.lDBEnableHTAccess->setChecked(sql.hasHtaccessProtection());
    // Enables and shows the whole database page again before the predefined host limits it, as an
    // earlier refresh may have hidden some of it.
    f.leDBHost->setEnabled(true);
    f.leDBPort->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(f.lDBDatabase), static_cast<QWidget *>(f.leDBDatabase),
                       static_cast<QWidget *>(f.lDBLogin), static_cast<QWidget *>(f.leDBLogin),
                       static_cast<QWidget *>(f.lDBPassword), static_cast<QWidget *>(f.leDBPassword),
                       static_cast<QWidget *>(f.lDBEnableHTAccess), static_cast<QWidget *>(f.lDBHelp)})
        w->setVisible(true);
    // Both tabs are taken out first so that a repeated refresh cannot insert them twice. removeTab
    // does not delete the page, so the widgets remain valid and can be inserted again.
    f.twProperties->removeTab(f.twProperties->indexOf(f.wDB));
    f.twProperties->removeTab(f.twProperties->indexOf(f.wMail));
    if (predefined) {
        const SqlDatabaseSettings &offered = host.dynamicPageConfig();
        f.lDBEnableHTAccess->setVisible(offered.isSqlEnabled() && offered.hasHtaccessProtection());
        const bool hasHost = host.hasCustomField(QStringLiteral("sql_host"));
        const bool hasDatabase = host.hasCustomField(QStringLiteral("sql_database"));
        const bool hasLogin = host.hasCustomField(QStringLiteral("sql_login"));
        const bool hasPassword = host.hasCustomField(QStringLiteral("sql_password"));
        // Host and port depend on the same custom field and are merely disabled, while the other
        // fields are hidden if the host does not ask for them.
        f.leDBHost->setEnabled(hasHost);
        f.leDBPort->setEnabled(hasHost);
        f.lDBDatabase->setVisible(hasDatabase);
        f.leDBDatabase->setVisible(hasDatabase);
        f.lDBHelp->setVisible(hasDatabase);
        f.lDBLogin->setVisible(hasLogin);
        f.leDBLogin->setVisible(hasLogin);
        f.lDBPassword->setVisible(hasPassword);
        f.leDBPassword->setVisible(hasPassword);
        // One field to fill in is enough to bring the tab back; if the host asks for none of the
        // four, the tab stays out.
        if (hasHost || hasDatabase || hasLogin || hasPassword)
            f.twProperties->insertTab(m_dbTabIndex, f.wDB, m_dbTabTitle);
    } else {
        f.twProperties->insertTab(m_dbTabIndex, f.wDB, m_dbTabTitle);
    }
    f.gbDBEnabled->setChecked(sql.isEnabled());
    // Comes after the database tab so that the recorded positions fit. If that tab is missing and
    // the index lies past the end, insertTab appends. Member disk accounts get no mail tab.
    if (kind != 1)
        f.twProperties->insertTab(m_mailTabIndex, f.wMail, m_mailTabTitle);

    f.gbMailEnabled->setChecked(m_settings.usesCustomMailFunction());
    const QString storedMail = m_settings.usesCustomMailFunction() ? m_settings.customMailFunction() : QString();
    // A stored function made up of blanks counts as missing, so the editor opens with the default
    // text and not empty.
    f.pteMail->setPlainText(storedMail.trimmed().isEmpty() ? defaultMailFunction() : storedMail);
    const int encoding = f.cb_mail_encoding->findData(m_settings.mailEncoding(), Qt::UserRole,
                                                      Qt::MatchExactly | Qt::MatchCaseSensitive);
    // findData returns -1 for an encoding that is not in the list; the current selection is then
    // kept.
    if (encoding >= 0)
        f.cb_mail_encoding->setCurrentIndex(encoding);
    // The form was shown above so that the dialog could be sized with it. Without a host code it
    // is hidden again here, and the next refresh repeats the sizing.
    f.wCentral->setVisible(m_settings.hasHostCode());
    updatePublicUrl();
}

// Builds the address shown to the user from what is typed at the moment. It returns at once if no
// host is chosen or the manual page is not current, which also covers the signals that refresh()
// sets off while filling the form.
void UIWebSiteProperties::updatePublicUrl()
{
    const UIWebSitePropertiesForm &f = m_form;
    if (!m_settings.hasHostCode() || f.swGeneral->currentWidget() != f.wGeneralManual)
        return;
    // The typed login goes into a separate settings object, so the preview can expand it without
    // this method writing to m_settings.
    PublicationSettings copy = m_settings;
    copy.ftpSettings().setLogin(f.leGeneralManualLogin->text().trimmed());

    // The pattern is expanded first; only then are the typed pieces put in,
    // escaped, so that what the user types shows as text.
    const HostDefinition host = currentHostDefinition();
    QString coloured;
    QString base;
    // The order of the cases matters: local publication wins over the host, then comes a host with
    // a custom path, then other predefined hosts, and last the freely typed address.
    if (isLocalPublication()) {
        base = copy.expand(QDir::cleanPath(m_localPath), &catalogue()).toHtmlEscaped();
    } else if (m_settings.hasPredefinedHost() && host.usesCustomPath()) {
        const QString typed = f.leGeneralManualImposedUrl->text().simplified();
        // An empty entry shows as a red reminder in brackets, a typed one in green, so that the
        // user sees which part of the address is theirs.
        coloured = typed.isEmpty()
                       ? QStringLiteral("<font color=\"#ff0000\">[%1]</font>").arg(tr("please type adress").toHtmlEscaped())
                       : QStringLiteral("<font color=\"#008000\">%1</font>").arg(typed.toHtmlEscaped());
        // Prefix and suffix are expanded apart from the coloured part, so its markup is neither
        // expanded nor escaped. With prefix "abc", suffix "/x" and the entry "a<b", the text is
        // "abc", then "a&lt;b" in green, then "/x".
        base = copy.expand(m_customPathPrefix, &catalogue()).toHtmlEscaped() + coloured
               + copy.expand(m_customPathSuffix, &catalogue()).toHtmlEscaped();
    } else if (m_settings.hasPredefinedHost()) {
        base = copy.expand(host.internetAddressPattern(), &catalogue()).toHtmlEscaped();
    } else {
        base = copy.expand(f.leGeneralManualImposedUrl->text().simplified(), &catalogue()).toHtmlEscaped();
    }
    // Guarantees a slash before the site path is appended; with an empty site path the address
    // simply ends there.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    if (f.gbMultisiteEnabled->isChecked()) {
        QString sub = f.leMultisitePath->text().simplified();
        // Several sites need distinct addresses. With index 2, meaning 3 sites, and the path
        // "blog", the placeholder is appended for the preview, while the field itself is not
        // changed.
        if (f.cbMultisiteCount->currentIndex() + 1 > 1 && !sub.contains(PublicationSettings::indexPlaceholder()))
            sub += PublicationSettings::indexPlaceholder();
        base += copy.expand(sub, &catalogue()).toHtmlEscaped();
        if (!base.endsWith(QLatin1Char('/')))
            base += QLatin1Char('/');
    }
    f.lPublicUrl->setText(QStringLiteral("<b>") + base + QStringLiteral("</b>"));
}

// Keeps the site path in step with the number of sites. Index 0 means one site, so every
// placeholder is removed from the path; from index 1 on, one is appended unless the path already
// has it. A changed text triggers the address preview through textChanged. A negative index,
// meaning no selection, is ignored.
void UIWebSiteProperties::onMultisiteCountChanged(int index)
{
    if (index < 0)
        return;
    QString path = m_form.leMultisitePath->text();
    const QString x = PublicationSettings::indexPlaceholder();
    if (index == 0) {
        if (path.contains(x))
            m_form.leMultisitePath->setText(path.remove(x));
        m_form.label_multisite_more_than_one_site->hide();
    } else {
        if (!path.contains(x))
            m_form.leMultisitePath->setText(path + x);
        m_form.label_multisite_more_than_one_site->show();
    }
}

void UIWebSiteProperties::chooseHost()
{
    UIChooseHost chooser(parentWidget(), m_settings.hostCode(), m_catalogue);
    const int result = ModalSeam::exec(&chooser, QStringLiteral("UIChooseHost"));
    if (result != QDialog::Accepted) {
        // Cancelling the choice while no host is set closes this dialog too, as there is nothing
        // to edit; with a host set, the form simply stays as it is.
        if (!m_settings.hasHostCode())
            reject();
        return;
    }
    const QString code = chooser.selectedHostCode();
    // Picking the same host again must not reach the reset below, which would throw away its
    // settings.
    if (code.isEmpty() || code == m_settings.hostCode())
        return;
    // Asked only when a host is being replaced, because its settings are about to be lost; No is
    // the default button.
    if (m_settings.hasHostCode()) {
        const int answer = StylizedMessageBox::showInfo(parentWidget(), windowTitle(),
                                                        tr("are you sure you want to change hosting ?"), QString(),
                                                        QString(), QDialogButtonBox::Yes | QDialogButtonBox::No,
                                                        QDialogButtonBox::No);
        if (answer != QDialogButtonBox::Yes)
            return;
    }
    // Starts from fresh settings that hold just the new host code, so the login, database and mail
    // values of the old host do not carry over. refresh() then overwrites the fields as well.
    m_settings = PublicationSettings();
    m_settings.setHostCode(code);
    refresh();
}

void UIWebSiteProperties::infosReceived(const VFSInformations &infos)
{
    UIWebSitePropertiesForm &f = m_form;
    if (!infos.HaveDisk) {
        f.lDotMacLoadingInformations->setText(tr("This .MobileMe account seem to not have iDisk capability."));
        return;
    }
    f.liDiskUserName->setText(infos.UserName);
    // Negative sizes are raised to 0 before the cast, since -1 as quint64 would become
    // 18446744073709551615 and spoil the gauge.
    f.giDiskSpace->setMax(quint64(qMax<qint64>(0, infos.DiskSpace)));
    f.giDiskSpace->setValue(quint64(qMax<qint64>(0, infos.UsedDiskSpace)));
    f.lUsed->setText(FileSystemUtil::sizeToString(infos.UsedDiskSpace));
    f.lCapacity->setText(FileSystemUtil::sizeToString(infos.DiskSpace));
    f.lDaysLeft->setText(QString::number(infos.DaysLeft));
    // The status tip doubles as storage for the link, which buyMoreSpace() reads back; without a
    // link the button stays disabled.
    f.pbBuyMoreSpace->setStatusTip(infos.BuyMoreSpaceLink);
    f.pbBuyMoreSpace->setEnabled(!infos.BuyMoreSpaceLink.isEmpty());
}

void UIWebSiteProperties::commandFinished(const QString &command, bool success)
{
    // A successful connection is only the first step, so the loading animation keeps running while
    // the information is fetched.
    if (success && command == QLatin1String("connect")) {
        if (m_diskWorker)
            m_diskWorker->getInformations();
        return;
    }
    // Other successful commands are ignored. Past this point the loading is over: either the
    // information has come in, or some command has failed.
    if (success && command != QLatin1String("getInformations"))
        return;
    m_form.lDotMacLoading->hide();
    m_form.lDotMacLoadingInformations->clear();
    // Set after the clear above, otherwise the error text would be wiped out.
    if (!success)
        m_form.lDotMacLoadingInformations->setText(
            tr("An error occur while trying to get your .MobileMe informations :\n%1")
                .arg(m_diskWorker ? m_diskWorker->errorString() : QString()));
}

void UIWebSiteProperties::showHelp()
{
    // The page is recognised by its widget and not by its index, because indexes shift as
    // refresh() removes and inserts tabs. A page without a topic opens nothing.
    QWidget *tab = m_form.twProperties->currentWidget();
    QString topic;
    if (tab == m_form.wGeneral)
        topic = m_settings.hasPredefinedHost() ? HelpTopics::predefinedHost() : HelpTopics::ownHostSettings();
    else if (tab == m_form.wMultisite)
        topic = HelpTopics::multisite();
    else if (tab == m_form.wDB)
        topic = HelpTopics::database();
    else if (tab == m_form.wMail)
        topic = HelpTopics::mail();
    if (!topic.isEmpty())
        Help::showTopic(topic);
}

void UIWebSiteProperties::hostHelpClicked(const QString &link)
{
    // The label holds a single link, so its target carries no information.
    Q_UNUSED(link);
    aboutHost();
}

void UIWebSiteProperties::aboutHost()
{
    // The host code itself serves as the name of the help topic.
    Help::showTopic(m_settings.hostCode());
}

void UIWebSiteProperties::buyMoreSpace()
{
    QvBrowserLauncher::open(m_form.pbBuyMoreSpace->statusTip(), true);
}

void UIWebSiteProperties::affiliate()
{
    // refresh() stored the status text of the invalid account in this tip when it chose the
    // affiliate page, so the tip is set by the time the button can be seen.
    QvBrowserLauncher::open(m_form.pbAffiliate->statusTip(), true);
}

void UIWebSiteProperties::setTextButton(const QString &text)
{
    m_form.pbGeneralManualConnectionTest->setText(text);
}

#include "moc_UIWebSiteProperties.cpp"
