#pragma once

#include <QDialog>

class DetailledView;
class QLabel;
class QPushButton;
class QTextBrowser;

// The update checker's dialog: the state of the check, the list of changes
// of the announced version (downloaded from the maker's site and kept in a
// cache) and the Download button. Deleted when closed.
class UIUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit UIUpdate(QWidget *parent = nullptr);

    void setMessage(const QString &text);
    QString message() const;
    void setStatusPicture(const QString &path);
    void showLoading();
    void setDownloadEnabled(bool enabled);
    bool isDownloadEnabled() const;
    // Shows the changes, from the cache when allowed and present.
    void loadChanges(bool allowCache);
    QString changesCachePath() const { return m_cachePath; }
    QString detailsText() const;
    static QString changesCacheFile();

public slots:
    void downloadChangesFinished(bool ok, const QByteArray &data);

private:
    QLabel *m_status = nullptr;
    QLabel *m_message = nullptr;
    QTextBrowser *m_details = nullptr;
    QPushButton *m_download = nullptr;
    QString m_cachePath;
};
