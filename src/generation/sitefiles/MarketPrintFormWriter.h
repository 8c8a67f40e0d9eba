#pragma once

// Makes the shop's order print form "tmsrl_market_print_form.php" from the
// installation's two templates ("market_print_form/" of the runtime
// resources), filled with the order form with the PHP echo of each form
// value. The seller's e-mail addresses, the promotion codes and what the
// seller wrote for the server (the custom payment's bank script, a custom
// order form) are the script's private values, kept in the site's private
// folder (see ServerScriptValues): the page only calls them, so that a host
// that sends the script as text shows none of them.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct PrintFormValues
{
    QString paypalEmail;
    QString notificationEmail;
    QStringList paymentTypes;
    QString bankScript;
    bool useCustomFormScript = false;
    QString customFormScript;
    // The shop's promotion codes as the order script keeps them (see
    // ShopSettingsText::promoCodeTable); empty when the shop takes none.
    QString promoCodeTable;
};

namespace MarketPrintFormWriter {

// The installation folder of the templates.
QString templateFolder();
QString expandFormPlaceholders(const QString &form, const PrintFormValues &values);
// The page from the two template texts.
// The address the order script sends each order to: the notification
// address, else the PayPal account, when the shop takes wire, check or
// PayPal payments; empty when the shop has none (it cannot take orders).
QString notificationAddress(const PrintFormValues &values);
QString pageText(const QString &pageTemplate, const QString &formTemplate, const PrintFormValues &values);
// What the script reads from the site's private folder: the PayPal account,
// the notification address, the promotion code table, the bank script (for
// a shop that offers the custom payment) and the seller's own order form
// (when the shop uses one), by name.
QList<QPair<QString, QString>> privateValues(const PrintFormValues &values);
// Reads the templates, writes the page atomically; false when a template is
// missing or the file could not be written.
bool write(const PrintFormValues &values, const QString &path);
// The page from the installation's templates; ok false when one is missing.
QString text(const PrintFormValues &values, bool *ok);
// Writes a page made by text() atomically.
bool writeText(const QString &text, const QString &path);
// A template's text: bytes up to the first zero byte, each one Latin-1.
QString readTemplate(const QString &path, bool *ok);

} // namespace MarketPrintFormWriter
