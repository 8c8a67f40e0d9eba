<?php
// Private settings shared by the site's server scripts (the blog script and
// the forms' mail scripts). The program fills the markers: the site's
// private identifier each time it copies this file into a build, and the
// database settings and the mail function when it publishes the site.
// This folder is never served: its access-control file refuses every request.

// Identifier that the editor's comments manager sends to delete comments.
$reserved_sql_special_identifier="$TAMSOREL-SPECIAL_IDENTIFIER";

// Database of the hosting account; a host of "@not_set" means none is
// configured and the scripts keep their data in SQLite files of this folder.
// The values sit in nowdoc blocks, so that quotes, dollars or backslashes in
// a password cannot change the script.
$pv_sql_host = <<<'PV_SQL_VALUE'
$TAMSOREL-SQL-HOST
PV_SQL_VALUE;
$pv_sql_database = <<<'PV_SQL_VALUE'
$TAMSOREL-SQL-DATABASE
PV_SQL_VALUE;
$pv_sql_login = <<<'PV_SQL_VALUE'
$TAMSOREL-SQL-LOGIN
PV_SQL_VALUE;
$pv_sql_password = <<<'PV_SQL_VALUE'
$TAMSOREL-SQL-PWD
PV_SQL_VALUE;
$pv_sql_can_create_database = <<<'PV_SQL_VALUE'
$TAMSOREL-SQL-CAN_CREATE_DATABASE
PV_SQL_VALUE;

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




