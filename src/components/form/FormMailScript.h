#pragma once

#include <QString>

class TmsrlDataForm;

// The PHP script that receives one form's entries, composes a plain-text
// mail of the labels and the posted values and sends it with the site's mail
// function is_pv_mail (defined in "connexion.inc.php" of the site's private
// folder, which the script finds by itself).
// Its answer, read by the page's script, is "BEGIN_QV_PHP=1", then
// "mail_sended=1" or "error_string=<message>", then "END_QV_PHP".
//
// Values from the page file (labels, subject, addresses) are written as PHP
// string literals that cannot run code or expand variables; the subject and
// the addresses lose their line ends. What a visitor posts reaches only the
// body of the mail: a posted array or other non-text counts as empty, and
// each value is cut to its field's longest length.
//
// language: the language whose labels the script uses.
QString formMailScriptText(const TmsrlDataForm &form, const QString &language);
