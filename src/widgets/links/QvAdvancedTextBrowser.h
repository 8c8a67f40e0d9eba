#pragma once

#include <QColor>
#include <QLabel>
#include <QMap>

// A rich-text label whose links may be names of its own table or of the
// program's named-link table; a clicked link is reported with its address
// and, by default, opened in the web browser.
class QvAdvancedTextBrowser : public QLabel
{
    Q_OBJECT

public:
    explicit QvAdvancedTextBrowser(QWidget *parent = nullptr, const char *name = nullptr);

    void setLink(const QString &name, const QString &address) { m_links.insert(name, address); }
    void setTextAlignment(int alignment) { m_textAlignment = alignment; }
    void setOpenLinks(bool open) { m_openLinks = open; }
    void setLaunchAttached(bool attached) { m_launchAttached = attached; }
    QString resolveLink(const QString &link) const;
    void openLink(const QString &link);
    QString rawText() const { return m_rawText; }

signals:
    void advancedTextLinkClicked(const QString &address);

public slots:
    void setText(const QString &text, const QColor &col);
    void setText(const QString &text);

protected slots:
    void onLinkClicked(const QString &url);

private:
    QMap<QString, QString> m_links;
    QString m_rawText;
    int m_textAlignment = 0;
    bool m_openLinks = true;
    bool m_launchAttached = true;
};
