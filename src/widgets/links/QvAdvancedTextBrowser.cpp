/*
 * Displays rich text whose links can be short names, and turns a clicked name into an address. The
 * text is kept raw beside the marked-up version given to QLabel. A click sets the text again,
 * resolves the link, emits the address and then opens it if opening is enabled.
 */
#include "widgets/links/QvAdvancedTextBrowser.h"

#include "core/browser/QvBrowserLauncher.h"
#include "widgets/links/NamedUrls.h"

QvAdvancedTextBrowser::QvAdvancedTextBrowser(QWidget *parent, const char *name) : QLabel(parent)
{
    setObjectName(name ? QString::fromLatin1(name) : QString());
    setWordWrap(true);
    setFrameStyle(0);
    connect(this, &QLabel::linkActivated, this, &QvAdvancedTextBrowser::onLinkClicked);
}

void QvAdvancedTextBrowser::setText(const QString &text, const QColor &col)
{
    if (text.isEmpty())
        return;
    m_rawText = text;
    QString shown = text;
    if (col.isValid())
        shown = QStringLiteral("<font color='#ff0000'>") + shown + QStringLiteral("</font>");
    // Keeps the horizontal bits only: AlignHCenter | AlignTop is 0x24, which leaves 0x04.
    const int horizontal = m_textAlignment & 0x1f;
    if (horizontal == Qt::AlignRight)
        shown = QStringLiteral("<div align=right>") + shown + QStringLiteral("</div>");
    else if (horizontal == Qt::AlignHCenter)
        shown = QStringLiteral("<div align=center>") + shown + QStringLiteral("</div>");
    QLabel::setText(shown);
}

void QvAdvancedTextBrowser::setText(const QString &text)
{
    setText(text, QColor());
}

// The label's own table wins over the program's, and an unknown key is returned as it is, so plain
// addresses pass through.
QString QvAdvancedTextBrowser::resolveLink(const QString &link) const
{
    const QString key = link.simplified();
    if (m_links.contains(key))
        return m_links.value(key);
    if (hasNamedUrl(key))
        return namedUrl(key);
    return key;
}

void QvAdvancedTextBrowser::openLink(const QString &link)
{
    QvBrowserLauncher::open(resolveLink(link), !m_launchAttached);
}

void QvAdvancedTextBrowser::onLinkClicked(const QString &url)
{
    // Starts from the raw text, as text() would nest a second div.
    setText(m_rawText, QColor());
    const QString address = resolveLink(url);
    emit advancedTextLinkClicked(address);
    if (m_openLinks)
        openLink(address);
}

#include "moc_QvAdvancedTextBrowser.cpp"
