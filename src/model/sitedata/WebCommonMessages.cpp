/*
 * Writes the site's interface messages and country names: one XML file holding every output
 * language for Flash rendering, and one script file per language for HTML rendering. update() is
 * the entry point; it stores the site and the compression flag that build() reads, lets the base
 * class handle the XML file, then writes the scripts itself. All these files depend on one stamp,
 * which is renamed for a moment for each script so that the generation can tell them apart. Both
 * formats draw on the same key table and translation lookups.
 */
#include "model/sitedata/WebCommonMessages.h"

#include "core/general/TextPacker.h"
#include "core/locale/CountryNames.h"
#include "core/locale/LanguageNames.h"
#include "core/locale/Translators.h"
#include "core/web/HtmlText.h"
#include "core/web/JsText.h"
#include "core/xml/XmlMapping.h"
#include "model/generation/ProjectGeneration.h"
#include "model/language/ProjectLanguages.h"
#include "model/site/OpenSite.h"
#include "model/sitedata/AtomicWrite.h"

#include <QRegularExpression>

namespace {

// Each key is both the source text looked up in the catalogue and the name written to the output,
// so rewording one changes both. Keys are written without escaping: they must hold no double
// quote, backslash, ampersand or less-than sign. The table's order is the order of the output.
const char *const messageKeys[] = {
    "Open image link", "Clear cart", "You can clear your cart", "Go back to index", "Promotion",
    "You have been redirected to the payment page", "Seller information",
    "Bank account information", "title email Order notification", "PRINT_FORM_MAIN_TITLE",
    "PRINT_FORM_PREFIXE_ORDER", "PRINT_FORM_CARD_TITLE", "PRINT_FORM_LABEL_TYPE_PAYMENT",
    "PRINT_FORM_MESSAGE_CHECK", "PRINT_FORM_MESSAGE_WIRE", "PRINT_FORM_TYPE_WIRE",
    "PRINT_FORM_TYPE_CHECK", "PRINT_FORM_TYPE_CUSTOM", "PRINT_FORM_LABEL_PRINT",
    "PRINT_FORM_PAYPAL_CART_TITLE", "PRINT_FORM_PROCESS_ORDER",
    "Your preview content is blocked by a Flash security, click here to unblock",
    "label_market_accept_terms", "form-label-firstname", "form-label-lastname",
    "form-label-company", "form-label-fiscal_code", "form-label-tva", "form-label-code_promo",
    "form-label-country", "form-label-state", "form-label-zip", "form-label-city",
    "form-label-phone", "form-label-fax", "form-label-email", "form-label-comment", "Address",
    "Shipping information", "Billing information", "Fill Deliver information below",
    "Fill Billing information below", "Billing adress is the same", "Billing adress is different",
    "Email have to be filled in order to the form works correctly", "No comments in this blog!",
    "Close", "Continue", "Back", "Order", "All results", "Pages results", "Photos results",
    "Articles results", "No image", "Go to Paypal site",
    "You will be rediged to the paypal site to make the payment of your order %1 by clicking on the below button",
    "Print your check order", "Print your order %1 and send us it with your check",
    "Inform us of your wire order",
    "inform us of your order by wire transfert by clicking on the below button,you will see also our bank account id",
    "important:please indicate during wire transfert the order reference: %1", "Go to my card",
    "My card (%) article(s)", "Unavailable", "Add to card", "Continue Shopping",
    "This kind of payment is unavailable\n(Php is not supported by this host)",
    "More product info link", "Checkout order", "Please choose a country to deliver your order",
    "Terms of sell", "Choose a type of payment", "label_market_accept_terms",
    "label_market_no_accept_terms", "Read terms", "label_market_paypal", "label_market_check",
    "label_market_wire", "label_market_custom", "Price", "Quantity", "Total",
    "No articles in Card !", "Remove card item", "Sub total", "Shipping amount", "Tax included",
    "Extra Tax", "You can insert special chars by right-clicking", "Insert Character",
    "Page Under construction", "TVA correction",
    "Your browser can't support emarket features\nPlease use another recent browser",
    "You can't use shopping card\nYour browser doesnt accept cookies !",
    "Your cookie session is full,you can't add more market items", "Tooltip:Zoom in",
    "Tooltip:Zoom out", "Tooltip:Display comment", "Tooltip:Increase view",
    "Tooltip:Decrease view", "Tooltip:Prev page", "Tooltip:Next page", "Tooltip:Stop diapo",
    "Tooltip:Start diapo", "Tooltip:Back from fullpage", "Error:Server connexion",
    "Success:Mail sended", "Error:No php on server", "Error:Shop takes no orders yet", "Open image in your browser",
    "Open url in your browser", "click_here_to_open_link_in_window", "Search", "Search result",
    "No results", "Pertinence", "Submit message", "label_message(s)", "Send a message",
    "Blog author", "Blog url", "Post message successfully",
    "Operation not allowed in preview mode", "you have to configure SQL settings",
    // A form or an order whose script ran but whose mail was refused.
    "Error:Mail not sent",
};

// A country's name as the site's catalogue of the language gives it; where
// that catalogue names no countries, the built-in table's (English, French).
QString siteCountryName(const QString &code, const QString &language)
{
    // The code "FR" is looked up as "FR_country". The byte array is a named local because
    // constData() points into it during the call.
    const QByteArray key = (code + QStringLiteral("_country")).toLatin1();
    const QString name = ownTranslation("WebCountryNames", key.constData(), language);
    return name.isEmpty() ? countryName(code, language) : name;
}

QString translated(const QString &key, const QString &language)
{
    const QByteArray source = key.toUtf8();
    return translateForLanguage("WebCommonMessages", source.constData(), language);
}

// Restores a stamp's name and text however the step it was changed for ends.
class StampSwap
{
public:
    // The old name and text are saved by the initialisers, before the body overwrites them. Only a
    // reference to the stamp is held, so the stamp must outlive this object.
    StampSwap(ModificationStamp &stamp, const QString &name, const QString &text)
        : m_stamp(stamp)
        , m_name(stamp.name())
        , m_text(stamp.stamp())
    {
        m_stamp.setName(name);
        m_stamp.setStamp(text);
    }
    ~StampSwap()
    {
        m_stamp.setName(m_name);
        m_stamp.setStamp(m_text);
    }
    // A copy would restore the stamp a second time, perhaps after it had been changed again.
    StampSwap(const StampSwap &) = delete;
    StampSwap &operator=(const StampSwap &) = delete;

private:
    ModificationStamp &m_stamp;
    QString m_name;
    QString m_text;
};

} // namespace

WebCommonMessages::WebCommonMessages()
{
    setFileName(QStringLiteral("tmsrl_common_messages.xml"));
}

WebCommonMessages::~WebCommonMessages() = default;

const QStringList &WebCommonMessages::keys()
{
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const QStringList list = [] {
        QStringList all;
        for (const char *key : messageKeys)
            all.append(QString::fromUtf8(key));
        return all;
    }();
    return list;
}

QStringList WebCommonMessages::outputLanguages(const OpenSite &site)
{
    // A site with one language gets its message language alone, which still makes a list of one
    // for the loops that write the files.
    if (site.languages().isMultilanguage())
        return site.languages().languageCodes();
    return {site.messageLanguage()};
}

QString WebCommonMessages::scriptText(const QString &text)
{
    // Line feeds are left to the script escaper, which also handles the
    // backslash and carriage return.
    QString result = text;
    // U+2028 ends a line in older JavaScript, even inside a string literal; as a line feed it is
    // covered by the escaper that runs after this.
    result.replace(QChar(0x2028), QLatin1Char('\n'));
    // The entity keeps a quote from ending the literal and reads as a quote once the text is used
    // as HTML: say "hi" becomes say &#34;hi&#34;.
    result.replace(QLatin1Char('"'), QStringLiteral("&#34;"));
    return result;
}

// The XML form escapes only the translated text, while the script form passes it through
// scriptText() and then the script escaper, in that order. Any other form gives an empty text.
QString WebCommonMessages::messageEntry(int form, const QString &key, const QString &language)
{
    const QString text = translated(key, language);
    if (form == XmlForm)
        return QStringLiteral("<prop name=\"") + key + QStringLiteral("\" v=\"")
               + XmlMapping::escapeXml(text) + QStringLiteral("\"/>\n");
    if (form == ScriptForm) {
        QString jsKey = key;
        // A raw line feed would break the string literal. With a space, "unavailable\n(Php"
        // becomes "unavailable (Php", the same key an XML parser yields, since it turns line feeds
        // in attributes into spaces.
        jsKey.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return QStringLiteral("[\"") + jsKey + QStringLiteral("\",\"")
               + escapeJsString(scriptText(text)) + QStringLiteral("\"],\n");
    }
    return QString();
}

QString WebCommonMessages::messageEntries(int form, const QString &language) const
{
    if (form != XmlForm && form != ScriptForm)
        return QString();
    QString text;
    for (const QString &key : keys())
        text += messageEntry(form, key, language);
    return text;
}

QString WebCommonMessages::xmlText(const OpenSite &site)
{
    const QStringList codes = countryCodes();
    const WebCommonMessages messages;
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    for (const QString &language : outputLanguages(site)) {
        QStringList labels;
        // Labels are added in the order of the codes, because the two comma-joined lists are
        // matched by position: the third label belongs to the third code.
        for (const QString &code : codes)
            labels.append(htmlEntities(siteCountryName(code, language)));
        text += QStringLiteral("<object class='TranslatorItem'>\n");
        text += QStringLiteral("<lang v=\"%1\"/>\n").arg(XmlMapping::escapeXml(language));
        text += QStringLiteral("<country_code_list v=\"%1\"/>\n").arg(codes.join(QLatin1Char(',')));
        text += QStringLiteral("<country_label_list v=\"%1\"/>\n").arg(labels.join(QLatin1Char(',')));
        text += messages.messageEntries(XmlForm, language);
        text += QStringLiteral("</object>\n");
    }
    return text;
}

// Produces two script variables: the countries as parallel "codes" and "labels" arrays, and the
// messages as an array of key and text pairs. Unlike the XML file, it holds a single language.
QString WebCommonMessages::scriptFileText(const QString &language)
{
    const QStringList codes = countryCodes();
    QStringList names;
    for (const QString &code : codes)
        names.append(siteCountryName(code, language));
    const WebCommonMessages messages;
    // Each message entry ends with a comma, the last one too; JavaScript ignores a trailing comma
    // in an array literal.
    return QStringLiteral("var CONST_PV_COUNTRIES = {") + jsStringArrayMember(QStringLiteral("codes"), codes)
           + QStringLiteral(",\n") + jsStringArrayMember(QStringLiteral("labels"), names)
           + QStringLiteral("\n}\nvar CONST_PV_TR = [\n") + messages.messageEntries(ScriptForm, language)
           + QStringLiteral("]\n");
}

bool WebCommonMessages::writeXml(const OpenSite &site, bool compress, const QString &path)
{
    QString text = xmlText(site);
    if (compress) {
        const QString packed = compressText(text);
        // An empty result from the packer leaves the plain text in place, so the file is still
        // written.
        if (!packed.isEmpty())
            text = packed;
    }
    return writeFileAtomically(path, text.toUtf8());
}

// Called through SiteDataFile::update(). Without a site it returns false, which that method
// reports as a file not written.
bool WebCommonMessages::build(const PublicationRequest &, const QString &path)
{
    // The site is the one update() was given: the build's own.
    return m_site && writeXml(*m_site, m_compress, path);
}

bool WebCommonMessages::update(const PublicationRequest &request, ProjectGeneration *generation)
{
    if (!isNeeded() || !generation || !generation->project())
        return true;
    const GenerationTarget &target = generation->target();
    // Both members must be set before the base class's update() runs, because build() receives
    // neither the site nor the target.
    m_site = generation->project();
    m_compress = target.compressData;
    bool ok = true;
    // The XML file is handled first, while the stamp still has its own name and text.
    if (target.flashRendering)
        ok = SiteDataFile::update(request, generation);
    if (!target.htmlRendering)
        return ok;
    ModificationStamp &own = stamp();
    // "fr" and "pt_BR" pass; an empty code, or one with a slash, a dot or a digit, is skipped
    // without counting as a failure.
    static const QRegularExpression safeCode(QStringLiteral("^[A-Za-z_-]+$"));
    for (const QString &language : outputLanguages(*m_site)) {
        // The code becomes part of a file name.
        if (!safeCode.match(language).hasMatch())
            continue;
        // For "fr", "tmsrl_common_messages.xml" becomes "tmsrl_common_messages_fr.js" and then
        // "pv_common_messages_fr.js".
        QString name = own.name();
        name.replace(QStringLiteral(".xml"), QLatin1Char('_') + language + QStringLiteral(".js"));
        name.replace(QStringLiteral("tmsrl_"), QStringLiteral("pv_"));
        // Under the script's name, and with the language added to its text, the shared stamp
        // stands for this one file; renewing it makes every script stale. The swap is undone at
        // the end of each pass, also on continue. Otherwise the second language would start from
        // "pv_common_messages_fr.js", find no ".xml" to replace and take over the first one's
        // name.
        const StampSwap swap(own, name, own.stamp() + language);
        // Comes before the test below, so that unchanged scripts are also added to the generation.
        generation->addGeneratedFile(name);
        if (generation->isFileUnchanged(own))
            continue;
        generation->reportResource(name, false);
        if (writeFileAtomically(generation->outputPath(name), scriptFileText(language).toUtf8())) {
            generation->confirmWritten(name);
        } else {
            generation->reportFailed(name, true);
            generation->consoleNotWritten(name);
            // The loop goes on, so one failed language does not hold back the others, but the
            // whole step still returns false.
            ok = false;
        }
    }
    return ok;
}
