/*
 * Shows the progress and result of an update check together with the list of changes. The owner
 * sets the message, picture and Download button, then calls loadChanges(), which takes the page
 * from the cache file or from the network. Both routes end in downloadChangesFinished(), so a
 * cached page passes the same tests as a fresh one before it is shown and written to the cache.
 * m_cachePath links the two steps.
 */
#include "app/update/UIUpdate.h"

#include "core/files/CheckedSave.h"

#include "core/installation/InstallationData.h"
#include "core/net/AsyncUrlDownload.h"
#include "core/web/HtmlNesting.h"
#include "project/settings/ApplicationSettings.h"
#include "widgets/links/NamedUrls.h"
#include "widgets/misc/DetailledView.h"
#include "widgets/styled/WidgetUtils.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

UIUpdate::UIUpdate(QWidget *parent)
    : QDialog(parent)
{
    // Closing destroys the object, so a holder needs a guarded pointer, such as the QPointer in
    // AppVersionManager.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("UIUpdate"));
    setWindowTitle(tr("Update Checker"));
    resize(500, 285);
    auto *layout = new QVBoxLayout(this);

    auto *head = new QHBoxLayout;
    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/mod_update/update.png")));
    head->addWidget(picture, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    auto *headline = new QLabel(tr("Tamsorel update"), this);
    headline->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:13px;font-weight:bold;}")));
    headline->setWordWrap(true);
    auto *intro = new QLabel(tr("When an update is reported, you can download and install it to enjoy the last "
                                "patchs. Install an update will not cause workspace losts."),
                             this);
    intro->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    intro->setWordWrap(true);
    texts->addWidget(headline);
    texts->addWidget(intro);
    head->addLayout(texts, 1);
    layout->addLayout(head);

    auto *state = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setMaximumSize(30, 30);
    m_status->setScaledContents(true);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    state->addWidget(m_status);
    state->addWidget(m_message, 1);
    layout->addLayout(state);

    auto *detailView = new DetailledView(this);
    m_details = new QTextBrowser(this);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setReadOnly(true);
    // A click on a link must not replace the list of changes with another page.
    m_details->setOpenLinks(false);
    m_details->setStyleSheet(followSystemFont(QStringLiteral("*{font-size:11px;}")));
    detailView->setDetailWidget(m_details);
    layout->addWidget(detailView);
    layout->addWidget(m_details, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close, this);
    // Download is the box's relabelled Ok button, so it ends the dialog through accept();
    // AppVersionManager passes that on as the request to close the program. It stays disabled
    // until a newer version has been found.
    m_download = buttons->button(QDialogButtonBox::Ok);
    m_download->setText(tr("Download"));
    m_download->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void UIUpdate::setMessage(const QString &text) { m_message->setText(text); }
QString UIUpdate::message() const { return m_message->text(); }

void UIUpdate::setStatusPicture(const QString &path)
{
    // Takes the loading animation off the label before the still picture is set. The movie object
    // remains a child of the dialog and is deleted with it.
    m_status->setMovie(nullptr);
    m_status->setPixmap(QPixmap(path));
}

void UIUpdate::showLoading()
{
    // The empty format lets Qt detect the image type from the content.
    auto *movie = new QMovie(QStringLiteral(":/images/loading.gif"), QByteArray(), this);
    m_status->setMovie(movie);
    movie->start();
}

void UIUpdate::setDownloadEnabled(bool enabled) { m_download->setEnabled(enabled); }
bool UIUpdate::isDownloadEnabled() const { return m_download->isEnabled(); }
QString UIUpdate::detailsText() const { return m_details->toPlainText(); }

QString UIUpdate::changesCacheFile()
{
    const QString address = namedUrl(QStringLiteral("version_changes_update"));
    // The cache file is named after the last part of the address: one ending in "/news.html" gives
    // news.html, while one ending in a slash has no file name and gives changes.html.
    const QString name = QUrl(address).fileName();
    return InstallationData::path(ApplicationSettings::productsFolder()) + QStringLiteral("version_changes/")
           + (name.isEmpty() ? QStringLiteral("changes.html") : name);
}

void UIUpdate::loadChanges(bool allowCache)
{
    // Fixed before either route is taken, because downloadChangesFinished() writes to this path.
    m_cachePath = changesCacheFile();
    if (allowCache && QFile::exists(m_cachePath)) {
        QFile file(m_cachePath);
        const bool opened = file.open(QIODevice::ReadOnly);
        // A cache file that cannot be opened is handled like a failed download: the user sees the
        // failure text and no request is sent.
        downloadChangesFinished(opened, opened ? file.readAll() : QByteArray());
        return;
    }
    auto *download = new AsyncUrlDownload(
        this, [this](bool ok, const QByteArray &data) { downloadChangesFinished(ok, data); }, true);
    download->start(QUrl(namedUrl(QStringLiteral("version_changes_update"))));
}

void UIUpdate::downloadChangesFinished(bool ok, const QByteArray &data)
{
    const QString page = QString::fromUtf8(data);
    // A successful transfer is not enough, since a server may answer with some other page. One of
    // the two marker texts must occur, in upper or lower case; otherwise the page is not shown and
    // the cached one is left as it was.
    if (ok && (page.contains(QStringLiteral("changes marker"), Qt::CaseInsensitive)
               || page.contains(QStringLiteral("tamsorel marker"), Qt::CaseInsensitive))) {
        // The page comes from a server: one nested beyond any list of changes
        // would hold Qt's HTML reader for minutes. It is neither shown nor kept.
        if (!HtmlNesting::withinBound(page)) {
            m_details->setPlainText(tr("The list of changes is not shown: its elements are nested deeper than "
                                       "%1 levels.")
                                        .arg(HtmlNesting::maximumDepth));
            return;
        }
        m_details->setHtml(page);
        // Empty when this slot is called without loadChanges() before it.
        if (m_cachePath.isEmpty())
            m_cachePath = changesCacheFile();
        QDir().mkpath(QFileInfo(m_cachePath).absolutePath());
        // The received bytes are stored, not the decoded text, so reading them back gives the same
        // page. A failed write is only logged: the changes are already on screen.
        if (!CheckedSave::writeFile(m_cachePath, data))
            qWarning("update: the changes were not kept in %s", qPrintable(m_cachePath));
        return;
    }
    m_details->setPlainText(tr("Can't get the changes file."));
}

#include "moc_UIUpdate.cpp"
