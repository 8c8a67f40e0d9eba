#pragma once

// The account's advanced properties: publish into a folder of this computer
// instead of the web space, and which folder. The folder is checked and
// normalised (clean path, one final separator) before the dialog closes.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QToolButton;

class UIWebSiteAdvancedProperties : public QDialog
{
    Q_OBJECT

public:
    UIWebSiteAdvancedProperties(QWidget *parent, int publicationType, const QString &localPath);

    bool isLocalPublication() const;
    QString localPath() const;

    QGroupBox *publishLocallyBox() const { return m_gbPublishLocally; }
    QLineEdit *localPathEdit() const { return m_leLocalPath; }

public slots:
    void accept() override;

protected slots:
    void on_tbBrowse_clicked();

private:
    QGroupBox *m_gbPublishLocally = nullptr;
    QLineEdit *m_leLocalPath = nullptr;
    QToolButton *m_tbBrowse = nullptr;
};
