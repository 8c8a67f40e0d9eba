/*
 * Edits two linked values: whether a site is published to a folder on this computer, and the path
 * of that folder. The constructor fills the checkable box and the path field from its arguments,
 * and browsing only replaces the text of the field. The widgets are the sole store, so the getters
 * read them directly. Checking and normalising happen in accept(), which refuses to close on an
 * unusable folder while local publication is ticked. Callers should therefore read the values
 * after the dialog was accepted.
 */
#include "publishing/account/UIWebSiteAdvancedProperties.h"

#include "core/modal/ModalSeam.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/ScaledIcon.h"
#include "widgets/styled/WidgetUtils.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

UIWebSiteAdvancedProperties::UIWebSiteAdvancedProperties(QWidget *parent, int publicationType,
                                                         const QString &localPath)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("UIWebSiteAdvancedProperties"));
    setWindowTitle(tr("Advanced"));
    resize(440, 265);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QGridLayout;
    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("lLogo"));
    setScaledPixmap(logo, QStringLiteral(":/mod_users_management/general.png"));
    logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    header->addWidget(logo, 0, 0, 2, 1);
    auto *informations = new QLabel(tr("Local Publication"), this);
    informations->setObjectName(QStringLiteral("lInformations"));
    informations->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:13px;font-weight:bold}")));
    informations->setWordWrap(true);
    header->addWidget(informations, 0, 1);
    auto *small = new QLabel(tr("If you have security problem, you can choose to publish locally and then upload the files yourself. For so choose a target path."), this);
    small->setObjectName(QStringLiteral("lSmallInformations"));
    small->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px}")));
    small->setWordWrap(true);
    header->addWidget(small, 1, 1);
    layout->addLayout(header);
    layout->addStretch();

    m_gbPublishLocally = new QGroupBox(tr("Publish Locally"), this);
    m_gbPublishLocally->setObjectName(QStringLiteral("gbPublishLocally"));
    m_gbPublishLocally->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;font-weight:bold}")));
    m_gbPublishLocally->setFlat(true);
    // Qt disables the children of a checkable group box while it is unchecked, so the path field
    // and the browse button can be used only when local publication is on.
    m_gbPublishLocally->setCheckable(true);
    m_gbPublishLocally->setChecked(false);
    auto *row = new QHBoxLayout(m_gbPublishLocally);
    // The bold weight set on the group box applies to its children too, because the selector is
    // "*". The children get a sheet of their own to return to normal weight.
    const QString normal = followSystemFont(QStringLiteral("*{font-size:11px;font-weight:normal}"));
    auto *label = new QLabel(tr("Local Path :"), m_gbPublishLocally);
    label->setObjectName(QStringLiteral("lLocalPath"));
    label->setStyleSheet(followSystemFont(normal));
    row->addWidget(label);
    m_leLocalPath = new QLineEdit(m_gbPublishLocally);
    m_leLocalPath->setObjectName(QStringLiteral("leLocalPath"));
    m_leLocalPath->setStyleSheet(followSystemFont(normal));
    row->addWidget(m_leLocalPath, 1);
    m_tbBrowse = new QToolButton(m_gbPublishLocally);
    m_tbBrowse->setObjectName(QStringLiteral("tbBrowse"));
    m_tbBrowse->setStyleSheet(followSystemFont(normal));
    row->addWidget(m_tbBrowse);
    layout->addWidget(m_gbPublishLocally);
    layout->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("dbbButtons"));
    layout->addWidget(buttons);
    // Bound to this class's accept(), so the OK button passes through the path checks before the
    // dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &UIWebSiteAdvancedProperties::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &UIWebSiteAdvancedProperties::reject);
    connect(m_tbBrowse, &QToolButton::clicked, this, &UIWebSiteAdvancedProperties::on_tbBrowse_clicked);

    m_tbBrowse->setText(QStringLiteral("..."));
    // Type 1 means local publication; with another value the box stays unticked, though the stored
    // path is still shown.
    m_gbPublishLocally->setChecked(publicationType == 1);
    m_leLocalPath->setText(localPath);
    fixDialogSize(this);
    for (QGroupBox *box : findChildren<QGroupBox *>())
        setWidgetFont(box, 11, true);
}

bool UIWebSiteAdvancedProperties::isLocalPublication() const
{
    return m_gbPublishLocally->isChecked();
}

// Returns the field as it stands. After accept() a path normally ends with a separator in the
// platform's style, but text read earlier, or a blank field, has not been brought into that form.
QString UIWebSiteAdvancedProperties::localPath() const
{
    return m_leLocalPath->text();
}

void UIWebSiteAdvancedProperties::on_tbBrowse_clicked()
{
    // The folder chooser starts from the typed path. A cancelled choice comes back empty and
    // leaves the field alone; a chosen folder is checked later, in accept().
    const QString folder = ModalSeam::existingDirectory(window(), tr("Choose a path to put your web site"),
                                                        m_leLocalPath->text(),
                                                        QStringLiteral("UIWebSiteAdvancedProperties"));
    if (!folder.isEmpty())
        m_leLocalPath->setText(folder);
}

void UIWebSiteAdvancedProperties::accept()
{
    QString path = m_leLocalPath->text().trimmed();
    // Backslashes become slashes first, because cleanPath and the test for a final slash work on
    // "/" as the separator.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty())
        path = QDir::cleanPath(path);
    // The folder has to exist only when it will be used. With the box unticked a missing or empty
    // path is accepted, though a path that is present is still normalised.
    if (m_gbPublishLocally->isChecked()) {
        // isDir() is false both for a missing path and for a plain file, so one test covers the
        // two cases.
        if (path.isEmpty() || !QFileInfo(path).isDir()) {
            StylizedMessageBox::showMessage(this, QString(), tr("This path doesn't exists"),
                                            tr("Please correct the path and retry."), QString(),
                                            QDialogButtonBox::Ok);
            // Returning without calling QDialog::accept() keeps the dialog open, so the user can
            // correct the path.
            return;
        }
        // A whole disk is never a site's folder: its clean-up would remove
        // empty folders of everything else on it.
        if (QFileInfo(path).isRoot()) {
            StylizedMessageBox::showMessage(this, QString(), tr("This path is not valid"),
                                            tr("Please choose another one and retry."), QString(),
                                            QDialogButtonBox::Ok);
            return;
        }
    }
    // cleanPath removes a final slash except on a root, so an ordinary folder gets exactly one
    // here. An empty path or a root, possible here when the box is unticked, leaves the field
    // untouched.
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        m_leLocalPath->setText(QDir::toNativeSeparators(path + QLatin1Char('/')));
    QDialog::accept();
}

#include "moc_UIWebSiteAdvancedProperties.cpp"
