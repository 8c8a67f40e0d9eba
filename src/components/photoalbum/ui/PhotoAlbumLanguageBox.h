#pragma once

#include <QComboBox>

// The open site's languages for the album's picture dialog, each entry
// carrying its code; shown only while the site has several languages. It
// reports a choice the user makes with langChanged. (The dialogs' own
// language box lives on a higher floor.)
class PhotoAlbumLanguageBox : public QComboBox
{
    Q_OBJECT
public:
    explicit PhotoAlbumLanguageBox(QWidget *parent = nullptr);

    void reload();
    void setCurrentLanguage(const QString &code);
    QString currentLanguage() const { return m_current; }

signals:
    void langChanged(const QString &code);

private:
    void onActivated(int index);

    QString m_current;
};
