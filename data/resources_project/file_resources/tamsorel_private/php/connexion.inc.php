<?php
// Private settings shared by the site's server scripts (the blog script, the
// forms' mail scripts and the shop's order script). The build writes the
// site's private identifier in place of its marker each time it copies this
// file; the publication fills the database settings and the mail function
// when it sends it.
// What protects this folder: its name, "tamsorel_private_" followed by a
// digest of the site's private identifier, which appears in no page and so
// cannot be guessed; the scripts find it on the server by themselves. Where
// the server reads ".htaccess" (Apache, when the profile sends it), its
// access-control file also refuses every request. A server that lists
// folders would show the name: keep directory listing off for the site.

// Identifier that the editor's comments manager sends to delete comments.
$reserved_sql_special_identifier="$TAMSOREL-SPECIAL_IDENTIFIER";
if (!defined('PV_SITE_IDENTIFIER')) {
    define('PV_SITE_IDENTIFIER', $reserved_sql_special_identifier);
}

// Database of the hosting account; a host of "@not_set" means none is
// configured and the scripts keep their data in SQLite files of this folder.
// The publication escapes each value for its single-quoted literal.
$reserved_sql_host='$TAMSOREL-SQL-HOST';
$reserved_sql_database='$TAMSOREL-SQL-DATABASE';
$reserved_sql_login='$TAMSOREL-SQL-LOGIN';
$reserved_sql_password='$TAMSOREL-SQL-PWD';
$reserved_sql_can_create_database='$TAMSOREL-SQL-CAN_CREATE_DATABASE';
$pv_sql_host = $reserved_sql_host;
$pv_sql_database = $reserved_sql_database;
$pv_sql_login = $reserved_sql_login;
$pv_sql_password = $reserved_sql_password;
$pv_sql_can_create_database = $reserved_sql_can_create_database;

// The site's mail function "is_pv_mail", written here by the publication.
// It is kept as text until then, so that this file stays valid PHP.
$pv_mail_function_source = <<<'PV_MAIL_FUNCTION'
$PV-PHP-MAIL-FUNCTION
PV_MAIL_FUNCTION;
if (!function_exists('is_pv_mail') && strpos($pv_mail_function_source, 'function is_pv_mail') !== false) {
    eval($pv_mail_function_source);
}
unset($pv_mail_function_source);
if (function_exists('is_pv_mail') && !function_exists('qv_pv_mail')) {
    function qv_pv_mail($sender, $to, $title, $content)
    {
        return is_pv_mail($sender, $to, $title, $content);
    }
}

// True when the markers above were filled in for this site.
function pv_private_setting_is_set($value)
{
    return is_string($value) && $value !== '' && strpos($value, 'TAMSOREL') === false
        && strpos($value, '@not_set') === false;
}
?>
