#include "components/form/FormMailScript.h"

#include "components/form/TmsrlDataForm.h"
#include "core/web/PhpText.h"

#include <QStringList>

#include <algorithm>

namespace {

// The fixed beginning of every form script: error capture, the reading of a
// posted field and the first line of the answer.
const char *const formScriptHead[] = {
    "<?php",
    // The site's private folder is "tamsorel_private_" and a digest of its
    // private identifier ("tamsorel_private" on sites published before): the
    // newest settings file among them.
    "$pv_private_file='';",
    "$pv_private_files=glob(__DIR__.'/tamsorel_private*/connexion.inc.php',GLOB_NOSORT);",
    "foreach(is_array($pv_private_files)?$pv_private_files:array() as $f){"
    "if($pv_private_file===''||@filemtime($f)>@filemtime($pv_private_file))$pv_private_file=$f;}",
    "if($pv_private_file!=='')include($pv_private_file);",
    "function setError($str) ",
    "{",
    "$HTTP_SESSION_VARS['error_message']=strip_tags($str);",
    "$_SESSION['error_message']=strip_tags($str);",
    "}",
    "function getError()",
    "{",
    "$k='error_message';",
    "if (isset($HTTP_SESSION_VARS)&&array_key_exists($k,$HTTP_SESSION_VARS)) ",
    "return $HTTP_SESSION_VARS[$k];",
    "if (isset($_SESSION)&&array_key_exists($k,$_SESSION))",
    "return $_SESSION[$k];",
    "return '';",
    "}",
    "function postParameter($k,$max=-1)",
    "{",
    "$val='';",
    "if (isset($HTTP_POST_VARS)&&array_key_exists($k,$HTTP_POST_VARS)) $val= $HTTP_POST_VARS[$k];",
    "if (isset($_POST)&&array_key_exists($k,$_POST)) $val= $_POST[$k];",
    // A visitor can post an array (field0[]=...): only text is taken.
    "if (!is_string($val)) $val='';",
    // Cut in characters; invalid UTF-8 is cut in bytes.
    "if ($max>=0&&strlen($val)>$max) $val=preg_match('/^.{0,'.$max.'}/su',$val,$m)?$m[0]:substr($val,0,$max);",
    "return $val;",
    "}",
    "function myErrorHandler($errno, $errstr, $errfile, $errline)",
    "{",
    "$error_message = '';",
    "switch ($errno) ",
    "{",
    "case E_STRICT:break;",
    "case E_USER_WARNING:",
    " break;",
    "default:",
    "  $error_message .= '['.$errno.']'.$errstr;",
    " break;",
    "}",
    " setError($error_message);",
    "}",
    "setError('');",
    "set_error_handler('myErrorHandler');",
    "echo \"BEGIN_QV_PHP=\".\"1\".\"\\n\";",
    "$text=\"\";",
};

// The PCRE bound of a repeat count.
constexpr int longestCutLength = 65535;

QString literalText(QString text)
{
    return phpDoubleQuotedText(text.replace(QLatin1Char('"'), QLatin1Char('\'')));
}

QString headerText(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

} // namespace

QString formMailScriptText(const TmsrlDataForm &form, const QString &language)
{
    QStringList lines;
    for (const char *line : formScriptHead)
        lines << QString::fromLatin1(line);

    const TmsrlLanguageDataForm *texts = form.findLanguageData(language);
    const QStringList labels = texts ? texts->labels() : QStringList();
    const int count = form.fieldCount();
    for (int i = 0; i < count; ++i) {
        const FormFieldProperties &field = form.formItems.at(i);
        const QString label = literalText(TmsrlLanguageDataForm::entry(labels, i));
        const QString posted = QStringLiteral("postParameter('field%1',%2)")
                                   .arg(i)
                                   .arg(std::clamp(field.maxChar, 0, longestCutLength));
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

    const QString recipients = headerText(form.formEmail.trimmed());
    const QStringList parts = recipients.split(QStringLiteral(",;"), Qt::SkipEmptyParts);
    if (!parts.isEmpty()) {
        lines << QStringLiteral("$sender=\"%1\";").arg(phpDoubleQuotedText(parts.first()))
              << QStringLiteral("$destinataire=\"%1\";").arg(phpDoubleQuotedText(recipients))
              << QStringLiteral("$title=\"%1\";").arg(literalText(headerText(form.formEmailTitle)))
              << QStringLiteral("if (is_pv_mail($sender, $destinataire, $title,$text))")
              << QStringLiteral("{")
              << QStringLiteral("echo \"mail_sended=1\\n\";")
              << QStringLiteral("}")
              << QStringLiteral("else")
              << QStringLiteral("{")
              << QStringLiteral("echo \"error_string=\".getError().\"\\n\";")
              << QStringLiteral("}");
    }
    lines << QStringLiteral("echo \"END_QV_PHP\";") << QStringLiteral("?>");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
