#pragma once

#include <QList>
#include <QPair>
#include <QString>

class TmsrlDataForm;

// The PHP script that receives one form's entries, composes a plain-text
// mail of the labels and the posted values and sends it with the site's mail
// function is_pv_mail (defined in "connexion.inc.php" of the site's private
// folder, which the script finds by itself).
// Its answer, read by the page's script, is "BEGIN_QV_PHP=1", then
// "mail_sended=1" or "error_string=<message>", then "END_QV_PHP"; the
// message never holds PHP's own words (they name the server's folders).
//
// Values from the page file (labels, subject) are written as PHP string
// literals that cannot run code or expand variables; the subject loses its
// control characters. The recipients are no part of the script: the build
// keeps them in the private folder (formMailScriptValues). What a visitor
// posts reaches only the body of the mail, as the site's private settings
// clean every text (pv_clean_text): a posted array or other non-text counts
// as empty, and each value is cut to its field's longest length.
//
// language: the language whose labels the script uses. privateLabels (a
// form on a password-protected page): the labels and the mail's subject are
// no part of the script either, which reads them from the private folder
// (formMailScriptLabels).
//
// A mail goes only for a POST that carries every field of the form, with
// the fields the form marks mandatory filled, and only a few per client in
// a while (pv_allow of the private settings); a GET is answered 405.
QString formMailScriptText(const TmsrlDataForm &form, const QString &language, bool privateLabels = false);

// What the form's script reads from the site's private folder: its sender
// and its recipients, by name; empty for a form that mails no one.
QList<QPair<QString, QString>> formMailScriptValues(const TmsrlDataForm &form);

// The labels of a form on a protected page, by name ("label0"...), and the
// mail's subject ("subject"), for the same file of the private folder.
QList<QPair<QString, QString>> formMailScriptLabels(const TmsrlDataForm &form, const QString &language);
