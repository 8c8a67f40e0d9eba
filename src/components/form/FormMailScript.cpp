#include "components/form/FormMailScript.h"

#include "components/form/TmsrlDataForm.h"
#include "core/web/PhpText.h"

#include <QStringList>

#include <algorithm>

namespace {

// The fixed beginning of every form script: the site's private settings,
// the reading of a posted field and the first line of the answer.
const char *const formScriptHead[] = {
    "<?php",
    // Whatever goes wrong goes to the server's log, never into the answer:
    // PHP's messages name the script's folders, the private one among them.
    "ini_set('display_errors','0');",
    // A mail goes only for the form's own post: a link followed by a
    // crawler, or a picture of another site naming the script, sends none.
    "if(!isset($_SERVER['REQUEST_METHOD'])||$_SERVER['REQUEST_METHOD']!=='POST')"
    "{http_response_code(405);header('Allow: POST');"
    "echo \"BEGIN_QV_PHP=1\\nerror_string=the form is sent with POST\\nEND_QV_PHP\";exit;}",
    // The site's private folder is "tamsorel_private_" and a digest of its
    // private identifier ("tamsorel_private" on sites published before): the
    // newest settings file among them.
    "$pv_private_file='';",
    "$pv_private_files=glob(__DIR__.'/tamsorel_private*/connexion.inc.php',GLOB_NOSORT);",
    "foreach(is_array($pv_private_files)?$pv_private_files:array() as $f){"
    "if($pv_private_file===''||@filemtime($f)>@filemtime($pv_private_file))$pv_private_file=$f;}",
    "if($pv_private_file!=='')include_once($pv_private_file);",
    "echo \"BEGIN_QV_PHP=\".\"1\".\"\\n\";",
    // Nothing the script calls ends it without an answer the page reads.
    "set_exception_handler(function($e){echo \"error_string=the mail was not sent\\nEND_QV_PHP\";});",
    // Without the private settings there is no mail function, no recipient
    // and no text cleaning: the answer says so, and nothing else runs.
    "if(!function_exists('pv_clean_text')||!function_exists('pv_script_values')||!function_exists('is_pv_mail'))"
    "{echo \"error_string=the site's private settings are missing\\nEND_QV_PHP\";exit;}",
    // A visitor can post an array (field0[]=...), invalid UTF-8 or control
    // characters: what is left is text, one line but in a text area, cut
    // to the field's length in characters.
    "function postParameter($k,$max=-1,$lines=false)",
    "{",
    "$val=isset($_POST[$k])?pv_clean_text($_POST[$k],$lines):'';",
    "if ($max>=0&&strlen($val)>$max) $val=preg_match('/^.{0,'.$max.'}/su',$val,$m)?$m[0]:'';",
    "return $val;",
    "}",
    "$text=\"\";",
};

// The PCRE bound of a repeat count.
constexpr int longestCutLength = 65535;

// Mails one client may send through the site's forms in a while.
constexpr int formMailsPerClient = 5;
constexpr int formMailSeconds = 600;

QString literalText(QString text)
{
    return phpDoubleQuotedText(text.replace(QLatin1Char('"'), QLatin1Char('\'')));
}

// A value of a mail header: no control character (the script would give
// up on a NUL in the subject at every post).
QString headerText(const QString &text)
{
    return withoutControlCharacters(text);
}

// The checks before a mail goes: the post carries every field the form
// sends, what the form marks mandatory is filled (the page checks it too,
// but a post need not come from the page), and the client has not sent
// too many in a while (counted last, so that a refused post costs nothing).
QStringList mailChecks(const TmsrlDataForm &form)
{
    QStringList fields;
    for (int i = 0; i < form.fieldCount(); ++i) {
        const FormFieldProperties &field = form.formItems.at(i);
        if (field.type == FormFieldProperties::EditText || field.type == FormFieldProperties::List
            || field.type == FormFieldProperties::TextArea)
            fields << QStringLiteral("%1=>%2").arg(i).arg(field.isMandatory ? QStringLiteral("true")
                                                                              : QStringLiteral("false"));
    }
    return {QStringLiteral("$pv_refused='';"),
            QStringLiteral("foreach(array(%1) as $i=>$must){").arg(fields.join(QLatin1Char(','))),
            QStringLiteral("if(!isset($_POST['field'.$i])){$pv_refused='the form was not sent';break;}"),
            QStringLiteral("if($must&&trim(postParameter('field'.$i))===''){$pv_refused='a mandatory field is empty';}"),
            QStringLiteral("}"),
            QStringLiteral("if($pv_refused===''&&(!function_exists('pv_allow')||!pv_allow('form',pv_client_key(),%1,%2)))"
                           "$pv_refused='too many messages were sent from your address; please try again later';")
                .arg(formMailsPerClient)
                .arg(formMailSeconds),
            QStringLiteral("if($pv_refused!==''){echo \"error_string=\".$pv_refused.\"\\nEND_QV_PHP\";exit;}")};
}

} // namespace

QString formMailScriptText(const TmsrlDataForm &form, const QString &language, bool privateLabels)
{
    QStringList lines;
    for (const char *line : formScriptHead)
        lines << QString::fromLatin1(line);

    const bool mails = !formMailScriptValues(form).isEmpty();
    if (mails)
        lines << mailChecks(form);
    const QString readValues = QStringLiteral("$pv_values=pv_script_values(__FILE__);");
    if (privateLabels)
        lines << readValues;
    const TmsrlLanguageDataForm *texts = form.findLanguageData(language);
    const QStringList labels = texts ? texts->labels() : QStringList();
    const int count = form.fieldCount();
    for (int i = 0; i < count; ++i) {
        const FormFieldProperties &field = form.formItems.at(i);
        // A protected page's labels are read from the private folder, as its
        // recipients are: "\".$label.\"" inside the double-quoted text.
        const QString label = privateLabels
                                  ? QStringLiteral("\".(isset($pv_values['label%1'])?(string)$pv_values['label%1']:'').\"")
                                        .arg(i)
                                  : literalText(TmsrlLanguageDataForm::entry(labels, i));
        const bool multiline = field.type == FormFieldProperties::TextArea;
        const QString posted = QStringLiteral("postParameter('field%1',%2%3)")
                                   .arg(i)
                                   .arg(std::clamp(field.maxChar, 0, longestCutLength))
                                   .arg(multiline ? QStringLiteral(",true") : QString());
        switch (field.type) {
        case FormFieldProperties::Label:
            lines << QStringLiteral("$text.= \"%1\\n\\n\";").arg(label);
            break;
        case FormFieldProperties::EditText:
        case FormFieldProperties::List:
            lines << QStringLiteral("$text.= \"%1\\n\".%2.\"\\n\\n\";").arg(label, posted);
            break;
        case FormFieldProperties::TextArea:
            lines << QStringLiteral("$text.= %1.\"\\n\\n\";").arg(posted);
            break;
        default:
            break;
        }
    }

    // The recipients are read from the site's private folder (see
    // formMailScriptValues): a host that serves this script as text shows
    // no address.
    if (mails) {
        if (!privateLabels)
            lines << readValues;
        lines << QStringLiteral("$sender=isset($pv_values['sender'])?(string)$pv_values['sender']:'';")
              << QStringLiteral("$destinataire=isset($pv_values['recipients'])?(string)$pv_values['recipients']:'';")
              << (privateLabels
                      ? QStringLiteral("$title=isset($pv_values['subject'])?(string)$pv_values['subject']:'';")
                      : QStringLiteral("$title=\"%1\";").arg(literalText(headerText(form.formEmailTitle))))
              << QStringLiteral("$sent=false;")
              << QStringLiteral("try{$sent=$destinataire!==''&&is_pv_mail($sender,$destinataire,$title,$text);}"
                                "catch(Throwable $e){$sent=false;}")
              << QStringLiteral("echo $sent?\"mail_sended=1\\n\":\"error_string=the mail was not sent\\n\";");
    }
    lines << QStringLiteral("echo \"END_QV_PHP\";") << QStringLiteral("?>");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QList<QPair<QString, QString>> formMailScriptValues(const TmsrlDataForm &form)
{
    const QString recipients = headerText(form.formEmail.trimmed());
    const QStringList parts = recipients.split(QStringLiteral(",;"), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    return {{QStringLiteral("sender"), parts.first()}, {QStringLiteral("recipients"), recipients}};
}

QList<QPair<QString, QString>> formMailScriptLabels(const TmsrlDataForm &form, const QString &language)
{
    const TmsrlLanguageDataForm *texts = form.findLanguageData(language);
    const QStringList labels = texts ? texts->labels() : QStringList();
    QList<QPair<QString, QString>> values;
    for (int i = 0; i < form.fieldCount(); ++i) {
        QString label = TmsrlLanguageDataForm::entry(labels, i);
        values.append({QStringLiteral("label%1").arg(i), label.replace(QLatin1Char('"'), QLatin1Char('\''))});
    }
    QString subject = headerText(form.formEmailTitle);
    values.append({QStringLiteral("subject"), subject.replace(QLatin1Char('"'), QLatin1Char('\''))});
    return values;
}
