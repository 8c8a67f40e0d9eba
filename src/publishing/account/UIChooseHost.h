#pragma once

// How the site reaches the Internet: one of the providers of the catalogue
// (filtered by country) or a hand-entered configuration. The result is a host
// code: the provider's, or "custom"; null when refused.

#include <QDialog>
#include <QString>

class HostConfig;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QSortFilterProxyModel;

class UIChooseHost : public QDialog
{
    Q_OBJECT

public:
    // The catalogue defaults to the program's.
    UIChooseHost(QWidget *parent, const QString &currentHostCode, const HostConfig *catalogue = nullptr);

    QString selectedHostCode() const { return m_chosen; }

    QComboBox *countries() const { return m_cbCountries; }
    QComboBox *providers() const { return m_cbProviders; }
    QGroupBox *automaticBox() const { return m_gbAutomatic; }
    QGroupBox *manualBox() const { return m_gbManual; }
    bool isOkEnabled() const;

    // The provider whose display name comes from the translations.
    static QString translatedProviderCode() { return QStringLiteral("free_adsl"); }

public slots:
    void reject() override;
    void accept() override;

protected slots:
    void onGbClicked(bool clicked);
    void onChangeCountries(const QString &cat);
    void onChangeCountries(int n);
    void onChangeProviders(int row);
    void on_dbbButtons_helpRequested();

private:
    void setOkEnabled(bool enabled);
    const HostConfig &catalogue() const;

    const HostConfig *m_catalogue = nullptr;
    QString m_chosen;
    QString m_current;
    QSortFilterProxyModel *m_proxy = nullptr;
    QGroupBox *m_gbAutomatic = nullptr;
    QGroupBox *m_gbManual = nullptr;
    QComboBox *m_cbCountries = nullptr;
    QComboBox *m_cbProviders = nullptr;
    QDialogButtonBox *m_dbbButtons = nullptr;
};
