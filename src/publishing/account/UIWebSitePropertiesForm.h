/*
 * Gathers pointers to the widgets of a hosting account dialog in one plain struct, without
 * behaviour of its own. Every pointer starts as null and means something only once the code that
 * builds the dialog has assigned it. The widget classes are merely forward declared, which is
 * enough for pointers; code that calls a widget must include that widget's own header. The blank
 * lines part the members into the frame around the tabs, the groups of settings, and the texts and
 * buttons at the bottom.
 */
#pragma once

// The widgets of the hosting account dialog, by their form names, so that the
// dialog's code and its tests reach them the same way.

class DetailledView;
class Gauge;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QWidget;

// There is no destructor, so the struct deletes no widget, and a copy points at the same widgets.
// A pointer is not reset when its widget is deleted elsewhere.
struct UIWebSitePropertiesForm
{
    QFrame *wCentral = nullptr;
    QLabel *lWebSpaceName = nullptr;
    QLineEdit *leWebSpaceName = nullptr;
    QLabel *lCurrentHost = nullptr;
    QLabel *lHostName = nullptr;
    QPushButton *pbChooseHost = nullptr;
    QTabWidget *twProperties = nullptr;

    QWidget *wGeneral = nullptr;
    QLabel *lGeneralLogo = nullptr;
    QLabel *lGeneralInformations = nullptr;
    QLabel *lGeneralSmallInformations = nullptr;
    // A QStackedWidget shows one page at a time, so a widget inside it can exist and hold a value
    // while it is hidden.
    QStackedWidget *swGeneral = nullptr;
    QWidget *wGeneralManual = nullptr;
    QLabel *lGeneralManualHost = nullptr;
    QLineEdit *leGeneralManualHost = nullptr;
    QLabel *label_ftp_port = nullptr;
    QLineEdit *leGeneralManualHostPort = nullptr;
    QCheckBox *cbGeneralManualHostPassive = nullptr;
    QLabel *lGeneralManualLogin = nullptr;
    QLineEdit *leGeneralManualLogin = nullptr;
    QLabel *lGeneralManualPassword = nullptr;
    QLineEdit *leGeneralManualPassword = nullptr;
    QPushButton *pbGeneralManualConnectionTest = nullptr;
    QLabel *lGeneralManualConnectionTest = nullptr;
    QLabel *lGeneralManualImposedUrl = nullptr;
    QLineEdit *leGeneralManualImposedUrl = nullptr;
    QLabel *lGeneralManualImposedUrlInformations = nullptr;
    QLabel *lGeneralManualRemoteFolder = nullptr;
    QLineEdit *leGeneralManualRemoteFolder = nullptr;
    QPushButton *pbGeneralManualSearchRemoteFolder = nullptr;
    QWidget *wGeneralDotMac = nullptr;
    QLabel *lDotMacLoading = nullptr;
    QLabel *lDotMacLoadingInformations = nullptr;
    QLabel *liDiskUserName = nullptr;
    Gauge *giDiskSpace = nullptr;
    QLabel *lUsed = nullptr;
    QLabel *lCapacity = nullptr;
    QLabel *lDaysLeft = nullptr;
    QPushButton *pbBuyMoreSpace = nullptr;
    QWidget *wGeneralAffiliate = nullptr;
    QPushButton *pbAffiliate = nullptr;

    QWidget *wMultisite = nullptr;
    QGroupBox *gbMultisiteEnabled = nullptr;
    QComboBox *cbMultisiteCount = nullptr;
    QLineEdit *leMultisitePath = nullptr;
    QLabel *label_multisite_more_than_one_site = nullptr;

    QWidget *wDB = nullptr;
    QGroupBox *gbDBEnabled = nullptr;
    QLineEdit *leDBHost = nullptr;
    QLineEdit *leDBPort = nullptr;
    QLabel *lDBDatabase = nullptr;
    QLineEdit *leDBDatabase = nullptr;
    QLabel *lDBLogin = nullptr;
    QLineEdit *leDBLogin = nullptr;
    QLabel *lDBPassword = nullptr;
    QLineEdit *leDBPassword = nullptr;
    QLabel *lDBHelp = nullptr;
    // A check box, in spite of the "l" that labels carry here.
    QCheckBox *lDBEnableHTAccess = nullptr;

    QWidget *wMail = nullptr;
    QGroupBox *gbMailEnabled = nullptr;
    QPlainTextEdit *pteMail = nullptr;
    QComboBox *cb_mail_encoding = nullptr;

    QLabel *lPublicUrlInformations = nullptr;
    QPushButton *pbAdvanced = nullptr;
    QLabel *lPublicUrl = nullptr;
    QDialogButtonBox *dbbButtons = nullptr;
};
