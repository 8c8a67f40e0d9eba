/*
 * Builds the about box from child widgets at hard-coded positions and paints its background by
 * hand. The constructor creates and names the labels first, then reads the installed version and
 * fills in the texts and the banner. The paint handler whitens the window down to 50 pixels above
 * its bottom edge, so the geometry given to the children and the height of that band have to be
 * changed together.
 */
#include "dialogs/about/UIAbout.h"

#include "core/installation/VersionInfo.h"
#include "widgets/styled/WidgetUtils.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPainter>

UIAbout::UIAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UIAbout"));
    setWindowTitle(QCoreApplication::translate("UIAbout", "About"));
    // Placed without layouts, as a fixed window.
    resize(480, 330);
    m_lLogo = new QLabel(this);
    m_lLogo->setObjectName(QStringLiteral("lLogo"));
    m_lLogo->setGeometry(0, 0, 480, 90);
    // The frame holds the three texts, whose coordinates are relative to it. It does not fill its
    // own background, so the white painted by paintEvent() shows through.
    m_fBackground = new QFrame(this);
    m_fBackground->setObjectName(QStringLiteral("fBackground"));
    m_fBackground->setAutoFillBackground(false);
    m_fBackground->setGeometry(10, 96, 460, 180);
    m_lLicense = new QLabel(m_fBackground);
    m_lLicense->setObjectName(QStringLiteral("lLicense"));
    m_lLicense->setGeometry(0, 0, 460, 30);
    m_lLicense->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lLicense->setWordWrap(true);
    setWidgetFont(m_lLicense, 16, true);
    m_lVersion = new QLabel(QCoreApplication::translate("UIAbout", "Version : %1"), m_fBackground);
    m_lVersion->setObjectName(QStringLiteral("lVersion"));
    m_lVersion->setGeometry(10, 40, 440, 24);
    m_lVersion->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lVersion->setWordWrap(true);
    setWidgetFont(m_lVersion, 13, true);
    m_lAttentionInformations = new QLabel(
        QCoreApplication::translate("UIAbout",
                                    "Warning: this program is protected by copyright law.\n"
                                    "Sites built with it belong to their authors; the pictures of the model "
                                    "sites may only be used inside sites made with this program."),
        m_fBackground);
    m_lAttentionInformations->setObjectName(QStringLiteral("lAttentionInformations"));
    m_lAttentionInformations->setGeometry(10, 76, 440, 96);
    m_lAttentionInformations->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lAttentionInformations->setWordWrap(true);
    m_dbbButtons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_dbbButtons->setObjectName(QStringLiteral("dbbButtons"));
    m_dbbButtons->setGeometry(10, 292, 460, 30);
    // Close has the reject role, so the button box reports it through rejected() and no accepted()
    // handler is needed.
    connect(m_dbbButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fixDialogSize(this);

    VersionInfo version;
    version.loadInstalled();
    // The label was created with the translated pattern and its own text serves as the format
    // here. A translation has to keep the %1, and the replacement works once, because the marker
    // is gone afterwards.
    m_lVersion->setText(m_lVersion->text().arg(version.versionText()));
    m_lLicense->setText(QStringLiteral("Pavoline"));
    m_lLogo->setPixmap(QPixmap(QStringLiteral(":/images/pavoline_banner.png")));
}

void UIAbout::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // At a height of 330 the white covers rows 0 to 279: the frame, which ends at 96 + 180 = 276,
    // lies on it, and the button box at 292 stays on the normal window background.
    painter.fillRect(QRect(0, 0, width(), height() - 50), Qt::white);
    // The painter is closed before the base class runs, since a widget may have only one active
    // painter at a time.
    painter.end();
    QDialog::paintEvent(event);
}

#include "moc_UIAbout.cpp"
