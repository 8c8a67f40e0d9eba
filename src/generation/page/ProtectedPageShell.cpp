/*
 * Turns a sealed text into a complete HTML document with a password form, and reads the sealed
 * text back out of such a document. document() stores the seal's parameters and Base64 fields as
 * JSON in a script element whose type keeps the browser from running it. readSealed() finds that
 * element by its id and decodes the same keys. The key names, the algorithm names and the start of
 * the element's tag therefore have to change in both functions together.
 */
#include "generation/page/ProtectedPageShell.h"

#include "core/crypto/PasswordSeal.h"
#include "core/web/HtmlText.h"
#include "generation/page/GeneratedPageMark.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// readSealed() repeats this id literally in its pattern, so a change made only here leaves it
// finding no seal.
const QLatin1String sealedId("pv-sealed-page");

// A value for a double-quoted attribute.
QString attribute(const QString &text)
{
    return htmlEntities(text);
}

} // namespace

QString ProtectedPageShell::document(const SealedText &sealed) const
{
    QJsonObject seal;
    // The kdf and cipher names are fixed text, not taken from the sealed value; readSealed()
    // refuses a document whose names differ from these.
    seal.insert(QStringLiteral("kdf"), QStringLiteral("PBKDF2-SHA-256"));
    seal.insert(QStringLiteral("iterations"), sealed.iterations);
    seal.insert(QStringLiteral("cipher"), QStringLiteral("AES-256-GCM"));
    seal.insert(QStringLiteral("salt"), QString::fromLatin1(sealed.salt.toBase64()));
    seal.insert(QStringLiteral("iv"), QString::fromLatin1(sealed.iv.toBase64()));
    seal.insert(QStringLiteral("data"), QString::fromLatin1(sealed.ciphertext.toBase64()));
    // Only Base64, digits and fixed names: nothing that can close the element.
    const QString json = QString::fromLatin1(QJsonDocument(seal).toJson(QJsonDocument::Compact));

    const QString eol = forPlayerPage ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lines;
    lines << QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">")
          << QStringLiteral("<html>") << QStringLiteral("<head>") << QString::fromLatin1(GeneratedPageMark::mark);
    // An empty optional value drops its whole line. siteMark, iconLink and sealScriptTag go in as
    // ready markup, so they must be complete elements or comments, while the encoding passes
    // through htmlEntities.
    if (!siteMark.isEmpty())
        lines << siteMark;
    if (!encoding.isEmpty())
        lines << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=%1\">")
                     .arg(attribute(encoding));
    if (!iconLink.isEmpty())
        lines << iconLink;
    // The label is escaped first and only then has its "&#10;" references turned into <br>; the
    // other order would escape the tags as well. The handlers PV_openSealedPage and
    // PV_submitSealedPage have to come from the script that sealScriptTag names. The seal element
    // fills its three places with one arg() call, so a "%20" in the script's address is not taken
    // for a place marker.
    lines << QStringLiteral("<meta name=\"generator\" content=\"%1\">").arg(attribute(generator))
          << QStringLiteral("<meta name=\"robots\" content=\"noindex\">")
          << QStringLiteral("<title>%1</title>").arg(htmlEntities(siteTitle)) << sealScriptTag
          << QStringLiteral("</head>")
          << QStringLiteral("<BODY style=\"margin:0px;\" onload=\"PV_openSealedPage()\">")
          << QStringLiteral("<div id=\"qv-password-form-layer\" style=\"position:relative;z-index:100;\" align=center>")
          << QStringLiteral("<form name=\"qv-password-form\" action=\"#\" onsubmit=\"return PV_submitSealedPage()\"><br>")
          << QStringLiteral("<div id=\"qv-password-form-layer-label\" style=\"font-size:16px;border:1px solid "
                            "black;padding:5px;width:400px;background-color:#FFFFE0;\">%1</div><br>")
                 .arg(htmlEntities(label).replace(QStringLiteral("&#10;"), QStringLiteral("<br>")))
          << QStringLiteral("<input name=\"qv_page_password\" type=\"password\" autocomplete=\"current-password\" "
                            "aria-labelledby=\"qv-password-form-layer-label\"><br>")
          << QStringLiteral("<input type=\"submit\" style=\"width:50px\" value=\"Ok\">")
          << QStringLiteral("<div id=\"qv-password-form-message\" role=\"alert\" style=\"margin-top:8px;color:#a00000;\" "
                            "data-wrong=\"%1\"></div>")
                 .arg(attribute(wrongPassword))
          << QStringLiteral("</form>") << QStringLiteral("</div>")
          << QStringLiteral("<script type=\"application/json\" id=\"%1\" data-cipher-script=\"%2\">%3</script>")
                 .arg(sealedId, attribute(cipherScript), json)
          << QStringLiteral("</BODY>") << QStringLiteral("</HTML>");
    return lines.join(eol) + eol;
}

bool ProtectedPageShell::readSealed(const QString &document, SealedText *sealed)
{
    // The type and id attributes must come first and in this order; what follows them, such as
    // data-cipher-script, is skipped. The content may hold no "<", which is true of the JSON
    // document() writes.
    static const QRegularExpression element(
        QStringLiteral("<script type=\"application/json\" id=\"pv-sealed-page\"[^>]*>([^<]*)</script>"));
    const QRegularExpressionMatch match = element.match(document);
    if (!match.hasMatch() || !sealed)
        return false;
    // Malformed JSON yields an empty object, so the name checks that follow reject it without a
    // separate parse test.
    const QJsonObject seal = QJsonDocument::fromJson(match.captured(1).toLatin1()).object();
    if (seal.value(QStringLiteral("kdf")).toString() != QLatin1String("PBKDF2-SHA-256")
        || seal.value(QStringLiteral("cipher")).toString() != QLatin1String("AES-256-GCM"))
        return false;
    // The caller's struct is filled before the final test, so it may have changed even when the
    // result is false. A missing iteration count reads as 0 and is refused.
    sealed->iterations = seal.value(QStringLiteral("iterations")).toInt();
    sealed->salt = QByteArray::fromBase64(seal.value(QStringLiteral("salt")).toString().toLatin1());
    sealed->iv = QByteArray::fromBase64(seal.value(QStringLiteral("iv")).toString().toLatin1());
    sealed->ciphertext = QByteArray::fromBase64(seal.value(QStringLiteral("data")).toString().toLatin1());
    return sealed->iterations > 0 && !sealed->salt.isEmpty() && !sealed->ciphertext.isEmpty();
}
