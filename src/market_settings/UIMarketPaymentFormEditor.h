#pragma once

#include "market_settings/MarketPaymentOptionKeys.h"

#include <QDialog>

class MarketAttachedFilesList;
class MarketSettings;
class QListWidget;
class QPushButton;
class StylizedButton;
class StylizedGroupButton;

// Edits the shop's custom payment form: its code and up to five attached
// resource files. Works on a copy of the caller's options; the code cannot
// be left empty.
class UIMarketPaymentFormEditor : public QDialog
{
    Q_OBJECT

public:
    UIMarketPaymentFormEditor(const QString &title, const MarketOptionsMap *options, const MarketSettings *settings,
                              QWidget *parent);

    MarketOptionsMap paymentFormOptions() const { return m_options; }

    QListWidget *linksList() const { return m_list; }
    StylizedButton *addLinkButton() const { return m_sbAdd; }
    StylizedButton *removeLinkButton() const { return m_sbRemove; }
    StylizedButton *editLinkButton() const { return m_sbEdit; }

public slots:
    void accept() override;
    void on_pbEditPaymentFormScript_clicked();
    void on_sbAddPaymentFormScriptLink_clicked();
    void on_sbRemovePaymentFormScriptLink_clicked();
    void on_sbEditPaymentFormScriptLink_clicked();
    void on_lwPaymentFormScriptLinks_itemSelectionChanged();

private:
    const MarketSettings *m_settings;
    MarketOptionsMap m_options;
    QPushButton *m_pbEdit = nullptr;
    StylizedGroupButton *m_group = nullptr;
    StylizedButton *m_sbAdd = nullptr;
    StylizedButton *m_sbRemove = nullptr;
    StylizedButton *m_sbEdit = nullptr;
    QListWidget *m_list = nullptr;
    MarketAttachedFilesList *m_files = nullptr;
};
