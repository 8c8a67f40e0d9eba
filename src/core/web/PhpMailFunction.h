#pragma once

#include <QString>

// PHP source of the published site's mail function is_pv_mail($sender, $to,
// $title, $content), put in place of "$PV-PHP-MAIL-FUNCTION" in the site's
// private connection script. With a custom body the function is that body;
// otherwise it tries mail() with the sender as envelope sender, then without
// it, then with the content type as the only header. latin converts the
// content to Latin-1 first and drops the UTF-8 charset.
//
// Header values may come from a visitor's form: every value loses its control
// characters (pv_clean_text of the private settings file; the content keeps
// its line ends), mail() is called through pv_send_mail, which takes what it
// throws for a failure, and the envelope sender is passed to sendmail only
// for a plain, valid address, quoted for the shell.
QString phpMailFunctionText(const QString &customBody, bool latin);
