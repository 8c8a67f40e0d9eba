/*
 * Assembles the order print form from two installed templates and lists the values that are kept
 * apart from it. text() reads both templates and pageText() puts the form into the page; write()
 * adds the saving. The page holds only calls that evaluate the private values "bank" and "form",
 * whose contents come from privateValues(). Page and values must therefore be made from the same
 * PrintFormValues, and the names must stay equal on both sides.
 */
#include "generation/sitefiles/MarketPrintFormWriter.h"

#include "core/installation/InstallationData.h"
#include "core/web/PhpText.h"
#include "model/sitedata/AtomicWrite.h"
#include "project/settings/ApplicationSettings.h"

#include <QFile>

namespace {

// Where the form runs what the seller wrote for the server: the order
// script evaluates it from its private value, in the form's own scope.
QByteArray serverCodeCall(const char *name)
{
    // eval starts in PHP mode; the leading '?>' leaves it, so the value is read like a file, as
    // plain text with its own PHP tags.
    return QByteArrayLiteral("<?php eval('?>' . pv_market_server_code('") + name + QByteArrayLiteral("')); ?>");
}

} // namespace

namespace MarketPrintFormWriter {

QString templateFolder()
{
    return InstallationData::path(ApplicationSettings::resourcesProjectFolder()
                                  + QStringLiteral("market_print_form/"));
}

QString readTemplate(const QString &path, bool *ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok)
        return QString();
    QByteArray bytes = file.readAll();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // Latin-1 maps each byte to one character, so decoding cannot fail. writeText() later encodes
    // as UTF-8, so a template byte E9 ends up in the page as C3 A9.
    return QString::fromLatin1(bytes);
}

QString expandFormPlaceholders(const QString &form, const PrintFormValues &values)
{
    // The pairs are replaced one after the other. No placeholder here begins with another one; a
    // new one that does must stand before the shorter name, or its start would be replaced first.
    static const char *const echoes[][2] = {
        {"$$MAIN_TITLE", "<?echo($MAIN_TITLE);?>"},
        {"$$PREFIXE_ORDER", "<?echo($PREFIXE_ORDER);?>"},
        {"$$ID_ORDER", "<?echo($ID_ORDER);?>"},
        {"$$CARD_TITLE", "<?echo($CARD_TITLE);?>"},
        {"$$LABEL_TYPE_PAYMENT", "<?echo($LABEL_TYPE_PAYMENT);?>"},
        {"$$TYPE_PAYMENT", "<?echo($TYPE_PAYMENT);?>"},
        {"$$MESSAGE_CHECK", "<?echo($MESSAGE_CHECK);?>"},
        {"$$MESSAGE_WIRE", "<?echo($MESSAGE_WIRE);?>"},
        {"$$LABEL_PRINT", "<?echo($LABEL_PRINT);?>"},
        {"$$MARKET_CARD", "<?echo($card_html);?>"},
        {"$$MARKET_SELLER_INFO", "<?echo($seller_address);?>"},
        {"$$MARKET_BANK_INFO", "<?echo($bank_account_informations);?>"},
        {"$$MARKET_BUYER_INFO_SHIPPING", "<?echo($MARKET_BUYER_INFO_SHIPPING);?>"},
        {"$$MARKET_BUYER_INFO_BILLING", "<?echo($MARKET_BUYER_INFO_BILLING);?>"},
    };
    QString text = form;
    for (const auto &pair : echoes)
        text.replace(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
    // The bank script is the seller's PHP, often with a merchant secret: it
    // is one of the script's private values, run from there.
    if (values.paymentTypes.contains(QStringLiteral("custom")))
        text.replace(QStringLiteral("$$MARKET_CUSTOM_BUTTON_CODE"), QString::fromLatin1(serverCodeCall("bank")));
    return text;
}

QString notificationAddress(const PrintFormValues &values)
{
    // Only these three payment types call for an address: a shop offering just "custom" gets an
    // empty result even when a notification address is set.
    const QStringList &types = values.paymentTypes;
    if (!types.contains(QStringLiteral("wire")) && !types.contains(QStringLiteral("check"))
        && !types.contains(QStringLiteral("paypal")))
        return QString();
    return (values.notificationEmail.isEmpty() ? values.paypalEmail : values.notificationEmail).trimmed();
}

QString pageText(const QString &pageTemplate, const QString &formTemplate, const PrintFormValues &values)
{
    // The seller's own form may hold PHP too: it is a private value.
    const QString form = values.useCustomFormScript ? QString::fromLatin1(serverCodeCall("form"))
                                                    : expandFormPlaceholders(formTemplate, values);
    QString page = pageTemplate;
    page.replace(QStringLiteral("$$TMSRL_MARKET_INCLUDE_FORM_GLOBAL"), form);
    return page;
}

QList<QPair<QString, QString>> privateValues(const PrintFormValues &values)
{
    const bool custom = values.paymentTypes.contains(QStringLiteral("custom"));
    // The same five names are returned whatever the shop offers, with an empty text for a value
    // that does not apply. The seller's form has its placeholders expanded here because the page
    // evaluates it as stored. If it contains the bank placeholder, it in turn calls the "bank"
    // value.
    return {{QStringLiteral("paypal"), withoutControlCharacters(values.paypalEmail.trimmed())},
            {QStringLiteral("notification"), withoutControlCharacters(notificationAddress(values))},
            {QStringLiteral("promo_codes"), values.promoCodeTable},
            {QStringLiteral("bank"), custom ? values.bankScript : QString()},
            {QStringLiteral("form"), values.useCustomFormScript
                                         ? expandFormPlaceholders(values.customFormScript, values)
                                         : QString()}};
}

QString text(const PrintFormValues &values, bool *ok)
{
    bool pageOk = false;
    bool formOk = false;
    const QString folder = templateFolder();
    // Both templates are read before the result is judged, so the form template must exist even
    // for a shop that uses its own form. If either is missing the text is empty, never a
    // half-filled page.
    const QString page = readTemplate(folder + QStringLiteral("tmsrl_market_print_form.php"), &pageOk);
    const QString form = readTemplate(folder + QStringLiteral("templates/market_global_form.html"), &formOk);
    *ok = pageOk && formOk;
    return *ok ? pageText(page, form, values) : QString();
}

bool writeText(const QString &text, const QString &path)
{
    return writeFileAtomically(path, text.toUtf8());
}

bool write(const PrintFormValues &values, const QString &path)
{
    bool ok = false;
    const QString page = text(values, &ok);
    // When a template is missing, the write is skipped and the file at path stays as it was.
    return ok && writeText(page, path);
}

} // namespace MarketPrintFormWriter
