/*
 * Builds the widgets of the backup dialog in code: a heading, one group for backup and one for
 * restore, a state line, the log, the progress bar and the buttons. Both groups are built; the
 * dialog hides the one its mode does not use. Widgets are named as they are created, because the
 * closing connectSlotsByName() call finds the dialog's slots through these names.
 */
#include "filecopy/backup/UIBackupManagerForm.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QPixmap>

namespace {

// The texts of this file and the catalogue context they are kept under.
struct BackupFormTexts
{
    Q_DECLARE_TR_FUNCTIONS(UIBackupManager)
};

// Returns the widget it names, so that creating, naming and storing fit in one expression.
template<typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

void Ui_UIBackupManager::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("UIBackupManager"));
    dialog->resize(535, 516);
    dialog->setWindowTitle(BackupFormTexts::tr("Backup Manager"));
    vboxLayout = new QVBoxLayout(dialog);

    gridLayout = new QGridLayout;
    lLogo = named(new QLabel(dialog), "lLogo");
    lLogo->setPixmap(QPixmap(QStringLiteral(":/mod_backup/disk.png")));
    lLogo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // The logo spans two rows, beside the heading and the smaller text below it.
    gridLayout->addWidget(lLogo, 0, 0, 2, 1);
    lInformations = named(new QLabel(BackupFormTexts::tr("Backup wizard."), dialog), "lInformations");
    lInformations->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:13px;font-weight:bold}")));
    lInformations->setWordWrap(true);
    gridLayout->addWidget(lInformations, 0, 1);
    lSmallInformations = named(
        new QLabel(BackupFormTexts::tr("This wizard allow you to save/restore your files in case of fails."), dialog),
        "lSmallInformations");
    lSmallInformations->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    lSmallInformations->setWordWrap(true);
    gridLayout->addWidget(lSmallInformations, 1, 1);
    vboxLayout->addLayout(gridLayout);

    // Builds one row of label, field and button and stores the three widgets in the members passed
    // by reference. The grid belongs to a group box, so adding the widgets makes them its
    // children, and hiding the group hides its rows.
    auto row = [dialog](QGridLayout *grid, int r, QLabel *&label, const char *labelName, const QString &text,
                        QLineEdit *&edit, const char *editName, QToolButton *&tool, const char *toolName) {
        label = named(new QLabel(text, dialog), labelName);
        edit = named(new QLineEdit(dialog), editName);
        tool = named(new QToolButton(dialog), toolName);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        grid->addWidget(tool, r, 2);
    };
    gbZip = named(new QGroupBox(BackupFormTexts::tr("Backup"), dialog), "gbZip");
    auto *gridLayout1 = new QGridLayout(gbZip);
    row(gridLayout1, 0, lZipFolder, "lZipFolder", BackupFormTexts::tr("Source Folder :"), leZipFolder, "leZipFolder", tbZipFolder,
        "tbZipFolder");
    row(gridLayout1, 1, lZipFile, "lZipFile", BackupFormTexts::tr("Destination File :"), leZipFile, "leZipFile", tbZipFile,
        "tbZipFile");
    vboxLayout->addWidget(gbZip);
    gbUnZip = named(new QGroupBox(BackupFormTexts::tr("Restore"), dialog), "gbUnZip");
    auto *gridLayout2 = new QGridLayout(gbUnZip);
    row(gridLayout2, 0, lUnZipFile, "lUnZipFile", BackupFormTexts::tr("Source File :"), leUnZipFile, "leUnZipFile", tbUnZipFile,
        "tbUnZipFile");
    row(gridLayout2, 1, lUnZipFolder, "lUnZipFolder", BackupFormTexts::tr("Destination Folder :"), leUnZipFolder, "leUnZipFolder",
        tbUnZipFolder, "tbUnZipFolder");
    vboxLayout->addWidget(gbUnZip);

    auto *hboxLayout = new QHBoxLayout;
    hboxLayout->setSpacing(10);
    hboxLayout->addSpacing(60);
    lStateLogo = named(new QLabel(dialog), "lStateLogo");
    // Fixed size and scaled contents make the animation and the result picture, both set later,
    // fill the same 22 by 22 square.
    lStateLogo->setFixedSize(22, 22);
    lStateLogo->setScaledContents(true);
    hboxLayout->addWidget(lStateLogo);
    lState = named(new QLabel(dialog), "lState");
    lState->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    hboxLayout->addWidget(lState, 1);
    vboxLayout->addLayout(hboxLayout);

    // Gets no content here; a derived dialog can hand the log to it through setDetailWidget().
    dvDetails = named(new BackupDetailsView(dialog), "dvDetails");
    vboxLayout->addWidget(dvDetails);
    teLog = named(new QTextEdit(dialog), "teLog");
    teLog->setReadOnly(true);
    teLog->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    vboxLayout->addWidget(teLog);
    pbProgress = named(new QProgressBar(dialog), "pbProgress");
    vboxLayout->addWidget(pbProgress);

    auto *hboxLayout1 = new QHBoxLayout;
    hboxLayout1->addStretch();
    pbAbort = named(new QPushButton(dialog), "pbAbort");
    pbZip = named(new QPushButton(BackupFormTexts::tr("Backup"), dialog), "pbZip");
    pbUnZip = named(new QPushButton(BackupFormTexts::tr("Restore"), dialog), "pbUnZip");
    pbClose = named(new QPushButton(dialog), "pbClose");
    for (QPushButton *b : {pbAbort, pbZip, pbUnZip, pbClose}) {
        // Push buttons in a QDialog are auto-default otherwise, and Enter in a path field could
        // then press one of them.
        b->setAutoDefault(false);
        hboxLayout1->addWidget(b);
    }
    vboxLayout->addLayout(hboxLayout1);

    // Connects by name: clicked of "pbZip" goes to on_pbZip_clicked(). Renaming just the widget or
    // just the slot loses the connection without a compile error. The call comes last because it
    // looks through the children that exist at this point.
    QMetaObject::connectSlotsByName(dialog);
}
