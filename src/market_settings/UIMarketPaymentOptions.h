#pragma once

#include "market_settings/MarketPaymentOptionKeys.h"

#include <QDialog>
#include <QList>

class MarketAttachedFilesList;
class MarketSettings;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class StylizedButton;
class StylizedGroupButton;

// Edits the options of one payment method: the seller's address (cheque), the
// bank details (wire transfer), the PayPal account, or the bank script with
// its attached files (custom). Works on a copy of the caller's options.
class UIMarketPaymentOptions : public QDialog
{
    Q_OBJECT

public:
    UIMarketPaymentOptions(const QString &title, int paymentType, const MarketOptionsMap *options,
                           const MarketSettings *settings, QWidget *parent);

    MarketOptionsMap paymentOptions() const { return m_options; }

    // True when the options hold what each listed payment type needs; else
    // shows the first failure and returns false.
    static bool checkPaymentOptions(const MarketOptionsMap &options, const QList<int> &paymentTypes);

    static QString checkSample();
    static QString wireSample();

    QStackedWidget *pages() const { return m_swPages; }
    QPlainTextEdit *sellerAddressEdit() const { return m_pteSellerAddress; }
    QPlainTextEdit *bankAccountEdit() const { return m_pteBankAccountInformations; }
    QLineEdit *paypalEdit() const { return m_leEmailPaypalAccount; }
    QCheckBox *nativeCartBox() const { return m_cbNativeCart; }
    QListWidget *linksList() const { return m_lwBankScriptLinks; }
    StylizedButton *addLinkButton() const { return m_sbAdd; }
    StylizedButton *removeLinkButton() const { return m_sbRemove; }
    StylizedButton *editLinkButton() const { return m_sbEdit; }

public slots:
    void accept() override;
    void on_pbEditBankScript_clicked();
    void on_sbAddBankScriptLink_clicked();
    void on_sbRemoveBankScriptLink_clicked();
    void on_sbEditBankScriptLink_clicked();
    void on_lwBankScriptLinks_itemSelectionChanged();

private:
    void buildForm();

    const MarketOptionsMap *m_callerOptions;
    const MarketSettings *m_settings;
    MarketOptionsMap m_options;

    QStackedWidget *m_swPages = nullptr;
    QLabel *m_checkSample = nullptr;
    QLabel *m_wireSample = nullptr;
    QPlainTextEdit *m_pteSellerAddress = nullptr;
    QPlainTextEdit *m_pteBankAccountInformations = nullptr;
    QLineEdit *m_leEmailPaypalAccount = nullptr;
    QCheckBox *m_cbNativeCart = nullptr;
    QPushButton *m_pbEditBankScript = nullptr;
    StylizedGroupButton *m_sgbBankScript = nullptr;
    StylizedButton *m_sbAdd = nullptr;
    StylizedButton *m_sbRemove = nullptr;
    StylizedButton *m_sbEdit = nullptr;
    QListWidget *m_lwBankScriptLinks = nullptr;
    MarketAttachedFilesList *m_files = nullptr;
    QDialogButtonBox *m_dbbButtons = nullptr;
};
