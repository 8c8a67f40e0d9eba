/*
 * Builds the widget tree of the hosting account dialog in code: the rows for account name and
 * host, four tabs, the public address and the buttons. buildForm creates each part from top to
 * bottom and keeps the widgets needed later as plain pointers in m_form, which the checks and
 * slots read; it must therefore run before any of them. The small helpers name a widget, style a
 * label and lay out the head of a tab. No signal is connected and no account value is filled in
 * here, so lists, fields and several labels start empty.
 */
#include "publishing/account/UIWebSiteProperties.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"

#include "widgets/misc/Gauge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sizes are in pixels; label() passes these styles through followSystemFont before they are set.
const QString fieldStyle = QStringLiteral("*{font-size:13px}");
const QString noteStyle = QStringLiteral("*{font-size:11px}");
const QString titleStyle = QStringLiteral("*{font-size:13px;font-weight:bold}");

// Returns the pointer with its own type, so that a widget can be created, named and assigned in
// one expression. Object names are what findChild and the "#name" selectors of style sheets look
// for.
template<typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Creates a label as a child of parent, which then owns it. Wrapping is off unless asked for: the
// long notes ask for it, since an unwrapped text would force its full width on the dialog.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QString &style, bool wrap = false)
{
    auto *widget = named(new QLabel(text, parent), name);
    widget->setStyleSheet(followSystemFont(style));
    widget->setWordWrap(wrap);
    return widget;
}

// Logo on the left, title and note beside it: the head of every tab.
QGridLayout *tabHeader(QWidget *tab, QLabel *logo, QLabel *title, QLabel *note)
{
    // The grid has no parent yet. The caller hands it to the tab's layout with addLayout, which
    // takes it over.
    auto *grid = new QGridLayout;
    logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The logo spans both rows, beside title and note.
    grid->addWidget(logo, 0, 0, 2, 1);
    grid->addWidget(title, 0, 1);
    grid->addWidget(note, 1, 1);
    // Column 1 takes the spare width, so the texts widen with the dialog and the logo column does
    // not.
    grid->setColumnStretch(1, 1);
    Q_UNUSED(tab);
    return grid;
}

} // namespace

// The widgets are owned by Qt's parent chain and m_form only points at them. Some pages are
// created without a parent and get one when they are added to their stack or tab widget, so each
// such page must really be added. The order of the addTab calls matters as well, because the class
// keeps tab positions as numbers.
void UIWebSiteProperties::buildForm()
{
    UIWebSitePropertiesForm &f = m_form;
    setObjectName(QStringLiteral("UIWebSiteProperties"));
    setWindowTitle(tr("Web space properties"));
    resize(749, 583);
    auto *outer = new QVBoxLayout(this);
    f.wCentral = named(new QFrame(this), "wCentral");
    outer->addWidget(f.wCentral);
    // The outer layout holds just the frame and, at the end, the button box; everything else goes
    // into this inner layout.
    auto *layout = new QVBoxLayout(f.wCentral);

    auto *account = new QHBoxLayout;
    f.lWebSpaceName = label(f.wCentral, "lWebSpaceName", tr("Tamsorel Web space name :"), fieldStyle);
    f.leWebSpaceName = named(new QLineEdit(f.wCentral), "leWebSpaceName");
    f.leWebSpaceName->setMaximumWidth(220);
    account->addWidget(f.lWebSpaceName);
    account->addWidget(f.leWebSpaceName);
    // The stretch takes the spare width and keeps label and field together on the left.
    account->addStretch();
    layout->addLayout(account);

    auto *hostRow = new QHBoxLayout;
    f.lCurrentHost = label(f.wCentral, "lCurrentHost", tr("Current host :"), fieldStyle);
    f.lHostName = label(f.wCentral, "lHostName", QString(),
                        QStringLiteral("*{font-size:13px;font-weight:bold;text-decoration: none}"));
    f.lHostName->setMargin(3);
    f.lHostName->setIndent(3);
    f.lHostName->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                         | Qt::LinksAccessibleByKeyboard);
    // A clicked link is not opened in the browser by the label itself but reported through its
    // linkActivated signal, so the program can decide what to do with it.
    f.lHostName->setOpenExternalLinks(false);
    f.pbChooseHost = named(new QPushButton(tr("Choose a new host"), f.wCentral), "pbChooseHost");
    f.pbChooseHost->setMinimumWidth(200);
    hostRow->addWidget(f.lCurrentHost);
    // The stretch factor gives the host name the spare width and pushes the button to the right
    // edge.
    hostRow->addWidget(f.lHostName, 1);
    hostRow->addWidget(f.pbChooseHost);
    layout->addLayout(hostRow);

    f.twProperties = named(new QTabWidget(f.wCentral), "twProperties");
    // The tabs get the spare height; the rows above and below keep theirs.
    layout->addWidget(f.twProperties, 1);

    // General
    f.wGeneral = named(new QWidget, "wGeneral");
    // The page has no parent until addTab takes it over at the end of this section.
    auto *general = new QVBoxLayout(f.wGeneral);
    f.lGeneralLogo = named(new QLabel(f.wGeneral), "lGeneralLogo");
    setScaledPixmap(f.lGeneralLogo, QStringLiteral(":/mod_users_management/general.png"));
    f.lGeneralInformations = label(f.wGeneral, "lGeneralInformations",
                                   tr("Write here your personnal informations so you can publish your site in your Web space."),
                                   titleStyle, true);
    f.lGeneralSmallInformations = label(f.wGeneral, "lGeneralSmallInformations",
                                        tr("If you don't own identifiers, activate a Web space or contact your Web space provider."),
                                        noteStyle, true);
    general->addLayout(tabHeader(f.wGeneral, f.lGeneralLogo, f.lGeneralInformations, f.lGeneralSmallInformations));
    f.swGeneral = named(new QStackedWidget(f.wGeneral), "swGeneral");
    // The result of scrolledWhenShort goes into the layout, while f.swGeneral keeps pointing at
    // the stack itself. Pages of the stack are not pages of the tab widget, which is why
    // checkNotEmpty opens the General tab separately.
    general->addWidget(scrolledWhenShort(f.swGeneral), 1);

    f.wGeneralManual = named(new QWidget, "wGeneralManual");
    // The grid has four columns: captions, fields, and two narrow ones that hold the port and,
    // further down, the buttons.
    auto *manual = new QGridLayout(f.wGeneralManual);
    f.lGeneralManualHost = label(f.wGeneralManual, "lGeneralManualHost", tr("Host (FTP server) :"), fieldStyle);
    // The parent must be the page itself: checkNotEmpty looks up the field's direct parent in
    // swGeneral to bring the right page forward. With a box in between, the lookup would find
    // nothing and the page would not be switched.
    f.leGeneralManualHost = named(new QLineEdit(f.wGeneralManual), "leGeneralManualHost");
    f.label_ftp_port = label(f.wGeneralManual, "label_ftp_port", tr("Port"), fieldStyle);
    // No validator is set, so the field accepts any text; storeSettings replaces an unusable port
    // with 21.
    f.leGeneralManualHostPort = named(new QLineEdit(f.wGeneralManual), "leGeneralManualHostPort");
    f.leGeneralManualHostPort->setMaximumWidth(50);
    f.cbGeneralManualHostPassive = named(new QCheckBox(tr("Passive Mode"), f.wGeneralManual), "cbGeneralManualHostPassive");
    f.lGeneralManualLogin = label(f.wGeneralManual, "lGeneralManualLogin", tr("Login :"), fieldStyle);
    f.leGeneralManualLogin = named(new QLineEdit(f.wGeneralManual), "leGeneralManualLogin");
    f.lGeneralManualPassword = label(f.wGeneralManual, "lGeneralManualPassword", tr("Password :"), fieldStyle);
    f.leGeneralManualPassword = named(new QLineEdit(f.wGeneralManual), "leGeneralManualPassword");
    f.leGeneralManualPassword->setEchoMode(QLineEdit::Password);
    f.pbGeneralManualConnectionTest = named(new QPushButton(tr("Test Connection"), f.wGeneralManual),
                                            "pbGeneralManualConnectionTest");
    // Being checkable, the button shows whether a test is wanted: testConnection receives its
    // state, starts or stops the test accordingly and releases the button when the form is
    // refused.
    f.pbGeneralManualConnectionTest->setCheckable(true);
    f.lGeneralManualConnectionTest = label(f.wGeneralManual, "lGeneralManualConnectionTest",
                                           tr("You can test your Web space access via Tamsorel using the \"Test Connection\" button."),
                                           noteStyle, true);
    // With a fixed width and wrapping on, a longer text grows downwards instead of taking width
    // from the fields beside it.
    f.lGeneralManualConnectionTest->setFixedWidth(157);
    f.lGeneralManualImposedUrl = label(f.wGeneralManual, "lGeneralManualImposedUrl", tr("Imposed Url :"), fieldStyle);
    f.leGeneralManualImposedUrl = named(new QLineEdit(f.wGeneralManual), "leGeneralManualImposedUrl");
    f.lGeneralManualImposedUrlInformations = label(f.wGeneralManual, "lGeneralManualImposedUrlInformations",
                                                   tr("Your site will be visible to this Internet address. This address is imposed by your provider."),
                                                   noteStyle, true);
    f.lGeneralManualRemoteFolder = label(f.wGeneralManual, "lGeneralManualRemoteFolder", tr("Remote FTP Folder :"), fieldStyle);
    f.leGeneralManualRemoteFolder = named(new QLineEdit(f.wGeneralManual), "leGeneralManualRemoteFolder");
    f.pbGeneralManualSearchRemoteFolder = named(new QPushButton(tr("Search a remote folder"), f.wGeneralManual),
                                                "pbGeneralManualSearchRemoteFolder");
    manual->addWidget(f.lGeneralManualHost, 0, 0);
    manual->addWidget(f.leGeneralManualHost, 0, 1);
    manual->addWidget(f.label_ftp_port, 0, 2);
    manual->addWidget(f.leGeneralManualHostPort, 0, 3);
    manual->addWidget(f.cbGeneralManualHostPassive, 1, 1);
    manual->addWidget(f.lGeneralManualLogin, 2, 0);
    manual->addWidget(f.leGeneralManualLogin, 2, 1);
    // Row 2, columns 2 and 3: the button is as wide as port caption and port field together.
    manual->addWidget(f.pbGeneralManualConnectionTest, 2, 2, 1, 2);
    manual->addWidget(f.lGeneralManualPassword, 3, 0);
    manual->addWidget(f.leGeneralManualPassword, 3, 1);
    // Starts in row 3 and covers three rows and two columns, so the text can grow beside the
    // password, the address and the address note, down to row 5. The search button follows in row
    // 6; a widget added in between would overlap.
    manual->addWidget(f.lGeneralManualConnectionTest, 3, 2, 3, 2);
    manual->addWidget(f.lGeneralManualImposedUrl, 4, 0);
    manual->addWidget(f.leGeneralManualImposedUrl, 4, 1);
    manual->addWidget(f.lGeneralManualImposedUrlInformations, 5, 1);
    manual->addWidget(f.lGeneralManualRemoteFolder, 6, 0);
    manual->addWidget(f.leGeneralManualRemoteFolder, 6, 1);
    manual->addWidget(f.pbGeneralManualSearchRemoteFolder, 6, 2, 1, 2);
    // Row 7 is empty and takes the spare height, which keeps the rows above it close together at
    // the top.
    manual->setRowStretch(7, 1);
    // The first page added to an empty stack becomes its current one, so this page is in front
    // until another is chosen. storeSettings compares the current page with this one to decide
    // whether to read the connection fields.
    f.swGeneral->addWidget(f.wGeneralManual);

    f.wGeneralDotMac = named(new QWidget, "wGeneralDotMac");
    // The value labels and the gauge get no content here. Captions that are not needed later are
    // not kept in m_form; the page owns them.
    auto *disk = new QGridLayout(f.wGeneralDotMac);
    f.lDotMacLoading = named(new QLabel(f.wGeneralDotMac), "lDotMacLoading");
    f.lDotMacLoadingInformations = label(f.wGeneralDotMac, "lDotMacLoadingInformations",
                                         tr("Retreiving your .Mac informations..."), noteStyle, true);
    const QString boldNote = followSystemFont(QStringLiteral("*{font-size:11px;font-weight:bold}"));
    auto *storage = label(f.wGeneralDotMac, "liDiskStorage", tr("iDisk Storage :"), boldNote);
    f.liDiskUserName = label(f.wGeneralDotMac, "liDiskUserName", QString(), boldNote);
    f.giDiskSpace = named(new Gauge(f.wGeneralDotMac), "giDiskSpace");
    f.lUsed = named(new QLabel(f.wGeneralDotMac), "lUsed");
    f.lCapacity = named(new QLabel(f.wGeneralDotMac), "lCapacity");
    f.lDaysLeft = named(new QLabel(f.wGeneralDotMac), "lDaysLeft");
    f.pbBuyMoreSpace = named(new QPushButton(tr("Buy more..."), f.wGeneralDotMac), "pbBuyMoreSpace");
    disk->addWidget(f.lDotMacLoading, 0, 0);
    disk->addWidget(f.lDotMacLoadingInformations, 0, 1, 1, 2);
    disk->addWidget(storage, 1, 0);
    disk->addWidget(f.liDiskUserName, 1, 1);
    // The gauge spans all three columns of this page.
    disk->addWidget(f.giDiskSpace, 2, 0, 1, 3);
    disk->addWidget(label(f.wGeneralDotMac, "lUsedInformations", tr("Used :"), noteStyle), 3, 0);
    disk->addWidget(f.lUsed, 3, 1);
    disk->addWidget(label(f.wGeneralDotMac, "lCapacityInformations", tr("Capacity :"), noteStyle), 4, 0);
    disk->addWidget(f.lCapacity, 4, 1);
    disk->addWidget(label(f.wGeneralDotMac, "lDaysLeftInformations", tr("Days Left :"), noteStyle), 5, 0);
    disk->addWidget(f.lDaysLeft, 5, 1);
    disk->addWidget(f.pbBuyMoreSpace, 6, 2);
    f.swGeneral->addWidget(f.wGeneralDotMac);

    f.wGeneralAffiliate = named(new QWidget, "wGeneralAffiliate");
    auto *affiliate = new QVBoxLayout(f.wGeneralAffiliate);
    affiliate->addWidget(label(f.wGeneralAffiliate, "AffiliateInformations",
                               tr("This is the affiliate information put a global message there to explain what is the affiliate case."),
                               noteStyle, true));
    f.pbAffiliate = named(new QPushButton(tr("Affiliate..."), f.wGeneralAffiliate), "pbAffiliate");
    affiliate->addWidget(f.pbAffiliate);
    affiliate->addStretch();
    f.swGeneral->addWidget(f.wGeneralAffiliate);
    // First tab, position 0. From here on the tab widget owns wGeneral and everything in it.
    f.twProperties->addTab(f.wGeneral, tr("General"));

    // Multisite
    f.wMultisite = named(new QWidget, "wMultisite");
    auto *multisite = new QVBoxLayout(f.wMultisite);
    auto *siteLogo = named(new QLabel(f.wMultisite), "lSiteManagementLogo");
    setScaledPixmap(siteLogo, QStringLiteral(":/mod_users_management/multisite.png"));
    // tabHeader expects a note, so this tab passes an empty label; its real note stands below the
    // group box.
    multisite->addLayout(tabHeader(f.wMultisite, siteLogo,
                                   label(f.wMultisite, "lSiteManagementInformations",
                                         tr("Define here adress of your site by typing subfolder name"), titleStyle, true),
                                   new QLabel(f.wMultisite)));
    f.gbMultisiteEnabled = named(new QGroupBox(tr("Enable subfolders / multisite"), f.wMultisite), "gbMultisiteEnabled");
    // A checkable group box starts checked, and unchecking it disables its children without
    // clearing them. storeSettings reads this state and demands a sub-folder name only while it is
    // checked.
    f.gbMultisiteEnabled->setCheckable(true);
    auto *sites = new QGridLayout(f.gbMultisiteEnabled);
    sites->addWidget(label(f.gbMultisiteEnabled, "lMultisiteCount", tr("Web site count :"), fieldStyle), 0, 0);
    // Empty at this point. Whoever fills it must begin with one site and go up without gaps,
    // because storeSettings takes the index plus one as the count, not the text.
    f.cbMultisiteCount = named(new QComboBox(f.gbMultisiteEnabled), "cbMultisiteCount");
    f.cbMultisiteCount->setMaximumWidth(80);
    sites->addWidget(f.cbMultisiteCount, 0, 1);
    sites->addWidget(label(f.gbMultisiteEnabled, "lMultisitePath", tr("Sub folder name :"), fieldStyle), 1, 0);
    f.leMultisitePath = named(new QLineEdit(f.gbMultisiteEnabled), "leMultisitePath");
    f.leMultisitePath->setMaxLength(40);
    sites->addWidget(f.leMultisitePath, 1, 1);
    // The two sentences are translated separately and joined by a line break, so a change to one
    // leaves the translation of the other valid.
    f.label_multisite_more_than_one_site = label(
        f.gbMultisiteEnabled, "label_multisite_more_than_one_site",
        tr("The sequence (x) will be replaced by a number matching your site") + QLatin1Char('\n')
            + tr("This sequence is mandatory if you put more than one website on this web space"),
        noteStyle, true);
    sites->addWidget(f.label_multisite_more_than_one_site, 2, 0, 1, 2);
    multisite->addWidget(f.gbMultisiteEnabled);
    multisite->addWidget(label(f.wMultisite, "lSiteManagementSmallInformations",
                               tr("You can create up to 10 sites on a same Web space."), noteStyle, true));
    multisite->addStretch();
    // Second tab, position 1.
    f.twProperties->addTab(f.wMultisite, tr("Multisite Management"));

    // Database
    f.wDB = named(new QWidget, "wDB");
    auto *db = new QVBoxLayout(f.wDB);
    auto *dbLogo = named(new QLabel(f.wDB), "lDBLogo");
    setScaledPixmap(dbLogo, QStringLiteral(":/mod_users_management/database.png"));
    db->addLayout(tabHeader(f.wDB, dbLogo, label(f.wDB, "lDBInformations", tr("Manage your Web space database."), titleStyle, true),
                            label(f.wDB, "lDBSmallInformations",
                                  tr("The database aviability on some providers allow to benefits advanced services (Blogs, etc.)"),
                                  noteStyle, true)));
    f.gbDBEnabled = named(new QGroupBox(tr("Enable SQL"), f.wDB), "gbDBEnabled");
    // As with the sub-folders, the check mark is the setting itself: storeSettings copies it as
    // the enabled state of the database.
    f.gbDBEnabled->setCheckable(true);
    auto *sql = new QGridLayout(f.gbDBEnabled);
    sql->addWidget(label(f.gbDBEnabled, "lDBHost", tr("SQL Host :"), fieldStyle), 0, 0);
    f.leDBHost = named(new QLineEdit(f.gbDBEnabled), "leDBHost");
    sql->addWidget(f.leDBHost, 0, 1);
    sql->addWidget(label(f.gbDBEnabled, "label", tr("Port"), fieldStyle), 0, 2);
    // Free text again: storeSettings keeps the port if it is a number and otherwise stores it as
    // empty.
    f.leDBPort = named(new QLineEdit(f.gbDBEnabled), "leDBPort");
    f.leDBPort->setMaximumWidth(70);
    sql->addWidget(f.leDBPort, 0, 3);
    f.lDBDatabase = label(f.gbDBEnabled, "lDBDatabase", tr("SQL Database :"), fieldStyle);
    f.leDBDatabase = named(new QLineEdit(f.gbDBEnabled), "leDBDatabase");
    f.lDBLogin = label(f.gbDBEnabled, "lDBLogin", tr("SQL Login :"), fieldStyle);
    f.leDBLogin = named(new QLineEdit(f.gbDBEnabled), "leDBLogin");
    f.lDBPassword = label(f.gbDBEnabled, "lDBPassword", tr("SQL Password :"), fieldStyle);
    f.leDBPassword = named(new QLineEdit(f.gbDBEnabled), "leDBPassword");
    f.leDBPassword->setEchoMode(QLineEdit::Password);
    // Created without text; it covers the full width of the grid below the fields.
    f.lDBHelp = label(f.gbDBEnabled, "lDBHelp", QString(), noteStyle, true);
    f.lDBEnableHTAccess = named(new QCheckBox(tr("Protect the SQL scripts with a htaccess file."), f.gbDBEnabled),
                                "lDBEnableHTAccess");
    // Row 0 is divided into host and port. The fields from here on span columns 1 to 3, so they
    // end where the port field ends.
    sql->addWidget(f.lDBDatabase, 1, 0);
    sql->addWidget(f.leDBDatabase, 1, 1, 1, 3);
    sql->addWidget(f.lDBLogin, 2, 0);
    sql->addWidget(f.leDBLogin, 2, 1, 1, 3);
    sql->addWidget(f.lDBPassword, 3, 0);
    sql->addWidget(f.leDBPassword, 3, 1, 1, 3);
    sql->addWidget(f.lDBHelp, 4, 0, 1, 4);
    sql->addWidget(f.lDBEnableHTAccess, 5, 0, 1, 4);
    // As with the stack, the wrapped group box goes into the layout and the pointer in f still
    // means the box. The head of the tab stays outside the wrapping.
    db->addWidget(scrolledWhenShort(f.gbDBEnabled), 1);
    // Third tab, position 2, the starting value of m_dbTabIndex in the class. A tab inserted
    // before this one would need that number changed too.
    f.twProperties->addTab(f.wDB, tr("Database"));

    // Mail
    f.wMail = named(new QWidget, "wMail");
    auto *mail = new QVBoxLayout(f.wMail);
    auto *mailLogo = named(new QLabel(f.wMail), "lMailLogo");
    // Set directly at the picture's own size, unlike the logos of the other tabs, which go through
    // setScaledPixmap.
    mailLogo->setPixmap(QPixmap(QStringLiteral(":/icones_components/TmsrlDataHtml.png")));
    mail->addLayout(tabHeader(f.wMail, mailLogo, label(f.wMail, "lMailInformations", tr("Manage your Web mail properties."), titleStyle, true),
                              label(f.wMail, "lMailSmallInformations",
                                    tr("The mail function on your hoster can be unavailable, we offer you to create your own mail function.")
                                        + QLatin1Char('\n') + tr("It's used by the contact form and the E-Market object."),
                                    noteStyle, true)));
    f.gbMailEnabled = named(new QGroupBox(tr("Enable custom mail function"), f.wMail), "gbMailEnabled");
    // While this box is checked, storeSettings refuses an empty text below it.
    f.gbMailEnabled->setCheckable(true);
    auto *mailBox = new QVBoxLayout(f.gbMailEnabled);
    f.pteMail = named(new QPlainTextEdit(f.gbMailEnabled), "pteMail");
    // In pixels, narrower than Qt's default of 80, so that indented code takes less width.
    f.pteMail->setTabStopDistance(30);
    mailBox->addWidget(f.pteMail);
    mail->addWidget(f.gbMailEnabled, 1);
    auto *encoding = new QHBoxLayout;
    encoding->addWidget(label(f.wMail, "label_2", tr("Mail encoding"), fieldStyle));
    encoding->addWidget(label(f.wMail, "label_3", QStringLiteral(":"), fieldStyle));
    // Stands outside the group box, so the encoding can be chosen even when the custom function is
    // off. Entries added later need their encoding as item data: storeSettings stores currentData,
    // and an entry with just a text would give an empty string.
    f.cb_mail_encoding = named(new QComboBox(f.wMail), "cb_mail_encoding");
    encoding->addWidget(f.cb_mail_encoding);
    encoding->addStretch();
    mail->addLayout(encoding);
    // Fourth tab, position 3, which m_mailTabIndex starts with; it has to stay behind the Database
    // tab.
    f.twProperties->addTab(f.wMail, tr("Mail"));

    // Belongs to the frame and not to a tab, so the public address and the Advanced button stay in
    // view whichever tab is open.
    auto *address = new QHBoxLayout;
    f.lPublicUrlInformations = label(f.wCentral, "lPublicUrlInformations", tr("Public Internet Address :"), fieldStyle);
    f.pbAdvanced = named(new QPushButton(tr("Advanced"), f.wCentral), "pbAdvanced");
    address->addWidget(f.lPublicUrlInformations);
    address->addStretch();
    address->addWidget(f.pbAdvanced);
    layout->addLayout(address);
    f.lPublicUrl = named(new QLabel(f.wCentral), "lPublicUrl");
    // The text is read as HTML in every case instead of being guessed from its content. Code that
    // sets this label has to escape plain text, or a "<" or "&" in it would be taken as markup.
    f.lPublicUrl->setTextFormat(Qt::RichText);
    layout->addWidget(f.lPublicUrl);

    // A child of the dialog, below the frame. The box arranges its buttons in the order usual on
    // the platform, so code should ask for them by their role or standard button and not by
    // position.
    f.dbbButtons = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this),
                         "dbbButtons");
    outer->addWidget(f.dbbButtons);
}
